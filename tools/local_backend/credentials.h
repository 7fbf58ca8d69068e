#pragma once

// Password hashes and session tokens. Passwords are kept only as salted PBKDF2-SHA256
// keys; tokens only as their SHA-256, so the database file gives neither away.
#include <QByteArray>
#include <QString>

namespace calvora::local_backend {

struct PasswordHash {
    QByteArray key;
    QByteArray salt;
    int iterations = 0;
};

inline constexpr int kDefaultPasswordIterations = 100000;

PasswordHash hashPassword(const QString& password, int iterations);
// Compares in constant time.
bool verifyPassword(const QString& password, const PasswordHash& stored);

// 32 random bytes as 64 hex characters.
QString newSessionToken();
// The form a token is stored and looked up in.
QString tokenDigest(const QString& token);
// 16 random bytes as hex, for names of stored files.
QString randomHexName();

}  // namespace calvora::local_backend
