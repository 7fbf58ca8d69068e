#pragma once

// Shows an asynchronous value (core/state AsyncValue): its data through a builder, a
// centred 40 loader while it loads, or an ErrorState with the error's user text and an
// optional retry. While it reloads with an earlier value, the earlier value stays shown.
//
//   auto* view = new AsyncBuilder<PriceList>(
//       [](const PriceList& list) { return new PriceListTable(list); },
//       [this] { container->refresh(priceListProvider); });
//   consumer.watch(priceListProvider, [view](const AsyncValue<PriceList>& v) { view->setValue(v); });
//
// The data view is built anew for each value set.

#include "core/errors/permission_error_utils.h"
#include "core/state/async_value.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/states/error_state.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace calvora {

// The part of AsyncBuilder that does not depend on the value type.
class AsyncBuilderBase : public QWidget {
    Q_OBJECT
public:
    enum class Shown { nothing, data, loading, error };

    explicit AsyncBuilderBase(std::function<void()> onRetry, bool compact, QWidget* parent = nullptr);

    Shown shown() const { return shown_; }
    // The view shown now (the data view, the loader or the error view), or null.
    QWidget* currentView() const { return current_; }

protected:
    void showData(QWidget* view);
    void showLoading();
    void showError(const std::exception_ptr& error);

private:
    void replace(QWidget* view, Shown shown);

    std::function<void()> onRetry_;
    bool compact_;
    QVBoxLayout* layout_;
    QPointer<QWidget> current_;
    Shown shown_ = Shown::nothing;
};

template <typename T>
class AsyncBuilder : public AsyncBuilderBase {
public:
    using Builder = std::function<QWidget*(const T&)>;

    explicit AsyncBuilder(Builder builder, std::function<void()> onRetry = {}, bool compact = false,
                          QWidget* parent = nullptr)
        : AsyncBuilderBase(std::move(onRetry), compact, parent), builder_(std::move(builder)) {}

    void setValue(const AsyncValue<T>& value) {
        if (value.isRefreshing() && value.hasValue()) {
            showData(builder_(*value.valueOrNull()));
            return;
        }
        value.when([this](const T& loaded) { showData(builder_(loaded)); },
                   [this](std::exception_ptr error) { showError(error); }, [this] { showLoading(); },
                   WhenOptions{.skipLoadingOnRefresh = false, .skipError = false});
    }

private:
    Builder builder_;
};

}  // namespace calvora
