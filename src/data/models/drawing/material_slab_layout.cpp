#include "data/models/drawing/material_slab_layout.h"

#include "data/models/drawing/drawing_area.h"
#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(MaterialSlabLayout)

namespace {

// Walks a JSON object's entries (none when it is not an object), naming the key in any
// read failure of an entry.
template <class Map, class Read>
Map layoutMapFrom(const Json& value, Read read) {
    Map out;
    if (!value.is_object())
        return out;
    const auto& object = value.get_ref<const Json::object_t&>();
    out.reserve(static_cast<qsizetype>(object.size()));
    for (const auto& [key, element] : object) {
        const QString k = json_detail::textOf(key);
        try {
            out.insert(k, read(element));
        } catch (JsonReadError& e) {
            e.prependKey(k);
            throw;
        }
    }
    return out;
}

}  // namespace

SlabPositionMap SlabLayoutPositionsConverter::fromJson(const Json& value) {
    return layoutMapFrom<SlabPositionMap>(value, [](const Json& element) {
        return element.is_array() ? readValue<QList<double>>(element) : QList<double>();
    });
}

Json SlabLayoutPositionsConverter::toJson(const SlabPositionMap& map) {
    return writeValue(map);
}

SlabAssignmentMap ShapeSlabAssignmentsConverter::fromJson(const Json& value) {
    return layoutMapFrom<SlabAssignmentMap>(value, idFromJson);
}

Json ShapeSlabAssignmentsConverter::toJson(const SlabAssignmentMap& map) {
    return writeValue(map);
}

SlabRotationMap SlabLayoutRotationsConverter::fromJson(const Json& value) {
    return layoutMapFrom<SlabRotationMap>(
        value, [](const Json& element) { return element.is_number() ? readValue<double>(element) : 0.0; });
}

Json SlabLayoutRotationsConverter::toJson(const SlabRotationMap& map) {
    return writeValue(map);
}

Boxed<DrawingArea> DrawingAreaConverter::fromJson(const Json& value) {
    return readValue<Boxed<DrawingArea>>(value);
}

Json DrawingAreaConverter::toJson(const Boxed<DrawingArea>& area) {
    return writeValue(area);
}

OrderedMap<QString, QList<Seam>> materialSeamsFromJson(const Json& value) {
    return layoutMapFrom<OrderedMap<QString, QList<Seam>>>(value, readValue<QList<Seam>>);
}

OrderedMap<QString, QList<Point2D>> materialPointsFromJson(const Json& value) {
    return layoutMapFrom<OrderedMap<QString, QList<Point2D>>>(value, readValue<QList<Point2D>>);
}

MaterialSlabLayoutMap MaterialSlabLayoutsConverter::fromJson(const Json& value) {
    return layoutMapFrom<MaterialSlabLayoutMap>(value, readRecord<MaterialSlabLayout>);
}

Json MaterialSlabLayoutsConverter::toJson(const MaterialSlabLayoutMap& map) {
    return writeValue(map);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(MaterialSlabLayout)

}  // namespace calvora
