#include "l10n/app_localizations.h"
#include "presentation/common/project_views/customer_supplied_badge.h"
#include "presentation/common/project_views/material_status_chip.h"
#include "support/qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

namespace calvora {
namespace {

ProjectMaterial neededMaterial() {
    ProjectMaterial material;
    material.id = QStringLiteral("m-7");
    material.projectId = QStringLiteral("p-1");
    material.description = QStringLiteral("Quartz slab 3cm");
    material.status = ProjectMaterialStatus::needed;
    return material;
}

TEST(MaterialStatusChip, LabelsAndColours) {
    const AppLocalizations texts{Locale()};
    EXPECT_EQ(materialStatusLabel(texts, ProjectMaterialStatus::received), texts.received());
    EXPECT_EQ(materialStatusLabel(texts, ProjectMaterialStatus::needed), QStringLiteral("Needed"));
    EXPECT_EQ(materialStatusOrder().size(), 5);
    QSet<QRgb> colours;
    for (ProjectMaterialStatus status : materialStatusOrder())
        colours.insert(materialStatusColor(status).rgba());
    EXPECT_EQ(colours.size(), 5);
    MaterialStatusChip chip(neededMaterial(), QStringLiteral("p-1"), {});
    EXPECT_EQ(chip.label(), QStringLiteral("Needed"));
}

TEST(MaterialStatusChip, SheetUpdatesOnlyAnotherStatusAndAlwaysCloses) {
    std::vector<std::tuple<QString, QString, ProjectMaterialStatus>> updates;
    MaterialStatusUpdater updater = [&](const QString& p, const QString& m, ProjectMaterialStatus s) {
        updates.emplace_back(p, m, s);
    };
    MaterialStatusSheet same(neededMaterial(), QStringLiteral("p-1"), updater);
    QSignalSpy closedSame(&same, &MaterialStatusSheet::closeRequested);
    same.choose(ProjectMaterialStatus::needed);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(closedSame.count(), 1);

    MaterialStatusSheet other(neededMaterial(), QStringLiteral("p-1"), updater);
    QSignalSpy closedOther(&other, &MaterialStatusSheet::closeRequested);
    other.choose(ProjectMaterialStatus::ordered);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0],
              std::make_tuple(QStringLiteral("p-1"), QStringLiteral("m-7"), ProjectMaterialStatus::ordered));
    EXPECT_EQ(closedOther.count(), 1);
    EXPECT_NE(other.rowFor(ProjectMaterialStatus::installed), nullptr);
}

ProjectInventoryItem item(const char* status) {
    ProjectInventoryItem i;
    i.status = QString::fromLatin1(status);
    return i;
}

TEST(CustomerSuppliedBadge, ShowsOnlyForLoadedItemsWithClientMaterial) {
    using Items = CustomerSuppliedBadge::Items;
    const QString project = QStringLiteral("p-1");
    EXPECT_FALSE(CustomerSuppliedBadge::showsFor(project, AsyncValue<Items>::data({})));
    EXPECT_FALSE(
        CustomerSuppliedBadge::showsFor(project, AsyncValue<Items>::data({item("need_to_order"), item("ordered")})));
    EXPECT_TRUE(
        CustomerSuppliedBadge::showsFor(project, AsyncValue<Items>::data({item("ordered"), item("by_client")})));
    EXPECT_FALSE(CustomerSuppliedBadge::showsFor(project, AsyncValue<Items>::loading()));
    EXPECT_FALSE(CustomerSuppliedBadge::showsFor(
        project, AsyncValue<Items>::error(std::make_exception_ptr(std::runtime_error("offline")))));
    EXPECT_FALSE(CustomerSuppliedBadge::showsFor(QString(), AsyncValue<Items>::data({item("by_client")})));

    CustomerSuppliedBadge badge(project);
    badge.setItems(AsyncValue<Items>::data({item("by_client")}));
    ASSERT_NE(badge.badge(), nullptr);
    EXPECT_TRUE(badge.isShowing());
    EXPECT_EQ(badge.badge()->spec().label, QStringLiteral("Customer-supplied"));
    EXPECT_FALSE(badge.badge()->spec().uppercase);
    EXPECT_TRUE(badge.badge()->spec().tint.has_value());
    badge.setItems(AsyncValue<Items>::data({}));
    EXPECT_FALSE(badge.isShowing());
}

}  // namespace
}  // namespace calvora
