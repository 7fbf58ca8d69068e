#pragma once

#include "core/state/consumer.h"
#include "core/state/provider_container.h"
#include "core/state/providers.h"

#include <QString>
#include <QWidget>

namespace calvora {

// The directory the program's assets are read from: start-up gives the root view's
// container the engine's project directory. Empty where none was given; views then read
// from their own default beside the program.
inline const Provider<QString> programAssetRootProvider{"programAssetRootProvider", [](Ref) { return QString(); }};

// The asset root of the container `widget` lies in; empty without a container or a root.
inline QString programAssetRootOf(const QWidget* widget) {
    ProviderContainer* container = containerOf(widget);
    return container ? container->read(programAssetRootProvider) : QString();
}

}  // namespace calvora
