#pragma once

class QWidget;

// Sizes a window built on Qt layouts from its font and its contents, within its screen: as
// wide as nChars average characters and as tall as nLines lines, at least what its layout
// needs, at most what the screen's free area holds (its lists then scroll). No pixel sizes:
// a larger font or scale gives a larger window, never one that leaves the screen.
class CScreenFit
{
public:
    static void Resize(QWidget& window, int nChars, int nLines);
};
