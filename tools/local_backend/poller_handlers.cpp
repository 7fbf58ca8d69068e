// What the shell polls from the start: unread counters (nothing is unread here: the local
// backend keeps no messages) and the cheap signatures that let a screen skip an unchanged list.
#include "local_backend/account_store.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

BackendReply pollerCounter(const char* key) {
    Json data = Json::object();
    data[key] = 0;
    return BackendReply::record(std::move(data));
}

BackendReply pollerSignature(RouteContext& context, const QString& collection) {
    Json data = Json::object();
    data["signature"] = toStd(context.services.records->signature(collection, context.caller.companyId));
    return BackendReply::record(std::move(data));
}

// Notifications are an ordinary collection of the company; a user who has no company yet
// gets an empty list instead of an error, since the shell polls it from the start.
BackendReply pollerNotifications(RouteContext& context) {
    if (context.caller.blockedCompanyId > 0)
        throw AccountStore::blockedMembershipError();
    RecordPage page;
    if (context.caller.companyId > 0) {
        page = context.services.records->list(QStringLiteral("notifications"), context.caller.companyId,
                                              RecordListQuery::fromRequest(context.request));
    }
    return BackendReply::jsonText(200, page.serialize());
}

}  // namespace

void registerPollerHandlers(HandlerRegistry& registry) {
    registry.add(HttpMethod::Get, QStringLiteral("/notifications"), Access::SignedIn, pollerNotifications);
    registry.add(HttpMethod::Get, QStringLiteral("/messages/unread-count"), Access::SignedIn,
                 [](RouteContext&) { return pollerCounter("count"); });
    for (const char* path : {"/mail/unread-count", "/whatsapp/unread-count", "/unread-count"}) {
        registry.add(HttpMethod::Get, QString::fromLatin1(path), Access::SignedIn,
                     [](RouteContext&) { return pollerCounter("unread"); });
    }
    const std::pair<const char*, const char*> signatures[] = {
        {"/projects/board-signature", "projects"},
        {"/activities/signature", "activities"},
        {"/conversations/signature", "conversations"},
    };
    for (const auto& [path, collection] : signatures) {
        const QString name = QString::fromLatin1(collection);
        registry.add(HttpMethod::Get, QString::fromLatin1(path), Access::Company,
                     [name](RouteContext& context) { return pollerSignature(context, name); });
    }
}

}  // namespace calvora::local_backend
