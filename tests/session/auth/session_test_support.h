#pragma once

// The session holder on the real backend client, repository and data source, with the
// backend answered in memory (no sockets), so that the restore's waits and time limits
// can run on fake timers; and a recording set of the services around a session.

#include "core/async/delay.h"
#include "core/async/run_task.h"
#include "core/network/backend_http_client.h"
#include "core/network/interceptor.h"
#include "core/network/token_invalidation_manager.h"
#include "core/state/providers.h"
#include "core/storage/secure_storage.h"
#include "core/storage/secure_storage_provider.h"
#include "session/auth/auth_carry_over.h"
#include "session/auth/auth_provider.h"
#include "session/auth/session_services.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace calvora::session_testing {

// One scripted answer: a reply, a failure with a status (BadResponse), a transport failure
// without a reply, or no answer for an hour (a stalled backend).
struct Answer {
    enum class Kind { reply, status, unreachable, stall, later };
    Kind kind = Kind::reply;
    int status = 200;
    Json body = Json::object();
    Milliseconds after{0};  // `later`: the reply comes this long after the request

    static Answer ok(Json body) { return Answer{Kind::reply, 200, std::move(body), Milliseconds(0)}; }
    static Answer fail(int status, Json body = Json::object()) {
        return Answer{Kind::status, status, std::move(body), Milliseconds(0)};
    }
    static Answer unreachable() { return Answer{Kind::unreachable, 0, Json(), Milliseconds(0)}; }
    static Answer stall() { return Answer{Kind::stall, 0, Json(), Milliseconds(0)}; }
    static Answer later(Json body, Milliseconds after) { return Answer{Kind::later, 200, std::move(body), after}; }
};

struct SeenRequest {
    QString method;
    QString path;
    Json body;
    QString authorization;
    Milliseconds at{0};  // fake time when it was sent
};

// The backend in memory: answers by "METHOD /path", in order from a queue when one is
// scripted for that key, else from the standing answer, else 404.
class MemoryBackend {
public:
    explicit MemoryBackend(ManualTimerSource& timers) : timers_(timers) {}

    void answer(const QString& key, Answer standing) { standing_[key] = std::move(standing); }
    void queue(const QString& key, QList<Answer> answers) { queued_[key] = std::move(answers); }

    QList<SeenRequest> requests(const QString& key = {}) const;
    QList<Milliseconds> times(const QString& key) const;

    // Stalled and late answers wait on `waits`, the timers of the client the interceptor
    // belongs to, so they end with that client.
    std::shared_ptr<Interceptor> interceptor(std::shared_ptr<TimerSource> waits);

private:
    QCoro::Task<RequestStep> handle(RequestOptions options, std::shared_ptr<TimerSource> waits);

    ManualTimerSource& timers_;
    QMap<QString, Answer> standing_;
    QMap<QString, QList<Answer>> queued_;
    QList<SeenRequest> seen_;
};

// Services that record what the holder asked of them.
struct ServiceLog {
    QStringList calls;      // "push", "removePushToken", "badge", "locale:<x>", "theme:<n>", ...
    bool pushFails = true;  // as on a desktop without push
};

std::shared_ptr<const SessionServices> recordingServices(std::shared_ptr<ServiceLog> log);

// A user object as the backend sends it.
Json userJson(const QString& id, const QString& email, bool withCompany = true, bool isAdmin = false,
              const QString& name = QStringLiteral("Ann Stone"));
// {"success": true, "data": {"user": ..., "needs_*": ...}}
Json currentUserReply(const Json& user, bool needsUserType = false, bool needsName = false,
                      bool needsSettingsConfirmation = false);
Json settingsReply(const QString& locale = QStringLiteral("pt_BR"), const QString& theme = QStringLiteral("dark"));
Json loginReply(const Json& user, const QString& token);

// A credential store in memory, as on a machine without a keyring.
std::shared_ptr<SecureStorage> memoryStorage();

// The credential store and the token gate of one test: every container the test makes
// (a restart makes another) shares them, as the runs of one device share the keyring.
struct SessionStores {
    explicit SessionStores(TimerSource& clock);

    // The container overrides that put these in place.
    std::vector<Override> overrides() const;
    // Stores a session as a previous run would have left it.
    void storeSession(const QString& token, const QString& userId) const;
    std::optional<QString> stored(const char* key) const;

    std::shared_ptr<SecureStorage> storage;
    std::shared_ptr<TokenInvalidationManager> tokens;
};

// A container on `stores` whose backend client answers from `backend`; `timers` paces the
// holder.
std::unique_ptr<ProviderContainer> makeSessionContainer(MemoryBackend& backend, ManualTimerSource& timers,
                                                        std::shared_ptr<ServiceLog> log, const SessionStores& stores,
                                                        std::vector<Override> moreOverrides = {});

bool settled(const AuthState& state);

}  // namespace calvora::session_testing
