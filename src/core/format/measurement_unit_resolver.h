#pragma once

#include "core/format/record_fields.h"
#include "l10n/locale.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace calvora {

// Whose unit system a stock piece's dimensions are shown in: the company that
// sells it, or the user who looks at it.
enum class PieceDimensionUnitSource { seller, viewer };

// The unit system ("imperial" or "metric") a piece's dimensions are shown in.
// Records are read by their field names: a piece company's `measurementUnit` and
// `country`, the user settings' `measurementUnit`; none is nullptr.
class MeasurementUnitResolver {
public:
    template <class PieceCompany, class UserSettings>
    static QString resolve(const PieceCompany* company, PieceDimensionUnitSource source, const UserSettings* settings) {
        return source == PieceDimensionUnitSource::seller ? sellerUnit(company) : viewerUnit(settings);
    }

    // The company's own unit when it is "imperial" or "metric", else the unit of its
    // country.
    template <class PieceCompany>
    static QString sellerUnit(const PieceCompany* company) {
        if (company == nullptr)
            return sellerUnitFields(std::nullopt, std::nullopt);
        return sellerUnitFields(format_fields::text(company->measurementUnit), format_fields::text(company->country));
    }
    static QString sellerUnit(std::nullptr_t) { return sellerUnitFields(std::nullopt, std::nullopt); }
    static QString sellerUnitFields(const std::optional<QString>& measurementUnit,
                                    const std::optional<QString>& country);

    // "imperial" for the United States, Liberia and Myanmar ("US", "USA",
    // "UNITED STATES", "LR", "MM", any case, blanks around), "metric" for every
    // other country and for none or a blank text.
    static QString inferFromCountry(const std::optional<QString>& country);

    // The settings' unit when it is "imperial" or "metric", else the unit of the
    // device's locale. `deviceLocale` is the system locale unless given.
    template <class UserSettings>
    static QString viewerUnit(const UserSettings* settings, const std::optional<Locale>& deviceLocale = std::nullopt) {
        if (settings == nullptr)
            return viewerUnitFields(std::nullopt, deviceLocale);
        return viewerUnitFields(format_fields::text(settings->measurementUnit), deviceLocale);
    }
    static QString viewerUnit(std::nullptr_t, const std::optional<Locale>& deviceLocale = std::nullopt) {
        return viewerUnitFields(std::nullopt, deviceLocale);
    }
    static QString viewerUnitFields(const std::optional<QString>& measurementUnit,
                                    const std::optional<Locale>& deviceLocale = std::nullopt);

    // The unit system of a device locale: its country, or for a locale without one
    // the main country of English (US), Portuguese (BR) or Spanish (ES); imperial
    // for US, LR and MM, metric otherwise.
    static QString deviceMeasurementUnit(const Locale& deviceLocale);
};

}  // namespace calvora
