#pragma once

// The summary of a project's latest countertop drawing, as the project list carries it.
// A plain value without value equality: a project holding one compares it by identity
// (the same summary object), and prints only its type name.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace calvora {

struct DrawingAreaSummary {
    std::optional<QString> id;
    QString name;
    double totalAreaSqft = 0.0;
    std::optional<QString> materialName;

    static DrawingAreaSummary fromJson(const Json& json);
};

struct DrawingSummary {
    std::optional<double> totalAreaSqft;
    std::optional<QString> observations;
    std::optional<QString> materialName;
    QList<DrawingAreaSummary> areaSummaries;  // only areas with a positive area
    QList<QString> areaNames;                 // every area's trimmed, non-empty name, in order

    static DrawingSummary fromJson(const Json& json);
    // "total_area_sqft", "observations" and "material" ({"name"} or null); no areas.
    Json toJson() const;
};

using DrawingSummaryRef = std::shared_ptr<const DrawingSummary>;

template <>
struct ValueTraits<DrawingSummaryRef> {
    static DrawingSummaryRef read(const Json& v) {
        if (v.is_null())
            return nullptr;
        return std::make_shared<const DrawingSummary>(DrawingSummary::fromJson(v));
    }
    static Json write(const DrawingSummaryRef& v) { return v ? v->toJson() : Json(); }
    static bool equals(const DrawingSummaryRef& a, const DrawingSummaryRef& b) { return a == b; }
    static bool elementEquals(const DrawingSummaryRef& a, const DrawingSummaryRef& b) { return a == b; }
    static std::size_t hash(const DrawingSummaryRef& v) { return std::hash<const void*>{}(v.get()); }
    static void appendText(QString& out, const DrawingSummaryRef& v) {
        out += v ? QLatin1String("DrawingSummary") : QLatin1String("null");
    }
};

}  // namespace calvora
