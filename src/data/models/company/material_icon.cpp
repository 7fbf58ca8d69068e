#include "data/models/company/material_icon.h"

#include <QSet>

namespace calvora {

const QList<QString>& stageIconNames() {
    static const QList<QString> names = {
        QStringLiteral("person_add"),
        QStringLiteral("people"),
        QStringLiteral("person"),
        QStringLiteral("contacts"),
        QStringLiteral("groups"),
        QStringLiteral("support_agent"),
        QStringLiteral("handshake"),
        QStringLiteral("emoji_people"),
        QStringLiteral("folder"),
        QStringLiteral("assignment"),
        QStringLiteral("task_alt"),
        QStringLiteral("pending_actions"),
        QStringLiteral("checklist"),
        QStringLiteral("fact_check"),
        QStringLiteral("rule"),
        QStringLiteral("playlist_add_check"),
        QStringLiteral("architecture"),
        QStringLiteral("design_services"),
        QStringLiteral("engineering"),
        QStringLiteral("construction"),
        QStringLiteral("precision_manufacturing"),
        QStringLiteral("handyman"),
        QStringLiteral("build"),
        QStringLiteral("hardware"),
        QStringLiteral("home_repair_service"),
        QStringLiteral("carpenter"),
        QStringLiteral("countertops"),
        QStringLiteral("straighten"),
        QStringLiteral("grid_view"),
        QStringLiteral("square_foot"),
        QStringLiteral("content_cut"),
        QStringLiteral("local_shipping"),
        QStringLiteral("inventory"),
        QStringLiteral("inventory_2"),
        QStringLiteral("move_to_inbox"),
        QStringLiteral("warehouse"),
        QStringLiteral("forklift"),
        QStringLiteral("request_quote"),
        QStringLiteral("payments"),
        QStringLiteral("receipt"),
        QStringLiteral("receipt_long"),
        QStringLiteral("attach_money"),
        QStringLiteral("credit_card"),
        QStringLiteral("account_balance"),
        QStringLiteral("check_circle"),
        QStringLiteral("done_all"),
        QStringLiteral("verified"),
        QStringLiteral("thumb_up"),
        QStringLiteral("celebration"),
        QStringLiteral("star"),
        QStringLiteral("emoji_events"),
        QStringLiteral("cancel"),
        QStringLiteral("block"),
        QStringLiteral("sentiment_dissatisfied"),
        QStringLiteral("report_problem"),
        QStringLiteral("error"),
        QStringLiteral("do_not_disturb"),
        QStringLiteral("schedule"),
        QStringLiteral("event"),
        QStringLiteral("calendar_today"),
        QStringLiteral("timer"),
        QStringLiteral("update"),
        QStringLiteral("history"),
        QStringLiteral("alarm"),
        QStringLiteral("email"),
        QStringLiteral("phone"),
        QStringLiteral("chat"),
        QStringLiteral("notifications"),
        QStringLiteral("campaign"),
        QStringLiteral("mark_email_read"),
        QStringLiteral("send"),
        QStringLiteral("settings"),
        QStringLiteral("flag"),
        QStringLiteral("bookmark"),
        QStringLiteral("label"),
        QStringLiteral("push_pin"),
        QStringLiteral("lightbulb"),
        QStringLiteral("visibility"),
        QStringLiteral("lock"),
        QStringLiteral("shopping_cart"),
        QStringLiteral("pending"),
    };
    return names;
}

std::optional<MaterialIcon> stageIconFor(const QString& name) {
    static const QSet<QString> known(stageIconNames().cbegin(), stageIconNames().cend());
    if (!known.contains(name))
        return std::nullopt;
    return MaterialIcon::filled(name);
}

}  // namespace calvora
