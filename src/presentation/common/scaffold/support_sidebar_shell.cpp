#include "presentation/common/scaffold/support_sidebar_shell.h"

#include <QEasingCurve>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>

#include "core/json/enum_table.h"
#include "session/services/screenshot_service.h"
#include "session/services/ticket_context_service.h"
#include "core/state/consumer.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/theme/theme_scope.h"
#include "data/models/company/company_enums.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/scaffold/shell_view_hooks.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

constexpr double kDockedFromWidth = 900;
constexpr double kHandleWidth = 8;

// Whether the signed-in user gets the support side bar: a fabricator with a company whose
// permission map does not hold "company.support" as false (read directly: a missing map
// or key allows it).
bool supportAllowed(const AuthState& session) {
    if (!session.isAuthenticated() || !session.user || session.user->userType != UserType::fabricator) {
        return false;
    }
    const AuthCompany* company = session.company();
    if (!company) {
        return false;
    }
    if (company->userPermissions) {
        if (const bool* value = company->userPermissions->find(QStringLiteral("company.support"))) {
            return *value;
        }
    }
    return true;
}

Json userRecordOf(const AuthState& session) {
    if (!session.user) {
        return Json::object();
    }
    const AuthUser& user = *session.user;
    Json record = Json::object();
    record["id"] = user.id.toStdString();
    record["name"] = user.name.toStdString();
    record["email"] = user.email.toStdString();
    record["user_type"] = std::string(enumToJsonText(user.userType));
    record["is_admin"] = user.isAdmin;
    return record;
}

Json companyRecordOf(const AuthState& session) {
    const AuthCompany* company = session.company();
    if (!company) {
        return Json::object();
    }
    Json record = Json::object();
    record["id"] = company->id.toStdString();
    record["name"] = company->name.toStdString();
    if (company->tradeName) {
        record["trade_name"] = company->tradeName->toStdString();
    }
    record["approval_status"] = std::string(enumToJsonText(company->approvalStatus));
    return record;
}

// The dimming layer under the overlay panel; a click on it closes the panel.
class SupportScrim : public QWidget {
public:
    SupportScrim(QWidget* parent, std::function<void()> onTap) : QWidget(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("supportScrim"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ShellColors::shadeAt(0.4));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            onTap_();
        }
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

// --- State holders -----------------------------------------------------------------------------

bool SupportSidebarController::build() {
    const std::shared_ptr<PreferenceStore> store = ref().watch(preferenceStoreProvider);
    return store ? store->getBool(QLatin1String(kPreferenceKey)).value_or(false) : false;
}

void SupportSidebarController::open() {
    if (state()) {
        return;
    }
    if (const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider)) {
        store->setBool(QLatin1String(kPreferenceKey), true);
    }
    setState(true);
}

void SupportSidebarController::close() {
    if (!state()) {
        return;
    }
    if (const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider)) {
        store->setBool(QLatin1String(kPreferenceKey), false);
    }
    setState(false);
}

double SupportSidebarWidthController::build() {
    const std::shared_ptr<PreferenceStore> store = ref().watch(preferenceStoreProvider);
    const double stored =
        store ? store->getDouble(QLatin1String(kPreferenceKey)).value_or(kDefaultWidth) : kDefaultWidth;
    return std::isfinite(stored) ? stored : kDefaultWidth;
}

void SupportSidebarWidthController::resizeBy(double delta, double largest) {
    const double next = std::clamp(state() + delta, kMinWidth, std::max(kMinWidth, largest));
    if (next != state()) {
        setState(next);
    }
}

bool SupportSidebarWidthController::persist() {
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    return store && store->setDouble(QLatin1String(kPreferenceKey), state());
}

bool SupportFabVisibleNotifier::build() {
    const std::shared_ptr<PreferenceStore> store = ref().watch(preferenceStoreProvider);
    return store ? store->getBool(QLatin1String(kPreferenceKey)).value_or(true) : true;
}

bool SupportFabVisibleNotifier::toggle() {
    const bool next = !state();
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    if (!store || !store->setBool(QLatin1String(kPreferenceKey), next)) {
        return false;
    }
    setState(next);
    return true;
}

double supportPanelWidth(double storedWidth, double windowWidth) {
    const double min = SupportSidebarWidthController::kMinWidth;
    return std::clamp(storedWidth, min, std::max(0.7 * windowWidth, min));
}

double dockedSupportPanelWidth(bool open, double storedWidth, double windowWidth) {
    return open && windowWidth >= kDockedFromWidth ? supportPanelWidth(storedWidth, windowWidth) : 0;
}

double dockedSupportPanelWidth(ProviderContainer& container, double windowWidth) {
    return dockedSupportPanelWidth(container.read(supportSidebarProvider), container.read(supportSidebarWidthProvider),
                                   windowWidth);
}

double overlaySupportPanelWidth(double storedWidth, double windowWidth) {
    const double width = supportPanelWidth(storedWidth, windowWidth);
    return windowWidth >= 600 && windowWidth >= width + 48 ? width + 20 : windowWidth;
}

// --- Resize handle -----------------------------------------------------------------------------

PanelResizeHandle::PanelResizeHandle(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("panelResizeHandle"));
    setFixedWidth(int(kHandleWidth));
    setCursor(Qt::SizeHorCursor);
}

void PanelResizeHandle::dragBy(double dx) {
    container_.notifier(supportSidebarWidthProvider).resizeBy(-dx, maxWidth_);
}

void PanelResizeHandle::endDrag() {
    container_.notifier(supportSidebarWidthProvider).persist();
}

void PanelResizeHandle::paintEvent(QPaintEvent*) {
    if (!hovering_) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(QRectF((width() - 3) / 2.0, 0, 3, height()), ShellColors::support());
}

void PanelResizeHandle::enterEvent(QEnterEvent*) {
    hovering_ = true;
    update();
}

void PanelResizeHandle::leaveEvent(QEvent*) {
    hovering_ = false;
    update();
}

void PanelResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        lastX_ = event->globalPosition().x();
    }
}

void PanelResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!lastX_) {
        return;
    }
    const double x = event->globalPosition().x();
    dragBy(x - *lastX_);
    lastX_ = x;
}

void PanelResizeHandle::mouseReleaseEvent(QMouseEvent*) {
    if (lastX_) {
        lastX_.reset();
        endDrag();
    }
}

// --- Edge tab ----------------------------------------------------------------------------------

SupportEdgeHandle::SupportEdgeHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("supportEdgeHandle"));
    setCursor(Qt::PointingHandCursor);
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(180);
    animation_->setEasingCurve(QEasingCurve::OutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        slide_ = value.toDouble();
        update();
    });
}

QSize SupportEdgeHandle::sizeHint() const {
    return {34, 128};
}

void SupportEdgeHandle::slideTo(double fraction) {
    animation_->stop();
    animation_->setStartValue(slide_);
    animation_->setEndValue(fraction);
    animation_->start();
}

void SupportEdgeHandle::enterEvent(QEnterEvent*) {
    hovering_ = true;
    slideTo(0);
}

void SupportEdgeHandle::leaveEvent(QEvent*) {
    hovering_ = false;
    slideTo(0.42);
}

void SupportEdgeHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tapped();
    }
}

void SupportEdgeHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shift = slide_ * width();
    const QRectF tab = QRectF(rect()).adjusted(shift + 2, 2, 0, -4);
    QPainterPath path;
    const double r = 12;
    path.moveTo(tab.right(), tab.top());
    path.lineTo(tab.left() + r, tab.top());
    path.quadTo(tab.left(), tab.top(), tab.left(), tab.top() + r);
    path.lineTo(tab.left(), tab.bottom() - r);
    path.quadTo(tab.left(), tab.bottom(), tab.left() + r, tab.bottom());
    path.lineTo(tab.right(), tab.bottom());
    path.closeSubpath();
    // Elevation 4: a soft shadow under the tab.
    painter.fillPath(path.translated(-1, 2), ShellColors::shadeAt(0.18));
    painter.fillPath(path, ShellColors::support());
    const double cx = tab.left() + 17;
    paintAppIcon(painter, AppIcon::roomService, QRectF(cx - 10, tab.top() + 10, 20, 20), ShellColors::onColored());
    QFont font = roleFont(*themeOf(this), TextRole::labelSmall, FontWeight::w600);
    font.setPixelSize(11);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    painter.setFont(font);
    painter.setPen(ShellColors::onColored());
    painter.save();
    painter.translate(cx, tab.bottom() - 10);
    painter.rotate(-90);
    painter.drawText(QRectF(0, -8, tab.height() - 44, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Concierge"));
    painter.restore();
}

// --- Shell -------------------------------------------------------------------------------------

SupportSidebarShell::SupportSidebarShell(ProviderContainer& container, QWidget* child, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("supportSidebarShell"));
    boundary_ = child ? child : new QWidget;
    boundary_->setParent(this);
    container.read(screenshotServiceProvider)->setBoundary(boundary_);

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        active_ = supportAllowed(ref.watch(authProvider)) && bool(ref.watch(shellViewHooksProvider)->supportPanel);
        open_ = ref.watch(supportSidebarProvider);
        storedWidth_ = ref.watch(supportSidebarWidthProvider);
        fabVisible_ = ref.watch(supportFabVisibleProvider);
        relayout();
    });
}

SupportSidebarShell::~SupportSidebarShell() = default;

bool SupportSidebarShell::isDocked() const {
    return active_ && open_ && width() >= kDockedFromWidth;
}

void SupportSidebarShell::openPanel() {
    const AuthState session = container_.read(authProvider);
    container_.read(ticketContextServiceProvider)
        ->capture(QStringLiteral("support_sidebar"), companyRecordOf(session), boundary_, userRecordOf(session));
    // The screenshot is taken while the panel is still closed; nobody waits for it.
    container_.read(screenshotServiceProvider)->capture();
    container_.notifier(supportSidebarProvider).open();
}

void SupportSidebarShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void SupportSidebarShell::relayout() {
    const QRect all = rect();
    const double w = all.width();
    const bool showPanel = active_ && open_;
    if (showPanel && !panel_) {
        panel_ = container_.read(shellViewHooksProvider)->supportPanel(container_);
        if (panel_) {
            panel_->setParent(this);
        }
    }
    if (!scrim_) {
        scrim_ = new SupportScrim(this, [this] { container_.notifier(supportSidebarProvider).close(); });
        scrim_->hide();
        resize_ = new PanelResizeHandle(container_, this);
        resize_->hide();
        edge_ = new SupportEdgeHandle(this);
        edge_->hide();
        connect(edge_, &SupportEdgeHandle::tapped, this, &SupportSidebarShell::openPanel);
    }
    scrim_->hide();
    resize_->hide();
    edge_->hide();
    if (panel_) {
        panel_->setVisible(showPanel);
    }
    boundary_->setGeometry(all);
    if (!active_) {
        return;
    }
    if (showPanel && panel_) {
        if (w >= kDockedFromWidth) {
            const int panelWidth = int(supportPanelWidth(storedWidth_, w));
            boundary_->setGeometry(0, 0, all.width() - panelWidth, all.height());
            panel_->setGeometry(all.width() - panelWidth, 0, panelWidth, all.height());
            resize_->setMaxWidth(0.7 * w);
            resize_->setGeometry(all.width() - panelWidth, 0, int(kHandleWidth), all.height());
            resize_->show();
            panel_->raise();
            resize_->raise();
        } else {
            const int panelWidth = int(overlaySupportPanelWidth(storedWidth_, w));
            scrim_->setGeometry(all);
            scrim_->show();
            scrim_->raise();
            panel_->setGeometry(all.width() - panelWidth, 0, panelWidth, all.height());
            panel_->raise();
        }
        return;
    }
    if (fabVisible_) {
        const QSize size = edge_->sizeHint();
        edge_->setGeometry(all.width() - size.width(), (all.height() - size.height()) / 2, size.width(), size.height());
        edge_->show();
        edge_->raise();
    }
}

}  // namespace calvora
