#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/constants/app_colors.h"
#include "core/constants/app_enums.h"

using namespace calvora;

namespace {

TEST(AppEnums, WireNamesRoundTrip) {
    EXPECT_EQ(enumName(UserType::homeowner), QStringLiteral("homeowner"));
    EXPECT_EQ(enumName(SeamRationale::alignedWithCutout), QStringLiteral("alignedWithCutout"));
    EXPECT_EQ(enumName(AIApplianceType::trashCompactor), QStringLiteral("trashCompactor"));
    EXPECT_EQ(enumFromName<AICornerType>(u"customAngle"), AICornerType::customAngle);
    EXPECT_EQ(enumFromName<PieceType>(u"remnant"), PieceType::remnant);
    EXPECT_FALSE(enumFromName<PieceType>(u"Remnant").has_value());
    EXPECT_FALSE(enumFromName<ApprovalStatus>(u"").has_value());
    EXPECT_EQ(enumFromName(u"triangle", AIShapeType::rectangle), AIShapeType::rectangle);
    EXPECT_EQ(enumFromName(u"uShape", AIShapeType::rectangle), AIShapeType::uShape);

    for (std::size_t i = 0; i < EnumNames<AIApplianceType>::names.size(); ++i) {
        const auto value = static_cast<AIApplianceType>(i);
        EXPECT_EQ(enumFromName<AIApplianceType>(enumName(value)), value);
    }
    EXPECT_EQ(EnumNames<AIApplianceType>::names.size(), 11u);
    EXPECT_EQ(EnumNames<AICornerType>::names.size(), 6u);
}

TEST(AppEnums, UserTypeLabelsAndRules) {
    EXPECT_TRUE(canSell(UserType::fabricator));
    EXPECT_FALSE(canSell(UserType::professional));
    EXPECT_FALSE(canSell(UserType::homeowner));

    struct Case {
        UserType type;
        const char* code;
        const char* label;
    };
    const Case cases[] = {
        {UserType::homeowner, "pt", "Proprietário"},    {UserType::homeowner, "pt_BR", "Proprietário"},
        {UserType::fabricator, "es", "Fabricante"},     {UserType::professional, "es-MX", "Profesional"},
        {UserType::professional, "it", "Professional"}, {UserType::fabricator, "", "Fabricator"},
        {UserType::homeowner, "en", "Homeowner"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getLocalizedName(c.type, QString::fromUtf8(c.code)), QString::fromUtf8(c.label)) << c.code;
    }
    EXPECT_EQ(benefits(UserType::fabricator).size(), 7);
    EXPECT_EQ(benefits(UserType::professional).size(), 5);
    EXPECT_EQ(benefits(UserType::homeowner).last(), QStringLiteral("Find the perfect piece for your project"));
}

TEST(AppColors, PaletteIsOpaqueAndDistinct) {
    for (std::size_t i = 0; i < AppColors::personPalette.size(); ++i) {
        EXPECT_EQ(AppColors::personPalette[i].alpha(), 255);
        for (std::size_t j = i + 1; j < AppColors::personPalette.size(); ++j)
            EXPECT_NE(AppColors::personPalette[i], AppColors::personPalette[j]);
    }
    EXPECT_EQ(AppColors::personPalette[0].rgba(), 0xFF2196F3u);
    EXPECT_EQ(AppColors::personPalette[9].rgba(), 0xFFFFC107u);
    EXPECT_EQ(AppColors::foregroundOnLight.alpha(), 0xDE);
}

}  // namespace
