#include "core/crash/crash_event.h"

namespace calvora {

namespace {

std::string crashText(const QString& text) {
    return text.toStdString();
}

Json framesJson(const QList<CrashFrame>& frames) {
    Json list = Json::array();
    for (const CrashFrame& frame : frames) {
        Json entry = Json::object();
        entry["filename"] = crashText(frame.fileName);
        entry["abs_path"] = crashText(frame.absolutePath);
        entry["function"] = crashText(frame.function);
        entry["in_app"] = frame.inApp;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

Json CrashEvent::toJson() const {
    Json body = Json::object();
    if (!eventId.isEmpty()) {
        body["event_id"] = crashText(eventId);
    }
    body["timestamp"] = crashText(timestamp.toUTC().toString(Qt::ISODateWithMs));
    body["platform"] = crashText(platform);
    body["level"] = crashText(level);
    if (!environment.isEmpty()) {
        body["environment"] = crashText(environment);
    }
    if (!release.isEmpty()) {
        body["release"] = crashText(release);
    }
    if (message) {
        body["message"] = Json{{"formatted", crashText(*message)}};
    }
    if (transaction) {
        body["transaction"] = crashText(*transaction);
    }
    if (!exceptions.isEmpty()) {
        Json values = Json::array();
        for (const CrashException& exception : exceptions) {
            Json entry = Json::object();
            entry["type"] = crashText(exception.type);
            entry["value"] = crashText(exception.value);
            if (!exception.frames.isEmpty()) {
                entry["stacktrace"] = Json{{"frames", framesJson(exception.frames)}};
            }
            values.push_back(std::move(entry));
        }
        body["exception"] = Json{{"values", std::move(values)}};
    }
    if (!breadcrumbs.isEmpty()) {
        Json values = Json::array();
        for (const CrashBreadcrumb& crumb : breadcrumbs) {
            values.push_back(Json{{"message", crashText(crumb.message)},
                                  {"timestamp", crashText(crumb.timestamp.toUTC().toString(Qt::ISODateWithMs))}});
        }
        body["breadcrumbs"] = Json{{"values", std::move(values)}};
    }
    if (!tags.isEmpty()) {
        Json tagObject = Json::object();
        for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
            tagObject[crashText(it.key())] = crashText(it.value());
        }
        body["tags"] = std::move(tagObject);
    }
    if (context) {
        body["extra"] = Json{{"context", crashText(*context)}};
    }
    Json contexts = Json::object();
    if (inForeground) {
        contexts["app"] = Json{{"in_foreground", *inForeground}};
    }
    if (toolkitLifecycleState) {
        contexts["toolkit"] = Json{{"current_lifecycle_state", crashText(*toolkitLifecycleState)}};
    }
    if (toolkitErrorDetails) {
        contexts["toolkit_error_details"] = Json{{"library", crashText(toolkitErrorDetails->library)},
                                                 {"context", crashText(toolkitErrorDetails->context)},
                                                 {"information", crashText(toolkitErrorDetails->information)}};
    }
    if (!contexts.empty()) {
        body["contexts"] = std::move(contexts);
    }
    return body;
}

}  // namespace calvora
