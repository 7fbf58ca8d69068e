#include "data/models/drawing/countertop_drawing.h"

#include "core/json/json_io.h"
#include "core/utils/finite_json.h"
#include "data/models/drawing/drawing_record_io.h"

#include <array>
#include <string_view>
#include <utility>

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(CountertopDrawing)

JsonResult<CountertopDrawing> CountertopDrawing::tryFromJson(const Json& json) {
    return tryReadRecord<CountertopDrawing>(json);
}

Json CountertopDrawing::toFiniteJson(NonFiniteDrawingReporter& reporter) const {
    Json json = toJson();
    // Rebuilding the whole tree costs about ten times the writer on a large drawing, and the
    // local backup runs every few seconds: only a drawing that holds a non-finite number
    // goes through the replacement (and its report).
    if (!containsNonFinite(json))
        return json;
    return reporter.finiteDrawingJson(json);
}

OrderedMap<QString, QString> areaStonesFromJson(const Json& value) {
    OrderedMap<QString, QString> out;
    if (!value.is_array())
        return out;
    const auto& array = value.get_ref<const Json::array_t&>();
    for (std::size_t i = 0; i < array.size(); ++i) {
        const Json& element = array[i];
        if (!element.is_object())
            continue;
        const auto idIt = element.find("id");
        const QString id = idIt == element.end() ? QString() : nullableIdFromJson(*idIt).value_or(QString());
        QString name;
        const auto nameIt = element.find("material_name");
        if (nameIt != element.end() && !nameIt->is_null()) {
            try {
                name = readValue<QString>(*nameIt).trimmed();
            } catch (JsonReadError& e) {
                e.prependKey(u"material_name");
                e.prependIndex(static_cast<qsizetype>(i));
                throw;
            }
        }
        if (!id.isEmpty() && !name.isEmpty())
            out.insert(id, name);
    }
    return out;
}

std::optional<QString> CountertopDrawing::stoneLabelForArea(const DrawingArea& area) const {
    if (const QString* stone = areaStones.find(area.id)) {
        const QString label = stone->trimmed();
        if (!label.isEmpty())
            return label;
    }
    if (area.customColorName) {
        const QString label = area.customColorName->trimmed();
        if (!label.isEmpty())
            return label;
    }
    return std::nullopt;
}

namespace {

// camelCase alias, snake_case key: the only aliases a drawing document has.
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kDrawingKeyAliases{{
    {"projectId", "project_id"},
    {"materialId", "material_id"},
    {"materialColorId", "material_color_id"},
    {"isPrimary", "is_primary"},
    {"thicknessCm", "thickness_cm"},
    {"textAnnotations", "text_annotations"},
    {"edgeAssignments", "edge_assignments"},
    {"totalAreaSqft", "total_area_sqft"},
    {"totalPerimeterFt", "total_perimeter_ft"},
    {"splashAreaSqft", "splash_area_sqft"},
    {"waterfallAreaSqft", "waterfall_area_sqft"},
    {"materialCost", "material_cost"},
    {"fabricationCost", "fabrication_cost"},
    {"edgeFinishCost", "edge_finish_cost"},
    {"applianceEdgeCost", "appliance_edge_cost"},
    {"thumbnailUrl", "thumbnail_url"},
    {"createdAt", "created_at"},
    {"dimensionAnnotations", "dimension_annotations"},
    {"splashCost", "splash_cost"},
    {"waterfallCost", "waterfall_cost"},
    {"miteredEdgeCost", "mitered_edge_cost"},
    {"cutoutCost", "cutout_cost"},
    {"cornerCurveCost", "corner_curve_cost"},
    {"installationCost", "installation_cost"},
    {"transportCost", "transport_cost"},
    {"templateCost", "template_cost"},
    {"removalCost", "removal_cost"},
    {"sealingCost", "sealing_cost"},
    {"servicesCost", "services_cost"},
    {"wasteMarginPercentage", "waste_margin_percentage"},
    {"edgeMarginPercentage", "edge_margin_percentage"},
    {"totalCost", "total_cost"},
    {"isLocked", "is_locked"},
    {"pdfUrl", "pdf_url"},
    {"updatedAt", "updated_at"},
    {"edgeArcs", "edge_arcs"},
}};

}  // namespace

Json normalizeCountertopDrawingJson(const Json& drawing) {
    Json out = drawing;
    if (!out.is_object())
        return out;
    for (const auto& [camel, snake] : kDrawingKeyAliases) {
        const std::string camelKey(camel);
        const std::string snakeKey(snake);
        const auto it = out.find(camelKey);
        if (it != out.end() && !out.contains(snakeKey)) {
            Json value = *it;
            out[snakeKey] = std::move(value);
        }
    }
    return out;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(CountertopDrawing)

}  // namespace calvora
