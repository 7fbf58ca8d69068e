#pragma once

// The multipart form of a company with its logos, and the content type of an uploaded file
// by its name, as the company data source sends them.
#include "core/json/json.h"
#include "core/network/form_data.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace calvora {

// By the extension after the last "." (the whole name when there is none), in lower case:
// jpg/jpeg, png, webp, gif, pdf, doc, docx, xls, xlsx, txt; anything else
// "application/octet-stream".
QString contentTypeForFileName(const QString& fileName);

struct CompanyFormFiles {
    std::optional<QByteArray> logoBytes{};
    std::optional<QString> logoFileName{};  // "logo.jpg" when none
    std::optional<QByteArray> dashboardLogoBytes{};
    std::optional<QString> dashboardLogoFileName{};  // "dashboard_logo.jpg" when none
    std::optional<QString> httpMethod{};             // sent as "_method" after the map's keys
    bool removeDashboardLogo = false;                // the text field "remove_dashboard_logo" "1", last
};

// The map as text fields in its order: top-level true/false as "1"/"0", null as empty
// text, a nested map as "key[sub]" fields, a list's scalars as repeated "key" fields and
// its maps and lists under "key[index]"; then the logo parts.
FormData companyFormData(const Json& data, const CompanyFormFiles& files);

}  // namespace calvora
