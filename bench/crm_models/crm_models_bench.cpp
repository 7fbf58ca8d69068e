// Reading a projects list page: the board and the project list read up to thousands of
// projects from one reply, each with its board stage, client summary, people, phases and
// scheduled visits. Measured separately: parsing the reply text, reading the records from
// the parsed JSON, and both together; and comparing two such lists (the board skips an
// unchanged reload by equality).
#include "core/json/record.h"
#include "data/models/crm/project.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QString>

namespace calvora {
namespace {

// One project as the list endpoint sends it (about 2.5 kB of JSON).
Json sampleProject(int i) {
    const std::string id = "p-" + std::to_string(i);
    Json project = {
        {"id", id},
        {"code", "GF-" + std::to_string(1000 + i)},
        {"company_id", "c-42"},
        {"client_id", 7000 + i},
        {"project_types", Json::array({{{"id", "t-1"},
                                        {"name", "kitchen"},
                                        {"icon", "countertops"},
                                        {"color", "blue"},
                                        {"is_system", true},
                                        {"sort_order", 1}}})},
        {"title", "Residence " + std::to_string(i)},
        {"description", "Kitchen and island with full backsplash"},
        {"length_cm", "320.5"},
        {"drawing_urls", Json::array({"https://cdn.example/d/" + id + ".png"})},
        {"latest_drawing_thumbnail", "https://cdn.example/d/" + id + "-thumb.png"},
        {"status", "active"},
        {"stage", "production"},
        {"kanban_stage_id", "ks-3"},
        {"kanban_stage",
         {{"id", "ks-3"},
          {"company_id", "c-42"},
          {"name", "Fabrication"},
          {"slug", "production"},
          {"color_hex", "#7B1FA2"},
          {"icon_name", "precision_manufacturing"},
          {"sort_order", 4},
          {"allowed_transitions", Json::array({"ks-4", "ks-2"})},
          {"auto_actions", Json::array({{{"type", "notify_team"}, {"enabled", true}}})},
          {"created_at", "2023-12-01T00:00:00.000000Z"},
          {"updated_at", "2024-02-01T08:00:00.000000Z"}}},
        {"phases", Json::array({{{"id", 12},
                                 {"project_id", i},
                                 {"name", "Phase 1"},
                                 {"area_ids", Json::array({"a1", "a2"})},
                                 {"shape_ids", Json::array({"s1"})},
                                 {"total_sqft", 42.5},
                                 {"stage", "production"},
                                 {"deadline_at", "2024-03-15T00:00:00Z"},
                                 {"sort_order", 1},
                                 {"total", 5400}}})},
        {"kanban_order", i % 50},
        {"stage_label", "Fabrication"},
        {"stage_changed_at", "2024-02-20T10:00:00.000000Z"},
        {"days_in_stage", 3},
        {"pending_tasks_count", 2},
        {"checklist_completion", 87},
        {"priority", "high"},
        {"estimated_value", "12500.00"},
        {"total_value", 13100.5},
        {"assigned_to", 9},
        {"assigned_user",
         {{"id", 9},
          {"name", "Rita Lima"},
          {"email", "rita@example.com"},
          {"user_type", "fabricator"},
          {"avatar", "https://cdn.example/a/9.png"}}},
        {"tags", Json::array({"vip"})},
        {"address", "123 Main St"},
        {"city", "Springfield"},
        {"state", "IL"},
        {"zip_code", "62701"},
        {"latitude", 39.7817},
        {"longitude", -89.6501},
        {"formatted_address", "123 Main St, Springfield, IL 62701"},
        {"site_contacts", Json::array({{{"name", "Maria"}, {"phone", "+1 217 555 0100"}}})},
        {"deadline", "2024-03-25T00:00:00.000000Z"},
        {"created_at", "2024-01-15T08:00:00.000000Z"},
        {"updated_at", "2024-02-21T10:00:31.000000Z"},
        {"client",
         {{"id", "cl-" + std::to_string(i)},
          {"company_id", "c-42"},
          {"name", "Maria Silva"},
          {"type", "customer"},
          {"email", "maria@example.com"},
          {"phone", "+1 217 555 0100"},
          {"projects_count", "3"},
          {"total_revenue", "25000.50"}}},
        {"latest_countertop_drawing",
         {{"total_area_sqft", 54.25},
          {"material", {{"name", "Quartz"}}},
          {"area_summaries", Json::array({{{"id", "a1"}, {"name", "Kitchen"}, {"total_area_sqft", 42.5}}})}}},
        {"scheduled_activities", Json::array({{{"id", "sa-" + std::to_string(i)},
                                               {"type", "install"},
                                               {"status", "scheduled"},
                                               {"scheduled_date", "2024-03-20T08:00:00Z"}}})},
    };
    return project;
}

const QByteArray& replyText(int count) {
    static QByteArray text;
    static int made = 0;
    if (made != count) {
        Json data = Json::array();
        for (int i = 0; i < count; ++i)
            data.push_back(sampleProject(i));
        text = writeJson(Json{{"data", data}, {"meta", {{"current_page", 1}, {"last_page", 1}, {"total", count}}}});
        made = count;
    }
    return text;
}

void BM_ParseProjectListText(benchmark::State& state) {
    const QByteArray& text = replyText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = parseJson(QByteArrayView(text));
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    state.counters["projects"] = static_cast<double>(state.range(0));
}

void BM_ReadProjectsFromParsedList(benchmark::State& state) {
    const Json reply = parseJson(QByteArrayView(replyText(static_cast<int>(state.range(0))))).value();
    for (auto _ : state) {
        auto projects = readValue<QList<Project>>(reply["data"]);
        benchmark::DoNotOptimize(projects);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_ParseAndReadProjectList(benchmark::State& state) {
    const QByteArray& text = replyText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Json reply = parseJson(QByteArrayView(text)).value();
        auto projects = readValue<QList<Project>>(reply["data"]);
        benchmark::DoNotOptimize(projects);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void BM_CompareTwoReadsOfTheList(benchmark::State& state) {
    // Without the drawing summary, whose identity would make every pair unequal at once.
    Json reply = parseJson(QByteArrayView(replyText(static_cast<int>(state.range(0))))).value();
    for (Json& project : reply["data"])
        project.erase("latest_countertop_drawing");
    const auto a = readValue<QList<Project>>(reply["data"]);
    const auto b = readValue<QList<Project>>(reply["data"]);
    for (auto _ : state) {
        bool equal = valueEquals(a, b);
        benchmark::DoNotOptimize(equal);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_ParseProjectListText)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectsFromParsedList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndReadProjectList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareTwoReadsOfTheList)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
