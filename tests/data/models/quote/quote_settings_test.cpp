// Quote PDF settings, document templates, workflow settings and approval history, discount
// presets, contract template choices, stage-move quote information and project estimates.
#include "data/models/quote/discount_preset.h"
#include "data/models/quote/document_template.h"
#include "data/models/quote/project_estimate.h"
#include "data/models/quote/quote_model_texts.h"
#include "data/models/quote/quote_pdf_settings.h"
#include "data/models/quote/quote_workflow_settings.h"
#include "l10n/app_localizations.h"
#include "quote_test_support.h"

#include <gtest/gtest.h>

using namespace calvora;
using namespace calvora::quote_test;

TEST(QuotePdfSettingsRecord, EmptyObjectIsTheBuiltInDefaults) {
    const QuotePdfSettings settings = read<QuotePdfSettings>(Json::object());
    EXPECT_EQ(settings, QuotePdfSettings());
    EXPECT_EQ(settings, QuotePdfSettings::defaults());
    const Json written = settings.toJson();
    EXPECT_EQ(written.size(), 79u);
    EXPECT_EQ(written["primary_color"], "#586F7D");
    EXPECT_EQ(written["header_font_size"], 20);
    EXPECT_TRUE(written["logo_width"].is_number_float());
    EXPECT_EQ(written["logo_width"], 80.0);
    EXPECT_EQ(written["show_logo"], true);
    EXPECT_EQ(written["project_description_in_notes_box"], false);
    EXPECT_EQ(written["material_options_itemized"], true);
    EXPECT_EQ(written["preset_group"], "quote");
    EXPECT_EQ(written["element_styles"], Json::object());
    EXPECT_TRUE(written["header_title"].is_null());
    EXPECT_EQ(keysOf(written).front(), "primary_color");
    EXPECT_EQ(keysOf(written).back(), "updated_at");
    EXPECT_TRUE(recordToString(settings).startsWith(QStringLiteral("QuotePdfSettings(primaryColor: #586F7D, ")));
}

TEST(QuotePdfSettingsRecord, FixtureRoundTrip) {
    const QuotePdfSettings settings = read<QuotePdfSettings>(loadFixture("quote_pdf_settings_full.json"));
    EXPECT_EQ(writtenAndReadAgain(settings), settings);
    EXPECT_EQ(settings.headerFontSize, 22);
    EXPECT_EQ(settings.headerCustomTextFontSize, 9);
    EXPECT_EQ(settings.logoWidth, 100.0);
    EXPECT_EQ(settings.elementStyles.size(), 3);
    const PdfElementStyle* name = settings.elementStyles.find(QStringLiteral("company_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->textOverride, QStringLiteral("ACME Stone"));
    EXPECT_EQ(name->fontSize, 14.0);
    EXPECT_FALSE(settings.elementStyles.find(QStringLiteral("footer"))->visible);
    EXPECT_EQ(*settings.elementStyles.find(QStringLiteral("custom_unknown")), PdfElementStyle());
    EXPECT_EQ(settings.toJson()["logo_width"].dump(), "100.0");
    EXPECT_EQ(settings.toJson()["header_font_size"].dump(), "22");
}

TEST(QuotePdfSettingsRecord, ReadingRules) {
    struct Good {
        const char* key;
        const char* value;
        const char* written;
    };
    const Good good[] = {
        {"show_logo", "null", "true"},
        {"show_signature", "null", "false"},
        {"header_font_size", "12.9", "12"},
        {"logo_width", "100", "100.0"},
        {"header_custom_text_font_size", "null", "null"},
        {"element_styles", "[]", "{}"},
        {"element_styles", R"([{"visible": false}])", "{}"},
        {"element_styles", R"("bold")", "{}"},
        {"element_styles", R"({"company_name": {}})",
         R"({"company_name": {"font_family": null, "font_size": null, "font_color": null, "is_bold": null,
             "is_italic": null, "visible": true, "text_override": null}})"},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Json input = Json::object();
        input[c.key] = json(c.value);
        EXPECT_EQ(read<QuotePdfSettings>(input).toJson()[c.key].dump(), json(c.written).dump());
    }
    struct Bad {
        const char* key;
        const char* value;
        const char* path;
    };
    const Bad bad[] = {
        {"show_logo", R"("true")", "show_logo"},
        {"header_font_size", R"("12")", "header_font_size"},
        {"logo_width", R"("80")", "logo_width"},
        {"primary_color", "255", "primary_color"},
        {"header_title", "false", "header_title"},
        {"created_at", R"("yesterday")", "created_at"},
        {"element_styles", R"({"logo": 5})", "element_styles.logo"},
        {"element_styles", R"({"logo": {"font_size": "12"}})", "element_styles.logo.font_size"},
        {"element_styles", R"({"logo": {"visible": null, "is_bold": 1}})", "element_styles.logo.is_bold"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Json input = Json::object();
        input[c.key] = json(c.value);
        EXPECT_EQ(failure([&] { return QuotePdfSettings::fromJson(input); }).path(), QString::fromLatin1(c.path));
    }
}

TEST(QuotePdfSettingsRecord, ElementStyleOrderDoesNotMatter) {
    const QuotePdfSettings a = read<QuotePdfSettings>(
        json(R"({"element_styles": {"footer": {"visible": false}, "totals": {"is_bold": true}}})"));
    const QuotePdfSettings b = read<QuotePdfSettings>(
        json(R"({"element_styles": {"totals": {"is_bold": true}, "footer": {"visible": false}}})"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    const QuotePdfSettings c = read<QuotePdfSettings>(
        json(R"({"element_styles": {"totals": {"is_bold": false}, "footer": {"visible": false}}})"));
    EXPECT_NE(a, c);
}

TEST(QuotePdfSettingsRecord, HexToInt) {
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"#586F7D", 0xFF586F7DLL},
        {"586F7D", 0xFF586F7DLL},
        {"#586f7d", 0xFF586F7DLL},
        {"#80112233", 0xFF80112233LL},
        {"#ABC", 0xFFABCLL},
        {"", 0xFFLL},
        {"#", 0xFFLL},
        {"#586F7D  ", 0xFF586F7DLL},
        {"58#6F7D", 0xFF586F7DLL},
        {"#58G6F7", std::nullopt},
        {"##586F7D", std::nullopt},
        {" #586F7D", std::nullopt},
        {"#-12345", std::nullopt},
        {"#FFFFFFFFFFFFFFFF", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(QuotePdfSettingsX::hexToInt(QString::fromLatin1(text)), expected) << text;
}

TEST(DocumentTemplateRecord, FixtureAndDefaults) {
    const DocumentTemplate fromFixture = read<DocumentTemplate>(loadFixture("document_template.json"));
    EXPECT_EQ(fromFixture.id, QStringLiteral("42"));
    EXPECT_EQ(fromFixture.sortOrder, 2);
    EXPECT_EQ(fromFixture.settings.primaryColor, QStringLiteral("#101010"));
    EXPECT_EQ(fromFixture.settings.accentColor, QStringLiteral("#4A7C59"));
    EXPECT_EQ(writtenAndReadAgain(fromFixture), fromFixture);
    EXPECT_TRUE(recordToString(fromFixture).startsWith(QStringLiteral("DocumentTemplate(id: 42, docType: invoice")));

    const DocumentTemplate plain = read<DocumentTemplate>(json(R"({"doc_type": "quote", "name": "Standard"})"));
    EXPECT_EQ(plain.id, QStringLiteral("null"));
    EXPECT_EQ(plain.settings, QuotePdfSettings::defaults());
    EXPECT_FALSE(plain.isDefault);
    const Json written = plain.toJson();
    EXPECT_EQ(written.size(), 8u);
    EXPECT_EQ(written["settings"].size(), 79u);
    EXPECT_TRUE(written["created_at"].is_null() && written["updated_at"].is_null());

    EXPECT_EQ(read<DocumentTemplate>(json(R"({"id": "", "doc_type": "quote", "name": "n"})")).id, QString());
    EXPECT_EQ(read<DocumentTemplate>(json(R"({"doc_type": "quote", "name": "n", "sort_order": 3.0})")).sortOrder, 3);
    EXPECT_FALSE(read<DocumentTemplate>(json(R"({"doc_type": "quote", "name": "n", "is_default": null})")).isDefault);
    for (const char* bad : {R"({"name": "n"})", R"({"doc_type": 1, "name": "n"})",
                            R"({"doc_type": "quote", "name": "n", "sort_order": "3"})",
                            R"({"doc_type": "quote", "name": "n", "settings": []})",
                            R"({"doc_type": "quote", "name": "n", "created_at": "soon"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return DocumentTemplate::fromJson(input); });
    }

    DocumentTemplate changed = fromFixture;
    changed.settings.showLogo = !changed.settings.showLogo;
    EXPECT_NE(changed, fromFixture);
    EXPECT_NE(qHash(changed), qHash(fromFixture));

    EXPECT_EQ(docType(DocumentTemplateType::quote), QStringLiteral("quote"));
    EXPECT_EQ(docType(DocumentTemplateType::invoice), QStringLiteral("invoice"));
    EXPECT_EQ(valueText(DocumentTemplateType::invoice), QStringLiteral("DocumentTemplateType.invoice"));
    const AppLocalizations spanish(Locale(QStringLiteral("es")));
    EXPECT_EQ(QuoteModelTexts(spanish).templateDescription(),
              QStringLiteral("Elija una plantilla para autocompletar los artículos"));
}

TEST(QuoteWorkflowSettingsRecord, DefaultsListsAndAmounts) {
    const QuoteWorkflowSettings defaults = read<QuoteWorkflowSettings>(Json::object());
    EXPECT_EQ(defaults, QuoteWorkflowSettings());
    EXPECT_EQ(defaults.toJson(), json(R"({"approval_required": false, "approver_roles": ["owner", "admin"],
        "min_amount_for_approval": null, "notify_channels": ["push", "email"], "auto_approve_below": null,
        "auto_create_order_on_acceptance": false})"));
    EXPECT_EQ(read<QuoteWorkflowSettings>(defaults.toJson()), defaults);

    const QuoteWorkflowSettings fixture = read<QuoteWorkflowSettings>(loadFixture("quote_workflow_settings.json"));
    EXPECT_EQ(writtenAndReadAgain(fixture), fixture);
    EXPECT_EQ(fixture.minAmountForApproval, 5000.0);
    EXPECT_TRUE(fixture.toJson()["min_amount_for_approval"].is_number_float());

    EXPECT_TRUE(read<QuoteWorkflowSettings>(json(R"({"approver_roles": []})")).approverRoles.isEmpty());
    EXPECT_NE(read<QuoteWorkflowSettings>(json(R"({"approver_roles": ["admin", "owner"]})")), defaults);
    for (const char* bad : {R"({"min_amount_for_approval": "500"})", R"({"approver_roles": "owner"})",
                            R"({"notify_channels": ["push", 1]})", R"({"approval_required": 1})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return QuoteWorkflowSettings::fromJson(input); });
    }
    EXPECT_TRUE(recordToString(defaults).startsWith(QStringLiteral("QuoteWorkflowSettings(approvalRequired: false")));
}

TEST(QuoteApprovalHistoryRecord, FixtureEntries) {
    const Json entries = loadFixture("quote_approval_history.json");
    ASSERT_EQ(entries.size(), 3u);
    const QuoteApprovalHistory approved = read<QuoteApprovalHistory>(entries[0]);
    EXPECT_EQ(approved.userId, QStringLiteral("7"));
    EXPECT_EQ(approved.action, ApprovalAction::approved);
    EXPECT_EQ(writtenAndReadAgain(approved), approved);
    EXPECT_EQ(approved.toJson().size(), 16u);
    ASSERT_TRUE(approved.user.has_value());
    EXPECT_EQ(approved.user->email, QStringLiteral("pat@example.com"));

    const QuoteApprovalHistory accepted = read<QuoteApprovalHistory>(entries[1]);
    EXPECT_EQ(accepted.actorType, ActorType::client);
    // The client's numbers given as text are repaired before the client reader runs.
    ASSERT_TRUE(accepted.client.has_value());
    EXPECT_EQ(accepted.client->quotesCount, 3);
    EXPECT_EQ(accepted.client->totalRevenue, 1250.5);
    EXPECT_FALSE(accepted.client->creditLimit.has_value());
    EXPECT_EQ(accepted.client->notes, QStringLiteral("7"));
    EXPECT_EQ(writtenAndReadAgain(accepted), accepted);

    const QuoteApprovalHistory system = read<QuoteApprovalHistory>(entries[2]);
    EXPECT_EQ(system.action, ApprovalAction::revisionRequested);
    EXPECT_EQ(system.toJson()["action"], "revision_requested");
    EXPECT_TRUE(recordToString(system).contains(
        QStringLiteral("actorType: ActorType.system, actorName: null, action: ApprovalAction.revisionRequested")));

    const QuoteApprovalHistory defaultActor =
        read<QuoteApprovalHistory>(json(R"({"id": "h", "quote_id": "q", "action": "sent"})"));
    EXPECT_EQ(defaultActor.actorType, ActorType::user);
}

TEST(QuoteApprovalHistoryRecord, Failures) {
    const Json noAction = json(R"({"id": "h", "quote_id": "q"})");
    EXPECT_EQ(failure([&] { return QuoteApprovalHistory::fromJson(noAction); }).message(),
              QStringLiteral("A value must be provided. Supported values: created, submitted, approved, rejected, "
                             "revision_requested, sent, resent, accepted_by_client, rejected_by_client, viewed, "
                             "follow_up_sent, expired, converted_to_order"));
    const Json badActor = json(R"({"id": "h", "quote_id": "q", "action": "sent", "actor_type": "robot"})");
    EXPECT_EQ(failure([&] { return QuoteApprovalHistory::fromJson(badActor); }).message(),
              QStringLiteral("`robot` is not one of the supported values: user, client, system"));
    for (const char* bad : {R"({"id": 7, "quote_id": "q", "action": "sent"})", R"({"id": "h", "action": "sent"})",
                            R"({"id": "h", "quote_id": "q", "action": "sent", "metadata": []})",
                            R"({"id": "h", "quote_id": "q", "action": "sent", "client": "cl"})",
                            R"({"id": "h", "quote_id": "q", "action": "sent", "created_at": "now"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return QuoteApprovalHistory::fromJson(input); });
    }
}

TEST(DiscountPresetRecord, ReadingRules) {
    const Json presets = loadFixture("discount_presets.json");
    const DiscountPreset builder = read<DiscountPreset>(presets[0]);
    EXPECT_EQ(builder.id, QStringLiteral("5"));
    EXPECT_EQ(builder.companyId, QStringLiteral("1"));
    EXPECT_EQ(builder.value, 10.0);
    EXPECT_FALSE(builder.isFixed());
    EXPECT_EQ(writtenAndReadAgain(builder), builder);

    const DiscountPreset fifty = read<DiscountPreset>(presets[1]);
    EXPECT_EQ(fifty.type, QStringLiteral("fixed"));
    EXPECT_TRUE(fifty.isFixed());
    EXPECT_EQ(fifty.sortOrder, 2);
    EXPECT_TRUE(fifty.toJson()["value"].is_number_float());
    EXPECT_TRUE(fifty.toJson()["color"].is_null());

    const DiscountPreset loose = read<DiscountPreset>(presets[2]);
    EXPECT_EQ(loose.id, QStringLiteral("null"));
    EXPECT_EQ(loose.value, 0.0);
    EXPECT_FALSE(loose.isFixed());
    EXPECT_TRUE(loose.isActive);
    EXPECT_TRUE(
        recordToString(loose).startsWith(QStringLiteral("DiscountPreset(id: null, companyId: null, name: Loose")));

    for (const char* bad : {R"({"type": "fixed"})", R"({"name": "n", "type": 1})", R"({"name": "n", "color": 255})",
                            R"({"name": "n", "is_active": "yes"})", R"({"name": "n", "sort_order": "1"})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return DiscountPreset::fromJson(input); });
    }
}

TEST(ContractTemplateOptionAndQuoteInfo, StrictTexts) {
    const ContractTemplateOption option =
        ContractTemplateOption::fromJson(json(R"({"id": "t1", "slug": "fab", "name": "Fabrication"})"));
    EXPECT_EQ(option.slug, QStringLiteral("fab"));
    for (const char* bad : {R"({"id": "t1", "name": "n"})", R"({"id": 1, "slug": "s", "name": "n"})",
                            R"({"id": "t1", "slug": "s", "name": null})", "[]"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return ContractTemplateOption::fromJson(input); });
    }

    EXPECT_FALSE(QuoteInfo::fromJson(Json::object()).hasQuote);
    EXPECT_TRUE(QuoteInfo::fromJson(json(R"({"has_quote": true, "quote_number": "Q-1", "quote_status": null,
                                             "quote_total": "12.5"})"))
                    .hasQuote);
    for (const char* bad : {R"({"has_quote": 1})", R"({"quote_number": 12})", R"({"quote_status": false})"}) {
        SCOPED_TRACE(bad);
        const Json input = json(bad);
        failure([&] { return QuoteInfo::fromJson(input); });
    }
}

TEST(ProjectEstimateRecord, LenientReader) {
    const Json estimates = loadFixture("project_estimates.json");
    const ProjectEstimate sent = ProjectEstimate::fromJson(estimates[0]);
    EXPECT_EQ(sent.id, QStringLiteral("101"));
    EXPECT_EQ(sent.number, QStringLiteral("2024001"));
    EXPECT_EQ(sent.currency, QStringLiteral("CAD"));
    EXPECT_EQ(sent.subtotal, 100.5);
    EXPECT_EQ(sent.total, 113.57);
    ASSERT_EQ(sent.lineItems.size(), 2);
    EXPECT_EQ(sent.lineItems[1].get()["name"], "Install");
    ASSERT_TRUE(sent.validUntil.has_value());
    EXPECT_EQ(sent.validUntil->day(), 1);
    EXPECT_TRUE(sent.sentAt.has_value());
    EXPECT_FALSE(sent.acceptedAt.has_value());
    // A number goes through its text form: 20240301 is a compact ISO 8601 date.
    ASSERT_TRUE(sent.createdAt.has_value());
    EXPECT_EQ(sent.createdAt->month(), 3);
    EXPECT_EQ(sent.quickbooksEstimateId, QStringLiteral("123"));

    const ProjectEstimate odd = ProjectEstimate::fromJson(estimates[1]);
    EXPECT_EQ(odd.id, QStringLiteral("null"));
    EXPECT_EQ(odd.status, QStringLiteral("draft"));
    EXPECT_EQ(odd.currency, QStringLiteral("USD"));
    EXPECT_EQ(odd.subtotal, 0.0);
    EXPECT_TRUE(odd.lineItems.isEmpty());
    EXPECT_FALSE(odd.quickbooksEstimateId.has_value());

    EXPECT_EQ(ProjectEstimate::fromJson(json(R"({"quick_books_mapping": {"quickbooks_estimate_id": "QB-9"},
        "quickBooksMapping": {"quickbooks_estimate_id": 1}})"))
                  .quickbooksEstimateId,
              QStringLiteral("QB-9"));
    const ProjectEstimate junk = ProjectEstimate::fromJson(json(R"({"quick_books_mapping": "x", "sent_at": 5})"));
    EXPECT_FALSE(junk.quickbooksEstimateId.has_value());
    EXPECT_FALSE(junk.sentAt.has_value());
}
