#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "core/services/deep_link_service.h"

namespace calvora {

class Router;

// The root view's link handling: once the first frame is up, every link that reaches the
// running program (a later start handing over its "tovrel:" link, a web link) becomes the
// main router's location. Links pass through the older-address rewrite first and then
// through the router's gates like any other location, so a link can never show a page the
// session may not see, and a sign-in callback link is checked before its token is used.
class AppDeepLinks : public QObject {
    Q_OBJECT
public:
    // `source` is the platform's link source (the single-instance channel); not owned.
    // `cloudImports` hears the cloud import counts (start-up: cloudFilesImportedProvider).
    AppDeepLinks(Router& router, DeepLinkSource* source, std::shared_ptr<CloudFilesImported> cloudImports,
                 QObject* parent = nullptr);
    ~AppDeepLinks() override;

    // Sets the handling up after the current event (the first frame) has been served.
    void setUpAfterFirstFrame();
    // Sets it up now; a second call changes nothing.
    void setUp();
    // Ends the handling (the root view going away).
    void dispose();

    DeepLinkService* service() const { return service_.get(); }

private:
    QPointer<Router> router_;
    QPointer<DeepLinkSource> source_;
    std::shared_ptr<CloudFilesImported> cloudImports_;
    std::unique_ptr<DeepLinkService> service_;
};

}  // namespace calvora
