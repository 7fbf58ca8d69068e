#pragma once

// The identifiers by which the parts of a drawing point at each other. Pieces and
// accessories have UUID ids without "_", which is what lets an edge id be split at "_".
//   edge i of piece S:          "S_i"              (older: "S_edge_i"; older edge assignment
//                                                   keys: "edge_S_edge_i")
//   a bump-out's edge:          "edge_i"           (the piece is in the bump-out's own field)
//   face of a treated corner:   "S_corner_v", "S_corner_v_1", "S_corner_v_2"
//   accessory piece on a slab:  "backsplash_A", "waterfall_A", "mitered_A"
//   seam segment n of a piece:  "<piece id>_seg_n"
#include "data/models/drawing/edge_finish_assignment.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class AccessoryKind { backsplash, waterfall, mitered };

QString edgeId(const QString& shapeId, qint64 edgeIndex);
// face 0 is the corner's first face; 1 and 2 its second and third.
QString cornerEdgeId(const QString& shapeId, qint64 vertexIndex, int face = 0);
QString bumpoutEdgeId(qint64 edgeIndex);
QString accessoryPieceId(AccessoryKind kind, const QString& accessoryId);
QString seamSegmentId(const QString& pieceId, qint64 segment);

// The forms under which edge i of a piece may be keyed, current form first.
QList<QString> edgeIdForms(const QString& shapeId, qint64 edgeIndex);

// The finish of edge i of a piece under any of its key forms, or nullptr.
const EdgeFinishAssignment* findEdgeAssignment(const EdgeAssignmentMap& assignments, const QString& shapeId,
                                               qint64 edgeIndex);

struct ParsedEdgeId {
    QString shapeId;                // empty for a bump-out's "edge_i"
    qint64 index = 0;               // the edge index, or the vertex index of a corner face
    std::optional<int> cornerFace;  // set for a corner face

    friend bool operator==(const ParsedEdgeId&, const ParsedEdgeId&) = default;
};

// Any of the edge and corner forms above; none for a text of no such form.
std::optional<ParsedEdgeId> parseEdgeId(const QString& id);

struct ParsedPieceId {
    QString baseId;  // the piece id before "_seg_" (a shape id or an accessory piece id)
    std::optional<AccessoryKind> accessory;
    QString elementId;  // the shape's or the accessory's own id
    std::optional<qint64> segment;

    friend bool operator==(const ParsedPieceId&, const ParsedPieceId&) = default;
};

// Splits a slab layout piece id into its piece, accessory kind and seam segment.
ParsedPieceId parsePieceId(const QString& pieceId);

}  // namespace calvora
