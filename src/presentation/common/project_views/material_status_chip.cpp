#include "presentation/common/project_views/material_status_chip.h"

#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/dialogs/app_bottom_sheet.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/overlay_route.h"
#include "presentation/common/overlay/status_colors.h"
#include "presentation/common/views/view_kit.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <QtMath>

namespace calvora {

namespace {

AppIcon materialIconOf(ProjectMaterialStatus status) {
    switch (status) {
        case ProjectMaterialStatus::needed:
            return AppIcon::warningAmber;
        case ProjectMaterialStatus::requested:
            return AppIcon::receiptLongOutlined;
        case ProjectMaterialStatus::ordered:
            return AppIcon::storefrontOutlined;
        case ProjectMaterialStatus::received:
            return AppIcon::inventory2Outlined;
        case ProjectMaterialStatus::installed:
            return AppIcon::checkCircleOutline;
    }
    return AppIcon::warningAmber;
}

// One row of the sheet; the current status is tinted and checked.
class StatusRow : public QWidget {
public:
    StatusRow(ProjectMaterialStatus status, bool current, const QString& label, std::function<void()> onTap)
        : status_(status), current_(current), onTap_(std::move(onTap)) {
        const auto theme = themeOf(this);
        const QColor color = materialStatusColor(status);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        row->addWidget(new IconView(materialIconOf(status), 20, current ? color : QColor::fromRgba(0xFF9E9E9E)));
        auto* text = new QLabel(label);
        styleLabel(text, roleFont(*theme, TextRole::bodyLarge, current ? FontWeight::w700 : FontWeight::w500),
                   current ? color : QColor::fromRgba(0xFF616161));
        row->addWidget(text, 1);
        if (current)
            row->addWidget(new IconView(AppIcon::checkCircleOutline, 20, color));
        setCursor(Qt::PointingHandCursor);
    }

    bool current() const { return current_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!current_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = scaledRadius(this, 8.0);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), r, r);
        painter.fillPath(shape, withOpacity(materialStatusColor(status_), 0.08));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

private:
    ProjectMaterialStatus status_;
    bool current_;
    std::function<void()> onTap_;
};

}  // namespace

QColor materialStatusColor(ProjectMaterialStatus status) {
    switch (status) {
        case ProjectMaterialStatus::needed:
            return StatusColors::failure();
        case ProjectMaterialStatus::requested:
            return StatusColors::pending();
        case ProjectMaterialStatus::ordered:
            return QColor::fromRgba(0xFF2196F3);
        case ProjectMaterialStatus::received:
            return QColor::fromRgba(0xFF009688);
        case ProjectMaterialStatus::installed:
            return StatusColors::success();
    }
    return StatusColors::inactive();
}

QIcon materialStatusIcon(ProjectMaterialStatus status) {
    return appIcon(materialIconOf(status), Qt::black, 24);
}

QString materialStatusLabel(const AppLocalizations& texts, ProjectMaterialStatus status) {
    switch (status) {
        case ProjectMaterialStatus::needed:
            return texts.materialStatusNeeded();
        case ProjectMaterialStatus::requested:
            return texts.materialStatusRequested();
        case ProjectMaterialStatus::ordered:
            return texts.materialStatusOrdered();
        case ProjectMaterialStatus::received:
            return texts.received();
        case ProjectMaterialStatus::installed:
            return texts.materialStatusInstalled();
    }
    return {};
}

QList<ProjectMaterialStatus> materialStatusOrder() {
    using S = ProjectMaterialStatus;
    return {S::needed, S::requested, S::ordered, S::received, S::installed};
}

// --- MaterialStatusSheet ------------------------------------------------------------------

MaterialStatusSheet::MaterialStatusSheet(ProjectMaterial material, QString projectId, MaterialStatusUpdater updater,
                                         QWidget* parent)
    : QWidget(parent), material_(std::move(material)), projectId_(std::move(projectId)), updater_(std::move(updater)) {
    const auto theme = themeOf(this);
    const AppLocalizations texts = viewTexts(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(AppBottomSheet::dragHandle());
    column->addSpacing(16);
    TextStyle titleStyle = theme->textTheme.titleMedium;
    titleStyle.fontSize = 18;
    titleStyle.fontWeight = FontWeight::w700;
    auto* title = new QLabel(texts.materialStatus());
    styleLabel(title, theme->font(titleStyle), QColor::fromRgba(0xFF424242));
    column->addWidget(title);
    column->addSpacing(4);
    TextStyle descriptionStyle = theme->textTheme.bodyMedium;
    descriptionStyle.fontSize = 14;
    auto* description = new QLabel(material_.description);
    description->setWordWrap(true);
    styleLabel(description, theme->font(descriptionStyle), QColor::fromRgba(0xFF757575));
    column->addWidget(description);
    column->addSpacing(16);
    for (ProjectMaterialStatus status : materialStatusOrder()) {
        auto* row = new StatusRow(status, status == material_.status, materialStatusLabel(texts, status),
                                  [this, status] { choose(status); });
        rows_.append(row);
        column->addWidget(row);
    }
    column->addSpacing(8);
}

void MaterialStatusSheet::choose(ProjectMaterialStatus status) {
    if (status != material_.status && updater_)
        updater_(projectId_, material_.id, status);
    emit closeRequested();
    if (OverlayRoute* route = OverlayRoute::enclosing(this))
        route->dismiss();
}

QWidget* MaterialStatusSheet::rowFor(ProjectMaterialStatus status) const {
    return rows_.value(int(materialStatusOrder().indexOf(status)));
}

// --- MaterialStatusChip -------------------------------------------------------------------

MaterialStatusChip::MaterialStatusChip(ProjectMaterial material, QString projectId, MaterialStatusUpdater updater,
                                       QWidget* parent)
    : QWidget(parent), material_(std::move(material)), projectId_(std::move(projectId)), updater_(std::move(updater)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void MaterialStatusChip::setMaterial(ProjectMaterial material) {
    material_ = std::move(material);
    updateGeometry();
    update();
}

QString MaterialStatusChip::label() const {
    return materialStatusLabel(viewTexts(this), material_.status);
}

QFont MaterialStatusChip::labelFont() const {
    return roleFont(*themeOf(this), TextRole::labelSmall, FontWeight::w600, 10.0);
}

QSize MaterialStatusChip::sizeHint() const {
    const QFontMetricsF metrics(labelFont());
    return QSize(qCeil(6 + 12 + 3 + metrics.horizontalAdvance(label()) + 6),
                 qCeil(std::max(12.0, metrics.height()) + 4));
}

void MaterialStatusChip::paintEvent(QPaintEvent*) {
    const QColor color = materialStatusColor(material_.status);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = scaledRadius(this, 4.0);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    painter.fillPath(shape, withOpacity(color, 0.12));
    painter.setPen(QPen(withOpacity(color, 0.3), 1));
    painter.drawPath(shape);
    paintAppIcon(painter, materialIconOf(material_.status), QRectF(6, height() / 2.0 - 6, 12, 12), color);
    painter.setFont(labelFont());
    painter.setPen(color);
    painter.drawText(QRectF(21, 0, width() - 27, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
}

void MaterialStatusChip::openSheet() {
    BottomSheetOptions options;
    options.useDraggable = false;
    const ProjectMaterial material = material_;
    const QString projectId = projectId_;
    const MaterialStatusUpdater updater = updater_;
    const int maxHeight = window() ? window()->height() / 2 : 400;
    AppBottomSheet::show(
        this,
        [material, projectId, updater, maxHeight](QWidget*) {
            auto* sheet = new MaterialStatusSheet(material, projectId, updater);
            sheet->setMaximumHeight(std::max(200, maxHeight));
            return sheet;
        },
        options);
}

void MaterialStatusChip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openSheet();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace calvora
