#pragma once

// The state of a facility's floor plan editor, replaced whole on every change through
// copyWith (the editor's holder belongs to the facilities feature, which names the plan,
// piece and tool types):
//
//   using FloorPlanEditorState = BasicFloorPlanEditorState<FacilityFloorPlan, Piece, FloorPlanTool>;
//   state = state.copyWith({.selectedZoneId = zone->id, .clearSelectedFrame = true});
//
// A field that may be none cannot be set to none through its own argument (none means
// "not given"); only the four clear flags clear, and a set flag wins over a value given
// in the same call.

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

#include <optional>

namespace calvora {

template <typename FloorPlan, typename Piece, typename Tool>
struct BasicFloorPlanEditorState {
    std::optional<FloorPlan> floorPlan{};
    Tool currentTool{};
    std::optional<QString> selectedZoneId{};
    std::optional<QString> selectedFrameId{};
    std::optional<QString> selectedPieceId{};
    bool showGrid = false;
    bool snapToGrid = false;
    bool showSatellite = false;
    bool showBoundary = false;
    bool isDirty = false;
    bool isSaving = false;
    bool isLoading = false;
    QList<Piece> availablePieces{};
    QMap<QString, Piece> allPiecesMap{};
    std::optional<QString> errorMessage{};
    QList<FloorPlan> undoStack{};  // oldest first
    QList<FloorPlan> redoStack{};
    QList<QPointF> drawingPoints{};
    std::optional<double> facilityLatitude{};
    std::optional<double> facilityLongitude{};

    bool operator==(const BasicFloorPlanEditorState&) const = default;

    // Every field, by name; what is not given keeps its value.
    struct Changes {
        std::optional<FloorPlan> floorPlan{};
        std::optional<Tool> currentTool{};
        std::optional<QString> selectedZoneId{};
        std::optional<QString> selectedFrameId{};
        std::optional<QString> selectedPieceId{};
        std::optional<bool> showGrid{};
        std::optional<bool> snapToGrid{};
        std::optional<bool> showSatellite{};
        std::optional<bool> showBoundary{};
        std::optional<bool> isDirty{};
        std::optional<bool> isSaving{};
        std::optional<bool> isLoading{};
        std::optional<QList<Piece>> availablePieces{};
        std::optional<QMap<QString, Piece>> allPiecesMap{};
        std::optional<QString> errorMessage{};
        std::optional<QList<FloorPlan>> undoStack{};
        std::optional<QList<FloorPlan>> redoStack{};
        std::optional<QList<QPointF>> drawingPoints{};
        std::optional<double> facilityLatitude{};
        std::optional<double> facilityLongitude{};
        bool clearSelectedZone = false;
        bool clearSelectedFrame = false;
        bool clearSelectedPiece = false;
        bool clearError = false;
    };

    BasicFloorPlanEditorState copyWith(const Changes& c) const {
        BasicFloorPlanEditorState next = *this;
        const auto take = [](auto& field, const auto& given) {
            if (given) {
                field = *given;
            }
        };
        if (c.floorPlan) {
            next.floorPlan = c.floorPlan;
        }
        take(next.currentTool, c.currentTool);
        if (c.selectedZoneId) {
            next.selectedZoneId = c.selectedZoneId;
        }
        if (c.selectedFrameId) {
            next.selectedFrameId = c.selectedFrameId;
        }
        if (c.selectedPieceId) {
            next.selectedPieceId = c.selectedPieceId;
        }
        take(next.showGrid, c.showGrid);
        take(next.snapToGrid, c.snapToGrid);
        take(next.showSatellite, c.showSatellite);
        take(next.showBoundary, c.showBoundary);
        take(next.isDirty, c.isDirty);
        take(next.isSaving, c.isSaving);
        take(next.isLoading, c.isLoading);
        take(next.availablePieces, c.availablePieces);
        take(next.allPiecesMap, c.allPiecesMap);
        if (c.errorMessage) {
            next.errorMessage = c.errorMessage;
        }
        take(next.undoStack, c.undoStack);
        take(next.redoStack, c.redoStack);
        take(next.drawingPoints, c.drawingPoints);
        if (c.facilityLatitude) {
            next.facilityLatitude = c.facilityLatitude;
        }
        if (c.facilityLongitude) {
            next.facilityLongitude = c.facilityLongitude;
        }
        if (c.clearSelectedZone) {
            next.selectedZoneId.reset();
        }
        if (c.clearSelectedFrame) {
            next.selectedFrameId.reset();
        }
        if (c.clearSelectedPiece) {
            next.selectedPieceId.reset();
        }
        if (c.clearError) {
            next.errorMessage.reset();
        }
        return next;
    }
};

}  // namespace calvora
