#include "res/ToolBarResource.h"

#include "res/ResourceIds.h"

#include <QGuiApplication>
#include <QString>

#include <array>

using namespace Qt::StringLiterals;

// The pictures are compiled into this static library; their registration must be asked for
// by name, or the linker leaves it out.
static void RegisterPictures()
{
    static const bool bRegistered = [] {
        Q_INIT_RESOURCE(mekaro);
        return true;
    }();
    Q_UNUSED(bRegistered);
}

namespace {

constexpr std::array<unsigned, 12> kButtons{
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
    ID_FILL, 0,
    ID_VIEW_STANDARD, ID_VIEW_PROSTHETICS, ID_VIEW_OTHERS, 0,
    ID_VIEW_REPORT, ID_APP_ABOUT,
};

QPixmap ToolBarBitmap(const QString& strName)
{
    RegisterPictures();
    return QPixmap(u":/mekaro/"_s + strName);
}

// The index of nID's picture in the strip, or -1.
int ImageIndexOf(unsigned nID)
{
    int nImage = 0;
    for (unsigned nButton : kButtons) {
        if (nButton == 0)
            continue;
        if (nButton == nID)
            return nImage;
        ++nImage;
    }
    return -1;
}

QPixmap CutImage(const QPixmap& strip, int nImage, int nScale)
{
    return strip.copy(nImage * kToolBarImageWidth * nScale, 0, kToolBarImageWidth * nScale,
                      kToolBarImageHeight * nScale);
}

} // namespace

std::span<const unsigned> MainToolBarButtons()
{
    return kButtons;
}

QPixmap ToolBarImageFor(unsigned nID)
{
    const int nImage = ImageIndexOf(nID);
    return nImage < 0 ? QPixmap() : CutImage(ToolBarBitmap(u"toolbar.png"_s), nImage, 1);
}

QIcon ToolBarIconFor(unsigned nID)
{
    const int nImage = ImageIndexOf(nID);
    if (nImage < 0)
        return {};
    QIcon icon(CutImage(ToolBarBitmap(u"toolbar.png"_s), nImage, 1));
    // The dense strip is decoded only where a screen shows it.
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        QPixmap dense = CutImage(ToolBarBitmap(u"toolbar@2x.png"_s), nImage, 2);
        dense.setDevicePixelRatio(2.0);
        icon.addPixmap(dense);
    }
    return icon;
}

QString IconResourcePath(unsigned nID)
{
    RegisterPictures();
    return u":/mekaro/icon%1.png"_s.arg(nID);
}

QString SplashPicturePath()
{
    RegisterPictures();
    return u":/mekaro/splash%1.png"_s.arg(IDB_SPLASH);
}

static_assert(FirstUnlistedId(kButtons, kCommandIds) == kNoOffendingId,
              "a toolbar button names a command missing from kCommandIds (doc/CommandIds.h)");
