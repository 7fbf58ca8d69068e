#include "app/startup/locale_notifier.h"

#include "core/storage/preference_store.h"
#include "app/startup/app_preferences.h"

#include <utility>

namespace calvora {

namespace detail {

// Lives in coroutine frames, so it may not be in an anonymous namespace.
struct LocaleHeaderValues {
    std::optional<QString> value;
    std::shared_ptr<PreferenceStore> store;
};

}  // namespace detail

using detail::LocaleHeaderValues;

namespace {



LocaleHeaderValues& localeHeaderValues() {
    static LocaleHeaderValues values;
    return values;
}

}  // namespace

Locale LocaleNotifier::parseLocaleCode(const QString& text) {
    QString normalized = text;
    normalized.replace(u'-', u'_');
    const QStringList parts = normalized.split(u'_');
    if (parts.size() == 2) {
        return Locale(parts.at(0), parts.at(1));
    }
    return Locale(parts.value(0));
}

QString LocaleNotifier::storedText(const Locale& locale) {
    return locale.name();
}

std::shared_ptr<PreferenceStore> LocaleNotifier::store() {
    return ref().read(preferenceStoreProvider);
}

LocaleState LocaleNotifier::build() {
    LocaleState initial;
    try {
        const std::shared_ptr<PreferenceStore> preferences = store();
        const std::optional<QString> stored =
            preferences ? preferences->getString(QLatin1String(kPreferenceKey)) : std::nullopt;
        if (stored && !stored->isEmpty()) {
            initial.locale = parseLocaleCode(*stored);
            LocaleHeaderCache::setLocale(*stored);
        }
    } catch (...) {
        // An unreadable store leaves English (United States).
    }
    return initial;
}

QCoro::Task<> LocaleNotifier::setLocale(Locale locale) {
    const QString text = storedText(locale);
    const std::shared_ptr<PreferenceStore> preferences = store();
    if (!preferences || !preferences->setString(QLatin1String(kPreferenceKey), text)) {
        throw LocalePreferenceError(QStringLiteral("The language could not be kept: ") +
                                    (preferences ? preferences->errorString() : QStringLiteral("no preference store")));
    }
    if (mounted()) {
        setState(LocaleState{locale});
    }
    LocaleHeaderCache::setLocale(text);
    co_return;
}

QCoro::Task<> LocaleNotifier::syncFromDatabase(QString languageCode) {
    QCoro::Task<> setting = setLocale(parseLocaleCode(languageCode));
    co_await setting;
}

void LocaleHeaderCache::setLocale(const QString& storedLocale) {
    QString value = storedLocale;
    value.replace(u'_', u'-');
    localeHeaderValues().value = value;
}

std::optional<QString> LocaleHeaderCache::cached() {
    return localeHeaderValues().value;
}

QCoro::Task<std::optional<QString>> LocaleHeaderCache::getLocale() {
    LocaleHeaderValues& values = localeHeaderValues();
    if (values.value) {
        std::optional<QString> cachedValue = values.value;
        co_return cachedValue;
    }
    if (!values.store) {
        co_return std::nullopt;
    }
    const std::optional<QString> stored = values.store->getString(QLatin1String(LocaleNotifier::kPreferenceKey));
    if (!stored || stored->isEmpty()) {
        co_return std::nullopt;
    }
    setLocale(*stored);
    std::optional<QString> loaded = values.value;
    co_return loaded;
}

void LocaleHeaderCache::usePreferenceStore(std::shared_ptr<PreferenceStore> store) {
    localeHeaderValues().store = std::move(store);
}

void LocaleHeaderCache::resetForTests() {
    localeHeaderValues() = LocaleHeaderValues{};
}

}  // namespace calvora
