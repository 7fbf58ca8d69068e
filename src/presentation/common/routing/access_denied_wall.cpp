#include "presentation/common/routing/access_denied_wall.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

#include "core/async/detach.h"
#include "core/state/consumer.h"
#include "presentation/common/routing/shell_view_kit.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"

namespace calvora {

namespace {

QString mutedStyle(const QWidget* view, double opacity) {
    QColor muted = themeOf(view)->colorScheme.onSurfaceVariant;
    muted.setAlphaF(opacity);
    return QStringLiteral("color: rgba(%1, %2, %3, %4);")
        .arg(muted.red())
        .arg(muted.green())
        .arg(muted.blue())
        .arg(muted.alphaF());
}

}  // namespace

std::shared_ptr<const AccessWallServices> defaultAccessWallServices() {
    return std::make_shared<const AccessWallServices>(AccessWallServices{
        .requestAccess = {},
        .refreshPermissions = {},
        .showSuccess = [](QWidget* context, const QString& message) { SnackBarHelper::showSuccess(context, message); },
        .showError = [](QWidget* context, std::exception_ptr error) { SnackBarHelper::showApiError(context, error); },
    });
}

AccessDeniedWall::AccessDeniedWall(std::optional<QString> resourceLabel, QString permission, QWidget* parent)
    : QWidget(parent), resourceLabel_(std::move(resourceLabel)), permission_(std::move(permission)) {
    build();
}

AccessDeniedWall::AccessDeniedWall(std::optional<QString> resourceLabel, QString permission,
                                   AccessWallServices services, QWidget* parent)
    : QWidget(parent),
      resourceLabel_(std::move(resourceLabel)),
      permission_(std::move(permission)),
      ownServices_(std::move(services)) {
    build();
}

void AccessDeniedWall::build() {
    setObjectName(QStringLiteral("accessDeniedWall"));
    const ThemeRef theme = themeOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new LockGlyph(64, theme->colorScheme.onSurfaceVariant, this), 0, Qt::AlignHCenter);
    column->addSpacing(16);

    title_ = new QLabel(this);
    QFont titleFont = theme->font(TextRole::titleMedium);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    column->addSpacing(8);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("accessDeniedMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addWidget(message_);
    column->addSpacing(8);

    hint_ = new QLabel(this);
    hint_->setFont(theme->font(TextRole::bodySmall));
    hint_->setStyleSheet(mutedStyle(this, 0.7));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    column->addWidget(hint_);
    column->addSpacing(32);

    const QColor onPrimary = theme->colorScheme.onPrimary;
    const QColor primary = theme->colorScheme.primary;
    requestButton_ = new QPushButton(this);
    requestButton_->setObjectName(QStringLiteral("requestAccess"));
    requestButton_->setIcon(appIcon(AppIcon::lockOpen, onPrimary, 18));
    connect(requestButton_, &QPushButton::clicked, this, [this] { detach(requestAccess(), "access request"); });
    column->addWidget(requestButton_, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    refreshButton_ = new QPushButton(this);
    refreshButton_->setObjectName(QStringLiteral("refreshPermissions"));
    refreshButton_->setIcon(appIcon(AppIcon::refresh, primary, 18));
    connect(refreshButton_, &QPushButton::clicked, this, [this] { detach(refreshPermissions(), "permission check"); });
    column->addWidget(refreshButton_, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    backButton_ = new QPushButton(this);
    backButton_->setObjectName(QStringLiteral("goBack"));
    backButton_->setFlat(true);
    backButton_->setIcon(appIcon(AppIcon::arrowBack, primary, 18));
    connect(backButton_, &QPushButton::clicked, this, &AccessDeniedWall::goBack);
    column->addWidget(backButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    if (LocalizationScope* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, &AccessDeniedWall::retranslate);
    }
    retranslate();
}

AccessWallServices AccessDeniedWall::services() const {
    if (ownServices_) {
        return *ownServices_;
    }
    if (ProviderContainer* container = containerOf(this)) {
        return *container->read(accessWallServicesProvider);
    }
    return *defaultAccessWallServices();
}

QString AccessDeniedWall::messageText() const {
    return message_->text();
}

void AccessDeniedWall::retranslate() {
    const AppShellTexts texts = shellTextsFor(this);
    const AppLocalizations& shared = texts.localizations();
    title_->setText(shared.accessDeniedTitle());
    message_->setText(resourceLabel_ ? texts.accessDeniedResourceMessage(*resourceLabel_)
                                     : shared.accessDeniedMessage());
    hint_->setText(shared.accessDeniedHint());
    requestButton_->setText(requesting_ ? shared.requestingAccess() : shared.requestAccess());
    requestButton_->setEnabled(!requesting_);
    refreshButton_->setText(checking_ ? texts.checkingPermissions() : texts.refreshPermissions());
    refreshButton_->setEnabled(!checking_);
    backButton_->setText(shared.goBack());
}

QCoro::Task<> AccessDeniedWall::requestAccess() {
    if (requesting_) {
        co_return;
    }
    const AccessWallServices services = this->services();
    QPointer<AccessDeniedWall> self(this);
    requesting_ = true;
    retranslate();
    try {
        if (!services.requestAccess) {
            throw std::runtime_error("Access requests are not available");
        }
        const QString permission = permission_;
        auto sending = services.requestAccess(permission);
        const std::optional<QString> reply = co_await sending;
        if (!self) {
            co_return;
        }
        const QString message = reply ? *reply : shellTextsFor(this).accessRequestSent();
        if (services.showSuccess) {
            services.showSuccess(this, message);
        }
    } catch (...) {
        if (self && services.showError) {
            services.showError(this, std::current_exception());
        }
    }
    if (self) {
        requesting_ = false;
        retranslate();
    }
}

QCoro::Task<> AccessDeniedWall::refreshPermissions() {
    if (checking_) {
        co_return;
    }
    const AccessWallServices services = this->services();
    QPointer<AccessDeniedWall> self(this);
    checking_ = true;
    retranslate();
    std::exception_ptr failure;
    try {
        if (services.refreshPermissions) {
            auto reloading = services.refreshPermissions();
            co_await reloading;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        checking_ = false;
        retranslate();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void AccessDeniedWall::goBack() {
    Router* router = RouterView::routerOf(this);
    if (!router) {
        return;
    }
    if (router->canPop()) {
        router->pop();
    } else {
        router->go(QStringLiteral("/dashboard"));
    }
}

}  // namespace calvora
