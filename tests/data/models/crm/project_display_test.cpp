#include "data/models/company/model_test_support.h"
#include "data/models/crm/crm_model_texts.h"
#include "data/models/crm/kanban_layout.h"
#include "data/models/crm/project_extensions.h"
#include "l10n/app_localizations.h"
#include "l10n/text_checks.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::parsedJson;

const AppLocalizations english(Locale("en", "US"));

Project projectFrom(const char* patch) {
    Json json = parsedJson(R"({"id": "p", "company_id": "c"})");
    json.update(parsedJson(patch));
    return readRecord<Project>(json);
}

KanbanStage stageWith(const char* patch) {
    Json json = parsedJson(R"({"id": "s1", "company_id": "c", "name": "Own name", "slug": "custom"})");
    json.update(parsedJson(patch));
    return readRecord<KanbanStage>(json);
}

TEST(ProjectDisplay, TitlesFollowTheirOrderOfRules) {
    const struct {
        const char* name;
        const char* patch;
        const char* title;
    } cases[] = {
        {"custom title trimmed", R"({"custom_title": "  Beach house  ", "title": "T"})", "Beach house"},
        {"blank custom title ignored", R"({"custom_title": "   ", "title": "T"})", "T"},
        {"area names from measurements",
         R"({"measurements": {"areas": [{"name": "  Kitchen "}, {"name": ""}, 3, {"name": "Bath"}]},
             "project_types": [{"id": "t", "name": "kitchen", "is_system": true}]})",
         "Kitchen + Bath"},
        {"area names from the latest drawing",
         R"({"measurements": {"areas": []}, "latest_countertop_drawing": {"areas": [{"name": "Island"}]}})", "Island"},
        {"system types and custom type name",
         R"({"project_types": [{"id": "a", "name": "kitchen", "is_system": true}, {"id": "b", "name": "bathroom", "is_system": true}],
             "custom_type_name": "Wet bar"})",
         "Kitchen + Bathroom + Wet bar"},
        {"custom type keeps its name", R"({"project_types": [{"id": "a", "name": "kitchen"}]})", "kitchen"},
        {"code when nothing else", R"({"title": "", "description": "", "code": "P-9"})", "P-9"},
        {"untitled", "{}", "Untitled Project"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectExtensions::getLocalizedTitle(projectFrom(c.patch), english), QString::fromUtf8(c.title));
    }
}

TEST(ProjectDisplay, LabelsSubtitlesAndLocations) {
    const Project full = projectFrom(R"({"code": "P-1", "title": "Job", "city": "Reno", "state": "NV",
        "bill_to_account_name": "Acme", "client": {"id": "c1", "company_id": "c", "name": "Ann"}})");
    EXPECT_EQ(ProjectExtensions::getDisplayLabel(full, english), QStringLiteral("[P-1] Job — Ann • Acme"));
    EXPECT_EQ(ProjectExtensions::getSubtitleWithLocation(full), QStringLiteral("Ann • Reno, NV"));
    EXPECT_EQ(ProjectExtensions::getDisplayLabel(projectFrom(R"({"title": "Job"})"), english), QStringLiteral("Job"));

    const Project cityOnly = projectFrom(R"({"city": "Reno", "state": ""})");
    EXPECT_EQ(ProjectExtensions::shortLocation(cityOnly), QStringLiteral("Reno"));
    EXPECT_EQ(ProjectExtensions::getSubtitleWithLocation(cityOnly), QStringLiteral("Reno"));
    const Project nowhere = projectFrom(R"({"city": "", "state": ""})");
    EXPECT_FALSE(ProjectExtensions::shortLocation(nowhere).has_value());
    EXPECT_FALSE(ProjectExtensions::getSubtitleWithLocation(nowhere).has_value());
}

TEST(ProjectDisplay, StageNameColourIconAndClosedState) {
    const Project builtIn = projectFrom(R"({"stage": "quoted"})");
    EXPECT_EQ(ProjectExtensions::stageDisplayName(builtIn, english), QStringLiteral("Quoted"));
    EXPECT_EQ(ProjectExtensions::stageColor(builtIn).rgba(), 0xFFFF9800u);
    EXPECT_EQ(ProjectExtensions::stageIcon(builtIn), MaterialIcon::filled(QStringLiteral("request_quote")));
    EXPECT_EQ(ProjectExtensions::stageDisplayName(projectFrom(R"({"stage": "quoted", "stage_label": ""})"), english),
              QString());

    const Project boarded = projectFrom(R"({"stage": "quoted", "stage_label": "x",
        "kanban_stage": {"id": "s", "company_id": "c", "name": "Mine", "slug": "design", "color_hex": "#112233", "icon_name": "warehouse"}})");
    EXPECT_EQ(ProjectExtensions::stageDisplayName(boarded, english), QStringLiteral("Design"));
    EXPECT_EQ(ProjectExtensions::stageColor(boarded).rgba(), 0xFF112233u);
    EXPECT_EQ(ProjectExtensions::stageIcon(boarded).name, QStringLiteral("warehouse"));

    const struct {
        const char* patch;
        bool closed;
    } closedCases[] = {
        {R"({"status": "completed"})", true},
        {R"({"status": "cancelled"})", true},
        {R"({"stage": "lost"})", true},
        {R"({"status": "active", "stage": "quoted", "kanban_stage": {"id": "s", "company_id": "c", "name": "n", "slug": "x", "is_final": true}})",
         true},
        {R"({"kanban_stage": {"id": "s", "company_id": "c", "name": "n", "slug": "x", "is_cancelled": true}})", true},
        {R"({"status": "active", "stage": "production"})", false},
    };
    for (const auto& c : closedCases)
        EXPECT_EQ(ProjectExtensions::isClosed(projectFrom(c.patch)), c.closed) << c.patch;
}

TEST(ProjectDisplay, StageLabelsInEveryLanguage) {
    const AppLocalizations portuguese(Locale("pt", "BR"));
    const AppLocalizations italian(Locale("it", "IT"));
    EXPECT_EQ(projectStageLabel(ProjectStage::lead, portuguese), QStringLiteral("Prospecção"));
    EXPECT_EQ(projectStageLabel(ProjectStage::lost, italian), QStringLiteral("Perso"));
    EXPECT_EQ(projectStageLabel(ProjectStage::approved, english), english.approved());
    EXPECT_EQ(projectStageLabel(ProjectStage::completed, english), english.orderStatusCompleted());
    for (const auto* texts : {&english, &portuguese, &italian}) {
        EXPECT_EQ(stageWith(R"({"slug": "design"})").localizedName(*texts), QStringLiteral("Design"));
        EXPECT_EQ(stageWith(R"({"slug": "Design"})").localizedName(*texts), QStringLiteral("Own name"));
    }
    EXPECT_EQ(projectPriorityLabel(ProjectPriority::urgent, portuguese), QStringLiteral("Urgente"));
    EXPECT_TRUE(findTextProblems(CrmModelTexts::entries()).isEmpty());
}

TEST(ProjectDisplay, BoardStageRules) {
    EXPECT_TRUE(stageWith("{}").canMoveTo(QStringLiteral("anything")));
    EXPECT_FALSE(stageWith(R"({"allowed_transitions": []})").canMoveTo(QStringLiteral("s2")));
    const KanbanStage listed = stageWith(R"({"allowed_transitions": ["s2", "s3"]})");
    EXPECT_TRUE(listed.canMoveTo(QStringLiteral("s3")));
    EXPECT_FALSE(listed.canMoveTo(QStringLiteral("production")));  // a slug is no id

    // Six and eight digits as written, three doubled; anything else the default, never a
    // colour with alpha 0.
    const struct {
        const char* hex;
        QRgb argb;
    } colours[] = {
        {"#2196F3", 0xFF2196F3}, {"4CAF50", 0xFF4CAF50},   {"#80FF0000", 0x80FF0000}, {"#abc", 0xFFAABBCC},
        {"F0A", 0xFFFF00AA},     {"#12G456", 0xFF2196F3},  {"", 0xFF2196F3},          {"#", 0xFF2196F3},
        {"#12345", 0xFF2196F3},  {"#1234567", 0xFF2196F3}, {"#-12345", 0xFF2196F3},   {"#123456789", 0xFF2196F3},
    };
    for (const auto& c : colours) {
        KanbanStage stage = stageWith("{}");
        stage.colorHex = QString::fromLatin1(c.hex);
        EXPECT_EQ(stage.color().rgba(), c.argb) << c.hex;
    }
    KanbanStage iconStage = stageWith(R"({"icon_name": "Warehouse"})");
    EXPECT_EQ(iconStage.icon().name, QStringLiteral("folder"));
    iconStage.iconName = QStringLiteral("forklift");
    EXPECT_EQ(iconStage.icon().name, QStringLiteral("forklift"));

    EXPECT_EQ(projectStageAllowedTransitions(ProjectStage::completed), QList<ProjectStage>{ProjectStage::installation});
    EXPECT_EQ(projectStageAllowedTransitions(ProjectStage::lost), QList<ProjectStage>{ProjectStage::lead});
    EXPECT_EQ(projectStageAllowedTransitions(ProjectStage::lead),
              (QList<ProjectStage>{ProjectStage::design, ProjectStage::cancelled, ProjectStage::lost}));
    EXPECT_EQ(projectStageAllowedTransitions(ProjectStage::quoted).first(), ProjectStage::approved);
}

TEST(ProjectDisplay, ProjectTypeIconsAndColours) {
    auto type = [](const char* json) { return readRecord<ProjectType>(parsedJson(json)); };
    EXPECT_EQ(type(R"({"id": "a", "name": "x", "icon": "laundry"})").resolvedIcon(),
              MaterialIcon::outlined(QStringLiteral("local_laundry_service")));
    EXPECT_EQ(type(R"({"id": "a", "name": "Outdoor Kitchen"})").resolvedIcon(),
              MaterialIcon::outlined(QStringLiteral("outdoor_grill")));
    EXPECT_EQ(type(R"({"id": "a", "name": "OUTDOOR KITCHEN"})").resolvedIcon(),
              MaterialIcon::outlined(QStringLiteral("outdoor_grill")));
    EXPECT_EQ(type(R"({"id": "a", "name": "outdoor_kitchen"})").resolvedIcon(),
              MaterialIcon::outlined(QStringLiteral("category")));
    EXPECT_EQ(type(R"({"id": "a", "name": "Other"})").resolvedIcon(),
              MaterialIcon::filled(QStringLiteral("keyboard_control")));
    EXPECT_EQ(type(R"({"id": "a", "name": "x", "icon": "unknown"})").resolvedIcon(),
              MaterialIcon::outlined(QStringLiteral("category")));

    EXPECT_EQ(type(R"({"id": "a", "name": "x", "color": "rose"})").resolvedColor().rgba(), 0xFFF43F5Eu);
    EXPECT_EQ(type(R"({"id": "a", "name": "x", "color": "mauve"})").resolvedColor().rgba(), 0xFF9333EAu);
    EXPECT_EQ(type(R"({"id": "a", "name": "x", "color": "mauve", "is_system": true})").resolvedColor().rgba(),
              0xFF3B82F6u);
    EXPECT_EQ(projectActivityTypeColor(ProjectActivityType::priorityChanged).rgba(), 0xFFFFEB3Bu);
    EXPECT_EQ(roomTypeLabel(RoomType::bar), QStringLiteral("Bar/Área Gourmet"));
    EXPECT_EQ(roomTypeIcon(RoomType::office).codePoint, 0xF079Au);
}

TEST(ProjectDisplay, SiteContactsDrawingStateAndPhases) {
    const Project contacts = projectFrom(R"({"site_contacts": [{"name": "a", "show_on_activity": false},
        {"name": "b", "show_on_activity": "false"}, {"name": "c"}, {"name": "d", "show_on_activity": null}]})");
    const QList<SharedJson> shown = ProjectExtensions::activitySiteContacts(contacts);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0]->at("name"), "b");

    const struct {
        const char* patch;
        bool parsed;
        bool shapes;
        bool cleared;
    } drawings[] = {
        {R"({"measurements": {"areas": [{"name": "K", "shapes": []}]}})", true, false, true},
        {R"({"measurements": {}})", false, false, false},
        {"{}", false, false, false},
        {R"({"measurements": {"shapes": [{"id": 1}]}})", true, true, false},
        {R"({"measurements": {"areas": [{"shapes": []}, {"shapes": [1]}]}})", true, true, false},
    };
    for (const auto& d : drawings) {
        const Project p = projectFrom(d.patch);
        EXPECT_EQ(ProjectExtensions::hasParsedMeasurements(p), d.parsed) << d.patch;
        EXPECT_EQ(ProjectExtensions::hasDrawingShapes(p), d.shapes) << d.patch;
        EXPECT_EQ(ProjectExtensions::hasClearedDrawing(p), d.cleared) << d.patch;
    }

    const Project phased = projectFrom(R"({"phases": [{"id": "1", "name": "A", "stage": "x", "area_ids": ["a1", "a2"]},
        {"id": "2", "name": "B", "stage": "x", "area_ids": ["a2", "a3"]}]})");
    EXPECT_FALSE(phaseForAreas(phased.phases, {QStringLiteral("a2")}).has_value());
    EXPECT_EQ(phaseForAreas(phased.phases, {QStringLiteral("a3"), QStringLiteral("zz")})->id, QStringLiteral("2"));
    EXPECT_FALSE(phaseForAreas(phased.phases, {}).has_value());
    EXPECT_FALSE(phaseForAreas({}, {QStringLiteral("a1")}).has_value());
}

TEST(KanbanLayouts, FieldStylesAndPreferences) {
    const KanbanFieldStyle plain = readRecord<KanbanFieldStyle>(parsedJson("{}"));
    EXPECT_TRUE(plain.isDefault());
    EXPECT_EQ(writeRecord(plain),
              parsedJson(R"({"sizeScale": "default", "colorHex": null, "weight": null, "bgHex": null})"));
    EXPECT_EQ(recordToString(plain),
              QStringLiteral("KanbanFieldStyle(sizeScale: default, colorHex: null, weight: null, bgHex: null)"));
    EXPECT_FALSE(readRecord<KanbanFieldStyle>(parsedJson(R"({"weight": "bold"})")).isDefault());
    EXPECT_FALSE(tryReadRecord<KanbanFieldStyle>(parsedJson(R"({"weight": 700})")));

    const struct {
        std::optional<QString> hex;
        std::optional<QRgb> argb;
    } hexes[] = {
        {QStringLiteral("#1A2B3C"), 0xFF1A2B3C},   {QStringLiteral("1A2B3C"), std::nullopt},
        {QStringLiteral("#1A2B3"), std::nullopt},  {QStringLiteral("#1A2B3C4D"), std::nullopt},
        {QStringLiteral("#GGGGGG"), std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& h : hexes) {
        const auto colour = kanbanHexToColor(h.hex);
        EXPECT_EQ(colour.has_value(), h.argb.has_value()) << h.hex.value_or("none").toStdString();
        if (colour && h.argb) {
            EXPECT_EQ(colour->rgba(), *h.argb);
        }
    }

    TextStyle base;
    base.fontSize = 12;
    base.color = QColor(Qt::black);
    KanbanFieldStyle huge;
    huge.sizeScale = QStringLiteral("huge");
    huge.weight = QStringLiteral("heavy");
    huge.colorHex = QStringLiteral("#nothex");
    const TextStyle styled = applyKanbanFieldStyle(base, &huge);
    EXPECT_EQ(styled.fontSize, 24);
    EXPECT_EQ(styled.fontWeight, base.fontWeight);
    EXPECT_EQ(styled.color, base.color);
    EXPECT_EQ(applyKanbanFieldStyle(TextStyle{}, &huge).fontSize, 28);
    EXPECT_EQ(applyKanbanFieldStyle(base, nullptr), base);
    KanbanFieldStyle bold;
    bold.sizeScale = QStringLiteral("small");
    bold.weight = QStringLiteral("semibold");
    bold.colorHex = QStringLiteral("#FF0000");
    const TextStyle small = applyKanbanFieldStyle(base, &bold);
    EXPECT_DOUBLE_EQ(small.fontSize, 12 * 0.85);
    EXPECT_EQ(small.fontWeight, FontWeight::w600);
    EXPECT_EQ(small.color->rgba(), 0xFFFF0000u);

    const KanbanCardFieldPref pref = readRecord<KanbanCardFieldPref>(
        parsedJson(R"({"key": "client", "zone": "header", "visible": true, "order": 2.0})"));
    EXPECT_EQ(pref.order, 2);
    EXPECT_EQ(test::writtenAndReadAgain(pref), pref);
    EXPECT_FALSE(tryReadRecord<KanbanCardFieldPref>(
        parsedJson(R"({"key": "client", "zone": "header", "visible": true, "order": "2"})")));
    EXPECT_FALSE(tryReadRecord<KanbanCardFieldPref>(parsedJson(R"({"key": "client", "visible": true, "order": 2})")));
    EXPECT_FALSE(tryReadRecord<ProjectTableColumnPref>(parsedJson(R"({"key": "c", "visible": true, "order": "2"})")));
    const auto column = readRecord<ProjectTableColumnPref>(parsedJson(R"({"key": "c", "visible": false, "order": 1})"));
    EXPECT_EQ(writeRecord(column), parsedJson(R"({"key": "c", "visible": false, "order": 1})"));
}

TEST(KanbanStageRecord, MinimalStageAndLenientFields) {
    const KanbanStage minimal = stageWith("{}");
    EXPECT_EQ(minimal.colorHex, QStringLiteral("#2196F3"));
    EXPECT_EQ(minimal.iconName, QStringLiteral("folder"));
    EXPECT_TRUE(minimal.isActive && minimal.isVisibleOnBoard);
    EXPECT_FALSE(minimal.isDefault || minimal.isFinal || minimal.isCancelled);
    EXPECT_FALSE(minimal.allowedTransitions || minimal.autoActions || minimal.requirements || minimal.wipLimit);
    const Json written = writeRecord(minimal);
    EXPECT_EQ(written.size(), 20u);
    EXPECT_EQ(written["sort_order"], 0);
    EXPECT_TRUE(written["allowed_transitions"].is_null());
    EXPECT_EQ(test::writtenAndReadAgain(minimal), minimal);
    EXPECT_TRUE(recordToString(minimal).startsWith(QStringLiteral("KanbanStage(id: s1, ")));

    const struct {
        const char* patch;
        qint64 sortOrder;
    } orders[] = {{R"({"sort_order": "12"})", 12},
                  {R"({"sort_order": "abc"})", 0},
                  {R"({"sort_order": 3.9})", 3},
                  {R"({"sort_order": true})", 0}};
    for (const auto& o : orders)
        EXPECT_EQ(stageWith(o.patch).sortOrder, o.sortOrder) << o.patch;
    EXPECT_FALSE(stageWith(R"({"wip_limit": "x"})").wipLimit.has_value());
    EXPECT_EQ(stageWith(R"({"wip_limit": 2.7})").wipLimit, 2);
    EXPECT_FALSE(stageWith(R"({"auto_actions": {"type": "send_email"}})").autoActions.has_value());
    EXPECT_FALSE(tryReadRecord<KanbanStage>(parsedJson(R"({"id": 42, "company_id": "c", "name": "n", "slug": "s"})")));
    EXPECT_FALSE(tryReadRecord<KanbanStage>(
        parsedJson(R"({"id": "s", "company_id": "c", "name": "n", "slug": "s", "is_final": 1})")));
    EXPECT_FALSE(tryReadRecord<KanbanStage>(
        parsedJson(R"({"id": "s", "company_id": "c", "name": "n", "slug": "s", "requirements": [1]})")));
}

}  // namespace
}  // namespace calvora
