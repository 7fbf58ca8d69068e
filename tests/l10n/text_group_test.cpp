// A feature text group built exactly as text_group.h tells features to.

#include "l10n/text_checks.h"
#include "l10n/text_group.h"

#include <gtest/gtest.h>

using namespace calvora;

namespace calvora {

class SampleTexts : public TextGroup {
public:
    using TextGroup::TextGroup;
#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "l10n/sample_texts.inc"
#undef CALVORA_TEXT
    static std::span<const TextEntry> entries();

    QString samplePiecesLeft(int count) const {
        return QString::number(count) +
               pick(u" pieces left", u" peças restantes", u" piezas restantes", u" pezzi rimasti");
    }
};

#define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(SampleTexts, getter, en, pt, es, it)
#include "l10n/sample_texts.inc"
#undef CALVORA_TEXT

namespace {
constexpr TextEntry kSampleTextTable[] = {
#define CALVORA_TEXT CALVORA_TEXT_ENTRY
#include "l10n/sample_texts.inc"
#undef CALVORA_TEXT
};
}  // namespace

std::span<const TextEntry> SampleTexts::entries() {
    return kSampleTextTable;
}

}  // namespace calvora

TEST(TextGroup, AFeatureGroupFollowsTheCatalogueLanguage) {
    EXPECT_EQ(SampleTexts(AppLocalizations(Locale("pt", "PT"))).sampleGreeting(), QString::fromUtf8("Olá"));
    EXPECT_EQ(SampleTexts(AppLocalizations(Locale("es", "AR"))).sampleLimit(), u"Hasta 5 piezas");
    EXPECT_EQ(SampleTexts(AppLocalizations(Locale("it"))).default_(), u"Predefinito");
    EXPECT_EQ(SampleTexts(AppLocalizations(Locale("fr", "FR"))).sampleGreeting(), u"Hello");
    EXPECT_EQ(SampleTexts(AppLocalizations(Locale("it"))).samplePiecesLeft(3), u"3 pezzi rimasti");
}

TEST(TextGroup, AFeatureGroupIsIterableAndCheckable) {
    const auto entries = SampleTexts::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].key(), u"default");
    EXPECT_EQ(entries[1].text(TextLanguage::Spanish), u"Hasta 5 piezas");
    EXPECT_TRUE(findTextProblems(entries).isEmpty());
}
