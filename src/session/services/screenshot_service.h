#pragma once

#include "data/models/crm/task.h"  // PendingAttachment

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace calvora {

// A PNG picture of the program's content for a support ticket.
class ScreenshotService {
public:
    ScreenshotService() = delete;

    // The widget that holds the whole content (the support side-bar shell sets it); the
    // service does not own it and forgets it when it is destroyed.
    static void setBoundary(QWidget* content);
    static QWidget* boundary();

    // Renders the boundary at twice its logical size into "screenshot_<ms since epoch>.png"
    // and keeps it as the pending screenshot. None when no boundary is set or nothing could
    // be rendered; never fails.
    static QCoro::Task<std::optional<PendingAttachment>> capture();

    static std::optional<PendingAttachment> pendingScreenshot();
    // The pending screenshot, which is then none.
    static std::optional<PendingAttachment> takePendingScreenshot();

    // Back to the state at program start. For tests.
    static void resetForTests();
};

}  // namespace calvora
