#include "presentation/features/settings/providers/user_settings_provider.h"

#include "core/json/record.h"
#include "data/repositories/auth/auth_repository.h"
#include "session/auth/auth_carry_over.h"
#include "session/auth/auth_provider.h"

#include <exception>

namespace calvora {

namespace {

// Who the settings belong to: none while no session is authenticated.
std::optional<QString> authenticatedUserId(const AuthState& state) {
    if (!state.isAuthenticated() || !state.user) {
        return std::nullopt;
    }
    return state.user->id;
}

}  // namespace

QCoro::Task<std::optional<UserSettings>> UserSettingsNotifier::build() {
    const std::optional<QString> userId = ref().watch(authProvider.select(authenticatedUserId));
    if (!userId) {
        co_return std::nullopt;
    }
    if (std::optional<UserSettings> prefetched = ref().read(authCarryOverProvider)->takePrefetchedUserSettings()) {
        co_return prefetched;
    }
    const std::shared_ptr<AuthRepository> repository = ref().read(authRepositoryProvider);
    QCoro::Task<UserSettings> loading = repository->getSettings();
    UserSettings loaded = co_await loading;
    co_return std::optional<UserSettings>(std::move(loaded));
}

Json UserSettingsNotifier::confirmationBody(const std::optional<UserSettings>& current, const QString& currency,
                                            const QString& locale, const QString& measurementUnit,
                                            const QString& timezone) {
    UserSettings settings;
    settings.locale = locale;
    settings.timezone = timezone;
    settings.currency = currency;
    settings.measurementUnit = measurementUnit;
    if (current) {
        settings.notificationsEnabled = current->notificationsEnabled;
        settings.emailNotifications = current->emailNotifications;
        settings.pushNotifications = current->pushNotifications;
        settings.theme = current->theme;
    }
    settings.notifyNewMessages = true;
    settings.notifyFavorites = true;
    settings.needsSettingsConfirmation = false;
    settings.autoSaveEnabled = true;
    settings.defaultRounding = QStringLiteral("1/8");
    settings.defaultCounterDepth = 25.5;
    settings.timeClockEnabled = false;
    settings.whatsNewEnabled = true;
    settings.timeFormat = QStringLiteral("24h");
    settings.priceEntryMode = QStringLiteral("cents");
    settings.detailLayout = QStringLiteral("auto");
    Json body = writeRecord(settings);
    body["confirm_settings"] = true;
    return body;
}

QCoro::Task<bool> UserSettingsNotifier::confirmSettings(QString currency, QString locale, QString measurementUnit,
                                                        QString timezone) {
    try {
        std::optional<UserSettings> current;
        if (const auto* value = state().valueOrNull(); value && *value) {
            current = **value;
        }
        const Json body = confirmationBody(current, currency, locale, measurementUnit, timezone);
        const std::shared_ptr<AuthRepository> repository = ref().read(authRepositoryProvider);
        QCoro::Task<Json> saving = repository->updateSettingsRaw(body);
        const Json stored = co_await saving;
        UserSettings saved = readRecord<UserSettings>(stored);
        if (mounted()) {
            setState(AsyncValue<std::optional<UserSettings>>::data(std::move(saved)));
        }
        co_return true;
    } catch (...) {
        if (mounted()) {
            setState(AsyncValue<std::optional<UserSettings>>::error(std::current_exception()));
        }
    }
    co_return false;
}

}  // namespace calvora
