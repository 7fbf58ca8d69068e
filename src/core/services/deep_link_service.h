#pragma once

#include "core/router/router.h"
#include "core/services/notification_navigation_handler.h"
#include "core/state/providers.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace calvora {

// Where links from outside the program arrive while it runs (on the desktop: the
// single-instance channel that second starts hand their link to).
class DeepLinkSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Called once a receiver listens: links that arrived before are delivered now.
    virtual void startDelivering() {}

signals:
    void linkReceived(const QUrl& link);
    void streamError(const QString& error);
};

// Where the link service navigates: the router's current location and a replacing go.
class DeepLinkNavigator {
public:
    virtual ~DeepLinkNavigator() = default;
    // The path, plus "?" and the query when there is one.
    virtual QString currentLocation() const = 0;
    virtual void go(const QString& location) = 0;
};

// The URL router as a navigator.
class RouterDeepLinkNavigator final : public DeepLinkNavigator {
public:
    explicit RouterDeepLinkNavigator(Router& router) : m_router(&router) {}
    QString currentLocation() const override;
    void go(const QString& location) override;

private:
    QPointer<Router> m_router;
};

// Announces how many cloud files the browser imported (the cloud attach button
// listens).
class CloudFilesImported : public QObject {
    Q_OBJECT
public:
    CloudFilesImported() = default;

signals:
    void imported(int count);
};

// The program's announcer, kept for its life so a listener connected before a link
// arrives hears it; start-up hands it to the link handling, tests override it.
inline const Provider<std::shared_ptr<CloudFilesImported>> cloudFilesImportedProvider{
    "cloudFilesImportedProvider", [](Ref) { return std::make_shared<CloudFilesImported>(); }};

// Receives links while the program runs (the custom scheme "tovrel" and web links) and
// makes each the router's current location. Log lines go to the named log "DeepLink".
class DeepLinkService : public QObject {
    Q_OBJECT
public:
    static constexpr auto kScheme = "tovrel";

    // `rewrite` is the route names' legacy rewrite (identity when empty); `cloudImports`
    // hears the cloud import counts (null: an announcer of the service's own).
    DeepLinkService(std::shared_ptr<DeepLinkNavigator> navigator, DeepLinkSource* source, LegacyUrlRewrite rewrite = {},
                    std::shared_ptr<CloudFilesImported> cloudImports = nullptr, QObject* parent = nullptr);
    ~DeepLinkService() override;

    // Subscribes to the incoming links.
    void initialize();
    // Ends the subscription.
    void dispose();

    void handleDeepLink(const QUrl& link);

    // The in-app location a link leads to.
    static QString targetForLink(const QUrl& link, const LegacyUrlRewrite& rewrite = {});
    CloudFilesImported& cloudFilesImported() const { return *m_cloudImports; }

private:
    std::shared_ptr<DeepLinkNavigator> m_navigator;
    QPointer<DeepLinkSource> m_source;
    LegacyUrlRewrite m_rewrite;
    std::shared_ptr<CloudFilesImported> m_cloudImports;
    QList<QMetaObject::Connection> m_connections;
};

}  // namespace calvora
