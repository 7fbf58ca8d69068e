#include "l10n/localization_scope.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace calvora {

namespace {

// Living scopes, outermost first. Touched on the UI thread only.
std::vector<LocalizationScope*>& livingScopes() {
    static std::vector<LocalizationScope*> scopes;
    return scopes;
}

}  // namespace

bool AppLocalizationsDelegate::isSupported(const Locale& locale) {
    const QString& language = locale.languageCode();
    return language == u"en" || language == u"pt" || language == u"es" || language == u"it";
}

AppLocalizations AppLocalizationsDelegate::load(const Locale& locale) {
    return AppLocalizations(locale);
}

LocalizationScope::LocalizationScope(const Locale& locale, QObject* parent)
    : QObject(parent), localizations_(AppLocalizationsDelegate::load(resolve(locale))) {
    livingScopes().push_back(this);
}

LocalizationScope::~LocalizationScope() {
    auto& scopes = livingScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

LocalizationScope* LocalizationScope::instance() {
    const auto& scopes = livingScopes();
    return scopes.empty() ? nullptr : scopes.back();
}

QList<Locale> LocalizationScope::supportedLocales() {
    return {Locale(QStringLiteral("en"), QStringLiteral("US")), Locale(QStringLiteral("pt"), QStringLiteral("BR")),
            Locale(QStringLiteral("es"), QStringLiteral("ES")), Locale(QStringLiteral("it"), QStringLiteral("IT"))};
}

Locale LocalizationScope::resolve(const Locale& requested) {
    const QList<Locale> supported = supportedLocales();
    if (supported.contains(requested)) {
        return requested;
    }
    if (AppLocalizationsDelegate::isSupported(requested)) {
        for (const Locale& candidate : supported) {
            if (candidate.languageCode() == requested.languageCode()) {
                return candidate;
            }
        }
    }
    return supported.first();
}

void LocalizationScope::setLocale(const Locale& requested) {
    const Locale resolved = resolve(requested);
    if (resolved == locale()) {
        return;
    }
    localizations_ = AppLocalizationsDelegate::load(resolved);
    emit changed();
}

// Every view stands in the one scope the root view installs, so the view only
// documents where the texts are used.
AppLocalizations AppLocalizations::of([[maybe_unused]] const QWidget* view) {
    if (LocalizationScope* scope = LocalizationScope::instance()) {
        return scope->localizations();
    }
    throw std::logic_error(
        "AppLocalizations::of: no LocalizationScope exists; the root view must create one "
        "before any view reads texts");
}

std::optional<AppLocalizations> AppLocalizations::current() {
    if (LocalizationScope* scope = LocalizationScope::instance()) {
        return scope->localizations();
    }
    return std::nullopt;
}

}  // namespace calvora
