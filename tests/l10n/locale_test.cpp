#include "l10n/locale.h"

#include <gtest/gtest.h>

using namespace calvora;

TEST(Locale, ReplacesWithdrawnCodesAndKeepsOthersAsGiven) {
    const struct {
        const char* language;
        const char* country;
        const char* name;
    } cases[] = {
        {"iw", "IL", "he_IL"}, {"in", "", "id"},      {"ji", "", "yi"},      {"jw", "ID", "jv_ID"},
        {"mo", "", "ro"},      {"de", "DD", "de_DE"}, {"my", "BU", "my_MM"}, {"fr", "FX", "fr_FR"},
        {"pt", "TP", "pt_TL"}, {"ar", "YD", "ar_YE"}, {"fr", "ZR", "fr_CD"}, {"pt", "BR", "pt_BR"},
        {"PT", "br", "PT_br"},
    };
    for (const auto& c : cases) {
        const Locale locale(QString::fromLatin1(c.language), QString::fromLatin1(c.country));
        EXPECT_EQ(locale.name(), QString::fromLatin1(c.name)) << c.language << '_' << c.country;
    }
}

TEST(Locale, ReadsNamesAndTags) {
    EXPECT_EQ(Locale::fromName(u"pt_BR"), Locale("pt", "BR"));
    EXPECT_EQ(Locale::fromName(u"pt-BR"), Locale("pt", "BR"));
    EXPECT_EQ(Locale::fromName(u"it"), Locale("it"));
    EXPECT_FALSE(Locale::fromName(u"it").hasCountry());
    EXPECT_EQ(Locale::fromName(u"zh-Hant-TW"), Locale("zh", "TW"));
    EXPECT_EQ(Locale::fromName(u"iw-IL").languageCode(), u"he");
    EXPECT_EQ(Locale::fromName(u"").languageCode(), u"");

    EXPECT_EQ(Locale("pt", "BR").toLanguageTag(), u"pt-BR");
    EXPECT_EQ(Locale("es").toLanguageTag(), u"es");
    EXPECT_EQ(Locale("es").name(), u"es");
    EXPECT_EQ(Locale(), Locale("en", "US"));
}

TEST(Locale, ConvertsToAndFromQLocale) {
    EXPECT_EQ(Locale::fromQLocale(QLocale(QLocale::Portuguese, QLocale::Brazil)), Locale("pt", "BR"));
    EXPECT_EQ(Locale::fromQLocale(QLocale(QLocale::Italian, QLocale::Switzerland)), Locale("it", "CH"));
    EXPECT_EQ(Locale("es", "MX").toQLocale().language(), QLocale::Spanish);
    EXPECT_EQ(Locale("es", "MX").toQLocale().territory(), QLocale::Mexico);
    EXPECT_EQ(Locale("it").toQLocale().language(), QLocale::Italian);
}
