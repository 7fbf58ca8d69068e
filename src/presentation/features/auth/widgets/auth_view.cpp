#include "presentation/features/auth/widgets/auth_view.h"

#include "core/router/router.h"
#include "core/services/service_providers.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/features/auth/widgets/auth_routing.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

Q_LOGGING_CATEGORY(lcAuthView, "calvora.auth.view")

namespace {

// The spinner of a busy button and the height of the page bar.
constexpr double kBusySpinnerSize = 20;
constexpr int kPageBarHeight = 56;
constexpr double kPageBarIconSize = 24;

}  // namespace

// ---- AuthView ---------------------------------------------------------------------------

AuthView::AuthView(QWidget* parent) : ThemedWidget(parent) {
    if (LocalizationScope* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, [this] { retranslate(); });
    }
}

void AuthView::finishConstruction() {
    constructed_ = true;
    tryAttach();
}

ProviderContainer* AuthView::container() {
    tryAttach();
    return container_;
}

void AuthView::tryAttach() {
    if (container_ || !constructed_) {
        return;
    }
    ProviderContainer* found = containerOf(this);
    if (!found) {
        return;
    }
    container_ = found;
    consumer_ = new ProviderConsumer(this, *found);
    attached(*found);
    sessionUpdated(found->read(authProvider));
    consumer_->listen(authProvider, [this](const std::optional<AuthState>& previous, const AuthState& next) {
        sessionUpdated(next);
        if (active_) {
            sessionChanged(previous, next);
        }
    });
}

AuthNotifier* AuthView::auth() {
    ProviderContainer* found = container();
    return found ? &found->notifier(authProvider) : nullptr;
}

AuthState AuthView::session() {
    ProviderContainer* found = container();
    return found ? found->read(authProvider) : AuthState::signedOut();
}

AuthTexts AuthView::texts() const {
    return AuthTexts(AppLocalizations::of(this));
}

AppLocalizations AuthView::l10n() const {
    return AppLocalizations::of(this);
}

Router* AuthView::router() const {
    return routerFor(this);
}

void AuthView::go(const QString& location) {
    if (Router* current = router()) {
        current->go(location);
        return;
    }
    qCWarning(lcAuthView) << "No router to go to" << location;
}

void AuthView::leaveAfterAuth(bool embedded, const std::function<std::optional<QString>()>& destination) {
    Router* target = router();
    if (embedded) {
        closeEnclosingSheet(this);
    }
    const std::optional<QString> location = destination();
    if (location && target) {
        target->go(*location);
    }
}

QCoro::Task<bool> AuthView::browserSignIn() {
    ProviderContainer* found = container();
    if (!found) {
        co_return false;
    }
    const std::shared_ptr<SocialAuthService> service = found->read(socialAuthServiceProvider);
    QPointer<AuthView> self(this);
    try {
        auto browsing = service->startExternalOAuth();
        const OAuthCallbackResult result = co_await browsing;
        if (!self) {
            co_return false;
        }
        if (!result.isSuccess()) {
            const QString message =
                result.error && !result.error->isEmpty() ? *result.error : texts().authenticationFailed();
            SnackBarHelper::showError(this, message);
            co_return false;
        }
        AuthNotifier* notifier = auth();
        if (!notifier) {
            co_return false;
        }
        const QString token = *result.token;
        auto adopting = notifier->completeOAuthLogin(token);
        co_await adopting;
        co_return !self.isNull();
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(this, AuthNotifier::failureText(std::current_exception()));
        }
    }
    co_return false;
}

QCoro::Task<std::optional<SocialAuthStep>> AuthView::appleSignIn() {
    ProviderContainer* found = container();
    if (!found) {
        co_return std::nullopt;
    }
    const std::shared_ptr<SocialAuthService> service = found->read(socialAuthServiceProvider);
    QPointer<AuthView> self(this);
    try {
        auto asking = service->signInWithApple();
        const std::optional<SocialAuthCredential> credential = co_await asking;
        if (!self || !credential) {
            co_return std::nullopt;
        }
        AuthNotifier* notifier = auth();
        if (!notifier) {
            co_return std::nullopt;
        }
        const QString idToken = credential->idToken;
        const QString nonce = credential->nonce;
        auto signingIn = notifier->socialLogin(idToken, nonce);
        const SocialAuthStep step = co_await signingIn;
        if (!self) {
            co_return std::nullopt;
        }
        co_return step;
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(this, AuthNotifier::failureText(std::current_exception()));
        }
    }
    co_return std::nullopt;
}

bool AuthView::event(QEvent* event) {
    const bool handled = ThemedWidget::event(event);
    switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Polish:
        case QEvent::Show:
            tryAttach();
            break;
        default:
            break;
    }
    return handled;
}

// ---- AuthBusyButton ---------------------------------------------------------------------

AuthBusyButton::AuthBusyButton(const QString& label, QWidget* parent)
    : QPushButton(label, parent), label_(label), spinner_(new LottieLoader(kBusySpinnerSize, this)) {
    spinner_->hide();
}

void AuthBusyButton::setLabel(const QString& label) {
    label_ = label;
    if (!busy_) {
        setText(label);
    }
}

void AuthBusyButton::setBusy(bool busy) {
    busy_ = busy;
    setEnabled(!busy);
    setText(busy ? QString() : label_);
    spinner_->setVisible(busy);
    placeSpinner();
}

void AuthBusyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void AuthBusyButton::placeSpinner() {
    const QSize size = spinner_->sizeHint();
    spinner_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
}

// ---- AuthPageBar ------------------------------------------------------------------------

AuthPageBar::AuthPageBar(bool withBack, QWidget* parent) : ThemedWidget(parent) {
    setObjectName(QStringLiteral("authPageBar"));
    setFixedHeight(kPageBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(AppSpacing::xs), 0, int(AppSpacing::sm), 0);
    row->setSpacing(int(AppSpacing::xs));
    if (withBack) {
        back_ = new QToolButton(this);
        back_->setObjectName(QStringLiteral("back"));
        back_->setAutoRaise(true);
        back_->setCursor(Qt::PointingHandCursor);
        connect(back_, &QToolButton::clicked, this, &AuthPageBar::backPressed);
        row->addWidget(back_);
    } else {
        leadingSpace_ = makeGap(int(kPageBarIconSize) + int(AppSpacing::lg), 0, this);
        row->addWidget(leadingSpace_);
    }
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("pageTitle"));
    title_->setAlignment(Qt::AlignCenter);
    row->addWidget(title_, 1);
    // A blank as wide as the back arrow keeps the title centred until a trailing widget comes.
    trailing_ = makeGap(int(kPageBarIconSize) + int(AppSpacing::lg), 0, this);
    row->addWidget(trailing_);
}

void AuthPageBar::setTitle(const QString& title) {
    title_->setText(title);
}

void AuthPageBar::setTrailing(QWidget* widget) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (trailing_) {
        row->removeWidget(trailing_);
        trailing_->deleteLater();
    }
    trailing_ = widget;
    widget->setParent(this);
    row->addWidget(widget);
}

void AuthPageBar::restyle(const AppThemeData& theme) {
    styleText(title_, theme, TextRole::titleLarge,
              theme.appBar.foreground.isValid() ? std::optional<QColor>(theme.appBar.foreground) : std::nullopt);
    if (back_) {
        styleIconButton(back_, AppIcon::arrowBack, theme.colorScheme.onSurface, kPageBarIconSize);
    }
}

// ---- layout helpers ---------------------------------------------------------------------

QScrollArea* makeCentredScroll(QWidget* content, int maxWidth, bool centreVertically, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("authScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("authCanvas"));
    auto* column = new QVBoxLayout(canvas);
    const int padding = int(AppSpacing::xl);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    if (centreVertically) {
        column->addStretch(1);
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    content->setMaximumWidth(maxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(content, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    scroll->setWidget(canvas);
    // setWidget makes the content fill its background; the page behind (the glass
    // background of the window) shows through instead.
    canvas->setAutoFillBackground(false);
    return scroll;
}

AuthDividerRow::AuthDividerRow(const QString& label, QWidget* parent) : ThemedWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(AppSpacing::lg));
    left_ = new QWidget(this);
    left_->setFixedHeight(1);
    left_->setAutoFillBackground(true);
    label_ = new QLabel(label, this);
    label_->setObjectName(QStringLiteral("dividerLabel"));
    right_ = new QWidget(this);
    right_->setFixedHeight(1);
    right_->setAutoFillBackground(true);
    row->addWidget(left_, 1, Qt::AlignVCenter);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addWidget(right_, 1, Qt::AlignVCenter);
}

void AuthDividerRow::setLabel(const QString& label) {
    label_->setText(label);
}

void AuthDividerRow::restyle(const AppThemeData& theme) {
    styleText(label_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
    for (QWidget* line : {left_, right_}) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, theme.colorScheme.outlineVariant);
        line->setPalette(palette);
    }
}

}  // namespace calvora
