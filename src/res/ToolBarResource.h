#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <span>

// Toolbar 128: the command of each button from left to right (a category table's button
// for each category row); 0 stands for a separator. Each button's picture is a file of its
// own, 16 x 15 pixels, found by its name: res/toolbar/<name>.png with a twice as dense twin
// <name>@2x.png; a category's picture name is in its row.
std::span<const unsigned> MainToolBarButtons();

inline constexpr int kToolBarImageWidth = 16;
inline constexpr int kToolBarImageHeight = 15;

// The name of nID's button picture, empty when it has none.
QString ToolBarPictureName(unsigned nID);
// The resource path of the picture strName at nScale times the density (1 or 2).
QString ToolBarPicturePath(const QString& strName, int nScale);
// The picture of the button for nID, or a null pixmap.
QPixmap ToolBarImageFor(unsigned nID);
// The same picture with its twice as dense twin for high-density screens; null when none.
QIcon ToolBarIconFor(unsigned nID);

// Resource paths of the icons (128 to 132) and of the splash picture (167).
QString IconResourcePath(unsigned nID);
QString SplashPicturePath();
