#include "core/theme/app_spacing.h"

#include <cmath>

namespace calvora {

EdgeInsets AppSpacing::formPadding(double width) {
    if (std::isfinite(width) && width > formMaxWidth) {
        const double side = (width - formMaxWidth) / 2.0;
        return EdgeInsets{side, lg, side, lg};
    }
    return EdgeInsets::all(lg);
}

double AppSpacing::scaledPadding(const AppThemeData& theme, double value) {
    return value * theme.paddingScale;
}

}  // namespace calvora
