#pragma once

#include <QString>

namespace calvora {

// Where the program keeps its local files: per-device settings go to the XDG config
// directory, the embedded key-value store to the XDG data directory, each in a "Calvora"
// folder so the location does not depend on how the application object is named.
QString defaultConfigDirectory();
QString defaultDataDirectory();

}  // namespace calvora
