#pragma once

// The route table of the local backend. Each feature registers its handlers from its own
// file (see handler_modules.cpp); a literal path segment wins over a parameter, so a
// hand-written "/projects/board-signature" or "PUT /drawings/{id}" takes precedence over
// the generic collection routes whatever the registration order.
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "local_backend/account_store.h"
#include "local_backend/backend_types.h"

namespace calvora::local_backend {

class BackendDatabase;
class RecordStore;

enum class Access {
    Public,    // no token needed
    SignedIn,  // a valid bearer token
    Company,   // a valid token of a user with a current company (403 "no_company" otherwise)
};

// What handlers work with; owned by the server.
struct BackendServices {
    BackendDatabase* db = nullptr;
    RecordStore* records = nullptr;
    AccountStore* accounts = nullptr;
    QString uploadsDir;      // files of multipart bodies, beside the database
    QString uploadsBaseUrl;  // where they are served, ".../api/v1/uploads"
};

class RouteContext {
public:
    RouteContext(const BackendRequest& incoming, BackendServices& backend) : request(incoming), services(backend) {}

    const BackendRequest& request;
    BackendServices& services;
    Caller caller;
    QString token;                   // the bearer token, when one was sent
    QHash<QString, QString> params;  // "{name}" segments of the route
    QStringList storedFiles;         // removed again when the request fails

    QString param(const QString& name) const { return params.value(name); }
    // A positive integer id from the path; anything else is a 404.
    qint64 idParam(const QString& name) const;
    // Stores a file part beside the database and returns {"url", "file_name", "size", "mime_type"}.
    Json storeUpload(const UploadedFile& file);
};

using RouteHandler = std::function<BackendReply(RouteContext&)>;

struct Route {
    HttpMethod method = HttpMethod::Get;
    QStringList pattern;  // literal segments and "{name}" parameters
    Access access = Access::Company;
    RouteHandler handler;
};

class HandlerRegistry {
public:
    // pattern: "/projects/{projectId}/phases/{id}". A later route with the same method and
    // the same shape (parameter names aside) replaces the earlier one, so a feature can take
    // over a generic route such as "PUT /drawings/{id}".
    void add(HttpMethod method, const QString& pattern, Access access, RouteHandler handler);

    struct Lookup {
        const Route* route = nullptr;
        bool pathKnown = false;  // some route has this path, perhaps for another method
        QHash<QString, QString> params;
    };
    Lookup find(HttpMethod method, const QStringList& segments) const;
    int size() const;

private:
    std::vector<Route>& bucketFor(const QStringList& pattern);

    QHash<QString, std::vector<Route>> byFirstSegment_;
    std::vector<Route> parameterFirst_;
};

}  // namespace calvora::local_backend
