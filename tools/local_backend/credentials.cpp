#include "local_backend/credentials.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace calvora::local_backend {

namespace {

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + count));
    return bytes;
}

constexpr int kPasswordKeyBytes = 32;
constexpr int kPasswordSaltBytes = 16;

}  // namespace

PasswordHash hashPassword(const QString& password, int iterations) {
    PasswordHash hash;
    hash.iterations = std::max(1, iterations);
    hash.salt = randomBytes(kPasswordSaltBytes);
    hash.key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), hash.salt,
                                                  hash.iterations, kPasswordKeyBytes);
    return hash;
}

bool verifyPassword(const QString& password, const PasswordHash& stored) {
    if (stored.iterations < 1 || stored.key.size() != kPasswordKeyBytes)
        return false;
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                              stored.salt, stored.iterations, kPasswordKeyBytes);
    if (key.size() != stored.key.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned char>(key[i] ^ stored.key[i]);
    return difference == 0;
}

QString newSessionToken() {
    return QString::fromLatin1(randomBytes(32).toHex());
}

QString tokenDigest(const QString& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString randomHexName() {
    return QString::fromLatin1(randomBytes(16).toHex());
}

}  // namespace calvora::local_backend
