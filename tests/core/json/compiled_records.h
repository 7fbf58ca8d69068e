#pragma once

// Records whose kit functions are compiled once, in compiled_records.cpp, as the tree's
// records are: a list of compiled shapes inside a compiled drawing that prepares its JSON,
// held by a record that uses the kit's templates where it is read.
#include "core/json/record.h"

#include <QList>
#include <QString>

namespace calvora {

struct CompiledShape {
    QString id;
    double width = 0.0;
    std::optional<QString> note;

    CALVORA_RECORD_FUNCTIONS(CompiledShape);
    static constexpr std::string_view recordName = "CompiledShape";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &CompiledShape::id).required(),
            field("width", &CompiledShape::width),
            field("note", &CompiledShape::note),
        };
    }
};

struct CompiledDrawing {
    QString id;
    QList<CompiledShape> shapes;

    // Older documents name the shapes "pieces".
    static Json prepareJson(const Json& object) {
        if (!object.is_object() || object.contains("shapes") || !object.contains("pieces"))
            return object;
        Json copy = object;
        copy["shapes"] = object["pieces"];
        return copy;
    }

    CALVORA_RECORD_FUNCTIONS(CompiledDrawing);
    static constexpr std::string_view recordName = "CompiledDrawing";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &CompiledDrawing::id).required(),
            field("shapes", &CompiledDrawing::shapes),
        };
    }
};

struct DrawingHolder {
    QString name;
    Boxed<CompiledDrawing> drawing;

    static constexpr std::string_view recordName = "DrawingHolder";
    static constexpr auto fields() {
        return std::tuple{
            field("name", &DrawingHolder::name),
            field("drawing", &DrawingHolder::drawing),
        };
    }
};

}  // namespace calvora
