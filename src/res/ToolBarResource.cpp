#include "res/ToolBarResource.h"

#include "doc/CategoryRows.h"
#include "res/ResourceIds.h"

#include <QGuiApplication>
#include <QString>

#include <array>
#include <cstring>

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

// The category tables' buttons: each row's view command, in the rows' order.
constexpr std::array<unsigned, kCategoryCount> CategoryButtons()
{
    std::array<unsigned, kCategoryCount> buttons{};
    for (std::size_t i = 0; i < kCategoryCount; ++i)
        buttons[i] = kCategoryRows[i].nViewCommand;
    return buttons;
}

constexpr auto kButtons = JoinIds(std::to_array<unsigned>({ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILL, 0}),
                                  CategoryButtons(),
                                  std::to_array<unsigned>({0, ID_VIEW_REPORT, ID_APP_ABOUT}));

// The pictures of the buttons that are no category's; a category's is named by its row.
struct Picture
{
    unsigned nID;
    const char* pszName;
};

constexpr std::array kOwnPictures{
    Picture{ID_FILE_NEW, "file-new"},
    Picture{ID_FILE_OPEN, "file-open"},
    Picture{ID_FILE_SAVE, "file-save"},
    Picture{ID_FILL, "fill"},
    Picture{ID_VIEW_REPORT, "view-report"},
    Picture{ID_APP_ABOUT, "app-about"},
};

} // namespace

QString ToolBarPictureName(unsigned nID)
{
    for (const Picture& picture : kOwnPictures) {
        if (picture.nID == nID)
            return QString::fromLatin1(picture.pszName);
    }
    for (const CCategoryInfo& row : kCategoryRows) {
        if (row.nViewCommand == nID)
            return QString::fromLatin1(row.pszPicture);
    }
    return {};
}

QString ToolBarPicturePath(const QString& strName, int nScale)
{
    RegisterPictures();
    return u":/mekaro/toolbar/"_s + strName + (nScale > 1 ? u"@%1x.png"_s.arg(nScale) : u".png"_s);
}

std::span<const unsigned> MainToolBarButtons()
{
    return kButtons;
}

QPixmap ToolBarImageFor(unsigned nID)
{
    const QString strName = ToolBarPictureName(nID);
    return strName.isEmpty() ? QPixmap() : QPixmap(ToolBarPicturePath(strName, 1));
}

QIcon ToolBarIconFor(unsigned nID)
{
    const QString strName = ToolBarPictureName(nID);
    if (strName.isEmpty())
        return {};
    QIcon icon(QPixmap(ToolBarPicturePath(strName, 1)));
    // The dense picture is decoded only where a screen shows it.
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        QPixmap dense(ToolBarPicturePath(strName, 2));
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
static_assert(FirstRepeatedId(kOwnPictures, &Picture::nID) == kNoOffendingId, "two pictures for one button");
