#include "data/models/company/model_test_support.h"
#include "data/models/crm/global_search.h"
#include "data/models/crm/workflow_settings.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(WorkflowSettings, JobSettingsDefaultsAndReadingRules) {
    const auto empty = readRecord<JobWorkflowSettings>(parsedJson("{}"));
    EXPECT_EQ(empty, JobWorkflowSettings::defaults());
    const Json written = writeRecord(empty);
    EXPECT_EQ(written.size(), 9u);
    EXPECT_EQ(
        written["auto_schedule_rules"],
        parsedJson(R"({"enabled": false, "template_to_fabrication_days": 7, "fabrication_to_installation_days": 3})"));
    EXPECT_EQ(written["checklist_settings"], parsedJson(R"({"show_default_items": false})"));
    EXPECT_EQ(written["checklist_item_styles"], Json::object());

    EXPECT_EQ(readRecord<JobWorkflowSettings>(parsedJson(R"({"auto_schedule_rules": {"enabled": true}})"))
                  .autoScheduleRules.templateToFabricationDays,
              7);
    EXPECT_EQ(
        readRecord<AutoScheduleRules>(parsedJson(R"({"template_to_fabrication_days": 2.9})")).templateToFabricationDays,
        2);
    const auto templates =
        readRecord<JobWorkflowSettings>(parsedJson(R"({"checklist_templates": {"Kitchen": ["Sink", "Cooktop"]},
        "custom_stages": [{"id": "s", "name": "Seal", "color": "#fff", "order": 1.5}], "checklist_item_styles": {"Sink": {"bold": true}}})"));
    EXPECT_EQ(templates.checklistTemplates.value(QStringLiteral("Kitchen")), (QList<QString>{"Sink", "Cooktop"}));
    EXPECT_EQ(templates.customStages[0].order, 1);
    EXPECT_EQ(test::writtenAndReadAgain(templates), templates);
    for (const char* json :
         {R"({"checklist_templates": {"Kitchen": "Sink"}})", R"({"checklist_templates": {"Kitchen": [1]}})",
          R"({"custom_stages": [{"id": "s", "name": "n", "color": "c"}]})", R"({"auto_schedule_rules": []})",
          R"({"checklist_category_icons": {"a": 1}})", R"({"checklist_settings": {"show_default_items": "yes"}})"})
        EXPECT_FALSE(tryReadRecord<JobWorkflowSettings>(parsedJson(json))) << json;
    EXPECT_TRUE(
        recordToString(AutoScheduleRules{})
            .startsWith(QStringLiteral(
                "AutoScheduleRules(enabled: false, templateToFabricationDays: 7, fabricationToInstallDays: 3")));
    EXPECT_EQ(recordToString(ChecklistSettings{}), QStringLiteral("ChecklistSettings(showDefaultItems: false)"));
}

TEST(WorkflowSettings, ValueSemanticsOfMapsAndLists) {
    const auto a = readRecord<JobWorkflowSettings>(parsedJson(R"({"checklist_category_order": ["A", "B"],
        "checklist_category_colors": {"A": "#111", "B": "#222"}, "checklist_templates": {"A": ["x", "y"]}})"));
    const auto reorderedColours = readRecord<JobWorkflowSettings>(parsedJson(R"({"checklist_category_order": ["A", "B"],
        "checklist_category_colors": {"B": "#222", "A": "#111"}, "checklist_templates": {"A": ["x", "y"]}})"));
    EXPECT_EQ(a, reorderedColours);
    EXPECT_EQ(qHash(a), qHash(reorderedColours));
    const auto reorderedOrder = readRecord<JobWorkflowSettings>(parsedJson(R"({"checklist_category_order": ["B", "A"],
        "checklist_category_colors": {"A": "#111", "B": "#222"}, "checklist_templates": {"A": ["x", "y"]}})"));
    EXPECT_NE(a, reorderedOrder);
    JobWorkflowSettings changedTemplate = a;
    changedTemplate.checklistTemplates.insert(QStringLiteral("A"), {QStringLiteral("x"), QStringLiteral("z")});
    EXPECT_NE(changedTemplate, a);
}

TEST(WorkflowSettings, CrmSettingsAndTheDefaultTransitions) {
    const auto rule = readRecord<AutoTransitionRule>(parsedJson("{}"));
    EXPECT_TRUE(rule.enabled);
    EXPECT_FALSE(rule.fromSlug || rule.toSlug || rule.requireConfirmation);
    EXPECT_EQ(writeRecord(rule),
              parsedJson(R"({"enabled": true, "from_slug": null, "to_slug": null, "require_confirmation": false})"));
    AutoTransitionRule confirming = rule;
    confirming.requireConfirmation = true;
    EXPECT_NE(confirming, rule);

    const auto missing = readRecord<CrmWorkflowSettings>(parsedJson(R"({"hide_project_values": true})"));
    EXPECT_TRUE(missing.automaticTransitions.isEmpty());
    EXPECT_TRUE(missing.hideProjectValues);
    EXPECT_FALSE(missing.restrictSalespersonPmRoles || missing.accountFirstProjects || missing.discountNeverReducesTax);

    const CrmWorkflowSettings defaults = CrmWorkflowSettings::defaults();
    ASSERT_EQ(defaults.automaticTransitions.size(), 28);
    EXPECT_EQ(defaults.automaticTransitions.at(0).first, QStringLiteral("quote_created"));
    EXPECT_EQ(defaults.automaticTransitions.at(27).first, QStringLiteral("all_activities_completed"));
    const AutoTransitionRule contractSent = defaults.automaticTransitions.value(QStringLiteral("contract_sent"));
    EXPECT_FALSE(contractSent.enabled);
    EXPECT_FALSE(contractSent.fromSlug.has_value());
    EXPECT_EQ(contractSent.toSlug, QStringLiteral("template"));
    EXPECT_TRUE(defaults.automaticTransitions.value(QStringLiteral("installation_completed")).enabled);
    EXPECT_EQ(test::writtenAndReadAgain(defaults), defaults);
    EXPECT_EQ(readRecord<CrmWorkflowSettings>(writeRecord(defaults)), CrmWorkflowSettings::defaults());
    EXPECT_FALSE(tryReadRecord<CrmWorkflowSettings>(parsedJson(R"({"automatic_transitions": {"quote_sent": true}})")));
}

TEST(GlobalSearch, ResultReadsWritesAndRefuses) {
    const auto result = readRecord<GlobalSearchResult>(loadFixture("crm", "search.json"));
    EXPECT_EQ(result.clients.size(), 2);
    EXPECT_EQ(result.projects[0].amount, 12.5);
    EXPECT_EQ(result.projects[1].title, QString());
    EXPECT_TRUE(result.projects[1].isDeleted);
    EXPECT_EQ(result.quotes[0].amount, 3.0);
    EXPECT_FALSE(result.invoices[0].amount.has_value());
    EXPECT_TRUE(result.activities.isEmpty());
    ASSERT_TRUE(result.meta);
    EXPECT_EQ(result.meta->total, 6);
    EXPECT_EQ(result.meta->counts.clients, 2);
    EXPECT_EQ(result.meta->counts.orders, 0);

    const Json written = writeRecord(result);
    EXPECT_EQ(written.size(), 11u);
    EXPECT_EQ(written["clients"][0].size(), 17u);
    EXPECT_EQ(written["clients"][0]["isDeleted"], false);
    EXPECT_TRUE(written["clients"][0].contains("paymentStatus"));
    EXPECT_EQ(written["quotes"][0]["type"], "quote");
    EXPECT_EQ(test::writtenAndReadAgain(result), result);

    const auto empty = readRecord<GlobalSearchResult>(parsedJson("{}"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.meta);
    EXPECT_TRUE(empty.orderedSections(QStringLiteral("x")).isEmpty());
    for (const char* json :
         {R"({"clients": [{"id": "a", "type": "lead"}]})", R"({"clients": [{"id": "a"}]})",
          R"({"clients": [{"id": 1, "type": "client"}]})", R"({"clients": ["a"]})",
          R"({"meta": {"query": "q", "total": 1}})", R"({"clients": [{"id": "a", "type": "client", "date": 5}]})"})
        EXPECT_FALSE(tryReadRecord<GlobalSearchResult>(parsedJson(json))) << json;
    EXPECT_TRUE(recordToString(result.clients[0])
                    .startsWith(QStringLiteral("GlobalSearchItem(id: c1, type: GlobalSearchResultType.client, ")));
}

TEST(GlobalSearch, RelevanceScores) {
    auto item = [](const char* title, const char* subtitle = nullptr) {
        GlobalSearchItem i;
        i.title = QString::fromUtf8(title);
        if (subtitle)
            i.subtitle = QString::fromUtf8(subtitle);
        return i;
    };
    const struct {
        const char* title;
        const char* subtitle;
        const char* query;
        double score;
    } cases[] = {
        {"John Smith", nullptr, "  JOHN smith ", 1000},
        {"John Smith ", nullptr, "john smith", 850},
        {"John Smith", nullptr, "smi", 750},
        {"Goldsmith", nullptr, "smi", 650},
        {"Quote 42", nullptr, "Q-0042", 960},
        {"INV-2023-00123", nullptr, "123", 700},
        {"Order 2020", nullptr, "20", 750},
        {"Item 0", nullptr, "000", 960},
        {"Job 12-B7", nullptr, "127", 980},
        {"Other", "Smith residence", "smith", 200},
        {"Other", nullptr, "smith", 50},
        {"Anything", nullptr, "   ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relevanceScore(item(c.title, c.subtitle), QString::fromUtf8(c.query)), c.score)
            << c.title << " / " << c.query;
    EXPECT_EQ(stripLeadingZeros(QStringLiteral("00420")), QStringLiteral("420"));
    EXPECT_EQ(stripLeadingZeros(QStringLiteral("000")), QStringLiteral("0"));
    EXPECT_EQ(stripLeadingZeros(QString()), QString());
}

TEST(GlobalSearch, SectionsOrderByBestScoreThenKindRank) {
    auto hit = [](const char* id, GlobalSearchResultType type, const char* title) {
        GlobalSearchItem i;
        i.id = QString::fromLatin1(id);
        i.type = type;
        i.title = QString::fromUtf8(title);
        return i;
    };
    using T = GlobalSearchResultType;
    GlobalSearchResult result;
    result.clients = {hit("c1", T::client, "Acme"), hit("c2", T::client, "Beta")};
    result.projects = {hit("p1", T::project, "Acme")};
    result.quotes = {hit("q1", T::quote, "Other"), hit("q2", T::quote, "Acme kitchen")};
    result.accounts = {hit("a1", T::account, "Nothing")};

    const auto sections = result.orderedSections(QStringLiteral("acme"));
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0].type, T::project);  // both score 1000: projects first
    EXPECT_EQ(sections[1].type, T::client);
    EXPECT_EQ(sections[2].type, T::quote);
    EXPECT_EQ(sections[2].items[0].id, QStringLiteral("q2"));  // 850 before 50
    EXPECT_EQ(sections[2].score, 850);
    EXPECT_EQ(sections[3].type, T::account);

    const auto blank = result.orderedSections(QStringLiteral("  "));
    ASSERT_EQ(blank.size(), 4);
    EXPECT_EQ(blank[0].type, T::project);
    EXPECT_EQ(blank[1].type, T::client);
    EXPECT_EQ(blank[1].items[0].id, QStringLiteral("c1"));  // backend order kept
    EXPECT_EQ(blank[2].type, T::quote);
    EXPECT_EQ(blank[2].items[0].id, QStringLiteral("q1"));
}

}  // namespace
}  // namespace calvora
