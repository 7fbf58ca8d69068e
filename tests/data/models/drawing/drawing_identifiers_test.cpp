// The identifiers by which edges, corner faces, accessory pieces and seam segments are
// named, in their current and older forms.
#include "data/models/drawing/drawing_identifiers.h"

#include "drawing_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

const QString kShape = QStringLiteral("3f2b8c1e-7a4d-4e2a-9b1c-5d6e7f8a9b01");

TEST(DrawingIdentifiers, BuiltForms) {
    EXPECT_EQ(edgeId(kShape, 3), kShape + QStringLiteral("_3"));
    EXPECT_EQ(cornerEdgeId(kShape, 2), kShape + QStringLiteral("_corner_2"));
    EXPECT_EQ(cornerEdgeId(kShape, 2, 1), kShape + QStringLiteral("_corner_2_1"));
    EXPECT_EQ(cornerEdgeId(kShape, 2, 2), kShape + QStringLiteral("_corner_2_2"));
    EXPECT_EQ(bumpoutEdgeId(4), QStringLiteral("edge_4"));
    EXPECT_EQ(accessoryPieceId(AccessoryKind::backsplash, QStringLiteral("a1")), QStringLiteral("backsplash_a1"));
    EXPECT_EQ(accessoryPieceId(AccessoryKind::waterfall, QStringLiteral("a1")), QStringLiteral("waterfall_a1"));
    EXPECT_EQ(accessoryPieceId(AccessoryKind::mitered, QStringLiteral("a1")), QStringLiteral("mitered_a1"));
    EXPECT_EQ(seamSegmentId(QStringLiteral("backsplash_a1"), 2), QStringLiteral("backsplash_a1_seg_2"));
    EXPECT_EQ(edgeIdForms(kShape, 1), (QList<QString>{kShape + QStringLiteral("_1"), kShape + QStringLiteral("_edge_1"),
                                                      QStringLiteral("edge_") + kShape + QStringLiteral("_edge_1")}));
}

TEST(DrawingIdentifiers, ParsedEdgeForms) {
    struct Case {
        QString id;
        std::optional<ParsedEdgeId> parsed;
    };
    const std::vector<Case> cases{
        {kShape + QStringLiteral("_3"), ParsedEdgeId{kShape, 3, std::nullopt}},
        {kShape + QStringLiteral("_edge_3"), ParsedEdgeId{kShape, 3, std::nullopt}},
        {QStringLiteral("edge_") + kShape + QStringLiteral("_edge_12"), ParsedEdgeId{kShape, 12, std::nullopt}},
        {QStringLiteral("edge_7"), ParsedEdgeId{QString(), 7, std::nullopt}},
        {kShape + QStringLiteral("_corner_2"), ParsedEdgeId{kShape, 2, 0}},
        {kShape + QStringLiteral("_corner_2_1"), ParsedEdgeId{kShape, 2, 1}},
        {kShape + QStringLiteral("_corner_0_2"), ParsedEdgeId{kShape, 0, 2}},
        {kShape, std::nullopt},
        {kShape + QStringLiteral("_x"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseEdgeId(c.id), c.parsed) << c.id.toStdString();
    // Built ids parse back.
    EXPECT_EQ(parseEdgeId(edgeId(kShape, 9)), (ParsedEdgeId{kShape, 9, std::nullopt}));
    EXPECT_EQ(parseEdgeId(cornerEdgeId(kShape, 4, 2)), (ParsedEdgeId{kShape, 4, 2}));
}

TEST(DrawingIdentifiers, PieceIdsOfTheSlabLayout) {
    struct Case {
        QString id;
        ParsedPieceId parsed;
    };
    const std::vector<Case> cases{
        {kShape, {kShape, std::nullopt, kShape, std::nullopt}},
        {kShape + QStringLiteral("_seg_1"), {kShape, std::nullopt, kShape, 1}},
        {QStringLiteral("backsplash_b1"),
         {QStringLiteral("backsplash_b1"), AccessoryKind::backsplash, QStringLiteral("b1"), std::nullopt}},
        {QStringLiteral("waterfall_w1_seg_0"),
         {QStringLiteral("waterfall_w1"), AccessoryKind::waterfall, QStringLiteral("w1"), 0}},
        {QStringLiteral("mitered_m1_seg_12"),
         {QStringLiteral("mitered_m1"), AccessoryKind::mitered, QStringLiteral("m1"), 12}},
        {QStringLiteral("s_seg_x"), {QStringLiteral("s_seg_x"), std::nullopt, QStringLiteral("s_seg_x"), std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePieceId(c.id), c.parsed) << c.id.toStdString();
}

TEST(DrawingIdentifiers, EdgeAssignmentsFoundUnderEveryForm) {
    EdgeAssignmentMap map;
    map.insert(kShape + QStringLiteral("_0"), EdgeFinishAssignment::fromSingleId(QStringLiteral("current")));
    map.insert(kShape + QStringLiteral("_edge_1"), EdgeFinishAssignment::fromSingleId(QStringLiteral("legacy")));
    map.insert(QStringLiteral("edge_") + kShape + QStringLiteral("_edge_2"),
               EdgeFinishAssignment::fromSingleId(QStringLiteral("oldest")));
    // The current key wins over an older one of the same edge.
    map.insert(kShape + QStringLiteral("_edge_0"), EdgeFinishAssignment::fromSingleId(QStringLiteral("stale")));
    EXPECT_EQ(findEdgeAssignment(map, kShape, 0)->primaryFinishId, QStringLiteral("current"));
    EXPECT_EQ(findEdgeAssignment(map, kShape, 1)->primaryFinishId, QStringLiteral("legacy"));
    EXPECT_EQ(findEdgeAssignment(map, kShape, 2)->primaryFinishId, QStringLiteral("oldest"));
    EXPECT_EQ(findEdgeAssignment(map, kShape, 3), nullptr);
    EXPECT_EQ(findEdgeAssignment(map, QStringLiteral("other"), 0), nullptr);
}

}  // namespace
}  // namespace calvora
