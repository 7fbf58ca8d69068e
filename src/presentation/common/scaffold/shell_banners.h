#pragma once

// The strips around every page: the offline strip above the page content, the
// impersonation strip above the page column, the company set-up bar below the content, the
// Concierge note at the top of prefilled forms, and the page selection area.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "core/cache/offline_mode_state.h"
#include "core/router/router.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

class QLabel;
class QVariantAnimation;

namespace calvora {

class AppShellTexts;
class ProviderContainer;
class Router;

// A small spinning arc in one colour (the loading spinner on coloured strips).
class ShellSpinner : public QWidget {
    Q_OBJECT
public:
    ShellSpinner(double size, const QColor& color, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double size_;
    QColor color_;
    double phase_ = 0;
    QVariantAnimation* animation_;
};

// A full-width strip in one colour; a change of colour fades over 200 ms.
class ColorStrip : public QWidget {
    Q_OBJECT
public:
    explicit ColorStrip(QWidget* parent = nullptr);
    void setFill(const QColor& fill, bool animate = true);
    QColor fill() const { return fill_; }
    QColor targetFill() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor target_;
    QVariantAnimation* fade_;
};

// --- Offline strip -------------------------------------------------------------------------

enum class OfflineBannerTrailing { none, spinner, countBadge };

struct OfflineBannerContent {
    bool visible = false;
    QColor fill;
    AppIcon icon = AppIcon::cloudOff;
    QString title;
    std::optional<QString> subtitle;
    OfflineBannerTrailing trailing = OfflineBannerTrailing::none;
    int count = 0;

    bool operator==(const OfflineBannerContent&) const = default;
};

// What the strip shows for an offline-mode state: nothing while online and idle.
OfflineBannerContent offlineBannerContent(const OfflineModeState& state, const AppShellTexts& texts);

// Above every page's content; follows the offline-mode state (offlineModeProvider).
class OfflineBanner : public ColorStrip {
    Q_OBJECT
public:
    explicit OfflineBanner(ProviderContainer& container, QWidget* parent = nullptr);

    const OfflineBannerContent& content() const { return content_; }
    void setState(const OfflineModeState& state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();

    OfflineModeState state_;
    OfflineBannerContent content_;
    IconView* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    ShellSpinner* spinner_;
    QLabel* badge_;
};

// --- Impersonation strip ---------------------------------------------------------------------

// Above every page while an administrator works as another user: who is being viewed, and
// two ways out (pick another user, or back to the administrator's own session).
class ImpersonationBanner : public ColorStrip {
    Q_OBJECT
public:
    explicit ImpersonationBanner(ProviderContainer& container, QWidget* parent = nullptr);

    QString messageText() const;
    QWidget* switchUserChip() const { return switchChip_; }
    QWidget* stopChip() const { return stopChip_; }

    // End the impersonation, reset every user-scoped state, then go to the users list or
    // the dashboard. `router`: where to go (null: the main router around the banner).
    QCoro::Task<> switchUser();
    QCoro::Task<> stopImpersonating();

    void setRouter(Router* router) { router_ = router; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> endImpersonation(QString then);
    void render();

    ProviderContainer& container_;
    QPointer<Router> router_;
    bool impersonating_ = false;
    QString name_;
    QLabel* message_;
    QWidget* switchChip_;
    QLabel* switchLabel_;
    QWidget* stopChip_;
    QLabel* stopLabel_;
};

// --- Company set-up bar ----------------------------------------------------------------------

// Reminds a fabricator without a company to finish the set-up; a click anywhere opens it.
class FinishCompanySetupBar : public ThemedWidget {
    Q_OBJECT
public:
    explicit FinishCompanySetupBar(QWidget* parent = nullptr);

    QString titleText() const;
    QString hintText() const;

signals:
    void opened();

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor fill_;
    IconView* icon_;
    IconView* chevron_;
    QLabel* title_;
    QLabel* hint_;
};

// The note at the top of a new-record form the Concierge filled in.
class ConciergePrefillBanner : public ThemedWidget {
    Q_OBJECT
public:
    explicit ConciergePrefillBanner(QWidget* parent = nullptr);

    QString titleText() const;
    QString bodyText() const;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor fill_;
    double radius_ = 12;
    IconView* icon_;
    QLabel* title_;
    QLabel* body_;
};

// Around the content of every page: shows the page as it is, whatever the route (text that
// may be copied is made selectable by the screens that show it).
class PageSelectionArea : public QWidget {
    Q_OBJECT
public:
    PageSelectionArea(Router* router, QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};

}  // namespace calvora
