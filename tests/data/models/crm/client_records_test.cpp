#include "data/models/company/model_test_support.h"
#include "data/models/crm/account.h"
#include "data/models/crm/client.h"
#include "data/models/crm/client_storage.h"
#include "data/models/crm/entity_prefill.h"

#include <gtest/gtest.h>

#include <functional>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(ClientRecord, FixtureReadsWithRepairsAndRoundTrips) {
    const Json json = loadFixture("crm", "client.json");
    const Client client = readRecord<Client>(json);
    EXPECT_EQ(client.type, ClientType::dealer);
    EXPECT_EQ(client.dealerType, DealerType::designer);
    EXPECT_EQ(client.salespersonId, 16);  // "0x10"
    EXPECT_EQ(client.priceListId, QStringLiteral("12"));
    EXPECT_EQ(client.discountPercentage, 10.0);
    EXPECT_EQ(client.latitude, -34.6037);
    EXPECT_FALSE(client.longitude.has_value());  // true is no number
    EXPECT_EQ(client.projectsCount, 3);          // " 3.5 "
    EXPECT_EQ(client.activeProjectsCount, 0);    // "abc"
    EXPECT_FALSE(client.daysSinceLastActivity.has_value());
    EXPECT_EQ(client.totalRevenue, 15000.75);
    EXPECT_EQ(client.creditLimit, 1500.0);
    EXPECT_EQ(client.creditLimitApprovedBy, 3);
    EXPECT_EQ(client.commissionType, CommissionType::deductive);
    EXPECT_EQ(client.commissionPercentage, 7.5);
    EXPECT_EQ(client.surchargeOverride, true);
    EXPECT_TRUE(client.portalEnabled);
    EXPECT_EQ(client.contacts.size(), 2);
    EXPECT_FALSE(client.contacts[1].receiveQuotes);
    EXPECT_TRUE(client.contacts[1].receiveInvoices);
    EXPECT_EQ(client.addresses[0].type, QStringLiteral("primary"));
    EXPECT_EQ(client.addresses[0].latitude, -34.6);
    EXPECT_FALSE(client.addresses[0].longitude.has_value());
    EXPECT_EQ(clientSourceFromApi(client.source), ClientSource::socialMedia);

    const Json written = writeRecord(client);
    EXPECT_EQ(written.size(), 100u);
    EXPECT_EQ(written["projects_count"], 3);
    EXPECT_TRUE(written["projects_count"].is_number_integer());
    EXPECT_EQ(written["type"], "dealer");
    EXPECT_TRUE(written["commission_type"] == "deductive");
    EXPECT_EQ(written["contacts"][0].size(), 24u);
    EXPECT_EQ(written["addresses"][0].size(), 25u);
    EXPECT_EQ(written["created_at"], "2024-01-02T10:00:00.000Z");

    const Client again = test::writtenAndReadAgain(client);
    EXPECT_EQ(again, client);
    EXPECT_EQ(qHash(again), qHash(client));
    EXPECT_EQ(json["projects_count"], " 3.5 ");  // the caller's object is not repaired in place

    const QString text = recordToString(client);
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Client(id: cl-77, companyId: c-42, type: ClientType.dealer, dealerType: DealerType.designer, ")));
    EXPECT_TRUE(text.contains(QStringLiteral(", tags: [vip, designer, Repeat], ")));
    // A client without nested values prints exactly its 100 fields.
    const Client minimal = readRecord<Client>(parsedJson(R"({"id": "c", "company_id": "co", "name": "n"})"));
    EXPECT_EQ(recordToString(minimal).count(QStringLiteral(": ")), 100);
}

struct ClientCase {
    const char* name;
    const char* patch;
    bool fails;
    std::function<void(const Client&)> check;
};

TEST(ClientRecord, ReadingRules) {
    const ClientCase cases[] = {
        {"minimal client", "{}", false,
         [](const Client& c) {
             EXPECT_EQ(c.type, ClientType::customer);
             EXPECT_TRUE(c.tags.isEmpty() && c.contacts.isEmpty() && c.addresses.isEmpty());
             EXPECT_EQ(c.projectsCount + c.activeProjectsCount + c.jobsCount + c.quotesCount + c.ordersCount +
                           c.contactsCount,
                       0);
             EXPECT_EQ(c.activeProjectsValue + c.totalRevenue + c.pendingAmount, 0.0);
             EXPECT_TRUE(c.portalEnabled && c.isActive);
             EXPECT_FALSE(c.isLocked || c.creditLimitEnabled || c.isOverCreditLimit || c.poRequired || c.taxExempt ||
                          c.commissionEnabled || c.commissionVisibleToCustomer);
             EXPECT_FALSE(c.surchargeOverride || c.dealerType || c.salespersonId || c.latitude);
             EXPECT_TRUE(c.fiscalProfile.isNull() && c.account.isNull());
         }},
        {"count as text", R"({"projects_count": "12"})", false,
         [](const Client& c) { EXPECT_EQ(c.projectsCount, 12); }},
        {"count as empty text", R"({"projects_count": ""})", false,
         [](const Client& c) { EXPECT_EQ(c.projectsCount, 0); }},
        {"discount as empty text", R"({"discount_percentage": ""})", false,
         [](const Client& c) { EXPECT_FALSE(c.discountPercentage.has_value()); }},
        {"locked_by as text fails", R"({"locked_by": "5"})", true, {}},
        {"cleaned key as flag fails", R"({"projects_count": true})", true, {}},
        {"fiscal profile as list is none", R"({"fiscal_profile": []})", false,
         [](const Client& c) { EXPECT_TRUE(c.fiscalProfile.isNull()); }},
        {"account as list fails", R"({"account": []})", true, {}},
        {"unknown type fails", R"({"type": "partner"})", true, {}},
        {"tags null", R"({"tags": null})", false, [](const Client& c) { EXPECT_TRUE(c.tags.isEmpty()); }},
        {"tag null fails", R"({"tags": ["a", null]})", true, {}},
        {"contact that is no object fails", R"({"contacts": ["x"]})", true, {}},
        {"address without city fails",
         R"({"addresses": [{"id": "a", "company_id": "c", "addressable_type": "client", "addressable_id": "x", "address_line_1": "l"}]})",
         true,
         {}},
        {"created_at without fraction", R"({"created_at": "2024-05-01T10:00:00Z"})", false,
         [](const Client& c) { EXPECT_EQ(writeRecord(c)["created_at"], "2024-05-01T10:00:00.000Z"); }},
        {"name missing fails", R"({"name": null})", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = parsedJson(R"({"id": "c", "company_id": "co", "name": "n"})");
        json.update(parsedJson(c.patch));
        auto result = tryReadRecord<Client>(json);
        ASSERT_EQ(!result.ok(), c.fails) << (result ? "" : result.error().toString().toStdString());
        if (result && c.check)
            c.check(result.value());
    }
}

TEST(ClientRecord, ValueSemanticsOfMapsAndLists) {
    const Json base = parsedJson(R"({"id": "c", "company_id": "co", "name": "n", "tags": ["a", "b"],
        "fiscal_profile": {"x": 1, "y": [1, 2]}, "account": {"id": "a", "nested": {"k": [1, {"z": true}]}}})");
    const Client a = readRecord<Client>(base);

    Json reorderedTags = base;
    reorderedTags["tags"] = Json::array({"b", "a"});
    EXPECT_NE(readRecord<Client>(reorderedTags), a);

    Json reorderedProfile = base;
    reorderedProfile["fiscal_profile"] = parsedJson(R"({"y": [1, 2], "x": 1})");
    const Client b = readRecord<Client>(reorderedProfile);
    EXPECT_EQ(b, a);
    EXPECT_EQ(qHash(b), qHash(a));

    Json emptyProfile = base;
    emptyProfile["fiscal_profile"] = Json::object();
    Json noProfile = base;
    noProfile.erase("fiscal_profile");
    EXPECT_NE(readRecord<Client>(emptyProfile), readRecord<Client>(noProfile));

    Json deepChange = base;
    deepChange["account"]["nested"]["k"][1]["z"] = false;
    EXPECT_NE(readRecord<Client>(deepChange), a);
}

TEST(AccountRecord, HandWrittenReaderAndWriter) {
    const Account account = Account::fromJson(parsedJson(R"({"id": 42, "name": "Acme", "default_price_list_id": "",
        "default_tax_rate_id": 7, "fiscal_profile": "x", "clients_count": 3.9, "credit_limit": 1000, "created_at": "garbage",
        "website": "https://acme.example", "po_required": true})"));
    EXPECT_EQ(account.id, QStringLiteral("42"));
    EXPECT_FALSE(account.defaultPriceListId.has_value());
    EXPECT_EQ(account.defaultTaxRateId, QStringLiteral("7"));
    EXPECT_TRUE(account.fiscalProfile.isNull());
    EXPECT_EQ(account.clientsCount, 3);
    EXPECT_EQ(account.creditLimit, 1000.0);
    EXPECT_FALSE(account.createdAt.has_value());
    EXPECT_EQ(Account::fromJson(parsedJson(R"({"name": "x", "id": ""})")).id, QString());
    EXPECT_FALSE(tryRead([] { return Account::fromJson(parsedJson(R"({"name": "x", "credit_limit": "1000"})")); }));
    EXPECT_FALSE(tryRead([] { return Account::fromJson(parsedJson(R"({"id": 1})")); }));

    Account minimal;
    minimal.name = QStringLiteral("Only name");
    EXPECT_EQ(minimal.toJson(), parsedJson(R"({"name": "Only name", "po_required": false, "tax_exempt": false,
        "surcharge_override": null, "default_tax_rate_id": null, "discount_percentage": null, "payment_terms": null,
        "lock_price_list": false, "default_project_manager_id": null, "credit_limit_enabled": false,
        "default_commission_enabled": false})"));
    const Json full = account.toJson();
    EXPECT_FALSE(full.contains("id") || full.contains("clients_count") || full.contains("created_at"));
    EXPECT_EQ(full["website"], "https://acme.example");
    EXPECT_EQ(full["credit_limit"], 1000.0);

    const AccountTypeItem type = AccountTypeItem::fromJson(parsedJson(R"({"slug": "builder", "name": "Builder"})"));
    EXPECT_TRUE(type.isActive);
    EXPECT_FALSE(type.isBuiltin);
    EXPECT_FALSE(tryRead([] { return AccountTypeItem::fromJson(parsedJson(R"({"name": "x"})")); }));
}

TEST(AddressAndContactDisplay, OneLineFormsAndNames) {
    auto address = [](const char* patch) {
        Json json = parsedJson(R"({"id": "a", "company_id": "c", "addressable_type": "client", "addressable_id": "x",
            "address_line_1": "1 Main St", "city": "Reno"})");
        json.update(parsedJson(patch));
        return readRecord<Address>(json);
    };
    EXPECT_EQ(address(R"({"state": "NV", "zip_code": "89501", "country": "US"})").displayAddress(),
              QStringLiteral("1 Main St, Reno, NV, 89501"));
    EXPECT_EQ(address(R"({"country": "Brazil"})").displayAddress(), QStringLiteral("1 Main St, Reno, Brazil"));
    EXPECT_EQ(address(R"({"country": "us"})").displayAddress(), QStringLiteral("1 Main St, Reno, us"));
    EXPECT_EQ(address(R"({"formatted_address": "", "address_line_2": "Unit 2"})").displayAddress(),
              QStringLiteral("1 Main St, Unit 2, Reno"));
    EXPECT_EQ(address(R"({"formatted_address": "As given"})").displayAddress(), QStringLiteral("As given"));
    EXPECT_EQ(address(R"({"address_line_1": "", "city": ""})").displayAddress(), QStringLiteral(", "));

    Contact contact;
    contact.firstName = QStringLiteral("Ana");
    EXPECT_EQ(contact.displayName(), QStringLiteral("Ana"));
    contact.fullName = QString();
    EXPECT_EQ(contact.displayName(), QString());
    EXPECT_FALSE(contact.hasPhone());
    contact.phone2 = QStringLiteral("555");
    EXPECT_TRUE(contact.hasPhone());
    contact.email = QString();
    EXPECT_FALSE(contact.hasEmail());
}

TEST(ClientTagsAndSources, ApiTextsAndTags) {
    EXPECT_EQ(clientSourceFromApi(QStringLiteral("social_media")), ClientSource::socialMedia);
    EXPECT_EQ(clientSourceFromApi(QStringLiteral("socialMedia")), ClientSource::socialMedia);
    EXPECT_FALSE(clientSourceFromApi(QStringLiteral("Social_media")).has_value());
    EXPECT_FALSE(clientSourceFromApi(QStringLiteral(" walk_in")).has_value());
    EXPECT_FALSE(clientSourceFromApi(QString()).has_value());
    EXPECT_FALSE(clientSourceFromApi(std::nullopt).has_value());
    EXPECT_EQ(clientSourceFromApi(QStringLiteral("phone")), ClientSource::phone);
    EXPECT_EQ(clientSourceFromApi(QStringLiteral("phone_import")), ClientSource::phoneImport);
    EXPECT_EQ(clientSourceApiValue(ClientSource::csvImport), QStringLiteral("csv_import"));
    EXPECT_EQ(clientSourceApiValue(ClientSource::crm), QStringLiteral("crm"));
    EXPECT_EQ(clientTagFromString(QStringLiteral("newClient")), ClientTag::newClient);
    EXPECT_FALSE(clientTagFromString(QStringLiteral("new_client")).has_value());
    EXPECT_FALSE(clientTagFromString(QStringLiteral("NewClient")).has_value());
    EXPECT_EQ(clientTagColor(ClientTag::newClient).rgba(), 0xFF00BCD4u);
    EXPECT_EQ(enumTextForm(ClientTag::newClient), QStringLiteral("ClientTag.newClient"));
    EXPECT_EQ(enumTextForm(ClientDeleteChoice::detachProjects), QStringLiteral("ClientDeleteChoice.detachProjects"));
    EXPECT_EQ(dealerTypeLabel(DealerType::designer), QStringLiteral("Designer"));
    EXPECT_EQ(clientTypeLabel(ClientType::customer), QStringLiteral("Customer"));

    const GroupingClient grouped = GroupingClient::fromJson(parsedJson(R"({"id": 42})"));
    EXPECT_EQ(grouped.id, QStringLiteral("42"));
    EXPECT_EQ(grouped.name, QString());
    EXPECT_FALSE(tryRead([] { return GroupingClient::fromJson(parsedJson(R"({"id": 1, "phone": 5})")); }));
}

TEST(ClientStorageAndAudit, FilesByTypeDeletersAndChanges) {
    const auto storage = readRecord<ClientStorage>(
        parsedJson(R"({"files_by_type": {"pdf": {"count": 3, "bytes": 2048}, "image": {"bytes": 10}}})"));
    EXPECT_EQ(storage.filesByType.size(), 2);
    EXPECT_EQ(storage.filesByType.value(QStringLiteral("image")).count, 0);
    EXPECT_EQ(test::writtenAndReadAgain(storage), storage);
    const auto empty = readRecord<ClientStorage>(parsedJson(R"({"files_by_type": []})"));
    EXPECT_TRUE(empty.filesByType.isEmpty());
    EXPECT_EQ(empty.humanSize, QStringLiteral("0 B"));
    EXPECT_FALSE(tryReadRecord<ClientStorage>(parsedJson(R"({"files_by_type": {"pdf": 3}})")));
    EXPECT_FALSE(tryReadRecord<ClientStorage>(parsedJson(R"({"total_bytes": "10"})")));

    const TrashDeletedBy deleter = TrashDeletedBy::fromJson(parsedJson(R"({"id": 12})"));
    EXPECT_EQ(deleter.id, QStringLiteral("12"));
    EXPECT_EQ(deleter.name, QString());

    const AuditLog update =
        AuditLog::fromJson(parsedJson(R"({"id": 1, "event": "updated", "created_at": "2024-01-01T00:00:00Z",
        "properties": {"attributes": {"name": "New", "count": 2, "same": 1, "list": [1], "gone": null},
                       "old": {"name": "Old", "count": 2.0, "same": 1, "list": [1]}}})"));
    const QList<AuditChange> changes = update.changes();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].field, QStringLiteral("name"));
    EXPECT_EQ(changes[0].oldValue, Json("Old"));
    EXPECT_EQ(changes[1].field, QStringLiteral("list"));

    const AuditLog noOld = AuditLog::fromJson(
        parsedJson(R"({"created_at": "2024-01-01", "properties": {"attributes": {"a": 1, "b": "x"}}})"));
    EXPECT_EQ(noOld.changes().size(), 2);
    EXPECT_FALSE(noOld.changes()[0].oldValue.has_value());
    EXPECT_EQ(noOld.subjectType, QString());
    const AuditLog created = AuditLog::fromJson(
        parsedJson(R"({"event": "created", "created_at": "2024-01-01", "properties": {"attributes": {"a": 1}}})"));
    EXPECT_TRUE(created.isCreated());
    EXPECT_TRUE(created.changes().isEmpty());
    EXPECT_TRUE(
        AuditLog::fromJson(parsedJson(R"({"created_at": "2024-01-01", "properties": []})")).properties.isNull());
    EXPECT_FALSE(tryRead([] { return AuditLog::fromJson(parsedJson(R"({"id": 1})")); }));
    EXPECT_FALSE(tryRead([] { return AuditLog::fromJson(parsedJson(R"({"created_at": "later"})")); }));
}

TEST(EntityPrefill, CopiesWhatEachSourceCarries) {
    const Client client = readRecord<Client>(loadFixture("crm", "client.json"));
    const EntityPrefillData fromClient = EntityPrefillData::fromClient(client);
    EXPECT_EQ(fromClient.taxId, client.taxId);
    EXPECT_TRUE(fromClient.fiscalProfile.isSharedWith(client.fiscalProfile));
    EXPECT_EQ(fromClient.whatsapp, client.cell);
    EXPECT_FALSE(fromClient.cell.has_value());
    EXPECT_EQ(fromClient.latitude, client.latitude);

    Client noProfile = client;
    noProfile.fiscalProfile = SharedJson(Json::object());
    EXPECT_FALSE(EntityPrefillData::fromClient(noProfile).taxId.has_value());
    noProfile.fiscalProfile = SharedJson();
    EXPECT_FALSE(EntityPrefillData::fromClient(noProfile).taxId.has_value());

    Account account;
    account.name = QStringLiteral("Acme");
    account.cell = QStringLiteral("555");
    account.website = QStringLiteral("https://acme.example");
    const EntityPrefillData fromAccount = EntityPrefillData::fromAccount(account);
    EXPECT_FALSE(fromAccount.cell || fromAccount.whatsapp);
    EXPECT_EQ(fromAccount.website, account.website);

    struct SupplierLike {
        std::optional<QString> name = QStringLiteral("Stone Co"), email, phone, whatsapp = QStringLiteral("+1"),
                               website, taxId, notes, address, city, state, postalCode = QStringLiteral("78701"),
                               country;
    };
    const EntityPrefillData fromSupplier = EntityPrefillData::fromSupplier(SupplierLike{});
    EXPECT_EQ(fromSupplier.zipCode, QStringLiteral("78701"));
    EXPECT_EQ(fromSupplier.whatsapp, QStringLiteral("+1"));
    EXPECT_FALSE(fromSupplier.addressLine2 || fromSupplier.latitude || fromSupplier.placeId ||
                 fromSupplier.formattedAddress);

    TeamMember member;
    EXPECT_FALSE(EntityPrefillData::fromTeamMember(member).name.has_value());
    member.user = TeamMemberUser{
        QStringLiteral("9"), QStringLiteral("Rita"), QStringLiteral("r@x"), QStringLiteral("555"), {}, {}};
    EXPECT_EQ(EntityPrefillData::fromTeamMember(member).phone, QStringLiteral("555"));

    const ConciergePrefill prefill = ConciergePrefill::fromMetadata(
        QStringLiteral("client"),
        parsedJson(
            R"({"name": "   ", "phone": 5551234, "email": " a@b.c ", "description": "New kitchen", "client_name": null})"));
    EXPECT_FALSE(prefill.name.has_value());
    EXPECT_EQ(prefill.phone, QStringLiteral("5551234"));
    EXPECT_EQ(prefill.email, QStringLiteral("a@b.c"));
    EXPECT_FALSE(prefill.clientName.has_value());
    const EntityPrefillData converted = prefill.toEntityPrefill();
    EXPECT_EQ(converted.phone, prefill.phone);
    EXPECT_FALSE(converted.address.has_value());
}

}  // namespace
}  // namespace calvora
