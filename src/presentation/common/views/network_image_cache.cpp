#include "presentation/common/views/network_image_cache.h"

#include "core/async/detach.h"
#include "core/pdf/pdf_remote_image.h"
#include "core/state/consumer.h"

#include <QPointer>
#include <QWidget>

namespace calvora {

NetworkImageCache::NetworkImageCache(Fetcher fetcher) : fetcher_(std::move(fetcher)) {
    images_.setMaxCost(kMaxBytes);
}

std::optional<QImage> NetworkImageCache::image(const QString& url) {
    if (url.isEmpty())
        return std::nullopt;
    if (QImage* cached = images_.object(url))
        return *cached;
    if (!loading_.contains(url) && !failed_.contains(url)) {
        loading_.insert(url);
        detach(load(url), "network image");
    }
    return std::nullopt;
}

NetworkImageCache::State NetworkImageCache::state(const QString& url) const {
    if (images_.contains(url))
        return State::loaded;
    if (loading_.contains(url))
        return State::loading;
    if (failed_.contains(url))
        return State::failed;
    return State::none;
}

void NetworkImageCache::clear() {
    ++generation_;
    images_.clear();
    loading_.clear();
    failed_.clear();
}

QCoro::Task<> NetworkImageCache::load(QString url) {
    const quint64 generation = generation_;
    // The cache may end with its container while a download is on its way: the fetcher is
    // copied into this frame and the cache is not touched once it has gone.
    const QPointer<NetworkImageCache> self(this);
    const Fetcher fetch = fetcher_;
    std::optional<QByteArray> bytes;
    try {
        if (fetch) {
            auto task = fetch(url);
            bytes = co_await task;
        } else {
            auto task = fetchImageBytes(url, {});
            bytes = co_await task;
        }
    } catch (...) {
        bytes.reset();
    }
    if (!self || generation != generation_)
        co_return;
    loading_.remove(url);
    QImage decoded;
    if (bytes && !bytes->isEmpty())
        decoded = QImage::fromData(*bytes);
    if (decoded.isNull()) {
        failed_.insert(url);
    } else {
        const qsizetype cost = std::max<qsizetype>(1, decoded.sizeInBytes());
        images_.insert(url, new QImage(std::move(decoded)), cost);
    }
    emit finished(url);
}

NetworkImageLink::NetworkImageLink(QWidget* view, std::function<void(const QString& url)> arrived)
    : view_(view), arrived_(std::move(arrived)) {
}

NetworkImageCache* NetworkImageLink::cache() const {
    if (cache_)
        return cache_.get();
    ProviderContainer* container = containerOf(view_);
    if (!container)
        return nullptr;
    cache_ = container->read(networkImageCacheProvider);
    if (cache_ && arrived_)
        QObject::connect(cache_.get(), &NetworkImageCache::finished, view_, arrived_);
    return cache_.get();
}

std::optional<QImage> NetworkImageLink::image(const QString& url) const {
    NetworkImageCache* found = cache();
    return found ? found->image(url) : std::nullopt;
}

NetworkImageState NetworkImageLink::state(const QString& url) const {
    const NetworkImageCache* found = cache();
    return found ? found->state(url) : NetworkImageCache::State::none;
}

}  // namespace calvora
