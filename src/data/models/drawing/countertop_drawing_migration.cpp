// Drawings were first one flat document; they are now divided into areas. The editor
// migrates a flat drawing when it opens one without areas.
#include "data/models/drawing/countertop_drawing.h"

#include <QDateTime>

namespace calvora {

bool CountertopDrawing::isLegacyFormat() const {
    return areas.isEmpty() && (!shapes.isEmpty() || !slabs.isEmpty() || !cutouts.isEmpty());
}

CountertopDrawing CountertopDrawing::migrateToAreaFormat() const {
    if (!isLegacyFormat())
        return *this;

    DrawingArea area;
    area.id = QStringLiteral("area_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    area.name = QStringLiteral("Main Area");
    area.shapes = shapes;
    area.cutouts = cutouts;
    area.backsplashes = backsplashes;
    area.waterfalls = waterfalls;
    area.mitpieces = mitpieces;
    area.slabs = slabs;
    area.textAnnotations = textAnnotations;
    area.appliances = appliances;
    area.edgeArcs = edgeArcs;
    area.edgeAssignments = edgeAssignments;
    area.materialId = materialId;
    area.totalAreaSqft = totalAreaSqft;
    area.totalPerimeterFt = totalPerimeterFt;
    area.splashAreaSqft = splashAreaSqft;
    area.waterfallAreaSqft = waterfallAreaSqft;
    area.createdAt = DateTime::nowLocal();

    CountertopDrawing migrated = *this;
    migrated.areas = {std::move(area)};
    migrated.shapes = {};
    migrated.cutouts = {};
    migrated.textAnnotations = {};
    migrated.backsplashes = {};
    migrated.waterfalls = {};
    migrated.mitpieces = {};
    migrated.appliances = {};
    migrated.edgeArcs = {};
    migrated.slabs = {};
    migrated.edgeAssignments = {};
    return migrated;
}

}  // namespace calvora
