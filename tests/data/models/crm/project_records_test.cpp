#include "data/models/company/model_test_support.h"
#include "data/models/crm/project.h"

#include <gtest/gtest.h>

#include <functional>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

Json projectJson(int index) {
    return loadFixture("crm", "projects.json")["data"][index];
}

TEST(ProjectRecord, FullProjectReadsEveryRule) {
    const Project p = readRecord<Project>(projectJson(0));
    EXPECT_EQ(p.clientId, QStringLiteral("77"));
    EXPECT_EQ(p.status, ProjectStatus::active);
    EXPECT_EQ(p.stage, ProjectStage::lead);  // "on_hold" is no stage
    EXPECT_EQ(p.priority, ProjectPriority::high);
    EXPECT_EQ(p.lengthCm, 320.5);
    EXPECT_FALSE(p.heightCm.has_value());
    EXPECT_EQ(p.drawingUrls, (QList<QString>{"https://cdn.example/d/100.png", "5", "null"}));
    EXPECT_EQ(p.kanbanOrder, 7);
    EXPECT_EQ(p.checklistCompletion, 87);
    EXPECT_EQ(p.daysUntilDeadline, 12);
    EXPECT_EQ(p.drawingsCount, 1);
    EXPECT_EQ(p.estimatedValue, 12500.0);
    EXPECT_EQ(p.latitude, 39.7817);
    EXPECT_EQ(p.assignedTo, QStringLiteral("9"));
    EXPECT_EQ(p.editingUserId, QStringLiteral("9"));
    ASSERT_TRUE(p.scheduledMeasurementAt.has_value());
    EXPECT_EQ(*p.scheduledMeasurementAt, DateTime::utc(2024, 2, 1, 12));  // offset converted
    EXPECT_FALSE(p.scheduledInstallationAt->isUtc());                     // no zone: local time
    EXPECT_EQ(p.siteContacts.size(), 3);
    EXPECT_FALSE(p.activePhase);

    ASSERT_EQ(p.projectTypes.size(), 2);
    EXPECT_TRUE(p.projectTypes[0].isSystem);
    EXPECT_EQ(p.projectTypes[1].sortOrder, 0);

    ASSERT_EQ(p.phases.size(), 2);
    EXPECT_EQ(p.phases[0].id, QStringLiteral("12"));
    EXPECT_EQ(p.phases[0].projectId, QStringLiteral("7"));
    EXPECT_EQ(p.phases[0].sortOrder, 2);
    EXPECT_EQ(p.phases[0].kanbanStageId, QStringLiteral("3"));
    EXPECT_EQ(p.phases[0].total, 5400.0);
    EXPECT_EQ(p.phases[1].id, QStringLiteral("null"));
    EXPECT_EQ(p.phases[1].total, 0.0);

    ASSERT_TRUE(p.kanbanStage);
    const KanbanStage& stage = *p.kanbanStage;
    EXPECT_EQ(stage.sortOrder, 4);
    EXPECT_EQ(stage.wipLimit, 5);
    EXPECT_EQ(stage.stuckAlertDays, 2);
    ASSERT_TRUE(stage.autoActions.has_value());
    EXPECT_EQ(stage.autoActions->size(), 1);
    EXPECT_EQ(stage.updatedAt->microsecond(), 456);

    ASSERT_TRUE(p.latestCountertopDrawing);
    const DrawingSummary& drawing = *p.latestCountertopDrawing;
    EXPECT_EQ(drawing.totalAreaSqft, 54.25);
    EXPECT_EQ(drawing.materialName, QStringLiteral("Quartz"));
    ASSERT_EQ(drawing.areaSummaries.size(), 1);
    EXPECT_EQ(drawing.areaSummaries[0].name, QStringLiteral(" Kitchen "));
    EXPECT_EQ(drawing.areaNames, (QList<QString>{"Kitchen", "Backsplash"}));

    ASSERT_EQ(p.scheduledActivities.size(), 3);
    EXPECT_EQ(p.scheduledActivities[0].type, ScheduledActivityType::install);
    EXPECT_EQ(p.scheduledActivities[0].participants.size(), 1);
    EXPECT_EQ(p.scheduledActivities[1].type, ScheduledActivityType::custom);
    EXPECT_EQ(p.scheduledActivities[1].typeKey, QStringLiteral("sealing"));
    EXPECT_EQ(p.scheduledActivities[2].type, ScheduledActivityType::appointment);
    EXPECT_FALSE(p.scheduledActivities[2].typeKey.has_value());
    EXPECT_EQ(p.scheduledActivities[2].status, ScheduledActivityStatus::notStarted);

    ASSERT_TRUE(p.client);
    EXPECT_EQ(p.client->projectsCount, 3);          // repaired text
    EXPECT_EQ(p.client->totalRevenue, 25000.5);     // repaired text
    EXPECT_TRUE(p.client->fiscalProfile.isNull());  // a list is no profile
}

TEST(ProjectRecord, WrittenProjectReadsBackExceptWhatIsNotWritten) {
    const Project p = readRecord<Project>(projectJson(0));
    const Json written = writeRecord(p);
    EXPECT_EQ(written.size(), 95u);
    EXPECT_FALSE(written.contains("activePhase"));
    EXPECT_EQ(written["client_id"], "77");
    EXPECT_EQ(written["stage"], "lead");
    EXPECT_EQ(written["created_at"], "2024-01-15T08:00:00.000Z");
    EXPECT_EQ(written["updated_at"], "2024-02-21T10:00:31.500Z");
    EXPECT_EQ(written["kanban_stage"].size(), 20u);
    EXPECT_EQ(written["phases"][0].size(), 12u);
    EXPECT_EQ(written["phases"][1]["total"], 0.0);
    EXPECT_TRUE(written["phases"][1]["total"].is_number_float());
    EXPECT_EQ(written["scheduled_activities"][1]["type"], "__custom__");
    EXPECT_FALSE(written["scheduled_activities"][0].contains("type_key"));
    // The drawing summary writes its figures and material, never its areas.
    EXPECT_EQ(
        written["latest_countertop_drawing"],
        parsedJson(R"({"total_area_sqft": 54.25, "observations": "Undermount sink", "material": {"name": "Quartz"}})"));

    const Project again = test::writtenAndReadAgain(p);
    // Not written: the activity type's raw text (a custom type comes back "__custom__") and
    // the drawing summary's areas; the summary is a new object, equal only to itself.
    ASSERT_TRUE(again.latestCountertopDrawing);
    EXPECT_TRUE(again.latestCountertopDrawing->areaNames.isEmpty());
    EXPECT_EQ(again.latestCountertopDrawing->materialName, QStringLiteral("Quartz"));
    Project expected = p;
    expected.latestCountertopDrawing = again.latestCountertopDrawing;
    expected.scheduledActivities[0].typeKey = QStringLiteral("install");
    expected.scheduledActivities[1].typeKey = QStringLiteral("__custom__");
    expected.scheduledActivities[2].typeKey = QStringLiteral("appointment");
    EXPECT_EQ(again, expected);
    EXPECT_EQ(qHash(again), qHash(expected));
}

TEST(ProjectRecord, MinimalProjectDefaultsAndWritesEmptyClientId) {
    const Project p = readRecord<Project>(projectJson(1));
    EXPECT_EQ(p.clientId, QString());
    EXPECT_EQ(p.status, ProjectStatus::draft);
    EXPECT_EQ(p.stage, ProjectStage::lead);
    EXPECT_EQ(p.priority, ProjectPriority::medium);
    EXPECT_EQ(p.billToType, QStringLiteral("client"));
    EXPECT_EQ(
        p.kanbanOrder + p.daysInStage + p.pendingTasksCount + p.quotesCount + p.drawingsCount + p.reservedPiecesCount,
        0);
    EXPECT_FALSE(p.hasOverdueTasks || p.isPaid || p.isOverdue || p.isDeadlineApproaching || p.isBeingEdited);
    EXPECT_TRUE(p.projectTypes.isEmpty() && p.phases.isEmpty() && p.tags.isEmpty() && p.drawingUrls.isEmpty() &&
                p.siteContacts.isEmpty() && p.scheduledActivities.isEmpty());
    EXPECT_TRUE(p.measurements.isNull());

    const Json written = writeRecord(p);
    EXPECT_EQ(written.size(), 95u);
    EXPECT_EQ(written["client_id"], "");
    EXPECT_TRUE(written["measurements"].is_null());
    EXPECT_EQ(written["tags"], Json::array());
    EXPECT_EQ(test::writtenAndReadAgain(p), p);
}

struct ProjectRuleCase {
    const char* name;
    const char* patch;  // merged over {"id": "p", "company_id": "c"}
    bool fails;
    std::function<void(const Project&)> check;
};

TEST(ProjectRecord, ReadingRules) {
    const ProjectRuleCase cases[] = {
        {"missing id", R"({"id": null})", true, {}},
        {"numeric company id", R"({"company_id": 4})", true, {}},
        {"unknown status rejects", R"({"status": "on_hold"})", true, {}},
        {"unknown priority rejects", R"({"priority": "critical"})", true, {}},
        {"numeric stage reads lead", R"({"stage": 3})", false,
         [](const Project& p) { EXPECT_EQ(p.stage, ProjectStage::lead); }},
        {"kanban order junk", R"({"kanban_order": "x"})", false, [](const Project& p) { EXPECT_EQ(p.kanbanOrder, 0); }},
        {"checklist completion junk", R"({"checklist_completion": "x"})", false,
         [](const Project& p) { EXPECT_FALSE(p.checklistCompletion.has_value()); }},
        {"empty latitude text", R"({"latitude": ""})", false,
         [](const Project& p) { EXPECT_FALSE(p.latitude.has_value()); }},
        {"drawing urls as text", R"({"drawing_urls": "a"})", false,
         [](const Project& p) { EXPECT_TRUE(p.drawingUrls.isEmpty()); }},
        {"numeric kanban stage id rejects", R"({"kanban_stage_id": 42})", true, {}},
        {"numeric title rejects", R"({"title": 5})", true, {}},
        {"flag as text rejects", R"({"is_paid": "true"})", true, {}},
        {"tag that is no text rejects", R"({"tags": ["a", 1]})", true, {}},
        {"site contact that is no object rejects", R"({"site_contacts": ["x"]})", true, {}},
        {"measurements as list reject", R"({"measurements": []})", true, {}},
        {"unparsable date rejects", R"({"deadline": "next week"})", true, {}},
        {"date-time as number rejects", R"({"deadline": 20240101})", true, {}},
        {"phase without name rejects the project", R"({"phases": [{"stage": "x"}]})", true, {}},
        {"phase sort order as text rejects",
         R"({"phases": [{"name": "P", "stage": "x", "sort_order": "2"}]})",
         true,
         {}},
        {"type without id rejects", R"({"project_types": [{"name": "kitchen"}]})", true, {}},
        {"activity summary with unknown status rejects",
         R"({"scheduled_activities": [{"id": "a", "status": "late"}]})",
         true,
         {}},
        {"activity summary with numeric type rejects",
         R"({"scheduled_activities": [{"id": "a", "type": 4}]})",
         true,
         {}},
        {"facility without name rejects", R"({"facility": {"id": "f"}})", true, {}},
        {"drawing summary with areas as object rejects", R"({"latest_countertop_drawing": {"areas": {}}})", true, {}},
        {"drawing material from material_name",
         R"({"latest_countertop_drawing": {"material_name": "Granite", "material": {"name": "Q"}}})", false,
         [](const Project& p) { EXPECT_EQ(p.latestCountertopDrawing->materialName, QStringLiteral("Granite")); }},
        {"client with bad type rejects",
         R"({"client": {"id": "c", "company_id": "c", "name": "n", "type": "vip"}})",
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = parsedJson(R"({"id": "p", "company_id": "c"})");
        json.update(parsedJson(c.patch));
        auto result = tryReadRecord<Project>(json);
        ASSERT_EQ(!result.ok(), c.fails) << (result ? "" : result.error().toString().toStdString());
        if (result && c.check)
            c.check(result.value());
    }

    const auto error = test::readFailure(
        [] { return readRecord<Project>(parsedJson(R"({"id": "p", "company_id": "c", "status": "on_hold"})")); });
    EXPECT_EQ(error.message(),
              QStringLiteral("`on_hold` is not one of the supported values: draft, active, completed, cancelled"));
    EXPECT_EQ(error.path(), QStringLiteral("status"));
}

TEST(ProjectRecord, ValueSemantics) {
    const Json json = projectJson(0);
    const Project a = readRecord<Project>(json);
    const Project b = readRecord<Project>(json);
    // The drawing summaries are separate objects: two reads are never equal.
    EXPECT_NE(a, b);
    const Project copy = a;
    EXPECT_EQ(copy, a);
    EXPECT_EQ(qHash(copy), qHash(a));

    Json withoutDrawing = json;
    withoutDrawing.erase("latest_countertop_drawing");
    const Project c = readRecord<Project>(withoutDrawing);
    const Project d = readRecord<Project>(withoutDrawing);
    EXPECT_EQ(c, d);
    EXPECT_EQ(qHash(c), qHash(d));

    Project withPhase = c;
    withPhase.activePhase = c.phases[0];
    EXPECT_NE(withPhase, c);  // activePhase takes part

    Json reorderedAreas = withoutDrawing;
    std::swap(reorderedAreas["phases"][0]["area_ids"][0], reorderedAreas["phases"][0]["area_ids"][1]);
    EXPECT_NE(readRecord<Project>(reorderedAreas), c);

    Json reorderedMap = withoutDrawing;
    Json settings = Json::object();
    settings["channels"] = Json{{"email", true}};
    settings["days_before"] = Json::array({7, 1});
    reorderedMap["reminder_settings"] = settings;
    const Project e = readRecord<Project>(reorderedMap);
    EXPECT_EQ(e, c);
    EXPECT_EQ(qHash(e), qHash(c));

    KanbanStage open = *c.kanbanStage;
    open.allowedTransitions.reset();
    KanbanStage closed = open;
    closed.allowedTransitions = QList<QString>();
    EXPECT_NE(open, closed);

    const QString text = recordToString(a);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Project(id: p-100, code: GF-0100, companyId: c-42, clientId: 77, ")));
    EXPECT_TRUE(text.contains(QStringLiteral(", stage: ProjectStage.lead, ")));
    EXPECT_TRUE(text.contains(QStringLiteral(", activePhase: null, ")));
    EXPECT_TRUE(text.contains(QStringLiteral(", latestCountertopDrawing: DrawingSummary, ")));
}

TEST(ProjectRecord, TimelineEntriesAndTypes) {
    const Json entry = parsedJson(R"({"id": 5, "project_id": "p-1", "user_id": 9, "type": "stage_change",
        "title": "Moved", "metadata": {"from": "lead", "to": "design"}, "created_at": "2024-01-01T00:00:00Z"})");
    const ProjectActivity activity = readRecord<ProjectActivity>(entry);
    EXPECT_EQ(activity.id, QStringLiteral("5"));
    EXPECT_EQ(activity.userId, QStringLiteral("9"));
    EXPECT_EQ(activity.type, ProjectActivityType::stageChange);
    EXPECT_EQ(test::writtenAndReadAgain(activity), activity);
    EXPECT_EQ(writeRecord(activity)["type"], "stage_change");

    const ProjectActivity bare =
        readRecord<ProjectActivity>(parsedJson(R"({"type": "note", "title": "t", "metadata": []})"));
    EXPECT_EQ(bare.id, QString());
    EXPECT_FALSE(bare.userId.has_value());
    EXPECT_EQ(bare.metadata.get(), Json::object());
    EXPECT_EQ(writeRecord(readRecord<ProjectActivity>(parsedJson(R"({"type": "note", "title": "t"})")))["metadata"],
              Json::object());

    Json reordered = entry;
    reordered["metadata"] = parsedJson(R"({"to": "design", "from": "lead"})");
    EXPECT_EQ(readRecord<ProjectActivity>(reordered), activity);
    EXPECT_EQ(qHash(readRecord<ProjectActivity>(reordered)), qHash(activity));

    const auto unknown = test::readFailure(
        [] { return readRecord<ProjectActivity>(parsedJson(R"({"type": "quote_expired", "title": "t"})")); });
    EXPECT_TRUE(unknown.message().startsWith(
        QStringLiteral("`quote_expired` is not one of the supported values: project_created, ")));
    const auto missing = test::readFailure([] { return readRecord<ProjectActivity>(parsedJson(R"({"title": "t"})")); });
    EXPECT_TRUE(missing.message().startsWith(
        QStringLiteral("A value must be provided. Supported values: project_created, project_approved")));
    EXPECT_TRUE(missing.message().endsWith(QStringLiteral("assigned, file_uploaded")));

    const ProjectType type = readRecord<ProjectType>(parsedJson(R"({"id": "t", "name": "vanity"})"));
    EXPECT_FALSE(type.isSystem);
    EXPECT_EQ(type.sortOrder, 0);
    EXPECT_EQ(test::writtenAndReadAgain(type), type);
}

TEST(ProjectRecord, DerivedTexts) {
    struct NameCase {
        const char* json;
        const char* name;
    } names[] = {
        {R"({"title": "", "description": "Kitchen"})", "Kitchen"},
        {R"({"title": "", "description": "", "code": ""})", "Untitled Project"},
        {R"({"title": "   "})", "   "},
        {R"({"code": "P-1"})", "P-1"},
    };
    for (const auto& c : names) {
        Json json = parsedJson(R"({"id": "p", "company_id": "c"})");
        json.update(parsedJson(c.json));
        EXPECT_EQ(readRecord<Project>(json).name(), QString::fromUtf8(c.name)) << c.json;
    }

    Project p;
    p.description = QStringLiteral("  Imported Quote ");
    p.source = QStringLiteral("moraware_import");
    EXPECT_FALSE(p.clientFacingDescription().has_value());
    p.source = QStringLiteral("referral");
    EXPECT_EQ(p.clientFacingDescription(), QStringLiteral("Imported Quote"));
    p.description = QStringLiteral("   ");
    EXPECT_FALSE(p.clientFacingDescription().has_value());

    struct AddressCase {
        const char* formatted;
        const char* line2;
        const char* expected;
    } addresses[] = {
        {"123 Main St, Springfield, IL 62701", "Apt 4B", "123 Main St, Apt 4B, Springfield, IL 62701"},
        {"123 Main St Apt 4B, Springfield", "Apartment 4B", "123 Main St Apt 4B, Springfield"},
        {"500 Oak Ave #200, Austin", "Suite 200", "500 Oak Ave #200, Austin"},
        {"7 Elm St, Boston", "Unit 7", "7 Elm St, Unit 7, Boston"},
        {"10 Elm Rd", "Floor 2", "10 Elm Rd, Floor 2"},
        {"  1 Bay Rd, Tampa ", "  ", "1 Bay Rd, Tampa"},
        {"9 Hill St, Floor 12, Denver", "Floor 12", "9 Hill St, Floor 12, Denver"},
        {"9 Hill St, Denver", "Building 12", "9 Hill St, Building 12, Denver"},
    };
    for (const auto& c : addresses) {
        Project q;
        q.formattedAddress = QString::fromUtf8(c.formatted);
        q.addressLine2 = QString::fromUtf8(c.line2);
        EXPECT_EQ(q.fullAddress(), QString::fromUtf8(c.expected)) << c.formatted << " / " << c.line2;
    }

    Project loose;
    loose.address = QStringLiteral("1 A St");
    loose.city = QStringLiteral("Reno");
    loose.zipCode = QStringLiteral("89501");
    loose.country = QStringLiteral("US");
    EXPECT_EQ(loose.fullAddress(), QStringLiteral("1 A St, Reno, 89501"));
    EXPECT_FALSE(Project().fullAddress().has_value());
    Project empty;
    empty.formattedAddress = QString();
    empty.city = QString();
    EXPECT_FALSE(empty.fullAddress().has_value());
}

}  // namespace
}  // namespace calvora
