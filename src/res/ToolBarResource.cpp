#include "res/ToolBarResource.h"

#include "res/ResourceIds.h"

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

constexpr std::array<unsigned, 10> kButtons{
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
    ID_VIEW_STANDARD, ID_VIEW_PROSTHETICS, ID_VIEW_OTHERS, 0,
    ID_VIEW_REPORT, ID_APP_ABOUT,
};

QPixmap ToolBarBitmap()
{
    RegisterPictures();
    return QPixmap(u":/mekaro/toolbar.png"_s);
}

} // namespace

std::span<const unsigned> MainToolBarButtons()
{
    return kButtons;
}

QPixmap ToolBarImageFor(unsigned nID)
{
    int nImage = 0;
    const QPixmap bitmap = ToolBarBitmap();
    for (unsigned nButton : kButtons) {
        if (nButton == 0)
            continue;
        if (nButton == nID)
            return bitmap.copy(nImage * kToolBarImageWidth, 0, kToolBarImageWidth, kToolBarImageHeight);
        ++nImage;
    }
    return {};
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
