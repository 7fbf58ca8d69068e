#pragma once

#include <QByteArray>
#include <QString>

namespace calvora {

// A file waiting to be attached to something the user is writing (a support ticket).
struct PendingAttachment {
    QString fileName;
    QByteArray bytes;

    friend bool operator==(const PendingAttachment&, const PendingAttachment&) = default;
};

}  // namespace calvora
