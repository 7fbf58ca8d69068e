#include "app/navigation/app_deep_links.h"

#include <QTimer>

#include "presentation/common/routing/route_names.h"
#include "core/router/router.h"

namespace calvora {

AppDeepLinks::AppDeepLinks(Router& router, DeepLinkSource* source, std::shared_ptr<CloudFilesImported> cloudImports,
                           QObject* parent)
    : QObject(parent), router_(&router), source_(source), cloudImports_(std::move(cloudImports)) {
}

AppDeepLinks::~AppDeepLinks() {
    dispose();
}

void AppDeepLinks::setUpAfterFirstFrame() {
    QTimer::singleShot(0, this, &AppDeepLinks::setUp);
}

void AppDeepLinks::setUp() {
    if (service_ || !router_) {
        return;
    }
    service_ = std::make_unique<DeepLinkService>(std::make_shared<RouterDeepLinkNavigator>(*router_), source_.data(),
                                                 &RouteNames::resolveLegacyDetailUrl, cloudImports_);
    service_->initialize();
}

void AppDeepLinks::dispose() {
    if (service_) {
        service_->dispose();
        service_.reset();
    }
}

}  // namespace calvora
