#include "core/router/route_page_key.h"

namespace calvora {

QString routePageKey(const RouteState& state, bool withQuery) {
    QString key = state.matchedLocation;
    if (withQuery && state.uri.hasQuery()) {
        key += u'?' + state.uri.query;
    }
    return key + u'|' + state.pageKey;
}

}  // namespace calvora
