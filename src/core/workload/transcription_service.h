#pragma once

// Sends a recorded dictation to the backend and gives back the text.
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace calvora {

// One field of a multipart form: plain text, or a file when a file name is given.
struct MultipartFormField {
    QString name;
    QByteArray value;
    std::optional<QString> fileName;
    std::optional<QString> contentType;

    friend bool operator==(const MultipartFormField&, const MultipartFormField&) = default;
};

// Posts a multipart form to a backend path through the backend client and gives the
// decoded reply; throws on any failure (transport, status, decoding).
using BackendMultipartPost = std::function<QCoro::Task<Json>(QString path, QList<MultipartFormField> fields)>;

class TranscriptionService {
public:
    static inline const QString kPath = QStringLiteral("/ai/transcriptions");

    explicit TranscriptionService(BackendMultipartPost post);

    // The text of the dictation, trimmed; none when the backend gave no text or anything
    // failed (the failure is logged, never thrown).
    QCoro::Task<std::optional<QString>> transcribe(QByteArray audio, std::optional<QString> languageCode = {});

private:
    BackendMultipartPost post_;
};

}  // namespace calvora
