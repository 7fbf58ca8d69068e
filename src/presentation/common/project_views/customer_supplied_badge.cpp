#include "presentation/common/project_views/customer_supplied_badge.h"

#include "core/theme/theme_scope.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/view_kit.h"

#include <QHBoxLayout>

#include <algorithm>

namespace calvora {

CustomerSuppliedBadge::CustomerSuppliedBadge(QString projectId, BadgeSize size, QWidget* parent)
    : QWidget(parent), projectId_(std::move(projectId)), size_(size) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

bool CustomerSuppliedBadge::hasCustomerSupplied(const Items& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const ProjectInventoryItem& item) { return item.status == QLatin1String("by_client"); });
}

bool CustomerSuppliedBadge::showsFor(const QString& projectId, const AsyncValue<Items>& items) {
    if (projectId.isEmpty() || items.isLoading() || items.hasError() || !items.hasValue())
        return false;
    return hasCustomerSupplied(items.value());
}

void CustomerSuppliedBadge::setItems(const AsyncValue<Items>& items) {
    const bool show = showsFor(projectId_, items);
    if (show && !badge_) {
        StatusBadgeSpec spec(viewTexts(this).customerSuppliedBadge(), BadgeVariant::neutral, size_);
        spec.icon = displayIcon(DisplayIcon::personOutline);
        spec.uppercase = false;
        spec.tint = SchemeRoles::tertiary(themeOf(this)->colorScheme);
        badge_ = new StatusBadge(spec, this);
        layout()->addWidget(badge_);
    }
    if (badge_)
        badge_->setVisible(show);
}

}  // namespace calvora
