#pragma once

#include "data/models/crm/task.h"  // PendingAttachment

#include "core/state/providers.h"

#include <qcoro/qcorotask.h>

#include <QPointer>

#include <memory>
#include <optional>

class QWidget;

namespace calvora {

// A PNG picture of the program's content for a support ticket. UI thread only.
class ScreenshotService {
public:
    // The widget that holds the whole content (the support side-bar shell sets it); the
    // service does not own it and forgets it when it is destroyed.
    void setBoundary(QWidget* content);
    QWidget* boundary() const;

    // Renders the boundary at twice its logical size into "screenshot_<ms since epoch>.png"
    // and keeps it as the pending screenshot. None when no boundary is set or nothing could
    // be rendered; never fails.
    QCoro::Task<std::optional<PendingAttachment>> capture();

    std::optional<PendingAttachment> pendingScreenshot() const;
    // The pending screenshot, which is then none.
    std::optional<PendingAttachment> takePendingScreenshot();

private:
    QPointer<QWidget> boundary_;
    std::optional<PendingAttachment> pending_;
};

// The container's screenshots: the root view and the support side bar set its boundary and
// the side bar captures into it.
inline const Provider<std::shared_ptr<ScreenshotService>> screenshotServiceProvider{
    "screenshotServiceProvider", [](Ref) { return std::make_shared<ScreenshotService>(); }};

}  // namespace calvora
