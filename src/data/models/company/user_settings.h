#pragma once

// The signed-in user's personal settings, and the per-group notification preferences they
// carry.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

// The default counter depth: a number, or text that spells one; anything else 25.5.
struct DoubleConverter {
    static double fromJson(const Json& value);
    static Json toJson(double depth) { return depth; }
};

struct UserSettings {
    QString locale = QStringLiteral("en-US");
    QString timezone = QStringLiteral("UTC");
    QString currency = QStringLiteral("USD");
    QString measurementUnit = QStringLiteral("imperial");  // "imperial" or "metric"
    bool notificationsEnabled = true;
    bool emailNotifications = true;
    bool pushNotifications = true;
    bool notifyNewMessages = true;
    bool notifyFavorites = true;
    // Group key to {"push", "email", "inherited"}. Read, never written: a group changes
    // through its own partial update.
    SharedJson notificationPrefs;
    QString theme = QStringLiteral("system");  // "system", "light" or "dark"
    bool needsSettingsConfirmation = false;
    bool autoSaveEnabled = true;
    QString defaultRounding = QStringLiteral("1/8");
    double defaultCounterDepth = 25.5;  // inches
    bool timeClockEnabled = false;
    std::optional<QString> lastSeenChangelogVersion;
    bool whatsNewEnabled = true;
    QString timeFormat = QStringLiteral("24h");        // "24h" or "12h"
    QString priceEntryMode = QStringLiteral("cents");  // "cents" or "whole"
    QString detailLayout = QStringLiteral("auto");     // "auto", "rows" or "columns"
    SharedJson customTheme;                            // "primary_color", "font_scale", "padding_scale", "radius_scale"

    CALVORA_RECORD_FUNCTIONS(UserSettings);
    static constexpr std::string_view recordName = "UserSettings";
    static constexpr auto fields() {
        using R = UserSettings;
        return std::tuple{
            field("locale", &R::locale),
            field("timezone", &R::timezone),
            field("currency", &R::currency),
            field("measurement_unit", &R::measurementUnit),
            field("notifications_enabled", &R::notificationsEnabled),
            field("email_notifications", &R::emailNotifications),
            field("push_notifications", &R::pushNotifications),
            field("notify_new_messages", &R::notifyNewMessages),
            field("notify_favorites", &R::notifyFavorites),
            field("notification_prefs", &R::notificationPrefs, objectJson).readOnly(),
            field("theme", &R::theme),
            field("needs_settings_confirmation", &R::needsSettingsConfirmation),
            field("auto_save_enabled", &R::autoSaveEnabled),
            field("default_rounding", &R::defaultRounding),
            field("default_counter_depth", &R::defaultCounterDepth, DoubleConverter{}),
            field("time_clock_enabled", &R::timeClockEnabled),
            field("last_seen_changelog_version", &R::lastSeenChangelogVersion),
            field("whats_new_enabled", &R::whatsNewEnabled),
            field("time_format", &R::timeFormat),
            field("price_entry_mode", &R::priceEntryMode),
            field("detail_layout", &R::detailLayout),
            field("custom_theme", &R::customTheme, objectJson),
        };
    }
};

// Whether notifications of a group reach a channel ("push" or "email"): the group's own
// flag when it holds one, else the default (off for the e-mail of "time_clock" and
// "marketplace_favorites", on everywhere else). Never fails.
bool notificationGroupEnabled(const UserSettings& settings, const QString& group, const QString& channel);

// Whether a group still follows the company's default: true without preferences for the
// group, else its "inherited" flag is exactly true.
bool notificationGroupInherited(const UserSettings& settings, const QString& group);

}  // namespace calvora
