#include "presentation/common/views/network_image_cache.h"

#include "core/async/detach.h"
#include "core/pdf/pdf_remote_image.h"

#include <QPointer>

namespace calvora {

NetworkImageCache& NetworkImageCache::instance()
{
    static NetworkImageCache* cache = new NetworkImageCache();
    return *cache;
}

NetworkImageCache::NetworkImageCache()
{
    images_.setMaxCost(kMaxBytes);
}

std::optional<QImage> NetworkImageCache::image(const QString& url)
{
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

NetworkImageCache::State NetworkImageCache::state(const QString& url) const
{
    if (images_.contains(url))
        return State::loaded;
    if (loading_.contains(url))
        return State::loading;
    if (failed_.contains(url))
        return State::failed;
    return State::none;
}

void NetworkImageCache::setFetcher(Fetcher fetcher)
{
    fetcher_ = std::move(fetcher);
}

void NetworkImageCache::clear()
{
    ++generation_;
    images_.clear();
    loading_.clear();
    failed_.clear();
}

QCoro::Task<> NetworkImageCache::load(QString url)
{
    const quint64 generation = generation_;
    std::optional<QByteArray> bytes;
    try {
        if (fetcher_) {
            auto task = fetcher_(url);
            bytes = co_await task;
        } else {
            auto task = fetchImageBytes(url, {});
            bytes = co_await task;
        }
    } catch (...) {
        bytes.reset();
    }
    if (generation != generation_)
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

}  // namespace calvora
