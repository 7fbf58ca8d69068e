#pragma once

#include <QString>

namespace calvora::runner {

// Whether the window system the program would use can be reached, checked before
// Qt is started (Qt aborts the process when it cannot connect). On failure *reason
// says what was missing.
bool displayAvailable(int argc, char** argv, QString* reason);

}  // namespace calvora::runner
