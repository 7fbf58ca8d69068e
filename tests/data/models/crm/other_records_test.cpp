#include "data/models/company/model_test_support.h"
#include "data/models/crm/address_details.h"
#include "data/models/crm/feature_enums.h"
#include "data/models/crm/other_crm_records.h"
#include "data/models/crm/project_document_hierarchy.h"
#include "data/models/crm/project_material.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QtGlobal>

#include <QSet>

namespace calvora {
namespace {

using test::parsedJson;

template <class F>
bool readFails(F&& reader) {
    return !tryRead(std::forward<F>(reader)).ok();
}

TEST(OtherCrmRecords, TrashAndCalendarAccounts) {
    const TrashItem blank = TrashItem::fromJson(
        parsedJson(R"({"id": 3, "title": "   ", "subtitle": "  ", "deleted_by": "Ana", "deleted_at": "x"})"));
    EXPECT_EQ(blank.id, QStringLiteral("3"));
    EXPECT_EQ(blank.title, QStringLiteral("—"));
    EXPECT_FALSE(blank.subtitle.has_value());
    EXPECT_FALSE(blank.deletedBy.has_value());
    EXPECT_FALSE(blank.deletedAt.has_value());
    const TrashItem kept =
        TrashItem::fromJson(parsedJson(R"({"title": "  Two words ", "deleted_by": {"id": 4, "name": "Rita"}})"));
    EXPECT_EQ(kept.title, QStringLiteral("  Two words "));
    EXPECT_EQ(kept.deletedBy->id, QStringLiteral("4"));

    const auto google =
        GoogleCalendarAccount::fromJson(parsedJson(R"({"needs_reconnect": "true", "visible_to_user_ids": [1, 2]})"));
    EXPECT_TRUE(google.visibleToTeam);
    EXPECT_FALSE(google.needsReconnect);
    EXPECT_EQ(google.syncScope, QStringLiteral("company"));
    EXPECT_EQ(google.eventVisibility, QStringLiteral("default"));
    EXPECT_EQ(google.visibleToUserIds, (QList<qint64>{1, 2}));
    EXPECT_TRUE(GoogleCalendarAccount::fromJson(parsedJson(R"({"needs_reconnect": true})")).needsReconnect);
    EXPECT_TRUE(
        readFails([] { return GoogleCalendarAccount::fromJson(parsedJson(R"({"selected_calendars": [1]})")); }));
    EXPECT_EQ(MicrosoftCalendarAccount::fromJson(parsedJson(R"({"id": 7})")).id, QStringLiteral("7"));
    EXPECT_EQ(MicrosoftCalendarAccount::fromJson(parsedJson("{}")).id, QString());
}

TEST(OtherCrmRecords, FinanceAccountsAndSmallReplies) {
    const auto bank =
        BankFeedAccount::fromJson(parsedJson(R"({"id": 1, "name": "Checking", "mask": 4242, "current_balance": "12.50",
        "account_type": "credit_card", "provider": "stripe", "last_synced_at": "2024-01-01T00:00:00Z"})"));
    EXPECT_EQ(bank.label(), QStringLiteral("Checking ••4242"));
    EXPECT_EQ(bank.currentBalance, 12.5);
    EXPECT_TRUE(bank.isCard() && bank.isStripe());
    const auto blankMask = BankFeedAccount::fromJson(parsedJson(R"({"mask": "   ", "current_balance": "lots"})"));
    EXPECT_EQ(blankMask.name, QStringLiteral("null"));
    EXPECT_EQ(blankMask.label(), QStringLiteral("null"));
    EXPECT_EQ(blankMask.currentBalance, 0.0);
    EXPECT_FALSE(BankFeedAccount::fromJson(parsedJson("{}")).currentBalance.has_value());

    EXPECT_EQ(XeroAccount::fromJson(parsedJson(R"({"code": 200, "name": "Sales"})")).label(),
              QStringLiteral("200 · Sales"));
    EXPECT_EQ(XeroAccount::fromJson(parsedJson(R"({"code": "", "name": "Sales"})")).label(), QStringLiteral("Sales"));

    EXPECT_EQ(BulkCreateResult::fromJson(parsedJson("{}")).piecesCount, 0);
    EXPECT_TRUE(readFails([] { return BulkCreateResult::fromJson(parsedJson(R"({"pieces": [1]})")); }));
    EXPECT_EQ(CompanyFormDocument::fromJson(parsedJson(R"({"id": 2, "size": 10.9})")).name, QStringLiteral("Form"));

    const auto lead = LeadSource::fromJson(
        parsedJson(R"({"id": 5, "field_map": {"full_name": "name", "phone": null, "n": 3}, "kanban_stage_id": 9})"));
    EXPECT_TRUE(lead.isActive);
    EXPECT_EQ(lead.kanbanStageId, QStringLiteral("9"));
    EXPECT_EQ(lead.fieldMap.value(QStringLiteral("phone")), QStringLiteral("null"));
    EXPECT_EQ(lead.fieldMap.value(QStringLiteral("n")), QStringLiteral("3"));
    EXPECT_TRUE(LeadSource::fromJson(parsedJson(R"({"field_map": []})")).fieldMap.isEmpty());
    EXPECT_TRUE(readFails([] { return LeadSource::fromJson(parsedJson(R"({"has_sample": "yes"})")); }));
    const auto sample =
        LeadSourceSample::fromJson(parsedJson(R"({"mappable_fields": ["name", 2], "received_at": "whenever"})"));
    EXPECT_TRUE(sample.isEmpty());
    EXPECT_EQ(sample.mappableFields, (QList<QString>{"name", "2"}));

    const auto batch = readRecord<ImportBatch>(parsedJson(R"({"type": "clients", "source": "csv", "status": "done"})"));
    EXPECT_EQ(batch.summary.created + batch.summary.updated, 0);
    EXPECT_EQ(batch.id, QStringLiteral("null"));
    EXPECT_EQ(writeRecord(batch).size(), 9u);
    EXPECT_EQ(test::writtenAndReadAgain(batch), batch);
    EXPECT_TRUE(recordToString(batch).startsWith(QStringLiteral("ImportBatch(id: null, type: clients")));
    EXPECT_FALSE(tryReadRecord<ImportBatch>(
        parsedJson(R"({"type": "clients", "source": "csv", "status": "done", "created_at": "x"})")));
}

TEST(ProjectMaterials, MaterialsAndInventoryItems) {
    const Json json = parsedJson(R"({"id": 3, "project_id": "p", "item_type": "sink", "description": "Undermount",
        "quantity": "2.5", "assigned_to": 42, "specifications": {"w": 30}, "assignee": {"id": 42, "name": "Rita"},
        "created_at": "not parsed", "status": "ordered"})");
    const ProjectMaterial material = readRecord<ProjectMaterial>(json);
    EXPECT_EQ(material.id, QStringLiteral("3"));
    EXPECT_EQ(material.quantity, 2.5);
    EXPECT_EQ(material.estimatedCost, 0.0);
    EXPECT_EQ(material.assignedTo, QStringLiteral("42"));
    const Json written = writeRecord(material);
    EXPECT_EQ(written.size(), 20u);
    EXPECT_EQ(written["created_at"], "not parsed");
    EXPECT_EQ(written["status"], "ordered");
    EXPECT_EQ(written["assignee"], parsedJson(R"({"id": "42", "name": "Rita"})"));
    EXPECT_EQ(test::writtenAndReadAgain(material), material);

    auto with = [&](const char* key, Json value) {
        Json copy = json;
        copy[key] = std::move(value);
        return copy;
    };
    EXPECT_EQ(readRecord<ProjectMaterial>(with("quantity", nullptr)).quantity, 1.0);
    EXPECT_EQ(readRecord<ProjectMaterial>(with("quantity", "lots")).quantity, 0.0);
    EXPECT_EQ(readRecord<ProjectMaterial>(with("status", nullptr)).status, ProjectMaterialStatus::needed);
    EXPECT_FALSE(tryReadRecord<ProjectMaterial>(with("status", "lost")));
    EXPECT_FALSE(tryReadRecord<ProjectMaterial>(with("order_id", 5)));
    EXPECT_FALSE(tryReadRecord<ProjectMaterial>(with("item_type", nullptr)));
    EXPECT_NE(readRecord<ProjectMaterial>(with("specifications", Json{{"w", 31}})), material);
    EXPECT_EQ(projectMaterialStatusLabel(ProjectMaterialStatus::installed), QStringLiteral("Installed"));

    const auto item = ProjectInventoryItem::fromJson(
        parsedJson(R"({"quantity": "x", "derived": "true", "piece_id": 8, "order": 2})"));
    EXPECT_EQ(item.quantity, 1.0);
    EXPECT_FALSE(item.derived);
    EXPECT_EQ(item.type, QStringLiteral("other"));
    EXPECT_EQ(item.status, QStringLiteral("need_to_order"));
    EXPECT_EQ(item.pieceId, QStringLiteral("8"));
    EXPECT_EQ(ProjectInventoryItem::fromJson(parsedJson(R"({"quantity": " 3 "})")).quantity, 3.0);
    EXPECT_TRUE(readFails([] { return ProjectInventoryItem::fromJson(parsedJson(R"({"order": "2"})")); }));
}

TEST(FeatureEnums, TextFormsUseValueNamesAndDeclaredOrder) {
    EXPECT_EQ(enumTextForm(EdgeDetectionMethod::multiScale), QStringLiteral("EdgeDetectionMethod.multiScale"));
    EXPECT_EQ(enumToJsonText(EdgeDetectionMethod::multiScale), "multi_scale");
    EXPECT_EQ(enumTextForm(HoldType::quoteHold), QStringLiteral("HoldType.quoteHold"));
    EXPECT_EQ(holdTypeLabel(HoldType::manualHold), QStringLiteral("Manual Hold"));
    EXPECT_EQ(enumToJsonText(QbTokenType::bankAccount), "bank_account");
    EXPECT_EQ(enumToJsonText(ScheduledActivityType::custom), "__custom__");
    EXPECT_EQ(enumTextForm(ScheduledActivityType::template_), QStringLiteral("ScheduledActivityType.template"));
    const auto& entries = enumTableOf<PdfPresetGroup>.entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(entries[i].value), i);
}

struct SampleQuote {
    QString id;
};
struct SampleOrder {
    QString id;
    QString quoteId;
};
struct SampleInvoice {
    QString id;
    std::optional<QString> orderId;
};

TEST(ProjectDocuments, HierarchyFindsTheFirstMatch) {
    using Hierarchy = ProjectDocumentHierarchy<SampleQuote, SampleOrder, SampleInvoice>;
    EXPECT_FALSE(Hierarchy{}.hasAnyDocument());
    Hierarchy documents;
    documents.invoices = {{QStringLiteral("i0"), std::nullopt}, {QStringLiteral("i1"), QStringLiteral("o2")}};
    EXPECT_TRUE(documents.hasAnyDocument());
    documents.orders = {{QStringLiteral("o1"), QStringLiteral("q1")}, {QStringLiteral("o2"), QStringLiteral("q1")}};
    EXPECT_EQ(documents.getOrderForQuote(QStringLiteral("q1"))->id, QStringLiteral("o1"));
    EXPECT_FALSE(documents.getOrderForQuote(QStringLiteral("q9")).has_value());
    EXPECT_EQ(documents.getInvoiceForOrder(QStringLiteral("o2"))->id, QStringLiteral("i1"));
    EXPECT_FALSE(documents.getInvoiceForOrder(QString()).has_value());  // an invoice without an order id
}

namespace {

// Everything logged while alive, whatever its level or category.
class LoggedLines {
public:
    LoggedLines() {
        previous_ = qInstallMessageHandler(&LoggedLines::handle);
        lines().clear();
    }
    ~LoggedLines() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

}  // namespace

// A geocoding reply is a client's address: reading it writes none of it to the log.
TEST(AddressDetailsRecords, ReadingAReplyLogsNothingOfIt) {
    LoggedLines log;
    const AddressDetails read = AddressDetails::fromJson(parsedJson(R"({
        "formatted_address": "742 Evergreen Terrace, Springfield",
        "address_components": {"street": "Evergreen Terrace", "street_number": "742", "city": "Springfield",
                               "state_code": "OR", "postal_code": "97403", "country_code": "US"},
        "coordinates": {"latitude": 44.05, "longitude": -123.09}})"));
    EXPECT_EQ(read.street, QStringLiteral("742 Evergreen Terrace"));
    EXPECT_TRUE(LoggedLines::lines().isEmpty()) << qPrintable(LoggedLines::lines().join(u'\n'));
}

TEST(AddressDetailsRecords, StreetLinesPostalCodesAndSuggestions) {
    auto details = [](const char* json) { return AddressDetails::fromJson(parsedJson(json)); };
    EXPECT_EQ(
        details(R"({"address_components": {"street": "Main St", "street_number": "12", "country_code": "us"}})").street,
        QStringLiteral("12 Main St"));
    EXPECT_EQ(
        details(R"({"address_components": {"street": "Main St", "street_number": "12", "country_code": "BR"}})").street,
        QStringLiteral("Main St, 12"));
    EXPECT_EQ(details(R"({"address_components": {"street": "Main St", "street_number": "12"}})").street,
              QStringLiteral("Main St, 12"));
    EXPECT_FALSE(details(R"({"address_components": {"street": "", "street_number": "12"}})").street.has_value());
    EXPECT_EQ(details(R"({"address_components": {"street": "Main St", "street_number": ""}})").street,
              QStringLiteral("Main St"));
    EXPECT_EQ(
        details(
            R"({"address_components": {"country": "Brasil", "country_code": "BR", "state": "São Paulo", "state_code": "SP"}})")
            .country,
        QStringLiteral("Brasil"));
    EXPECT_EQ(details(R"({"address_components": {"state": "São Paulo"}})").state, QStringLiteral("São Paulo"));

    const AddressDetails located = details(R"({"latitude": 1.5, "coordinates": {"latitude": 9, "longitude": 2}})");
    EXPECT_EQ(located.latitude, 1.5);
    EXPECT_EQ(located.longitude, 2.0);
    EXPECT_EQ(located.toString(), QStringLiteral("AddressDetails(formatted: null, lat: 1.5, lng: 2.0)"));
    EXPECT_TRUE(readFails([] { return AddressDetails::fromJson(parsedJson(R"({"latitude": "1.5"})")); }));
    EXPECT_TRUE(readFails([] { return AddressDetails::fromJson(parsedJson(R"({"address_components": [1]})")); }));

    const struct {
        const char* text;
        std::optional<QString> code;
    } codes[] = {
        {"Av. Paulista, São Paulo - SP, 01310-100", QStringLiteral("01310-100")},
        {"Austin, TX 78701-1234, USA", QStringLiteral("78701")},
        {"Rua X 01310100", std::nullopt},
        {"Office 12345 then CEP 01310-100", QStringLiteral("01310-100")},
        {"   ", std::nullopt},
    };
    for (const auto& c : codes)
        EXPECT_EQ(AddressDetails::extractPostalCodeFromText(QString::fromUtf8(c.text)), c.code) << c.text;

    AddressDetails place;
    place.postalCode = QStringLiteral("   ");
    place.formattedAddress = QStringLiteral("Austin, TX 78701");
    EXPECT_FALSE(place.hasPostalCode());
    EXPECT_EQ(place.resolvedPostalCode(), QStringLiteral("78701"));
    EXPECT_EQ(place.copyWith(std::nullopt, QStringLiteral(" 02110 ")).resolvedPostalCode(), QStringLiteral("02110"));

    const auto first = AddressSuggestion::fromJson(parsedJson(R"({"place_id": "p1", "description": "A"})"));
    const auto second = AddressSuggestion::fromJson(parsedJson(R"({"place_id": "p1", "description": "B"})"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_EQ(QSet<AddressSuggestion>({first, second}).size(), 1);
    EXPECT_TRUE(readFails([] { return AddressSuggestion::fromJson(parsedJson(R"({"place_id": 5})")); }));

    const CepAddress cep = CepAddress::fromViaCepJson(parsedJson(
        R"({"cep": "01310-100", "logradouro": "Avenida Paulista", "bairro": "Bela Vista", "complemento": ""})"));
    EXPECT_EQ(cep.fullStreet(), QStringLiteral("Avenida Paulista, Bela Vista"));
    EXPECT_EQ(CepAddress::fromViaCepJson(parsedJson(R"({"bairro": "Centro"})")).fullStreet(), QString());
    EXPECT_TRUE(readFails([] { return CepAddress::fromViaCepJson(parsedJson(R"({"complemento": 1})")); }));
}

}  // namespace
}  // namespace calvora
