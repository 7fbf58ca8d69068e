#pragma once

#include "l10n/app_localizations.h"
#include "l10n/locale.h"

#include <QList>
#include <QObject>

namespace calvora {

// Loads the catalogue for a locale, as the localisation scope asks it to.
class AppLocalizationsDelegate {
public:
    // True for the four languages of the program, whatever the country.
    static bool isSupported(const Locale& locale);
    // A new catalogue for the locale, made at once.
    static AppLocalizations load(const Locale& locale);
    // A catalogue once loaded is never reloaded for the same locale; a change of
    // locale is a new load.
    static constexpr bool shouldReload() { return false; }
};

// The localisation scope every view stands in. The root view makes one (there
// is one per application; a newer scope shadows an older one until it is
// destroyed) and sets the locale the user chose; AppLocalizations::of and
// AppLocalizations::current answer the catalogue of the innermost living scope.
// When the locale changes, views rebuild their texts on changed().
class LocalizationScope : public QObject {
    Q_OBJECT
public:
    explicit LocalizationScope(const Locale& locale = Locale(), QObject* parent = nullptr);
    ~LocalizationScope() override;

    // The innermost living scope, or null before the root view made one. Process-wide on
    // purpose: texts are asked for by code that holds no container (error messages, log
    // texts), and the scopes themselves are owned by the views that made them.
    static LocalizationScope* instance();

    // en_US, pt_BR, es_ES and it_IT, in this order; the first is the fallback.
    static QList<Locale> supportedLocales();
    // The supported locale a requested one is served by: the same locale when
    // supported, else the first supported locale of its language, else en_US.
    static Locale resolve(const Locale& requested);

    const Locale& locale() const { return localizations_.locale(); }
    const AppLocalizations& localizations() const { return localizations_; }

    // Resolves and applies a locale; emits changed() when the resolved locale
    // differs from the current one.
    void setLocale(const Locale& requested);

signals:
    void changed();

private:
    AppLocalizations localizations_;
};

}  // namespace calvora
