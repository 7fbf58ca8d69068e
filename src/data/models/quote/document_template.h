#pragma once

// A named, saved layout of a quote or invoice PDF: a complete QuotePdfSettings with a name,
// a document kind, a default flag and a place in the list. An empty id marks a template the
// backend has not stored yet (saving it creates it).
#include "data/models/quote/quote_pdf_settings.h"
#include "data/models/quote/quote_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

// The document kinds; `quote` where an operation is given none.
enum class DocumentTemplateType { quote, invoice };

constexpr auto enumTable(DocumentTemplateType) {
    return makeEnumTable<DocumentTemplateType>("DocumentTemplateType", {
                                                                           {DocumentTemplateType::quote, "quote"},
                                                                           {DocumentTemplateType::invoice, "invoice"},
                                                                       });
}

// The document kind as the backend names it ("quote", "invoice"): the "doc_type" query
// parameter and the docType of the templates built for the kind.
QString docType(DocumentTemplateType type);

struct DocumentTemplate {
    QString id = QStringLiteral("null");  // any JSON value read as its text form
    QString docType;                      // free text; the system only puts a document kind's text there
    QString name;
    bool isDefault = false;
    qint64 sortOrder = 0;
    QuotePdfSettings settings;  // the built-in defaults when absent
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static DocumentTemplate fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(DocumentTemplate);
    static constexpr std::string_view recordName = "DocumentTemplate";
    static constexpr auto fields() {
        using R = DocumentTemplate;
        return std::tuple{
            field("id", &R::id, idFromJson),    field("doc_type", &R::docType).required(),
            field("name", &R::name).required(), field("is_default", &R::isDefault),
            field("sort_order", &R::sortOrder), field("settings", &R::settings),
            field("created_at", &R::createdAt), field("updated_at", &R::updatedAt),
        };
    }
};

}  // namespace calvora
