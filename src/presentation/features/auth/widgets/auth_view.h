#pragma once

// What the sign-in screens share: the base of every screen and embedded view (its way to
// the state container, the session, the router and the texts), the page bar, the busy
// button and the centred scrolling column.
//
// A screen is built before the router places it under the root view, where the state
// container is attached; AuthView finds the container once it is placed (or right away
// when it is built inside a placed parent) and then calls attached(). From then on it
// passes every session change to sessionUpdated() (always) and sessionChanged() (only
// while the view is active: a view in a hidden tab of the sign-in prompt stays quiet, so
// the visible one alone shows and clears a failure).

#include "core/state/consumer.h"
#include "l10n/app_localizations.h"
#include "presentation/common/overlay/view_kit.h"
#include "presentation/features/auth/auth_texts.h"
#include "session/auth/auth_provider.h"

#include <QPushButton>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace calvora {

class LottieLoader;
class Router;

class AuthView : public ThemedWidget {
    Q_OBJECT
public:
    // Whether session changes reach sessionChanged() (true at start).
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

    // The container found, or null while the view is not placed under one.
    ProviderContainer* container();

protected:
    explicit AuthView(QWidget* parent = nullptr);

    // Call at the end of the subclass's constructor: from then on the view looks for its
    // container whenever it is placed or shown.
    void finishConstruction();

    // Once, when the container is found (the session is readable from here on).
    virtual void attached(ProviderContainer& container) { Q_UNUSED(container); }
    // On attach and after every session change: bring busy states and notices up to date.
    virtual void sessionUpdated(const AuthState& session) { Q_UNUSED(session); }
    // After every session change while active: show failures and the like.
    virtual void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
        Q_UNUSED(previous);
        Q_UNUSED(next);
    }
    // When the language changes (and once at construction by the subclass itself).
    virtual void retranslate() {}

    // The session holder; null without container.
    AuthNotifier* auth();
    // The session; the signed-out state without container.
    AuthState session();

    AuthTexts texts() const;
    AppLocalizations l10n() const;

    // The router of the page this view belongs to (or the program's), or null.
    Router* router() const;
    // Replaces the location (the router's go); nothing without a router.
    void go(const QString& location);
    // Leaves the view after a sign-in or registration: an embedded view closes its sheet, then
    // the router the view was under (taken before the sheet closes) goes to `destination()`
    // when that names a place.
    void leaveAfterAuth(bool embedded, const std::function<std::optional<QString>()>& destination);

    // Google through the system browser: the browser's answer, then its token adopted by
    // the session. True when that worked and the view is still there; a failure is shown
    // as an error message ("Authentication failed" for an answer without token or text).
    QCoro::Task<bool> browserSignIn();
    // Apple through the platform's component, then the session's social sign-in. The step
    // the backend answered; none when the user cancelled, the view went, or it failed (a
    // failure of the hand-shake is shown; the session shows its own).
    QCoro::Task<std::optional<SocialAuthStep>> appleSignIn();

    bool event(QEvent* event) override;

private:
    void tryAttach();

    ProviderContainer* container_ = nullptr;
    ProviderConsumer* consumer_ = nullptr;
    bool constructed_ = false;
    bool active_ = true;
};

// A push button that, while busy, is disabled and shows a small spinner in place of its
// label.
class AuthBusyButton : public QPushButton {
    Q_OBJECT
public:
    explicit AuthBusyButton(const QString& label = {}, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return label_; }
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    LottieLoader* spinner() const { return spinner_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();

    QString label_;
    bool busy_ = false;
    LottieLoader* spinner_;
};

// The bar at the top of a sign-in page: an optional back arrow, the title and an optional
// widget at its end.
class AuthPageBar : public ThemedWidget {
    Q_OBJECT
public:
    explicit AuthPageBar(bool withBack, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return title_; }
    void setTitle(const QString& title);
    // Puts `widget` at the bar's end (owned by the bar).
    void setTrailing(QWidget* widget);

signals:
    void backPressed();

protected:
    void restyle(const AppThemeData& theme) override;

private:
    QToolButton* back_ = nullptr;
    QLabel* title_;
    QWidget* trailing_ = nullptr;
    QWidget* leadingSpace_ = nullptr;
};

// A frameless, see-through scrolling area whose content stands in a column at most
// `maxWidth` wide, centred across and (when `centreVertically`) down.
QScrollArea* makeCentredScroll(QWidget* content, int maxWidth, bool centreVertically, QWidget* parent = nullptr);

// A row of a thin line, `label` and another line: the "or continue with" divider.
class AuthDividerRow : public ThemedWidget {
    Q_OBJECT
public:
    explicit AuthDividerRow(const QString& label = {}, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    QLabel* labelView() const { return label_; }

protected:
    void restyle(const AppThemeData& theme) override;

private:
    QWidget* left_;
    QLabel* label_;
    QWidget* right_;
};

}  // namespace calvora
