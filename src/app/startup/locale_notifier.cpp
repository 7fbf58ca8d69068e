#include "app/startup/locale_notifier.h"

#include "core/storage/preference_store.h"
#include "app/startup/app_preferences.h"

#include <utility>

namespace calvora {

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
            ref().read(localeHeaderCacheProvider)->setLocale(*stored);
        }
    } catch (...) {
        // An unreadable store leaves English (United States).
    }
    return initial;
}

QCoro::Task<> LocaleNotifier::setLocale(Locale locale) {
    const QString text = storedText(locale);
    const std::shared_ptr<PreferenceStore> preferences = store();
    // Read before the state changes: a new state may rebuild what depends on this holder.
    const std::shared_ptr<LocaleHeaderCache> header = ref().read(localeHeaderCacheProvider);
    if (!preferences || !preferences->setString(QLatin1String(kPreferenceKey), text)) {
        throw LocalePreferenceError(QStringLiteral("The language could not be kept: ") +
                                    (preferences ? preferences->errorString() : QStringLiteral("no preference store")));
    }
    if (mounted()) {
        setState(LocaleState{locale});
    }
    header->setLocale(text);
    co_return;
}

QCoro::Task<> LocaleNotifier::syncFromDatabase(QString languageCode) {
    QCoro::Task<> setting = setLocale(parseLocaleCode(languageCode));
    co_await setting;
}

LocaleHeaderCache::LocaleHeaderCache(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {
}

void LocaleHeaderCache::setLocale(const QString& storedLocale) {
    QString value = storedLocale;
    value.replace(u'_', u'-');
    value_ = value;
}

std::optional<QString> LocaleHeaderCache::cached() const {
    return value_;
}

std::optional<QString> LocaleHeaderCache::getLocale() {
    if (value_ || !store_) {
        return value_;
    }
    const std::optional<QString> stored = store_->getString(QLatin1String(LocaleNotifier::kPreferenceKey));
    if (stored && !stored->isEmpty()) {
        setLocale(*stored);
    }
    return value_;
}

}  // namespace calvora
