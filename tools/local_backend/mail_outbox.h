#pragma once

// The mail the local backend would send (password reset links, e-mail confirmations, team
// invitations), kept as files instead: "<database>.outbox/<time>-<random>.json", each
// {"kind", "to", "subject", "token", "link", "sent_at"}, readable by the owner only. The
// backend listens on 127.0.0.1 only and the outbox lies beside its database, so a developer
// or a test reads the links there as from a mailbox; nothing is ever logged.
#include <QString>

#include "core/json/json.h"

namespace calvora::local_backend {

class BackendDatabase;

// The directory of the outbox of this database.
QString mailOutboxDir(const BackendDatabase& db);
// Writes one mail; throws BackendError (500) when the file cannot be written.
void sendOutboxMail(const BackendDatabase& db, const QString& kind, const QString& to, const QString& subject,
                    const QString& token, const QString& link);

}  // namespace calvora::local_backend
