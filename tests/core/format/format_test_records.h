#pragma once

// Stand-ins for the settings records the formatters read by field name.

#include <QString>

#include <optional>

namespace calvora::format_test {

struct UserSettingsRecord {
    QString locale = QStringLiteral("en-US");
    QString timeFormat = QStringLiteral("24h");
    QString currency = QStringLiteral("USD");
    QString measurementUnit = QStringLiteral("imperial");
};

struct PricingSettingsRecord {
    QString currencySymbol = QStringLiteral("$");
    bool metricUnits = false;
    bool isMetric() const { return metricUnits; }
};

struct PieceCompanyRecord {
    std::optional<QString> measurementUnit;
    std::optional<QString> country;
};

}  // namespace calvora::format_test
