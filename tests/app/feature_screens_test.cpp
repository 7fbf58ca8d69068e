#include <gtest/gtest.h>

#include <QString>

#include "app/feature_screens.h"
#include "presentation/common/routing/app_screen_registry.h"

namespace calvora {
namespace {

// The generated registration reaches every feature that declares screens: one route of
// each (sign-in, first run, profile) has its screen.
TEST(FeatureScreens, RegistersTheScreensOfEveryFeature) {
    AppScreenRegistry screens;
    registerFeatureScreens(screens);
    for (const char* route : {"/auth/login", "/register", "/company/setup", "/initial-preferences", "/settings/profile",
                              "/settings/profile/change-password"}) {
        EXPECT_TRUE(screens.contains(QString::fromUtf8(route))) << route;
    }
}

}  // namespace
}  // namespace calvora
