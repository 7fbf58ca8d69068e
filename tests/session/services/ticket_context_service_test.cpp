#include "session/services/ticket_context_service.h"
#include "l10n/localization_scope.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace calvora {
namespace {

std::vector<std::string> keysOf(const Json& map) {
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

TEST(TicketContext, InferModule) {
    const std::pair<const char*, const char*> cases[] = {
        {"/projects/12/quotes", "invoicing"},
        {"/projects/12", "other"},
        {"/clients", "crm"},
        {"/drawing/12?step=2", "drawing_tool"},
        {"/drawings/client-view", "drawing_tool"},
        {"/calendar/week", "scheduling"},
        {"/inventory/slabs", "inventory"},
        {"/client-portal", "crm"},
        {"/settings/portal", "client_portal"},
        {"/orders/3", "invoicing"},
        {"/supplies/marketplace", "marketplace"},
        {"/reports/sales", "reports"},
        {"/settings/team", "settings"},
        {"/time-clock", "time_clock"},
        {"/ai/chat", "ai_assistant"},
        {"/Quotes", "other"},
        {"", "other"},
    };
    for (const auto& [route, module] : cases) {
        EXPECT_EQ(TicketContextService::inferModule(route), module) << route;
    }
}

TEST(TicketContext, Breakpoints) {
    const std::pair<int, const char*> cases[] = {
        {1280, "desktop"}, {900, "desktop"}, {899, "tablet"}, {600, "tablet"}, {599, "mobile"}, {0, "mobile"},
    };
    for (const auto& [width, name] : cases) {
        EXPECT_EQ(TicketContextService::breakpointFor(width), name) << width;
    }
}

TEST(TicketContext, CaptureGathersTheSituationInOrder) {
    TicketContextService tickets;
    LocalizationScope scope(Locale("pt", "BR"));
    tickets.setCurrentLocationSource([] { return std::optional<QString>("/projects/12/quotes?tab=items&q=a%20b"); });
    tickets.setAppInfoSource([] { return AppInfoSnapshot{"2.4.0", "17", {{"os", "linux"}}}; });
    tickets.setScreenContextProvider([] { return std::optional<Json>(Json{{"step", 3}}); });
    QWidget window;
    window.resize(1280, 720);
    QWidget child(&window);

    tickets.capture("support_sidebar", {{"id", 4}, {"name", "Stone Works"}}, &child,
                    {{"id", 9}, {"email", "ana@example.test"}});
    const std::optional<Json> context = tickets.pendingContext();
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(keysOf(*context),
              (std::vector<std::string>{"platform", "captured_at", "capture_source", "app_version", "device", "route",
                                        "route_query", "inferred_module", "screen_size", "breakpoint", "locale",
                                        "timezone", "tz_offset_minutes", "user", "company", "screen_context"}));
    EXPECT_EQ((*context)["platform"], "linux");
    EXPECT_EQ((*context)["capture_source"], "support_sidebar");
    EXPECT_EQ((*context)["app_version"], "2.4.0+17");
    EXPECT_EQ((*context)["route"], "/projects/12/quotes");
    EXPECT_EQ((*context)["route_query"], Json({{"tab", "items"}, {"q", "a b"}}));
    EXPECT_EQ((*context)["inferred_module"], "invoicing");
    EXPECT_EQ((*context)["screen_size"], "1280x720");
    EXPECT_EQ((*context)["breakpoint"], "desktop");
    EXPECT_EQ((*context)["locale"], "pt_BR");
    EXPECT_TRUE((*context)["tz_offset_minutes"].is_number_integer());
    EXPECT_EQ((*context)["screen_context"], Json({{"step", 3}}));
    EXPECT_FALSE(
        QDateTime::fromString(QString::fromStdString((*context)["captured_at"].get<std::string>()), Qt::ISODateWithMs)
            .isNull());

    EXPECT_TRUE(tickets.takePendingContext().has_value());
    EXPECT_FALSE(tickets.pendingContext().has_value());
}

TEST(TicketContext, GroupsThatCannotBeReadAreLeftOut) {
    TicketContextService tickets;
    tickets.setScreenContextProvider([]() -> std::optional<Json> { throw std::runtime_error("gone"); });
    tickets.setAppInfoSource([] { return AppInfoSnapshot{}; });
    tickets.capture("ticket_form_fallback", Json::object(), nullptr, Json());
    const Json context = *tickets.pendingContext();
    EXPECT_EQ(keysOf(context),
              (std::vector<std::string>{"platform", "captured_at", "capture_source", "timezone", "tz_offset_minutes"}));

    // A later capture replaces the earlier one.
    QWidget narrow;
    narrow.resize(599, 800);
    tickets.setCurrentLocationSource([] { return std::optional<QString>("/clients"); });
    tickets.capture("support_ticket_list", Json::object(), &narrow, Json::object());
    const Json second = *tickets.pendingContext();
    EXPECT_EQ(second["capture_source"], "support_ticket_list");
    EXPECT_EQ(second["breakpoint"], "mobile");
    EXPECT_EQ(second["inferred_module"], "crm");
    EXPECT_FALSE(second.contains("route_query"));
}

}  // namespace
}  // namespace calvora
