#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>

namespace calvora {

// The kind of account chosen at registration.
enum class UserType { fabricator, professional, homeowner };
// A full slab or a remnant in stock.
enum class PieceType { slab, remnant };
// A company's approval state.
enum class ApprovalStatus { pending, approved, rejected };
// Which attached piece a moved shape is; `none` for a plain shape. Never serialised.
enum class DynamicPieceType { none, backsplash, waterfall, mitered };
// Why a seam of a proposed slab layout sits where it is ("rationale" of a proposed seam).
enum class SeamRationale { midpoint, alignedWithCutout, claudeAdjusted };

// The commands of the drawing assistant, as the AI service names them.
enum class AIShapeType { rectangle, lShape, uShape, ellipse };
enum class AICutoutType { sink, cooktop, faucet, outlet, custom };
enum class AIEdgeFeature { backsplash, waterfall, mitered, fullRadius };
enum class AIEdgeFinish { finished, unfinished, appliance, additionalFinished };
enum class AICornerType { rounded, insideRadius, chamfered, bumpOut, notch, customAngle };
enum class AIBumpoutType { extension, notch, curve };
enum class AIApplianceType {
    refrigerator,
    stove,
    oven,
    dishwasher,
    microwave,
    washer,
    dryer,
    wineCooler,
    trashCompactor,
    rangeHood,
    custom
};

// The wire name of every value, in declaration order.
template <class E>
struct EnumNames;

#define CALVORA_ENUM_NAMES(Type, ...)                                                 \
    template <>                                                                       \
    struct EnumNames<Type> {                                                          \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    };

CALVORA_ENUM_NAMES(UserType, "fabricator", "professional", "homeowner")
CALVORA_ENUM_NAMES(PieceType, "slab", "remnant")
CALVORA_ENUM_NAMES(ApprovalStatus, "pending", "approved", "rejected")
CALVORA_ENUM_NAMES(DynamicPieceType, "none", "backsplash", "waterfall", "mitered")
CALVORA_ENUM_NAMES(SeamRationale, "midpoint", "alignedWithCutout", "claudeAdjusted")
CALVORA_ENUM_NAMES(AIShapeType, "rectangle", "lShape", "uShape", "ellipse")
CALVORA_ENUM_NAMES(AICutoutType, "sink", "cooktop", "faucet", "outlet", "custom")
CALVORA_ENUM_NAMES(AIEdgeFeature, "backsplash", "waterfall", "mitered", "fullRadius")
CALVORA_ENUM_NAMES(AIEdgeFinish, "finished", "unfinished", "appliance", "additionalFinished")
CALVORA_ENUM_NAMES(AICornerType, "rounded", "insideRadius", "chamfered", "bumpOut", "notch", "customAngle")
CALVORA_ENUM_NAMES(AIBumpoutType, "extension", "notch", "curve")
CALVORA_ENUM_NAMES(AIApplianceType, "refrigerator", "stove", "oven", "dishwasher", "microwave", "washer", "dryer",
                   "wineCooler", "trashCompactor", "rangeHood", "custom")

#undef CALVORA_ENUM_NAMES

// The wire name of a value ("" for a value outside the enumeration).
template <class E>
QString enumName(E value) {
    const auto& names = EnumNames<E>::names;
    const auto index = static_cast<std::size_t>(value);
    if (index >= names.size())
        return {};
    return QString::fromLatin1(names[index].data(), qsizetype(names[index].size()));
}

// The value of a wire name (exact, case-sensitive); none when no value has that name.
template <class E>
std::optional<E> enumFromName(QStringView name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i].data(), qsizetype(names[i].size())))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The value of a wire name, or `fallback` when the name matches none.
template <class E>
E enumFromName(QStringView name, E fallback) {
    return enumFromName<E>(name).value_or(fallback);
}

// Only a fabricator sells (its remnants).
bool canSell(UserType type);

// The account kind's label: language codes starting with "pt" give Portuguese, with "es"
// Spanish, every other code English.
QString getLocalizedName(UserType type, const QString& languageCode);

// What the account kind offers, shown on the account-type choice at registration.
QStringList benefits(UserType type);

}  // namespace calvora
