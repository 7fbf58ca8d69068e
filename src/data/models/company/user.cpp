#include "data/models/company/user.h"

#include "core/json/number_text.h"

namespace calvora {

namespace {

// A coordinate value: a number, text that spells one, or "not usable" (none) for text
// that does not; any other kind is "not present" so the caller looks elsewhere.
enum class CoordinateKind { number, unusableText, otherKind };

CoordinateKind readCoordinate(const Json& value, std::optional<double>& out) {
    if (value.is_number()) {
        out = ValueTraits<double>::read(value);
        return CoordinateKind::number;
    }
    if (value.is_string()) {
        out = parseDecimalText(json_detail::textOf(value.get_ref<const std::string&>()));
        return out ? CoordinateKind::number : CoordinateKind::unusableText;
    }
    return CoordinateKind::otherKind;
}

std::optional<double> readCompanyCoordinate(const Json& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    const auto top = object.find(key);
    if (top != object.end() && !top->is_null()) {
        std::optional<double> value;
        if (readCoordinate(*top, value) != CoordinateKind::otherKind)
            return value;
    }
    const auto location = object.find("location");
    if (location == object.end() || !location->is_object())
        return std::nullopt;
    const auto inner = location->find(key);
    if (inner == location->end() || inner->is_null())
        return std::nullopt;
    std::optional<double> value;
    readCoordinate(*inner, value);
    return value;
}

Json companyCoordinateJson(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

std::optional<double> readCompanyLatitude(const Json& object) {
    return readCompanyCoordinate(object, "latitude");
}

std::optional<double> readCompanyLongitude(const Json& object) {
    return readCompanyCoordinate(object, "longitude");
}

Json sanitizeCompanyNumericFields(const Json& object) {
    return repairNumericText(
        object,
        {"rating_count", "default_markup_percentage", "default_edge_finish_cost", "waste_factor_percentage",
         "seam_cost", "material_tax_rate", "labor_tax_rate", "installation_tax_rate", "fabrication_tax_rate",
         "delivery_tax_rate", "other_tax_rate", "default_project_deadline_days", "review_request_delay_hours",
         "default_waste_margin_percentage", "default_edge_margin_percentage"},
        /*acceptHexIntegers=*/false);
}

namespace company_detail {

Json pickLatitude(const Json& object) {
    return companyCoordinateJson(readCompanyLatitude(object));
}

Json pickLongitude(const Json& object) {
    return companyCoordinateJson(readCompanyLongitude(object));
}

}  // namespace company_detail

CALVORA_DEFINE_RECORD_FUNCTIONS(DeliveryOptions)
CALVORA_DEFINE_RECORD_FUNCTIONS(Company)
CALVORA_DEFINE_RECORD_FUNCTIONS(User)

}  // namespace calvora
