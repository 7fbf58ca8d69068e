#pragma once

#include "core/state/providers.h"
#include "presentation/common/views/network_image_link.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// The cache of network pictures of the views (avatars, logos, piece images): each address
// is downloaded once on first use (through the outside-services client, no backend
// headers), decoded and kept in memory; later requests are answered from the cache. A
// failed address is remembered and not asked again.
class NetworkImageCache : public QObject {
    Q_OBJECT
public:
    using State = NetworkImageState;
    using Fetcher = std::function<QCoro::Task<std::optional<QByteArray>>(QString url)>;

    // Without a fetcher the pictures come from the network.
    explicit NetworkImageCache(Fetcher fetcher = {});

    // The picture when it is loaded; otherwise starts the download (once) and returns none.
    std::optional<QImage> image(const QString& url);
    State state(const QString& url) const;

    // Forgets every picture and failure.
    void clear();

    static constexpr int kMaxBytes = 64 * 1024 * 1024;

signals:
    // The download of `url` ended (loaded or failed).
    void finished(const QString& url);

private:
    QCoro::Task<> load(QString url);

    QCache<QString, QImage> images_;
    QSet<QString> loading_;
    QSet<QString> failed_;
    Fetcher fetcher_;
    quint64 generation_ = 0;
};

// The program's picture cache, kept for the container's life; views reach it through the
// container they sit under, and tests override it with one whose fetcher answers at once.
inline const Provider<std::shared_ptr<NetworkImageCache>> networkImageCacheProvider{
    "networkImageCacheProvider", [](Ref) { return std::make_shared<NetworkImageCache>(); }};

}  // namespace calvora
