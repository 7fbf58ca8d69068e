// Quote line items, custom items, views, material options and the area matching of
// options and their lines.
#include "data/models/quote/quote_line_item.h"
#include "data/models/quote/quote_material_option.h"
#include "quote_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::quote_test;

namespace {

QuoteMaterialOptionLine lineFor(std::optional<QString> area, const char* label) {
    QuoteMaterialOptionLine line;
    line.label = QString::fromLatin1(label);
    line.areaName = std::move(area);
    return line;
}

QuoteMaterialOption optionNamed(const char* name, std::optional<QString> area) {
    QuoteMaterialOption option;
    option.name = QString::fromLatin1(name);
    option.areaName = std::move(area);
    return option;
}

QList<QString> labelsOf(const QList<QuoteMaterialOptionLine>& lines) {
    QList<QString> out;
    for (const auto& line : lines)
        out.append(line.label);
    return out;
}

QList<QString> namesOf(const QList<QuoteMaterialOption>& options) {
    QList<QString> out;
    for (const auto& option : options)
        out.append(option.name);
    return out;
}

}  // namespace

TEST(QuoteLines, EmptyLineItemHasTheDefaultsAndWritesEighteenKeys) {
    const QuoteLineItem item = read<QuoteLineItem>(Json::object());
    EXPECT_FALSE(item.type.has_value());
    EXPECT_EQ(item.name, QString());
    EXPECT_EQ(item.qty, 1.0);
    EXPECT_EQ(item.discountType, QStringLiteral("none"));
    EXPECT_TRUE(item.allowDiscount && item.editablePriceOnQuote && item.isTaxable);
    EXPECT_FALSE(item.hiddenOnQuote);
    EXPECT_EQ(item.areaUnits, 1);
    EXPECT_EQ(item.unitPrice + item.total + item.discountValue + item.taxRate + item.taxAmount, 0.0);

    const Json written = item.toJson();
    EXPECT_EQ(written.size(), 18u);
    EXPECT_TRUE(written.contains("type") && written["type"].is_null());
    EXPECT_EQ(read<QuoteLineItem>(written), item);
}

TEST(QuoteLines, QuantitiesAndCountsFollowTheirRules) {
    EXPECT_EQ(read<QuoteLineItem>(json(R"({"qty": "2.5"})")).qty, 2.5);
    EXPECT_EQ(read<QuoteLineItem>(json(R"({"qty": "abc"})")).qty, 0.0);
    EXPECT_EQ(read<QuoteLineItem>(json(R"({"qty": null})")).qty, 1.0);
    EXPECT_EQ(read<QuoteLineItem>(json(R"({"area_units": 2.9})")).areaUnits, 2);
    EXPECT_EQ(read<QuoteCustomItem>(json(R"({"quantity": 2.9})")).quantity, 2);

    const Json textUnits = json(R"({"area_units": "2"})");
    EXPECT_EQ(failure([&] { return QuoteLineItem::fromJson(textUnits); }).path(), QStringLiteral("area_units"));
    const Json textQuantity = json(R"({"quantity": "2"})");
    EXPECT_EQ(failure([&] { return QuoteCustomItem::fromJson(textQuantity); }).kind(), JsonReadError::Kind::Type);
    const Json numericName = json(R"({"name": 5})");
    EXPECT_EQ(failure([&] { return QuoteLineItem::fromJson(numericName); }).path(), QStringLiteral("name"));
    const Json badFlag = json(R"({"is_taxable": "yes"})");
    EXPECT_EQ(failure([&] { return QuoteLineItem::fromJson(badFlag); }).path(), QStringLiteral("is_taxable"));
}

TEST(QuoteLines, CustomItemAndViewDefaults) {
    const QuoteCustomItem item = read<QuoteCustomItem>(json(R"({"quantity": null})"));
    EXPECT_EQ(item.type, QStringLiteral("charge"));
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.toJson().size(), 7u);

    const QuoteView view = read<QuoteView>(json(R"({"source": "client_portal", "viewed_at": "2024-03-01T10:00:00Z"})"));
    EXPECT_EQ(view.source, QStringLiteral("client_portal"));
    EXPECT_EQ(view.toJson()["viewed_at"], "2024-03-01T10:00:00.000Z");
    const Json badDate = json(R"({"viewed_at": 5})");
    EXPECT_EQ(failure([&] { return QuoteView::fromJson(badDate); }).kind(), JsonReadError::Kind::Type);
}

TEST(QuoteLines, MaterialOptionLayoutKeysAndLists) {
    const QuoteMaterialOption option =
        read<QuoteMaterialOption>(json(R"({"material_layout_keys": {"a1": 3, "a2": true, "a3": "k"}})"));
    ASSERT_EQ(option.materialLayoutKeys.size(), 3);
    EXPECT_EQ(option.materialLayoutKeys.value(QStringLiteral("a1")), QStringLiteral("3"));
    EXPECT_EQ(option.materialLayoutKeys.value(QStringLiteral("a2")), QStringLiteral("true"));
    for (const char* value : {"[1, 2]", R"("x")", "null", "7"}) {
        SCOPED_TRACE(value);
        Json input = Json::object();
        input["material_layout_keys"] = json(value);
        const QuoteMaterialOption read1 = read<QuoteMaterialOption>(input);
        EXPECT_TRUE(read1.materialLayoutKeys.isEmpty());
        EXPECT_EQ(read1.toJson()["material_layout_keys"], Json::object());
    }
    EXPECT_TRUE(read<QuoteMaterialOption>(json(R"({"area_names": null})")).areaNames.isEmpty());
    const Json nullName = json(R"({"area_names": ["Kitchen", null]})");
    EXPECT_EQ(failure([&] { return QuoteMaterialOption::fromJson(nullName); }).path(), QStringLiteral("area_names[1]"));
    const Json badLine = json(R"({"lines": [{"label": 3}]})");
    EXPECT_EQ(failure([&] { return QuoteMaterialOption::fromJson(badLine); }).path(), QStringLiteral("lines[0].label"));

    const QuoteMaterialOptionLine line =
        read<QuoteMaterialOptionLine>(json(R"({"qty": "abc", "total": "abc", "unit_price": "7.5"})"));
    EXPECT_FALSE(line.qty.has_value());
    EXPECT_EQ(line.total, 0.0);
    EXPECT_EQ(line.unitPrice, 7.5);
    EXPECT_EQ(line.toJson().size(), 6u);
}

TEST(QuoteLines, OptionEqualityIsOrderedForListsButNotForTheMap) {
    const QuoteMaterialOption a = read<QuoteMaterialOption>(
        json(R"({"name": "Q", "area_names": ["Kitchen", "Bath"], "material_layout_keys": {"a1": "x", "a2": "y"}})"));
    const QuoteMaterialOption swappedNames = read<QuoteMaterialOption>(
        json(R"({"name": "Q", "area_names": ["Bath", "Kitchen"], "material_layout_keys": {"a1": "x", "a2": "y"}})"));
    const QuoteMaterialOption swappedMap = read<QuoteMaterialOption>(
        json(R"({"name": "Q", "area_names": ["Kitchen", "Bath"], "material_layout_keys": {"a2": "y", "a1": "x"}})"));
    EXPECT_NE(a, swappedNames);
    EXPECT_EQ(a, swappedMap);
    EXPECT_EQ(qHash(a), qHash(swappedMap));
    EXPECT_TRUE(recordToString(a).startsWith(QStringLiteral("QuoteMaterialOption(name: Q, areaName: null")));
}

TEST(QuoteLines, SameQuoteArea) {
    EXPECT_TRUE(sameQuoteArea(QStringLiteral(" Kitchen "), QStringLiteral("kitchen")));
    EXPECT_TRUE(sameQuoteArea(QStringLiteral("\tISLAND\n"), QStringLiteral("island")));
    EXPECT_FALSE(sameQuoteArea(QStringLiteral("Kitchen"), QStringLiteral("Main Kitchen")));
}

TEST(QuoteLines, LinesOfAnArea) {
    QuoteMaterialOption option;
    option.lines = {lineFor(std::nullopt, "all"), lineFor(QStringLiteral("Kitchen"), "k1"),
                    lineFor(QStringLiteral(" kitchen "), "k2"), lineFor(QStringLiteral("Bathroom"), "b"),
                    lineFor(QString(), "blank")};
    EXPECT_EQ(labelsOf(quoteMaterialOptionLinesForArea(option, QStringLiteral("kitchen"))),
              (QList<QString>{"all", "k1", "k2"}));
    EXPECT_EQ(labelsOf(quoteMaterialOptionLinesForArea(option, QStringLiteral("Bathroom"))),
              (QList<QString>{"all", "b"}));
    EXPECT_EQ(labelsOf(quoteMaterialOptionLinesForArea(option, QStringLiteral("  "))),
              (QList<QString>{"all", "blank"}));
}

TEST(QuoteLines, AreasOfAnOption) {
    QuoteMaterialOption option;
    option.areaNames = {QStringLiteral(" Kitchen "), QStringLiteral(" "), QStringLiteral("Bathroom")};
    EXPECT_EQ(quoteMaterialOptionAreas(option), (QList<QString>{"Kitchen", "Bathroom"}));
    option.areaNames.clear();
    option.areaName = QStringLiteral(" Island ");
    EXPECT_EQ(quoteMaterialOptionAreas(option), (QList<QString>{"Island"}));
    option.areaName.reset();
    EXPECT_EQ(quoteMaterialOptionAreas(option), (QList<QString>{QString()}));
}

TEST(QuoteLines, GroupingByAreaKeepsFirstAppearanceAndCase) {
    const QList<QuoteMaterialOption> options = {
        optionNamed("1", QStringLiteral("Kitchen")),   optionNamed("2", std::nullopt),
        optionNamed("3", QStringLiteral(" Kitchen ")), optionNamed("4", QStringLiteral("kitchen")),
        optionNamed("5", QStringLiteral("  ")),
    };
    const auto groups = groupQuoteMaterialOptionsByArea(options);
    EXPECT_EQ(groups.keys(), (QList<QString>{"Kitchen", QString(), "kitchen"}));
    EXPECT_EQ(namesOf(groups.value(QStringLiteral("Kitchen"))), (QList<QString>{"1", "3"}));
    EXPECT_EQ(namesOf(groups.value(QString())), (QList<QString>{"2", "5"}));
    EXPECT_EQ(namesOf(groups.value(QStringLiteral("kitchen"))), (QList<QString>{"4"}));
}
