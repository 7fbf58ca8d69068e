#include "app/startup/app_info.h"
#include "app/startup/app_services.h"

#include "core/async/run_task.h"
#include "core/state/state.h"
#include "session/services/ticket_context_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "support/qt_printers.h"

namespace calvora {
namespace {

TEST(AppInfoTest, PackageInformationAndAFailingSource) {
    int reads = 0;
    AppInfo info([&reads]() -> AppInfo::PackageInfo {
        if (++reads > 1) {
            throw std::runtime_error("package information unreadable");
        }
        return {QStringLiteral("2.4.0"), QStringLiteral("17")};
    });
    EXPECT_EQ(info.fullVersion(), QString());
    EXPECT_EQ(info.device(), Json::object());
    info.load();
    EXPECT_EQ(info.version(), QStringLiteral("2.4.0"));
    EXPECT_EQ(info.buildNumber(), QStringLiteral("17"));
    EXPECT_EQ(info.fullVersion(), QStringLiteral("2.4.0+17"));
    EXPECT_EQ(info.device(), Json({{"os", "linux"}}));
    // A second read that fails keeps what the first one found.
    info.load();
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(info.fullVersion(), QStringLiteral("2.4.0+17"));
}

// Start-up loads the object it later hands to the root view's container; the support
// tickets read that container's information, and another container keeps its own.
TEST(AppInfoTest, StartUpLoadsWhatTheContainerHandsToTheTickets) {
    auto info = std::make_shared<AppInfo>([] {
        return AppInfo::PackageInfo{QStringLiteral("3.1.0"), QStringLiteral("42")};
    });
    const QList<ParallelStartupStep> steps =
        appParallelSteps(std::make_shared<AppStores>(), StartupFacilityCaches{}, info);
    const auto step = std::find_if(steps.begin(), steps.end(), [](const ParallelStartupStep& candidate) {
        return candidate.successLine == QStringLiteral("[Startup] AppInfo OK");
    });
    ASSERT_NE(step, steps.end());
    runTask(step->run());
    EXPECT_EQ(info->fullVersion(), QStringLiteral("3.1.0+42"));

    ProviderContainer program(ContainerOptions{.overrides = {appInfoProvider.overrideWithValue(info)}});
    ProviderContainer other;
    EXPECT_EQ(program.read(appInfoProvider), info);
    EXPECT_NE(other.read(appInfoProvider), info);
    EXPECT_EQ(other.read(appInfoProvider)->fullVersion(), QString()) << "nothing loaded in the other container";

    connectBackendClientHooks(program);
    const std::shared_ptr<TicketContextService> tickets = program.read(ticketContextServiceProvider);
    tickets->capture(QStringLiteral("support_sidebar"), Json::object(), nullptr, Json::object());
    const std::optional<Json> context = tickets->takePendingContext();
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ((*context)["app_version"], "3.1.0+42");
    EXPECT_EQ((*context)["device"], Json({{"os", "linux"}}));
}

}  // namespace
}  // namespace calvora
