#pragma once

// Sends a recorded dictation to the backend and gives back the text.
#include "core/network/api_client.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

class TranscriptionService {
public:
    static inline const QString kPath = QStringLiteral("/ai/transcriptions");

    explicit TranscriptionService(std::shared_ptr<ApiClient> api);

    // The text of the dictation, trimmed; none when the backend gave no text or anything
    // failed (the failure is logged, never thrown), which the dictation button takes as
    // "no text".
    QCoro::Task<std::optional<QString>> transcribe(QByteArray audio, std::optional<QString> languageCode = {});

private:
    std::shared_ptr<ApiClient> api_;
};

}  // namespace calvora
