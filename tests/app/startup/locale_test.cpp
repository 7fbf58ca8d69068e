#include "app/startup/locale_detector.h"
#include "app/startup/locale_notifier.h"

#include "core/async/run_task.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "app/startup/app_preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/qt_printers.h"

namespace calvora {
namespace {

TEST(LocaleDetectorTest, ZoneEstimatesFromCountryOrLanguageAndOffset) {
    const struct {
        Locale locale;
        int hours;
        QString zone;
    } cases[] = {
        {Locale(QStringLiteral("en"), QStringLiteral("US")), -6, QStringLiteral("America/Chicago")},
        {Locale(QStringLiteral("en"), QStringLiteral("US")), -5, QStringLiteral("America/New_York")},
        {Locale(QStringLiteral("en"), QStringLiteral("US")), -11, QStringLiteral("America/New_York")},
        {Locale(QStringLiteral("en"), QStringLiteral("AU")), 9, QStringLiteral("Australia/Brisbane")},
        {Locale(QStringLiteral("pt"), QStringLiteral("BR")), -4, QStringLiteral("America/Manaus")},
        {Locale(QStringLiteral("ru"), QStringLiteral("RU")), 3, QStringLiteral("Europe/Moscow")},
        {Locale(QStringLiteral("de"), QStringLiteral("CH")), 1,
         QStringLiteral("Europe/Berlin")},  // country misses, language hits
        {Locale(QStringLiteral("en")), 1, QStringLiteral("Europe/London")},
        {Locale(QStringLiteral("en")), 3, QStringLiteral("America/New_York")},
        {Locale(QStringLiteral("sw"), QStringLiteral("KE")), 3, QStringLiteral("UTC")},
        {Locale(QStringLiteral("es"), QStringLiteral("AR")), -3, QStringLiteral("America/Buenos_Aires")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleDetector::timezoneEstimateFor(c.locale, c.hours), c.zone)
            << c.locale.name().toStdString() << " " << c.hours;
    }
}

TEST(LocaleDetectorTest, LocaleCodeCurrencyAndUnitOfADevice) {
    const struct {
        Locale locale;
        QString code;
        QString currency;
        QString unit;
    } cases[] = {
        {Locale(QStringLiteral("pt")), QStringLiteral("pt-BR"), QStringLiteral("BRL"), QStringLiteral("metric")},
        {Locale(QStringLiteral("fr"), QStringLiteral("FR")), QStringLiteral("fr-FR"), QStringLiteral("EUR"),
         QStringLiteral("metric")},
        {Locale(QStringLiteral("de"), QStringLiteral("CH")), QStringLiteral("de-CH"), QStringLiteral("USD"),
         QStringLiteral("metric")},
        {Locale(QStringLiteral("en"), QStringLiteral("US")), QStringLiteral("en-US"), QStringLiteral("USD"),
         QStringLiteral("imperial")},
        {Locale(QStringLiteral("en")), QStringLiteral("en-US"), QStringLiteral("USD"), QStringLiteral("imperial")},
        {Locale(QStringLiteral("es")), QStringLiteral("es-ES"), QStringLiteral("EUR"), QStringLiteral("metric")},
        {Locale(QStringLiteral("es"), QStringLiteral("MX")), QStringLiteral("es-MX"), QStringLiteral("MXN"),
         QStringLiteral("metric")},
        {Locale(QStringLiteral("ja")), QStringLiteral("en-US"), QStringLiteral("USD"), QStringLiteral("metric")},
        {Locale(QStringLiteral("my"), QStringLiteral("MM")), QStringLiteral("my-MM"), QStringLiteral("USD"),
         QStringLiteral("imperial")},
        // A withdrawn code reads as its current one.
        {Locale(QStringLiteral("iw"), QStringLiteral("IL")), QStringLiteral("he-IL"), QStringLiteral("USD"),
         QStringLiteral("metric")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(LocaleDetector::localeCodeFor(c.locale), c.code);
        EXPECT_EQ(LocaleDetector::currencyFor(c.locale), c.currency);
        EXPECT_EQ(LocaleDetector::measurementUnitFor(c.locale), c.unit);
    }
}

TEST(LocaleDetectorTest, TheZoneCorrectsDesktopsThatSayUnitedStates) {
    const struct {
        QString deviceCountry;
        QString zone;
        QString currency;
        QString unit;
    } cases[] = {
        {QStringLiteral("US"), QStringLiteral("America/Sao_Paulo"), QStringLiteral("BRL"), QStringLiteral("metric")},
        {QStringLiteral("US"), QStringLiteral("America/Toronto"), QStringLiteral("CAD"), QStringLiteral("imperial")},
        {QStringLiteral("US"), QStringLiteral("America/Chicago"), QStringLiteral("USD"), QStringLiteral("imperial")},
        {QStringLiteral("US"), QStringLiteral("Australia/Perth"), QStringLiteral("AUD"), QStringLiteral("metric")},
        {QStringLiteral("US"), QStringLiteral("America/Argentina/Cordoba"), QStringLiteral("ARS"),
         QStringLiteral("metric")},
        {QString(), QStringLiteral("Europe/Rome"), QStringLiteral("EUR"), QStringLiteral("metric")},
        // A device that names another country is believed.
        {QStringLiteral("GB"), QStringLiteral("America/Sao_Paulo"), QStringLiteral("USD"), QStringLiteral("imperial")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone.toStdString());
        const auto [currency, unit] = LocaleDetector::currencyAndUnitFor(QStringLiteral("USD"), c.deviceCountry, c.zone,
                                                                         QStringLiteral("imperial"));
        EXPECT_EQ(currency, c.currency);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST(LocaleDetectorTest, ThePlatformZoneIsCachedAndAFailureFallsBackToTheEstimate) {
    int asked = 0;
    bool failing = true;
    auto detector = std::make_shared<LocaleDetector>(LocaleDetector::Options{
        .platformLocale = Locale(QStringLiteral("pt"), QStringLiteral("BR")),
        .utcOffsetSeconds = -3 * 3600,
        .timezoneService = [&asked, &failing]() -> QCoro::Task<QString> {
            ++asked;
            if (failing) {
                throw std::runtime_error("no zone service");
            }
            co_return QStringLiteral("America/Recife");
        },
    });
    EXPECT_EQ(runTask(detector->detectTimezoneIdentifierAsync()), QStringLiteral("America/Sao_Paulo"));
    EXPECT_FALSE(detector->cachedTimezone()) << "an estimate is not cached";

    failing = false;
    EXPECT_EQ(runTask(detector->detectTimezoneIdentifierAsync()), QStringLiteral("America/Recife"));
    EXPECT_EQ(runTask(detector->detectTimezoneIdentifierAsync()), QStringLiteral("America/Recife"));
    EXPECT_EQ(asked, 2);
    const QMap<QString, QString> settings = runTask(detector->detectAllSettingsAsync());
    EXPECT_EQ(settings.value(QStringLiteral("locale")), QStringLiteral("pt-BR"));
    EXPECT_EQ(settings.value(QStringLiteral("timezone")), QStringLiteral("America/Recife"));
    EXPECT_EQ(settings.value(QStringLiteral("currency")), QStringLiteral("BRL"));
    EXPECT_EQ(settings.value(QStringLiteral("measurement_unit")), QStringLiteral("metric"));
    const Json json = runTask(LocaleDetector::detectAllSettingsJson(detector));
    EXPECT_EQ(json["timezone"], "America/Recife");
}

// The zone one program found stays with its container: another container (another test,
// or a program on other platform sources) asks its own platform and keeps its own answer.
TEST(LocaleDetectorTest, EachContainerKeepsTheZoneItsDetectorFound) {
    const auto detectorAnswering = [](QString zone) {
        return std::make_shared<LocaleDetector>(LocaleDetector::Options{
            .platformLocale = Locale(QStringLiteral("en"), QStringLiteral("US")),
            .timezoneService = [zone]() -> QCoro::Task<QString> {
                QString answer = zone;
                co_return answer;
            },
        });
    };
    ProviderContainer first(ContainerOptions{
        .overrides = {localeDetectorProvider.overrideWithValue(detectorAnswering(QStringLiteral("America/Toronto")))}});
    ProviderContainer second(ContainerOptions{
        .overrides = {localeDetectorProvider.overrideWithValue(detectorAnswering(QStringLiteral("Europe/Rome")))}});
    EXPECT_EQ(runTask(first.read(localeDetectorProvider)->detectTimezoneIdentifierAsync()),
              QStringLiteral("America/Toronto"));
    EXPECT_FALSE(second.read(localeDetectorProvider)->cachedTimezone()) << "the first container's zone stays its own";
    EXPECT_EQ(runTask(second.read(localeDetectorProvider)->detectTimezoneIdentifierAsync()),
              QStringLiteral("Europe/Rome"));
    EXPECT_EQ(first.read(localeDetectorProvider)->detectTimezoneIdentifier(), QStringLiteral("America/Toronto"));
    // A corrected currency follows each container's own zone.
    EXPECT_EQ(runTask(LocaleDetector::detectAllSettingsJson(first.read(localeDetectorProvider)))["currency"], "CAD");
    EXPECT_EQ(runTask(LocaleDetector::detectAllSettingsJson(second.read(localeDetectorProvider)))["currency"], "EUR");

    ProviderContainer plain;
    EXPECT_NE(plain.read(localeDetectorProvider), first.read(localeDetectorProvider));
    EXPECT_FALSE(plain.read(localeDetectorProvider)->cachedTimezone());
}

class LocaleNotifierTest : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_shared<PreferenceStore>(directory.path()); }
    void TearDown() override { container.reset(); }
    ProviderContainer& make() {
        container = std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(store)}});
        return *container;
    }

    QTemporaryDir directory;
    std::shared_ptr<PreferenceStore> store;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(LocaleNotifierTest, StartsInEnglishWithNothingStoredAndSendsNoLanguageHeader) {
    ProviderContainer& c = make();
    EXPECT_EQ(c.read(localeProvider).locale, Locale(QStringLiteral("en"), QStringLiteral("US")));
    EXPECT_FALSE(c.read(localeHeaderCacheProvider)->cached());
    EXPECT_FALSE(c.read(localeHeaderCacheProvider)->getLocale());
}

TEST_F(LocaleNotifierTest, AChoiceIsStoredThenShownAndKeptForTheNextStart) {
    const struct {
        QString serverCode;
        QString stored;
        QString header;
        Locale locale;
    } cases[] = {
        {QStringLiteral("es-ES"), QStringLiteral("es_ES"), QStringLiteral("es-ES"),
         Locale(QStringLiteral("es"), QStringLiteral("ES"))},
        {QStringLiteral("pt"), QStringLiteral("pt"), QStringLiteral("pt"), Locale(QStringLiteral("pt"))},
        {QStringLiteral("it_IT"), QStringLiteral("it_IT"), QStringLiteral("it-IT"),
         Locale(QStringLiteral("it"), QStringLiteral("IT"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverCode.toStdString());
        ProviderContainer& first = make();
        runTask(first.notifier(localeProvider).syncFromDatabase(c.serverCode));
        EXPECT_EQ(first.read(localeProvider).locale, c.locale);
        EXPECT_EQ(store->getString(QStringLiteral("app_locale")), c.stored);
        EXPECT_EQ(first.read(localeHeaderCacheProvider)->cached(), c.header);

        // The next start reads it back, and the header cache finds it in the store.
        LocaleHeaderCache next(store);
        EXPECT_EQ(next.getLocale(), c.header);
        EXPECT_EQ(next.cached(), c.header);
        auto again = std::make_shared<PreferenceStore>(directory.path());
        store = again;
        ProviderContainer& second = make();
        EXPECT_EQ(second.read(localeProvider).locale, c.locale);
    }
}

TEST_F(LocaleNotifierTest, AStoredCodeOfThreePartsIsTheLanguageAlone) {
    ASSERT_TRUE(store->setString(QStringLiteral("app_locale"), QStringLiteral("pt_BR_x")));
    ProviderContainer& c = make();
    EXPECT_EQ(c.read(localeProvider).locale, Locale(QStringLiteral("pt")));
}

TEST_F(LocaleNotifierTest, AFailedWriteChangesNeitherTheLanguageNorTheHeader) {
    // A file where the store's directory should be: nothing can be written.
    QTemporaryDir other;
    const QString blocked = QDir(other.path()).filePath(QStringLiteral("not-a-directory"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    store = std::make_shared<PreferenceStore>(blocked);
    ProviderContainer& broken = make();
    EXPECT_THROW(runTask(broken.notifier(localeProvider).setLocale(Locale(QStringLiteral("pt"), QStringLiteral("BR")))),
                 LocalePreferenceError);
    EXPECT_EQ(broken.read(localeProvider).locale, Locale(QStringLiteral("en"), QStringLiteral("US")));
    EXPECT_FALSE(broken.read(localeHeaderCacheProvider)->cached());
}

// Each program's header follows its own language holder: a choice in one container (one
// test, one program) never reaches the requests of another.
TEST_F(LocaleNotifierTest, EachContainerSendsItsOwnChoice) {
    QTemporaryDir otherDirectory;
    ProviderContainer other(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(
                                                 std::make_shared<PreferenceStore>(otherDirectory.path()))}});
    ProviderContainer& chosen = make();
    runTask(chosen.notifier(localeProvider).setLocale(Locale(QStringLiteral("es"), QStringLiteral("MX"))));
    EXPECT_EQ(chosen.read(localeHeaderCacheProvider)->cached(), QStringLiteral("es-MX"));
    EXPECT_EQ(other.read(localeProvider).locale, Locale(QStringLiteral("en"), QStringLiteral("US")));
    EXPECT_FALSE(other.read(localeHeaderCacheProvider)->cached()) << "another container's choice leaked in";

    // The per-user reset rebuilds the language holder; the header stays with the choice.
    chosen.invalidate(localeProvider);
    EXPECT_EQ(chosen.read(localeProvider).locale, Locale(QStringLiteral("es"), QStringLiteral("MX")));
    EXPECT_EQ(chosen.read(localeHeaderCacheProvider)->cached(), QStringLiteral("es-MX"));
}

}  // namespace
}  // namespace calvora
