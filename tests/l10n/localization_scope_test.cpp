#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include <stdexcept>

using namespace calvora;

TEST(LocalizationScope, NoCatalogueBeforeTheRootViewMakesAScope) {
    ASSERT_EQ(LocalizationScope::instance(), nullptr);
    EXPECT_FALSE(AppLocalizations::current().has_value());
    QWidget view;
    EXPECT_THROW(AppLocalizations::of(&view), std::logic_error);
}

TEST(LocalizationScope, ViewsReadTheInnermostLivingScope) {
    {
        LocalizationScope root(Locale("pt", "BR"));
        QWidget view;
        EXPECT_EQ(LocalizationScope::instance(), &root);
        EXPECT_EQ(AppLocalizations::of(&view).save(), u"Salvar");
        ASSERT_TRUE(AppLocalizations::current().has_value());
        EXPECT_EQ(AppLocalizations::current()->locale(), Locale("pt", "BR"));
        {
            LocalizationScope inner(Locale("it", "IT"));
            EXPECT_EQ(AppLocalizations::of(&view).save(), u"Salva");
        }
        EXPECT_EQ(AppLocalizations::of(&view).save(), u"Salvar");
    }
    EXPECT_FALSE(AppLocalizations::current().has_value());
}

TEST(LocalizationScope, ResolvesRequestedLocalesToSupportedOnes) {
    const struct {
        Locale requested;
        Locale expected;
    } cases[] = {
        {Locale("pt", "BR"), Locale("pt", "BR")}, {Locale("pt", "PT"), Locale("pt", "BR")},
        {Locale("pt"), Locale("pt", "BR")},       {Locale("es", "MX"), Locale("es", "ES")},
        {Locale("it", "CH"), Locale("it", "IT")}, {Locale("en", "GB"), Locale("en", "US")},
        {Locale("fr", "FR"), Locale("en", "US")}, {Locale("iw"), Locale("en", "US")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationScope::resolve(c.requested), c.expected) << c.requested.name().toStdString();
    }
    EXPECT_EQ(LocalizationScope::supportedLocales(),
              (QList<Locale>{Locale("en", "US"), Locale("pt", "BR"), Locale("es", "ES"), Locale("it", "IT")}));
}

TEST(LocalizationScope, ChangingTheLocaleLoadsANewCatalogueAndTellsViews) {
    LocalizationScope scope;
    QSignalSpy changed(&scope, &LocalizationScope::changed);
    EXPECT_EQ(scope.locale(), Locale("en", "US"));

    scope.setLocale(Locale("es", "MX"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scope.locale(), Locale("es", "ES"));
    EXPECT_EQ(AppLocalizations::current()->cancel(), u"Cancelar");

    scope.setLocale(Locale("es", "ES"));  // same resolved locale: nothing reloads
    EXPECT_EQ(changed.count(), 1);

    scope.setLocale(Locale("de", "DE"));  // unsupported: served in English
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(scope.localizations().cancel(), u"Cancel");
}

TEST(AppLocalizationsDelegate, SupportsTheFourLanguagesWhateverTheCountry) {
    for (const char* language : {"en", "pt", "es", "it"}) {
        EXPECT_TRUE(AppLocalizationsDelegate::isSupported(Locale(QString::fromLatin1(language), "ZZ"))) << language;
    }
    for (const char* language : {"fr", "de", "he", "iw", "EN", ""}) {
        EXPECT_FALSE(AppLocalizationsDelegate::isSupported(Locale(QString::fromLatin1(language)))) << language;
    }
    EXPECT_EQ(AppLocalizationsDelegate::load(Locale("it", "IT")).locale(), Locale("it", "IT"));
    EXPECT_FALSE(AppLocalizationsDelegate::shouldReload());
}
