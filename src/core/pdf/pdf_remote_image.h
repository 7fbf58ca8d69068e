#pragma once

// Logos and photos fetched for documents from storage links.
#include "core/async/timer_source.h"
#include "core/network/http_client.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// Gives a fresh address for an image whose link failed (a newly signed storage link), or
// none.
using ImageAddressRefresh = std::function<QCoro::Task<std::optional<QString>>()>;

struct RemoteImageOptions {
    static constexpr Milliseconds kRequestTimeout{10000};

    // A plain client: no backend headers go to storage servers.
    std::shared_ptr<HttpClient> client;
    Milliseconds timeout = kRequestTimeout;
    TimerSource* timers = &TimerSource::system();

    // The outside-services client.
    static RemoteImageOptions configured();
};

// The bytes of the image at `address`. When that fails, the refresh callback is asked for a
// new address, which is fetched once when it differs from the first. None when nothing
// came back; each request waits at most 10 s. Never fails.
QCoro::Task<std::optional<QByteArray>> fetchImageBytes(QString address, ImageAddressRefresh refresh,
                                                       RemoteImageOptions options = RemoteImageOptions::configured());

// An absolute address for a stored logo: "http://" and "https://" addresses unchanged,
// anything else is a path on the backend's server, put after the backend's origin (the API
// base address without its "/api/v1").
QString absoluteLogoUrl(const QString& stored);
QString absoluteLogoUrl(const QString& stored, const QString& apiBase);

}  // namespace calvora
