#pragma once

// The user's language: chosen in the preferences (or taken from the user's server
// settings at sign-in), kept on the device under "app_locale" ("pt_BR") and applied to the
// whole UI at once; and the same choice as the "Accept-Language" request header ("pt-BR").

#include "core/state/notifier.h"
#include "core/state/providers.h"
#include "core/storage/preference_store_provider.h"
#include "l10n/locale.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace calvora {

class PreferenceStore;

struct LocaleState {
    Locale locale{QStringLiteral("en"), QStringLiteral("US")};

    bool operator==(const LocaleState&) const = default;
};

// A language choice that could not be kept on the device; nothing changed.
class LocalePreferenceError : public std::runtime_error {
public:
    explicit LocalePreferenceError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class LocaleNotifier : public Notifier<LocaleState> {
public:
    static constexpr auto kPreferenceKey = "app_locale";

    // English (United States), or the stored choice when one is stored (the device's own
    // language is never applied by itself).
    LocaleState build() override;

    // Stores the locale first ("pt_BR", or the bare language), then shows it and hands it
    // to the header cache. Throws LocalePreferenceError when the store refuses the write.
    QCoro::Task<> setLocale(Locale locale);
    // The language of the user's server settings ("pt-BR", "es_ES", "pt").
    QCoro::Task<> syncFromDatabase(QString languageCode);

    // "-" read as "_"; two parts are language and country, any other count the first part
    // alone ("pt_BR_x" is Portuguese without a country).
    static Locale parseLocaleCode(const QString& text);
    // The stored form: canonical language, "_" and canonical country when there is one.
    static QString storedText(const Locale& locale);

private:
    std::shared_ptr<PreferenceStore> store();
};

// Kept for the run; reset with the other per-user holders when the signed-in user changes.
inline const NotifierProvider<LocaleNotifier> localeProvider{"localeProvider", {.scope = &userScope}};

// The language for the "Accept-Language" header, held in memory for the HTTP client.
// UI thread only.
class LocaleHeaderCache {
public:
    // `store` is where getLocale looks when nothing is cached; none: nowhere.
    explicit LocaleHeaderCache(std::shared_ptr<PreferenceStore> store = {});

    // Caches the stored text with every "_" as "-".
    void setLocale(const QString& storedLocale);
    // The cached value (none while nothing is stored); what the client sends.
    std::optional<QString> cached() const;
    // The cached value; when none, reads "app_locale" and caches it when not empty.
    std::optional<QString> getLocale();

private:
    std::optional<QString> value_;
    std::shared_ptr<PreferenceStore> store_;
};

// The program's header value: the language holder fills it, the backend client's hooks
// read it (connectBackendClientHooks). Kept for the run, unlike the per-user language
// holder, so a holder rebuilt for the next user fills the same one.
inline const Provider<std::shared_ptr<LocaleHeaderCache>> localeHeaderCacheProvider{
    "localeHeaderCacheProvider",
    [](Ref ref) { return std::make_shared<LocaleHeaderCache>(ref.read(preferenceStoreProvider)); }};

}  // namespace calvora
