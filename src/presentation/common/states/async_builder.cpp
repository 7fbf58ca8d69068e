#include "presentation/common/states/async_builder.h"

namespace calvora {

AsyncBuilderBase::AsyncBuilderBase(std::function<void()> onRetry, bool compact, QWidget* parent)
    : QWidget(parent), onRetry_(std::move(onRetry)), compact_(compact), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void AsyncBuilderBase::replace(QWidget* view, Shown shown) {
    if (current_) {
        layout_->removeWidget(current_);
        current_->hide();
        current_->deleteLater();
    }
    current_ = view;
    shown_ = view ? shown : Shown::nothing;
    if (view) {
        view->setParent(this);
        layout_->addWidget(view);
        view->show();
    }
}

void AsyncBuilderBase::showData(QWidget* view) {
    replace(view, Shown::data);
}

void AsyncBuilderBase::showLoading() {
    if (shown_ == Shown::loading)
        return;
    auto* box = new QWidget;
    auto* center = new QVBoxLayout(box);
    center->addWidget(new AppLoader(40, std::nullopt, box), 0, Qt::AlignCenter);
    replace(box, Shown::loading);
}

void AsyncBuilderBase::showError(const std::exception_ptr& error) {
    QString text = QStringLiteral("An error occurred");
    if (LocalizationScope::instance())
        text = apiErrorUserMessage(error, AppLocalizations::of(this), permissionLabelsFor(this));
    replace(
        new ErrorState(
            {.message = text, .onRetry = onRetry_, .icon = AppIcon::errorOutline, .iconSize = 64, .compact = compact_}),
        Shown::error);
}

}  // namespace calvora
