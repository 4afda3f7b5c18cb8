#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <span>

// Toolbar 128: the command of each button from left to right; 0 stands for a separator.
// Bitmap 128 holds the pictures of the buttons side by side, 16 x 15 pixels each.
std::span<const unsigned> MainToolBarButtons();

inline constexpr int kToolBarImageWidth = 16;
inline constexpr int kToolBarImageHeight = 15;

// The picture of the button for nID cut out of bitmap 128, or a null pixmap.
QPixmap ToolBarImageFor(unsigned nID);
// The same picture with its twice as dense twin for high-density screens; null when none.
QIcon ToolBarIconFor(unsigned nID);

// Resource paths of the icons (128 to 132) and of the splash picture (167).
QString IconResourcePath(unsigned nID);
QString SplashPicturePath();
