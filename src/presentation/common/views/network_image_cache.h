#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace calvora {

// The one cache of network pictures of the views (avatars, logos, piece images): each
// address is downloaded once on first use (through the outside-services client, no
// backend headers), decoded and kept in memory; later requests are answered from the
// cache. A failed address is remembered for the session and not asked again.
class NetworkImageCache : public QObject {
    Q_OBJECT
public:
    enum class State { none, loading, loaded, failed };
    using Fetcher = std::function<QCoro::Task<std::optional<QByteArray>>(QString url)>;

    static NetworkImageCache& instance();

    // The picture when it is loaded; otherwise starts the download (once) and returns none.
    std::optional<QImage> image(const QString& url);
    State state(const QString& url) const;

    // Replaces the download (tests); an empty fetcher restores the network one.
    void setFetcher(Fetcher fetcher);
    // Forgets every picture and failure.
    void clear();

    static constexpr int kMaxBytes = 64 * 1024 * 1024;

signals:
    // The download of `url` ended (loaded or failed).
    void finished(const QString& url);

private:
    NetworkImageCache();
    QCoro::Task<> load(QString url);

    QCache<QString, QImage> images_;
    QSet<QString> loading_;
    QSet<QString> failed_;
    Fetcher fetcher_;
    quint64 generation_ = 0;
};

}  // namespace calvora
