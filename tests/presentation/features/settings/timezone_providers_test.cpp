// The company and user time zones, from the session's company and the user's settings.
#include <gtest/gtest.h>

#include "core/async/run_task.h"
#include "core/state/providers.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/settings/providers/timezone_providers.h"
#include "presentation/features/settings/providers/user_settings_provider.h"
#include "support/qt_printers.h"

#include <QCoroTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace calvora {
namespace {

class SessionAuthNotifier : public AuthNotifier {
public:
    explicit SessionAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build() override { return initial_; }

private:
    AuthState initial_;
};

// Settings that arrive a moment after the holder is built, so the loading state is seen.
class DelayedUserSettingsNotifier : public UserSettingsNotifier {
public:
    explicit DelayedUserSettingsNotifier(std::optional<UserSettings> settings) : settings_(std::move(settings)) {}
    QCoro::Task<std::optional<UserSettings>> build() override {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        std::optional<UserSettings> settings = settings_;
        co_return settings;
    }

private:
    std::optional<UserSettings> settings_;
};

enum class UserZone { none, empty, saoPaulo, lisbon };

struct ZoneCase {
    const char* name;
    bool signedIn;
    std::optional<QString> companyZone;  // none: the user has no company
    bool hasCompany;
    UserZone user;
    const char* companyWhileLoading;
    const char* company;
    const char* user_;
};

std::optional<UserSettings> settingsWith(UserZone zone) {
    if (zone == UserZone::none) {
        return std::nullopt;
    }
    UserSettings settings;
    settings.timezone = zone == UserZone::empty      ? QString()
                        : zone == UserZone::saoPaulo ? QStringLiteral("America/Sao_Paulo")
                                                     : QStringLiteral("Europe/Lisbon");
    return settings;
}

AuthState sessionFor(const ZoneCase& c) {
    if (!c.signedIn) {
        return AuthState::signedOut();
    }
    AuthState state = AuthState::signedOut();
    state.status = AuthStatus::authenticated;
    AuthUser user;
    user.id = QStringLiteral("1");
    if (c.hasCompany) {
        AuthCompany company;
        company.id = QStringLiteral("9");
        company.timezone = c.companyZone;
        user.company = company;
    }
    state.user = user;
    return state;
}

TEST(TimezoneProviders, FollowTheCompanyAndTheUserSettings) {
    const ZoneCase cases[] = {
        {"company zone wins over the user's", true, QStringLiteral("America/Chicago"), true, UserZone::lisbon,
         "America/Chicago", "America/Chicago", "Europe/Lisbon"},
        {"a UTC company gives way to the user's zone", true, QStringLiteral("UTC"), true, UserZone::saoPaulo, "UTC",
         "America/Sao_Paulo", "America/Sao_Paulo"},
        {"company without a zone takes the user's", true, std::nullopt, true, UserZone::lisbon, "UTC", "Europe/Lisbon",
         "Europe/Lisbon"},
        {"no company at all", true, std::nullopt, false, UserZone::saoPaulo, "UTC", "America/Sao_Paulo",
         "America/Sao_Paulo"},
        {"an empty user zone counts as none", true, std::nullopt, true, UserZone::empty, "UTC", "UTC", "UTC"},
        {"signed out: no settings", false, std::nullopt, false, UserZone::none, "UTC", "UTC", "UTC"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContainerOptions options;
        const AuthState session = sessionFor(c);
        options.overrides.push_back(
            authProvider.overrideWith([session] { return std::make_shared<SessionAuthNotifier>(session); }));
        const std::optional<UserSettings> settings = settingsWith(c.user);
        options.overrides.push_back(userSettingsProvider.overrideWith(
            [settings] { return std::make_shared<DelayedUserSettingsNotifier>(settings); }));
        ProviderContainer container(std::move(options));
        auto companyKeep = container.listen(companyTimezoneProvider, [](const auto&, const auto&) {});
        auto userKeep = container.listen(userTimezoneProvider, [](const auto&, const auto&) {});

        EXPECT_EQ(container.read(companyTimezoneProvider), QString::fromLatin1(c.companyWhileLoading));
        EXPECT_EQ(container.read(userTimezoneProvider), QStringLiteral("UTC")) << "UTC while the settings load";
        detail::pumpUntil([&] { return !container.read(userSettingsProvider).isLoading(); }, RunTaskOptions{});
        ASSERT_FALSE(container.read(userSettingsProvider).isLoading());
        EXPECT_EQ(container.read(companyTimezoneProvider), QString::fromLatin1(c.company));
        EXPECT_EQ(container.read(userTimezoneProvider), QString::fromLatin1(c.user_));
    }
}

}  // namespace
}  // namespace calvora
