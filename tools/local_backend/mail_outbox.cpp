#include "local_backend/mail_outbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "local_backend/backend_database.h"
#include "local_backend/backend_types.h"
#include "local_backend/credentials.h"

namespace calvora::local_backend {

QString mailOutboxDir(const BackendDatabase& db) {
    return db.filePath() + QStringLiteral(".outbox");
}

void sendOutboxMail(const BackendDatabase& db, const QString& kind, const QString& to, const QString& subject,
                    const QString& token, const QString& link) {
    const QString dir = mailOutboxDir(db);
    if (!QDir().mkpath(dir)) {
        throw BackendError(500, QStringLiteral("The local backend could not keep the mail."),
                           QStringLiteral("mail_error"));
    }
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Json mail = Json::object();
    mail["kind"] = toStd(kind);
    mail["to"] = toStd(to);
    mail["subject"] = toStd(subject);
    mail["token"] = toStd(token);
    mail["link"] = toStd(link);
    mail["sent_at"] = toStd(isoUtcNow());
    const QString name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) +
                         QLatin1Char('-') + randomHexName() + QStringLiteral(".json");
    QFile out(QDir(dir).filePath(name));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw BackendError(500, QStringLiteral("The local backend could not keep the mail."),
                           QStringLiteral("mail_error"));
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = mail.dump(2);
    const bool written = out.write(text.data(), qint64(text.size())) == qint64(text.size()) && out.flush();
    out.close();
    if (!written) {
        out.remove();
        throw BackendError(500, QStringLiteral("The local backend could not keep the mail."),
                           QStringLiteral("mail_error"));
    }
}

}  // namespace calvora::local_backend
