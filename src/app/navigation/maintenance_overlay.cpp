#include "app/navigation/maintenance_overlay.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/navigation/maintenance_mode_manager.h"
#include "presentation/common/routing/shell_view_kit.h"
#include "core/theme/app_theme.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "l10n/localization_scope.h"
#include "presentation/common/states/app_loader.h"

namespace calvora {

MaintenanceOverlay::MaintenanceOverlay(std::shared_ptr<MaintenanceModeManager> maintenance, QWidget* parent,
                                       TimerSource* timers)
    : QWidget(parent), maintenance_(std::move(maintenance)), timers_(timers ? timers : &TimerSource::system()) {
    setObjectName(QStringLiteral("maintenanceOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);

    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("maintenanceCard"));
    card_->setMaximumWidth(340);
    card_->setAttribute(Qt::WA_StyledBackground);
    const ThemeRef theme = themeOf(this);
    const double radius = scaledRadius(this, 12.0);
    card_->setStyleSheet(QStringLiteral("#maintenanceCard { background: %1; border-radius: %2px; }")
                             .arg(theme->colorScheme.surface.name())
                             .arg(radius));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    column->addWidget(new LottieLoader(56, card_), 0, Qt::AlignHCenter);
    column->addSpacing(32);
    title_ = new QLabel(card_);
    title_->setObjectName(QStringLiteral("maintenanceTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    QFont titleFont = theme->font(TextRole::titleLarge);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    column->addWidget(title_);
    column->addSpacing(8);
    description_ = new QLabel(card_);
    description_->setObjectName(QStringLiteral("maintenanceDescription"));
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    description_->setStyleSheet(QStringLiteral("color: %1;").arg(theme->colorScheme.onSurfaceVariant.name()));
    column->addWidget(description_);
    column->addSpacing(24);
    retry_ = new QPushButton(card_);
    retry_->setObjectName(QStringLiteral("maintenanceRetry"));
    retry_->setVisible(false);
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (maintenance_) {
            maintenance_->dismiss();
        }
    });
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    outer->addWidget(card_, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    if (LocalizationScope* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, &MaintenanceOverlay::retranslate);
    }
    if (parent) {
        parent->installEventFilter(this);
        fitParent();
    }
    retranslate();
    scheduleRetryButton();
}

MaintenanceOverlay::~MaintenanceOverlay() {
    retryTimer_.cancel();
}

QString MaintenanceOverlay::titleText() const {
    return title_->text();
}

QString MaintenanceOverlay::descriptionText() const {
    return description_->text();
}

void MaintenanceOverlay::scheduleRetryButton() {
    const Milliseconds elapsed =
        maintenance_ ? maintenance_->elapsedSinceStart().value_or(Milliseconds(0)) : Milliseconds(0);
    const Milliseconds wait = kRetryAfter - elapsed;
    if (wait > Milliseconds(0)) {
        retryTimer_ = timers_->start(wait, [this] { setShowRetry(); });
    } else {
        setShowRetry();
    }
}

void MaintenanceOverlay::setShowRetry() {
    showRetry_ = true;
    retranslate();
}

void MaintenanceOverlay::retranslate() {
    const AppShellTexts texts = shellTextsFor(this);
    title_->setText(texts.serverUpdating());
    description_->setText(showRetry_ ? texts.serverUpdatingTakingLonger() : texts.serverUpdatingDescription());
    retry_->setText(texts.localizations().tryAgain());
    retry_->setVisible(showRetry_);
}

void MaintenanceOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 217));
}

bool MaintenanceOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        fitParent();
    }
    return QWidget::eventFilter(watched, event);
}

void MaintenanceOverlay::fitParent() {
    if (QWidget* host = parentWidget()) {
        setGeometry(host->rect());
        raise();
    }
}

}  // namespace calvora
