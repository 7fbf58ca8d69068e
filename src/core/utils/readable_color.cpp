#include "core/utils/readable_color.h"

#include <cmath>

#include "core/constants/app_colors.h"

namespace calvora {

namespace {

double linearChannel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    const double lighter = std::max(la, lb);
    const double darker = std::min(la, lb);
    return (lighter + 0.05) / (darker + 0.05);
}

QColor readableOn(const QColor& color, const QColor& background, double minRatio) {
    if (contrastRatio(color, background) >= minRatio)
        return color;

    const QColor hsl = color.toHsl();
    const double hue = hsl.hslHueF();  // -1 for a grey
    const double saturation = hsl.hslSaturationF();
    const double alpha = hsl.alphaF();
    double lightness = hsl.lightnessF();
    const double step = relativeLuminance(background) > 0.5 ? -0.03 : 0.03;

    QColor shade = color;
    for (int i = 0; i < 32; ++i) {
        lightness = std::clamp(lightness + step, 0.0, 1.0);
        shade = QColor::fromHslF(hue, saturation, lightness, alpha).toRgb();
        if (contrastRatio(shade, background) >= minRatio || lightness <= 0.0 || lightness >= 1.0)
            break;
    }
    return shade;
}

QColor foreground(const QColor& background) {
    return relativeLuminance(background) > 0.45 ? AppColors::foregroundOnLight : AppColors::foregroundOnDark;
}

}  // namespace calvora
