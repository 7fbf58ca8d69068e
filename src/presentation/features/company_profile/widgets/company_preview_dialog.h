#pragma once

// A preview of the company's public profile from values that need not be saved yet: a
// banner, the logo, the name (the trade name when there is one) with the location under it,
// the description, and contact chips for phone, WhatsApp and e-mail. Completes when the
// dialog closes.
#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace calvora {

struct CompanyPreviewData {
    QString name;
    QString tradeName;
    QString description;
    QString phone;
    QString whatsapp;
    QString email;
    QString address;
    QString city;
    QString state;
    QString zipCode;
    std::optional<QByteArray> logoBytes;
    std::optional<QString> logoUrl;
};

class CompanyPreviewDialog {
public:
    CompanyPreviewDialog() = delete;

    static QCoro::Task<> show(QWidget* context, CompanyPreviewData data);
    // The dialog's content (for tests and the gallery).
    static QWidget* buildContent(const CompanyPreviewData& data, QWidget* context);
};

}  // namespace calvora
