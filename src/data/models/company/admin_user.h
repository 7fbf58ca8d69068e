#pragma once

// Entries of the platform back office: a user of its search and list, and a user who is
// online now. Plain values read from replies; the back office also builds AdminUser
// entries directly. No writer and no value equality.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct AdminUser {
    QString id = QStringLiteral("null");
    QString name;
    QString email;
    std::optional<QString> avatar;
    std::optional<QString> companyName;
    std::optional<QString> lastLoginAt;  // the backend's text, kept unparsed
    std::optional<QString> createdAt;    // the backend's text, kept unparsed

    static AdminUser fromJson(const Json& json);
};

struct AdminOnlineUser {
    QString id;
    QString name;
    QString email;
    std::optional<QString> avatar;
    std::optional<QString> currentScreen;
    std::optional<QString> companyName;
    std::optional<DateTime> lastActiveAt;

    static AdminOnlineUser fromJson(const Json& json);
};

}  // namespace calvora
