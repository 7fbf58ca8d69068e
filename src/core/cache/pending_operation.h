#pragma once

#include "core/json/date_time.h"
#include "core/json/json.h"

#include <QString>

namespace calvora {

// One operation waiting in the offline queue.
//
// JSON form: {"id": text, "type": text, "data": object, "createdAt": ISO-8601 text,
// "retryCount": integer (absent reads as 0)}. Keys this program does not know are kept as
// read, so writing a queue back loses nothing another version stored.
struct PendingOperation {
    QString id;
    QString type;
    Json data = Json::object();
    DateTime createdAt{};
    int retryCount = 0;
    // The object as read; writing starts from it.
    Json raw = Json::object();

    // Throws JsonReadError naming the key that is missing or of the wrong kind.
    static PendingOperation fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace calvora
