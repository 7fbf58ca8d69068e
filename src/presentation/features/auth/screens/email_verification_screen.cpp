#include "presentation/features/auth/screens/email_verification_screen.h"

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "data/repositories/auth/email_verification_repository.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/status_colors.h"
#include "presentation/common/states/app_loader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kVerificationDisc = 120;
constexpr double kVerificationIcon = 60;
constexpr int kVerificationButtonHeight = 48;
constexpr int kVerificationMaxWidth = 480;
constexpr double kVerificationErrorIcon = 20;
constexpr double kVerificationLoader = 40;

// The round backdrop of the page's big icon.
class VerificationDisc : public QWidget {
public:
    explicit VerificationDisc(QWidget* parent) : QWidget(parent) { setFixedSize(kVerificationDisc, kVerificationDisc); }
    void setFill(const QColor& fill) {
        fill_ = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawEllipse(rect());
    }

private:
    QColor fill_;
};

}  // namespace

EmailVerificationScreen::EmailVerificationScreen(QWidget* parent) : AuthView(parent) {
    setObjectName(QStringLiteral("emailVerificationScreen"));
    build();
    retranslate();
    finishConstruction();
}

EmailVerificationScreen::~EmailVerificationScreen() {
    poll_.cancel();
    cooldownTimer_.cancel();
}

void EmailVerificationScreen::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    bar_ = new AuthPageBar(true, this);
    connect(bar_, &AuthPageBar::backPressed, this, [this] {
        if (Router* current = router()) {
            current->pop();
        }
    });
    outer->addWidget(bar_);
    stack_ = new QStackedLayout;
    outer->addLayout(stack_, 1);

    loadingView_ = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loadingView_);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new AppLoader(kVerificationLoader, std::nullopt, loadingView_), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    stack_->addWidget(loadingView_);

    contentView_ = new QWidget(this);
    auto* centring = new QHBoxLayout(contentView_);
    centring->addStretch(1);
    auto* body = new QWidget(contentView_);
    body->setMaximumWidth(kVerificationMaxWidth);
    centring->addWidget(body, 100);
    centring->addStretch(1);
    auto* column = new QVBoxLayout(body);
    const int padding = int(AppSpacing::xl);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    column->addStretch(1);
    disc_ = new VerificationDisc(body);
    auto* discLayout = new QVBoxLayout(disc_);
    discLayout->setContentsMargins(0, 0, 0, 0);
    discIcon_ = new IconView(AppIcon::email, kVerificationIcon, QColor(), disc_);
    discLayout->addWidget(discIcon_, 0, Qt::AlignCenter);
    column->addWidget(disc_, 0, Qt::AlignHCenter);
    column->addSpacing(int(AppSpacing::xl));
    title_ = new QLabel(body);
    title_->setObjectName(QStringLiteral("verificationTitle"));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    column->addSpacing(int(AppSpacing::md));
    description_ = new QLabel(body);
    description_->setObjectName(QStringLiteral("verificationDescription"));
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    column->addWidget(description_);
    column->addSpacing(int(AppSpacing::lg));

    errorBox_ = new QWidget(body);
    errorBox_->setObjectName(QStringLiteral("verificationErrorBox"));
    errorBox_->setAttribute(Qt::WA_StyledBackground);
    auto* errorRow = new QHBoxLayout(errorBox_);
    errorRow->setContentsMargins(int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::md));
    errorRow->setSpacing(int(AppSpacing::sm));
    errorRow->addWidget(new IconView(AppIcon::errorOutline, kVerificationErrorIcon, QColor(), errorBox_), 0,
                        Qt::AlignTop);
    errorText_ = new QLabel(errorBox_);
    errorText_->setObjectName(QStringLiteral("verificationError"));
    errorText_->setWordWrap(true);
    errorText_->setTextFormat(Qt::PlainText);
    errorRow->addWidget(errorText_, 1);
    column->addWidget(errorBox_);
    column->addStretch(1);

    resendButton_ = new AuthBusyButton(QString(), body);
    resendButton_->setObjectName(QStringLiteral("resend"));
    resendButton_->setMinimumHeight(kVerificationButtonHeight);
    connect(resendButton_, &QPushButton::clicked, this, [this] { detach(resend(), "verification mail"); });
    column->addWidget(resendButton_);
    column->addSpacing(int(AppSpacing::md));
    checkButton_ = new QPushButton(body);
    checkButton_->setObjectName(QStringLiteral("iVerifiedMyEmail"));
    checkButton_->setMinimumHeight(kVerificationButtonHeight);
    connect(checkButton_, &QPushButton::clicked, this, [this] { detach(checkStatus(), "verification check"); });
    column->addWidget(checkButton_);
    column->addSpacing(int(AppSpacing::md));
    spamHint_ = new QLabel(body);
    spamHint_->setAlignment(Qt::AlignCenter);
    spamHint_->setWordWrap(true);
    column->addWidget(spamHint_);
    continueButton_ = new QPushButton(body);
    continueButton_->setObjectName(QStringLiteral("continue"));
    continueButton_->setMinimumHeight(kVerificationButtonHeight);
    connect(continueButton_, &QPushButton::clicked, this, [this] { leave(); });
    column->addWidget(continueButton_);
    stack_->addWidget(contentView_);
    refresh();
}

TimerSource& EmailVerificationScreen::timers() {
    ProviderContainer* found = container();
    return found ? found->timers() : TimerSource::system();
}

void EmailVerificationScreen::attached(ProviderContainer& container) {
    Q_UNUSED(container);
    if (!started_) {
        started_ = true;
        detach(checkStatus(), "verification check");
    }
}

QCoro::Task<> EmailVerificationScreen::checkStatus() {
    ProviderContainer* found = container();
    if (!found) {
        co_return;
    }
    loading_ = true;
    error_.reset();
    refresh();
    const std::shared_ptr<EmailVerificationRepository> repository = found->read(emailVerificationRepositoryProvider);
    QPointer<EmailVerificationScreen> self(this);
    try {
        auto asking = repository->getStatus();
        const EmailVerificationStatus status = co_await asking;
        if (!self) {
            co_return;
        }
        email_ = status.email;
        verified_ = status.emailVerified;
        loading_ = false;
        refresh();
        if (verified_) {
            poll_.cancel();
            if (AuthNotifier* notifier = auth()) {
                auto reloading = notifier->checkAuthStatus();
                co_await reloading;
            }
            if (self) {
                leave();
            }
        } else {
            startPolling();
        }
    } catch (...) {
        if (self) {
            // A running poll keeps running; a failed check starts none.
            error_ = AuthNotifier::failureText(std::current_exception());
            loading_ = false;
            refresh();
        }
    }
}

void EmailVerificationScreen::startPolling() {
    poll_.cancel();
    QPointer<EmailVerificationScreen> self(this);
    poll_ = timers().start(kPollInterval, [self] {
        if (self) {
            self->pollTick();
        }
    });
}

void EmailVerificationScreen::pollTick() {
    // Periodic: the next tick is due one interval after this one, whatever the answer.
    startPolling();
    detach(pollOnce(), "verification poll");
}

QCoro::Task<> EmailVerificationScreen::pollOnce() {
    ProviderContainer* found = container();
    if (!found) {
        co_return;
    }
    const std::shared_ptr<EmailVerificationRepository> repository = found->read(emailVerificationRepositoryProvider);
    QPointer<EmailVerificationScreen> self(this);
    try {
        auto asking = repository->refresh();
        const EmailVerificationStatus status = co_await asking;
        if (!self || !status.emailVerified || verified_) {
            co_return;
        }
        verified_ = true;
        poll_.cancel();
        refresh();
        if (AuthNotifier* notifier = auth()) {
            auto reloading = notifier->checkAuthStatus();
            co_await reloading;
        }
        if (self) {
            SnackBarHelper::showSuccess(this, texts().emailVerifiedSuccess());
            leave();
        }
    } catch (...) {
        // A failed poll is quiet; the next tick tries again.
    }
}

QCoro::Task<> EmailVerificationScreen::resend() {
    ProviderContainer* found = container();
    if (!found || cooldown_ > 0 || resending_) {
        co_return;
    }
    resending_ = true;
    refresh();
    const std::shared_ptr<EmailVerificationRepository> repository = found->read(emailVerificationRepositoryProvider);
    QPointer<EmailVerificationScreen> self(this);
    try {
        auto sending = repository->sendVerificationEmail();
        const SendVerificationResult result = co_await sending;
        if (!self) {
            co_return;
        }
        resending_ = false;
        if (result.alreadyVerified) {
            refresh();
            if (AuthNotifier* notifier = auth()) {
                auto reloading = notifier->checkAuthStatus();
                co_await reloading;
            }
            if (self) {
                SnackBarHelper::showSuccess(this, texts().emailVerifiedSuccess());
                leave();
            }
            co_return;
        }
        startCooldown();
        SnackBarHelper::showInfo(this, texts().verificationEmailSent());
    } catch (...) {
        if (self) {
            resending_ = false;
            error_ = AuthNotifier::failureText(std::current_exception());
            refresh();
        }
    }
}

void EmailVerificationScreen::startCooldown() {
    cooldown_ = kCooldownSeconds;
    cooldownTimer_.cancel();
    refresh();
    QPointer<EmailVerificationScreen> self(this);
    cooldownTimer_ = timers().start(kCooldownTick, [self] {
        if (self) {
            self->cooldownTick();
        }
    });
}

void EmailVerificationScreen::cooldownTick() {
    if (cooldown_ <= 0) {
        cooldownTimer_.cancel();
        return;
    }
    --cooldown_;
    refresh();
    QPointer<EmailVerificationScreen> self(this);
    cooldownTimer_ = timers().start(kCooldownTick, [self] {
        if (self) {
            self->cooldownTick();
        }
    });
}

void EmailVerificationScreen::leave() {
    go(postSignInRoute(session()));
}

void EmailVerificationScreen::refresh() {
    stack_->setCurrentWidget(loading_ ? loadingView_ : contentView_);
    const ThemeRef theme = this->theme();
    const AuthTexts words = texts();
    if (verified_) {
        const QColor green = StatusColors::success();
        static_cast<VerificationDisc*>(disc_)->setFill(withOpacity(green, 0.12));
        discIcon_->setIcon(AppIcon::checkCircle);
        discIcon_->setColor(green);
        title_->setText(words.emailVerified());
        description_->setText(words.emailVerifiedDescription());
    } else {
        static_cast<VerificationDisc*>(disc_)->setFill(theme->colorScheme.primaryContainer);
        discIcon_->setIcon(AppIcon::email);
        discIcon_->setColor(theme->colorScheme.primary);
        title_->setText(words.verifyYourEmail());
        description_->setText(email_.isEmpty() ? QString() : words.verifyEmailDescription(email_));
    }
    errorBox_->setVisible(error_.has_value());
    errorText_->setText(error_.value_or(QString()));

    resendButton_->setVisible(!verified_);
    checkButton_->setVisible(!verified_);
    spamHint_->setVisible(!verified_);
    continueButton_->setVisible(verified_);
    resendButton_->setLabel(cooldown_ > 0 ? words.resendInSeconds(cooldown_) : words.resendVerificationEmail());
    resendButton_->setBusy(resending_);
    resendButton_->setEnabled(!resending_ && cooldown_ <= 0);
    resendButton_->setIcon(resending_ ? QIcon() : appIcon(AppIcon::send, theme->colorScheme.onPrimary, 18));
}

void EmailVerificationScreen::retranslate() {
    bar_->setTitle(texts().verifyEmail());
    checkButton_->setText(texts().iVerifiedMyEmail());
    spamHint_->setText(texts().checkSpamFolder());
    continueButton_->setText(l10n().continueAction());
    refresh();
}

void EmailVerificationScreen::restyle(const AppThemeData& theme) {
    const ColorScheme& scheme = theme.colorScheme;
    styleText(title_, theme, TextRole::headlineSmall, std::nullopt, FontWeight::w700);
    styleText(description_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    styleText(errorText_, theme, TextRole::bodyMedium, scheme.onErrorContainer);
    for (IconView* icon : errorBox_->findChildren<IconView*>()) {
        icon->setColor(scheme.error);
    }
    errorBox_->setStyleSheet(QStringLiteral("#verificationErrorBox { background-color: %1; border-radius: %2px; }")
                                 .arg(styleSheetColor(scheme.errorContainer))
                                 .arg(int(AppRadius::sm)));
    styleButton(resendButton_, theme, ButtonKind::filled);
    styleButton(checkButton_, theme, ButtonKind::outlined, AppIcon::refresh);
    styleText(spamHint_, theme, TextRole::bodySmall, onSurfaceVariantOf(theme));
    styleButton(continueButton_, theme, ButtonKind::filled);
    continueButton_->setLayoutDirection(Qt::RightToLeft);
    continueButton_->setIcon(appIcon(AppIcon::arrowForward, buttonForeground(theme, ButtonKind::filled), 18));
    refresh();
}

}  // namespace calvora
