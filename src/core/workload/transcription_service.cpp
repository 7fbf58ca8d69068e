#include "core/workload/transcription_service.h"

#include <QDebug>

#include <exception>
#include <stdexcept>

namespace calvora {

TranscriptionService::TranscriptionService(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

QCoro::Task<std::optional<QString>> TranscriptionService::transcribe(QByteArray audio,
                                                                     std::optional<QString> languageCode) {
    FormData form;
    form.addFile(QStringLiteral("audio"),
                 MultipartFile::fromBytes(std::move(audio), QStringLiteral("audio"), QStringLiteral("audio/mp4")));
    if (languageCode.has_value())
        form.addField(QStringLiteral("language"), *languageCode);

    QString text;
    try {
        if (!api_)
            throw std::runtime_error("no backend client");
        const QString path = kPath;
        auto pending = api_->postFormData(path, std::move(form));
        const Response response = co_await pending;
        const Json& reply = response.data;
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
    }
    if (text.isEmpty())
        co_return std::nullopt;
    co_return text;
}

}  // namespace calvora
