#pragma once

// The finish chosen for one edge of a piece, and the maps from edge id to it that the
// document (legacy single-area form) and every area hold.
#include "core/json/record.h"

#include <QString>

#include <optional>
#include <string_view>
#include <tuple>

namespace calvora {

// The edge finish ids besides edge profile ids.
inline constexpr std::string_view kFinishFinished = "finish_finished";
inline constexpr std::string_view kFinishUnfinished = "finish_unfinished";
inline constexpr std::string_view kFinishAppliance = "finish_appliance";
inline constexpr std::string_view kFinishAdditionalFinished = "finish_additionalFinished";

struct EdgeFinishAssignment {
    QString primaryFinishId;
    // A second finish on the same edge; the editor also reads "" and "none" as none.
    std::optional<QString> secondaryFinishId;
    // Billed for the edge instead of its length times the profile's price.
    std::optional<double> priceOverride;

    static EdgeFinishAssignment fromSingleId(const QString& id);
    static EdgeFinishAssignment fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(EdgeFinishAssignment);
    static constexpr std::string_view recordName = "EdgeFinishAssignment";
    static constexpr auto fields() {
        return std::tuple{
            field("primary_finish_id", &EdgeFinishAssignment::primaryFinishId).required(),
            field("secondary_finish_id", &EdgeFinishAssignment::secondaryFinishId),
            field("price_override", &EdgeFinishAssignment::priceOverride, StringToDoubleNullableConverter{}),
        };
    }
};

// Edge id (see drawing_identifiers.h) to its finish, in the order read.
using EdgeAssignmentMap = OrderedMap<QString, EdgeFinishAssignment>;

// Reading: anything but a JSON object gives an empty map; a text value is the short form
// (fromSingleId), an object the full form, any other value its text form as a short form.
// Writing: every value in full form.
struct EdgeAssignmentsConverter {
    static EdgeAssignmentMap fromJson(const Json& value);
    static Json toJson(const EdgeAssignmentMap& map);
};

}  // namespace calvora
