#pragma once

// Marks a project whose inventory includes material that the client supplies:
//
//   auto* badge = new CustomerSuppliedBadge(projectId, BadgeSize::small, this);
//   badge->watch(projectInventoryItemsProvider);   // any family of AsyncValue<QList<ProjectInventoryItem>>
//
// Nothing is shown for an empty project id, while the items load, after a failure, and
// when no item has the status "by_client".

#include "core/state/async_value.h"
#include "core/state/consumer.h"
#include "data/models/crm/project_material.h"
#include "presentation/common/views/status_badge.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace calvora {

class CustomerSuppliedBadge : public QWidget {
    Q_OBJECT
public:
    using Items = QList<ProjectInventoryItem>;

    CustomerSuppliedBadge(QString projectId, BadgeSize size = BadgeSize::small, QWidget* parent = nullptr);

    // True when any item's status is "by_client".
    static bool hasCustomerSupplied(const Items& items);
    // Whether the badge shows for a state of the project's items.
    static bool showsFor(const QString& projectId, const AsyncValue<Items>& items);

    // Follows the project's items from a provider family keyed by project id.
    template <typename Family>
    void watch(const Family& itemsProvider) {
        if (projectId_.isEmpty())
            return;
        auto* consumer = new ProviderConsumer(this);
        consumer->bind([this, &itemsProvider](ConsumerRef& ref) { setItems(ref.watch(itemsProvider(projectId_))); });
    }
    void setItems(const AsyncValue<Items>& items);

    bool isShowing() const { return badge_ != nullptr && badge_->isVisibleTo(this); }
    StatusBadge* badge() const { return badge_; }

private:
    QString projectId_;
    BadgeSize size_;
    StatusBadge* badge_ = nullptr;
};

}  // namespace calvora
