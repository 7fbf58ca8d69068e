#include "core/utils/gravatar_utils.h"

#include <QCryptographicHash>

namespace calvora {

namespace {

QString gravatarDigest(const QString& email) {
    const QByteArray normalised = email.toLower().trimmed().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(normalised, QCryptographicHash::Md5).toHex());
}

}  // namespace

QString gravatarUrl(const QString& email, const QString& baseUrl) {
    return baseUrl + QStringLiteral("/avatar/") + gravatarDigest(email) + QStringLiteral("?s=200&d=identicon");
}

QString gravatarCheckUrl(const QString& email, const QString& baseUrl) {
    return baseUrl + QStringLiteral("/avatar/") + gravatarDigest(email) + QStringLiteral("?s=200&d=404");
}

}  // namespace calvora
