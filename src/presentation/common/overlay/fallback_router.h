#pragma once

#include "core/state/providers.h"

#include <QPointer>

#include <memory>

namespace calvora {

class Router;

// The router that views outside any router view (dialogs, sheets, the frame's chrome)
// navigate on: the root view fills it with its main router. Each container has its own,
// so a router never reaches another program or test.
struct FallbackRouterSlot {
    QPointer<Router> router;
};
inline const Provider<std::shared_ptr<FallbackRouterSlot>> fallbackRouterProvider{
    "fallbackRouterProvider", [](Ref) { return std::make_shared<FallbackRouterSlot>(); }};

}  // namespace calvora
