#include "views/ErrorTextColour.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinimumContrast = 4.5;
constexpr int kErrorHue = 0;         // red
constexpr int kErrorSaturation = 255;
constexpr int kDarkRedLightness = 88; // #b00000 on a light window

double LinearChannel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * LinearChannel(colour.redF()) + 0.7152 * LinearChannel(colour.greenF())
        + 0.0722 * LinearChannel(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColour(const QColor& preferred, const QColor& background, const QColor& text)
{
    if (ContrastRatio(preferred, background) >= kMinimumContrast)
        return preferred;
    const bool bDarkBackground = RelativeLuminance(background) < 0.18;
    const int nStep = bDarkBackground ? 4 : -4;
    const int nHue = preferred.hslHue();
    const int nSaturation = preferred.hslSaturation();
    for (int nLightness = preferred.lightness(); nLightness >= 0 && nLightness <= 255; nLightness += nStep) {
        const QColor candidate = QColor::fromHsl(nHue, nSaturation, nLightness);
        if (ContrastRatio(candidate, background) >= kMinimumContrast)
            return candidate;
    }
    return text;
}

QColor ErrorTextColour(const QPalette& palette)
{
    const QColor background = palette.color(QPalette::Window);
    // A dark red on light windows; on dark ones the red is lightened step by step (toward
    // pink) until it reads, on light ones darkened until it does.
    const bool bDarkBackground = RelativeLuminance(background) < 0.18;
    const int nStep = bDarkBackground ? 4 : -4;
    for (int nLightness = kDarkRedLightness; nLightness >= 0 && nLightness <= 255; nLightness += nStep) {
        const QColor candidate = QColor::fromHsl(kErrorHue, kErrorSaturation, nLightness);
        if (ContrastRatio(candidate, background) >= kMinimumContrast)
            return candidate;
    }
    // A mid-grey window admits no red with enough contrast: the text colour does.
    return palette.color(QPalette::WindowText);
}
