#include "presentation/common/routing/app_route_rows.h"

namespace calvora {

namespace {

// The splash page is common's own (the route table builds it when no screen is
// registered for it).
const AppRouteRow kCommonRows[] = {
    {0, "/splash", kRouteNameByRule, AppPageKind::plain, "SplashPage"},
};

}  // namespace

std::span<const AppRouteRow> commonRouteRows() {
    return kCommonRows;
}

}  // namespace calvora
