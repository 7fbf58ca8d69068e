#include "core/pdf/pdf_remote_image.h"

#include "core/geo/outside_http.h"
#include "core/network/api_client.h"

namespace calvora {

namespace {

QCoro::Task<std::optional<QByteArray>> fetchImageOnce(QString address, RemoteImageOptions options) {
    if (address.isEmpty() || !options.client)
        co_return std::nullopt;
    try {
        auto request = outsideGet(options.client, address, nullptr, {}, options.timeout, *options.timers);
        const OutsideReply reply = co_await request;
        if (reply.statusCode == 200 && !reply.body.isEmpty())
            co_return reply.body;
    } catch (...) {
        // A missing image leaves the document without it.
    }
    co_return std::nullopt;
}

}  // namespace

RemoteImageOptions RemoteImageOptions::configured() {
    RemoteImageOptions options;
    options.client = outsideHttpClient();
    return options;
}

QCoro::Task<std::optional<QByteArray>> fetchImageBytes(QString address, ImageAddressRefresh refresh,
                                                       RemoteImageOptions options) {
    auto first = fetchImageOnce(address, options);
    std::optional<QByteArray> bytes = co_await first;
    if (bytes.has_value() || !refresh)
        co_return bytes;

    std::optional<QString> fresh;
    try {
        auto asking = refresh();
        fresh = co_await asking;
    } catch (...) {
        co_return std::nullopt;
    }
    if (!fresh.has_value() || fresh->isEmpty() || *fresh == address)
        co_return std::nullopt;
    auto second = fetchImageOnce(*fresh, options);
    bytes = co_await second;
    co_return bytes;
}

QString absoluteLogoUrl(const QString& stored) {
    return absoluteLogoUrl(stored, apiBaseUrl());
}

QString absoluteLogoUrl(const QString& stored, const QString& apiBase) {
    if (stored.startsWith(QLatin1String("http://")) || stored.startsWith(QLatin1String("https://")))
        return stored;
    QString origin = apiBase;
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    if (origin.endsWith(QLatin1String("/api/v1")))
        origin.chop(7);
    if (stored.startsWith(QLatin1Char('/')))
        return origin + stored;
    return origin + QLatin1Char('/') + stored;
}

}  // namespace calvora
