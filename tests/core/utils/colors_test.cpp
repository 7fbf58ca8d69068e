#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>

#include "core/constants/app_colors.h"
#include "core/utils/gravatar_utils.h"
#include "core/utils/person_color.h"
#include "core/utils/readable_color.h"

using namespace calvora;

namespace {

TEST(ReadableColor, KeepsReadableColoursAndShiftsOthers) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    EXPECT_NEAR(contrastRatio(black, white), 21.0, 1e-9);
    EXPECT_EQ(readableOn(black, white), black);
    const QColor navy = QColor::fromRgb(0x1E3A8A);
    EXPECT_EQ(readableOn(navy, white), navy);

    // White on white darkens in steps of 0.03 lightness: 18 steps reach lightness 0.46.
    const QColor shaded = readableOn(white, white);
    EXPECT_GE(contrastRatio(shaded, white), 4.5);
    EXPECT_NEAR(shaded.lightnessF(), 0.46, 0.005);
    EXPECT_LT(contrastRatio(QColor::fromHslF(-1, 0, 0.49), white), 4.5);

    // On a dark background the shade gets lighter and keeps its hue and alpha.
    QColor darkBlue = QColor::fromRgb(0x10, 0x20, 0x60);
    darkBlue.setAlpha(200);
    const QColor lifted = readableOn(darkBlue, black, 7.0);
    EXPECT_GE(contrastRatio(lifted, black), 7.0);
    EXPECT_GT(lifted.lightnessF(), darkBlue.lightnessF());
    EXPECT_NEAR(lifted.hslHueF(), darkBlue.hslHueF(), 0.01);
    EXPECT_EQ(lifted.alpha(), 200);

    // An impossible ratio stops at the end of the lightness range.
    const QColor extreme = readableOn(QColor(Qt::gray), white, 30.0);
    EXPECT_EQ(extreme.lightness(), 0);
}

TEST(ReadableColor, ForegroundByLuminance) {
    EXPECT_EQ(foreground(Qt::white).rgba(), 0xDE000000u);
    EXPECT_EQ(foreground(QColor::fromRgba(0xFFFEF08A)).rgba(), 0xDE000000u);
    EXPECT_EQ(foreground(Qt::black).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(foreground(QColor::fromRgba(0xFF1E3A8A)).rgba(), 0xFFFFFFFFu);
}

TEST(PersonColors, StableAndDistinctForTenPeople) {
    QStringList keys;
    for (int i = 1; i <= 10; ++i)
        keys << QString::number(i * 37);
    QStringList reversed = keys;
    std::reverse(reversed.begin(), reversed.end());

    const auto colors = personColors(keys);
    EXPECT_EQ(colors, personColors(reversed));
    EXPECT_EQ(colors, personColors(keys + keys));  // duplicates count once
    ASSERT_EQ(colors.size(), 10);
    QSet<QRgb> distinct;
    for (const QColor& color : colors)
        distinct.insert(color.rgba());
    EXPECT_EQ(distinct.size(), 10);

    // The slot is the 31-bit FNV-1a hash modulo 10 when it is free.
    std::uint32_t hash = 2166136261u;
    for (QChar unit : QStringLiteral("user-42"))
        hash = ((hash ^ unit.unicode()) * 16777619u) & 0x7FFFFFFFu;
    EXPECT_EQ(personColors({QStringLiteral("user-42")}).value(QStringLiteral("user-42")),
              AppColors::personPalette[hash % 10]);

    // From the eleventh key on colours repeat; every key still gets one.
    QStringList many = keys;
    for (int i = 0; i < 15; ++i)
        many << QStringLiteral("extra-%1").arg(i);
    EXPECT_EQ(personColors(many).size(), 25);
    EXPECT_TRUE(personColors({}).isEmpty());
}

TEST(Gravatar, NormalisesTheAddress) {
    const QString base = QStringLiteral("https://avatars.test");
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash("ana@example.com", QCryptographicHash::Md5).toHex());
    EXPECT_EQ(gravatarUrl(QStringLiteral("  Ana@Example.COM "), base),
              QStringLiteral("https://avatars.test/avatar/") + digest + QStringLiteral("?s=200&d=identicon"));
    EXPECT_EQ(gravatarCheckUrl(QStringLiteral("ana@example.com"), base),
              QStringLiteral("https://avatars.test/avatar/") + digest + QStringLiteral("?s=200&d=404"));
    EXPECT_EQ(gravatarUrl(QStringLiteral("ana@example.com")), gravatarUrl(QStringLiteral(" ANA@example.com\t")));
    EXPECT_EQ(digest.size(), 32);
}

}  // namespace
