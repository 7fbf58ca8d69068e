#include "data/datasources/company/company_form_data.h"

namespace calvora {

namespace {

QString formScalarText(const Json& value) {
    if (value.is_null()) {
        return QString();
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return QString::fromStdString(value.dump());
}

void addFormValue(FormData& form, const QString& name, const Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            addFormValue(form, name + QLatin1Char('[') + QString::fromStdString(it.key()) + QLatin1Char(']'),
                         it.value());
        }
        return;
    }
    if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            const Json& element = value[index];
            if (element.is_object() || element.is_array()) {
                addFormValue(form, name + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'), element);
            } else {
                addFormValue(form, name, element);
            }
        }
        return;
    }
    form.addField(name, formScalarText(value));
}

}  // namespace

QString contentTypeForFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot >= 0 ? fileName.mid(dot + 1) : fileName).toLower();
    static const QList<QPair<QString, QString>> types = {
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
    };
    for (const auto& [known, type] : types) {
        if (extension == known) {
            return type;
        }
    }
    return QStringLiteral("application/octet-stream");
}

FormData companyFormData(const Json& data, const CompanyFormFiles& files) {
    Json fields = data.is_object() ? data : Json::object();
    if (files.httpMethod) {
        fields["_method"] = files.httpMethod->toStdString();
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->is_boolean()) {
            *it = it->get<bool>() ? "1" : "0";
        }
    }
    FormData form;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        addFormValue(form, QString::fromStdString(it.key()), it.value());
    }
    if (files.removeDashboardLogo) {
        form.addField(QStringLiteral("remove_dashboard_logo"), QStringLiteral("1"));
    }
    if (files.logoBytes) {
        const QString name = files.logoFileName.value_or(QStringLiteral("logo.jpg"));
        form.addFile(QStringLiteral("logo"),
                     MultipartFile::fromBytes(*files.logoBytes, name, contentTypeForFileName(name)));
    }
    if (files.dashboardLogoBytes) {
        const QString name = files.dashboardLogoFileName.value_or(QStringLiteral("dashboard_logo.jpg"));
        form.addFile(QStringLiteral("dashboard_logo"),
                     MultipartFile::fromBytes(*files.dashboardLogoBytes, name, contentTypeForFileName(name)));
    }
    return form;
}

}  // namespace calvora
