#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace calvora {

class NetworkImageCache;

enum class NetworkImageState { none, loading, loaded, failed };

// A view's way to the picture cache of its container. A view is often built before it is
// placed under the root view, so the cache is looked up on first use and kept from then
// on; until then the view has no picture and starts no download. `arrived(url)` runs for
// each download that ends once the cache is found, while the view lives.
class NetworkImageLink {
public:
    NetworkImageLink(QWidget* view, std::function<void(const QString& url)> arrived);

    // Null while the view is under no container.
    NetworkImageCache* cache() const;
    // The picture when it is loaded; otherwise starts the download (once) and returns none.
    std::optional<QImage> image(const QString& url) const;
    NetworkImageState state(const QString& url) const;

private:
    QWidget* view_;
    std::function<void(const QString&)> arrived_;
    mutable std::shared_ptr<NetworkImageCache> cache_;
};

}  // namespace calvora
