#pragma once

// A small HTTP/1.1 server on 127.0.0.1 whose every answer a test scripts: a reply, silence,
// headers and then silence, a slow trickle, or a dropped connection. It records what it got.

#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace calvora::testing {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

struct ReceivedRequest {
    QByteArray method;
    QByteArray target;  // as on the request line
    RawHeaders headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;    // first of that name, any case
    QString path() const;                               // decoded
    QList<QPair<QString, QString>> queryItems() const;  // decoded, in order
};

struct ScriptedReply {
    enum class Kind { Respond, Stall, HeadersThenStall, Trickle, Close };

    Kind kind = Kind::Respond;
    int status = 200;
    RawHeaders headers;
    QByteArray body;
    int trickleChunks = 0;      // Trickle: the body in this many parts...
    int trickleIntervalMs = 0;  // ...this far apart

    static ScriptedReply json(int status, const Json& body);
    static ScriptedReply raw(int status, QByteArray body, QByteArray contentType);
    static ScriptedReply stall();
    // The status line, headers announcing `body` plus more, then `body`, then nothing.
    static ScriptedReply headersThenStall(QByteArray body);
    static ScriptedReply trickle(QByteArray body, int chunks, int intervalMs);
    static ScriptedReply close();
};

class ScriptedHttpServer : public QObject {
public:
    using Handler = std::function<ScriptedReply(const ReceivedRequest&)>;

    // Without a handler every request is answered by `echo`.
    explicit ScriptedHttpServer(Handler handler = {});
    ~ScriptedHttpServer() override;

    quint16 port() const { return server_.serverPort(); }
    QString baseUrl() const;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // When off, the server reads request headers and then stops reading, so an upload stalls.
    void setReadsBodies(bool reads) { readsBodies_ = reads; }
    // Runs when a request's headers have arrived, before its body.
    void setOnHeaders(std::function<void(const ReceivedRequest&)> onHeaders) { onHeaders_ = std::move(onHeaders); }

    const QList<ReceivedRequest>& requests() const { return requests_; }
    int connectionCount() const { return connections_; }

    // 200 with a JSON object describing the request: method, path, query (list of pairs),
    // headers (lower-case names), body (parsed when JSON, else text).
    static ScriptedReply echo(const ReceivedRequest& request);

private:
    struct Connection;
    void onNewConnection();
    void process(Connection& connection);
    void answer(QTcpSocket* socket, const ScriptedReply& reply);

    QTcpServer server_;
    Handler handler_;
    bool readsBodies_ = true;
    std::function<void(const ReceivedRequest&)> onHeaders_;
    QList<ReceivedRequest> requests_;
    int connections_ = 0;
};

struct MultipartPart {
    RawHeaders headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

// Splits a multipart body by the boundary named in its Content-Type; empty when malformed.
QList<MultipartPart> parseMultipart(const QByteArray& body, const QByteArray& contentType);

}  // namespace calvora::testing
