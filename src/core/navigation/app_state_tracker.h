#pragma once

#include <QString>

namespace calvora {

// Whether the program's window is in the foreground. The root view marks the changes of
// the window's life cycle; the HTTP client sends headerValue() as "X-App-State" with every
// request, and polling timers skip their work while the program is in the background.
// Process-wide, UI thread only.
class AppStateTracker {
public:
    static AppStateTracker& instance();

    void markForeground() { foreground_ = true; }
    void markBackground() { foreground_ = false; }
    bool isForeground() const { return foreground_; }
    // "foreground" or "background".
    QString headerValue() const;

private:
    AppStateTracker() = default;
    bool foreground_ = true;
};

}  // namespace calvora
