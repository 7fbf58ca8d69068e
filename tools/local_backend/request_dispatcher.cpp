#include "local_backend/request_dispatcher.h"

#include <QFile>
#include <QUrl>

#include <memory>
#include <optional>

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"
#include "local_backend/handler_registry.h"
#include "local_backend/request_body.h"

namespace calvora::local_backend {

namespace {

std::optional<QStringList> dispatchSegments(const QByteArray& encodedPath) {
    const QByteArray base = RequestDispatcher::basePath().toLatin1();
    if (!encodedPath.startsWith(base))
        return std::nullopt;
    const QByteArray rest = encodedPath.mid(base.size());
    if (!rest.isEmpty() && !rest.startsWith('/'))
        return std::nullopt;
    QStringList segments;
    for (const QByteArray& part : rest.split('/')) {
        if (part.isEmpty())
            continue;
        segments.append(QUrl::fromPercentEncoding(part));
    }
    return segments;
}

QString bearerToken(const QByteArray& authorization) {
    const QByteArray value = authorization.trimmed();
    if (value.size() < 8 || value.left(7).toLower() != "bearer ")
        return {};
    return QString::fromLatin1(value.mid(7).trimmed());
}

HttpMethod overriddenMethod(const BackendRequest& request) {
    QString override = request.queryValue(QStringLiteral("_method"));
    if (request.body.is_object()) {
        const auto it = request.body.find("_method");
        if (it != request.body.end() && it->is_string())
            override = QString::fromStdString(it->get<std::string>());
    }
    const HttpMethod method = httpMethodFromName(override.trimmed().toLatin1());
    if (method == HttpMethod::Put || method == HttpMethod::Patch || method == HttpMethod::Delete)
        return method;
    return HttpMethod::Post;
}

void authenticateRoute(RouteContext& context, Access access) {
    if (access == Access::Public)
        return;
    if (context.token.isEmpty())
        throw BackendError::unauthenticated();
    const auto caller = context.services.accounts->callerForToken(context.token);
    if (!caller)
        throw BackendError::unauthenticated();
    context.caller = *caller;
    if (access == Access::Company && context.caller.blockedCompanyId > 0)
        throw AccountStore::blockedMembershipError();
    if (access == Access::Company && context.caller.companyId <= 0) {
        throw BackendError::forbidden(QStringLiteral("You need to create a company first."),
                                      QStringLiteral("no_company"));
    }
    // A route naming a company in its path is a request in that company, whatever the
    // current one is; the handler itself decides what a non-member gets.
    const auto company = context.params.constFind(QStringLiteral("companyId"));
    if (company != context.params.constEnd()) {
        bool ok = false;
        const qint64 companyId = company->toLongLong(&ok);
        if (ok && companyId > 0 && context.services.accounts->isBlockedIn(context.caller.userId, companyId)) {
            throw AccountStore::blockedMembershipError();
        }
    }
}

}  // namespace

BackendReply RequestDispatcher::dispatch(const RawRequest& raw) {
    // Framing first: a request whose body cannot be trusted gets the same answer wherever it went.
    if (const QString problem = bodyFramingProblem(raw.headers, raw.body.size()); !problem.isEmpty()) {
        BackendReply reply = BackendReply::error(400, problem, QStringLiteral("bad_request_framing"));
        reply.closeConnection = true;
        return reply;
    }
    const auto segments = dispatchSegments(raw.encodedPath);
    if (!segments) {
        return BackendReply::error(404, QStringLiteral("Not found. The API lives under %1.").arg(basePath()),
                                   QStringLiteral("not_found"));
    }
    if (raw.body.size() > maxBodyBytes_) {
        return BackendReply::error(
            413, QStringLiteral("The request body is too large (at most %1 bytes).").arg(maxBodyBytes_),
            QStringLiteral("payload_too_large"));
    }

    BackendRequest request;
    request.method = httpMethodFromName(raw.method);
    request.segments = *segments;
    request.path = QStringLiteral("/") + segments->join(QLatin1Char('/'));
    request.query = raw.query;
    for (const auto& [name, value] : raw.headers)
        request.headers.insert(name.toLower(), value);

    std::unique_ptr<RouteContext> context;
    try {
        DecodedBody decoded = decodeBody(request.header("content-type"), raw.body);
        request.body = std::move(decoded.fields);
        request.files = std::move(decoded.files);
        if (request.method == HttpMethod::Post)
            request.method = overriddenMethod(request);
        if (request.body.is_object())
            request.body.erase("_method");

        const HandlerRegistry::Lookup lookup = registry_.find(request.method, request.segments);
        if (!lookup.route) {
            return BackendReply::error(404,
                                       QStringLiteral("The local backend does not implement %1 %2.")
                                           .arg(httpMethodName(request.method), request.path),
                                       QStringLiteral("not_implemented"));
        }
        context = std::make_unique<RouteContext>(request, services_);
        context->params = lookup.params;
        context->token = bearerToken(request.header("authorization"));
        authenticateRoute(*context, lookup.route->access);

        if (!isMutatingMethod(request.method))
            return lookup.route->handler(*context);
        BackendTransaction transaction(*services_.db);
        BackendReply reply = lookup.route->handler(*context);
        transaction.commit();
        return reply;
    } catch (const BackendError& error) {
        if (context) {
            for (const QString& path : context->storedFiles)
                QFile::remove(path);
        }
        if (error.status() >= 500)
            qWarning("[LocalBackend] %s %s failed: %s", qPrintable(httpMethodName(request.method)),
                     qPrintable(request.path), qPrintable(error.message()));
        return error.toReply();
    } catch (const Json::exception&) {
        if (context) {
            for (const QString& path : context->storedFiles)
                QFile::remove(path);
        }
        return BackendReply::error(422, QStringLiteral("A field of the request has a value of the wrong kind."),
                                   QStringLiteral("validation_failed"));
    } catch (const std::exception& error) {
        if (context) {
            for (const QString& path : context->storedFiles)
                QFile::remove(path);
        }
        qWarning("[LocalBackend] %s %s failed: %s", qPrintable(httpMethodName(request.method)),
                 qPrintable(request.path), error.what());
        return BackendReply::error(500, QStringLiteral("The local backend failed to handle the request."),
                                   QStringLiteral("server_error"));
    }
}

}  // namespace calvora::local_backend
