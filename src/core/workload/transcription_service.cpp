#include "core/workload/transcription_service.h"

#include <QDebug>

#include <exception>

namespace calvora {

TranscriptionService::TranscriptionService(BackendMultipartPost post) : post_(std::move(post)) {}

QCoro::Task<std::optional<QString>> TranscriptionService::transcribe(QByteArray audio,
                                                                     std::optional<QString> languageCode)
{
    QList<MultipartFormField> fields;
    fields.append({QStringLiteral("audio"), std::move(audio), QStringLiteral("audio"), QStringLiteral("audio/mp4")});
    if (languageCode.has_value())
        fields.append({QStringLiteral("language"), languageCode->toUtf8(), std::nullopt, std::nullopt});

    QString text;
    try {
        if (!post_)
            throw std::runtime_error("no backend client");
        const QString path = kPath;
        auto pending = post_(path, std::move(fields));
        const Json reply = co_await pending;
        if (reply.is_object()) {
            const auto data = reply.find("data");
            if (data != reply.end() && data->is_object()) {
                const auto value = data->find("text");
                if (value != data->end() && value->is_string())
                    text = QString::fromStdString(value->get<std::string>()).trimmed();
            }
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Transcription error: ") + QString::fromUtf8(error.what());
        co_return std::nullopt;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Transcription error: unknown error");
        co_return std::nullopt;
    }
    if (text.isEmpty())
        co_return std::nullopt;
    co_return text;
}

}  // namespace calvora
