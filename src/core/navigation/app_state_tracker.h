#pragma once

#include "core/state/providers.h"

#include <QString>

#include <memory>

namespace calvora {

// Whether the program's window is in the foreground. The root view marks the changes of
// the window's life cycle; the HTTP client sends headerValue() as "X-App-State" with every
// request, and polling timers skip their work while the program is in the background.
// The program has one (appStateTrackerProvider), used on the UI thread only.
class AppStateTracker {
public:
    void markForeground() { foreground_ = true; }
    void markBackground() { foreground_ = false; }
    bool isForeground() const { return foreground_; }
    // "foreground" or "background".
    QString headerValue() const;

private:
    bool foreground_ = true;
};

inline const Provider<std::shared_ptr<AppStateTracker>> appStateTrackerProvider{
    "appStateTrackerProvider", [](Ref) { return std::make_shared<AppStateTracker>(); }};

}  // namespace calvora
