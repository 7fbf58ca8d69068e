#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace calvora {

class ProviderContainer;
struct AuthState;

// Shows `child` only while the session passes `check`: a loader while the session is still
// loading, the child when the check passes, otherwise `denial` or, without one, the
// access-denied wall for `permission` (no access request without a key). Re-evaluated on
// every change of the session, so a permission granted after a refresh shows the child
// without leaving the page.
class PermissionGuard : public QWidget {
    Q_OBJECT
public:
    using Check = std::function<bool(const AuthState&)>;

    PermissionGuard(ProviderContainer& container, Check check, QWidget* child, QWidget* denial = nullptr,
                    std::optional<QString> permission = std::nullopt, QWidget* parent = nullptr);

    enum class Showing { loader, child, denial };
    Showing showing() const { return showing_; }
    QWidget* child() const { return child_; }
    // The view shown on denial (the given one, or the wall once it was made).
    QWidget* denialView() const { return denial_; }

private:
    void show(Showing what);

    Check check_;
    std::optional<QString> permission_;
    QStackedWidget* stack_;
    QWidget* loader_;
    QWidget* child_;
    QWidget* denial_;
    Showing showing_ = Showing::loader;
};

}  // namespace calvora
