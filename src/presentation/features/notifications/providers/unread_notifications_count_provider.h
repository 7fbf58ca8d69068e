#pragma once

// The number of the signed-in user's in-app notifications that are not read, for the
// launcher badge.
#include "core/json/json.h"
#include "core/state/providers.h"

#include <QCoroTask>

namespace calvora {

// The unread entries of the user's notification list (GET "/notifications"); 0 when nobody
// is signed in. A reply that is not a list, or an entry whose read mark is malformed, fails
// the whole count.
QCoro::Task<int> loadUnreadNotificationsCount(Ref ref);

// An entry counts as read by its "read" (true or false; anything else is a format error),
// or without one when "read_at" is present and not null.
bool isNotificationRead(const Json& entry);
// The unread entries of a list reply: "data" when it is a list, else the body itself.
int unreadNotificationsIn(const Json& body);

inline const FutureProvider<int> unreadNotificationsCountProvider{
    "unreadNotificationsCountProvider",
    [](Ref ref) { return loadUnreadNotificationsCount(ref); },
    {.autoDispose = true}};

}  // namespace calvora
