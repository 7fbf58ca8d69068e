#pragma once

// Whole screens shown inside a large dialog over the current screen, and the navigation
// operations that behave right whether a screen is embedded or a normal page.
//
//   showEmbeddedScreenDialog(this, new QuoteDetailScreen(id, /*embedded=*/true),
//                            {.widthFactor = 0.95, .heightFactor = 0.92});
//
// Inside a screen that may be embedded:
//   toolbar->addWidget(embeddedDialogLeading(this));             // back or close
//   co_await pushFromEmbedded(this, "/clients/detail/42");       // leaves the dialog first
//   popAfterEmbeddedAction(this, "/quotes", embedded);           // after save or delete
//   co_await openOrderDetail(this, orderId, embedded);           // inside the dialog when embedded
//
// With a nested navigator (the default) pages pushed from inside stay in the dialog.
// Screens that can be embedded navigate only through these operations.

#include "core/state/providers.h"
#include "presentation/common/overlay/navigator.h"
#include "presentation/common/overlay/overlay_route.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace calvora {

// The marker around an embedded screen. It carries no data and never asks anything below
// it to rebuild.
class EmbeddedScope : public QWidget {
    Q_OBJECT
public:
    explicit EmbeddedScope(QWidget* child, QWidget* parent = nullptr);

    // Whether `context` lies inside an embedded-screen dialog.
    static bool of(const QWidget* context);
};

struct EmbeddedScreenDialogOptions {
    double widthFactor = 0.9;
    double heightFactor = 0.85;
    bool useNestedNavigator = true;
};

class EmbeddedScreenDialogRoute : public OverlayRoute {
    Q_OBJECT
public:
    EmbeddedScreenDialogRoute(QWidget* screen, const EmbeddedScreenDialogOptions& options, const AppThemeData& theme);

    const EmbeddedScreenDialogOptions& dialogOptions() const { return options_; }
    // The dialog's nested navigator; null without one.
    Navigator* nestedNavigator() const { return nested_; }

    QRect contentGeometry(const QRect& area) const override;

    static constexpr int kInset = 24;
    static constexpr int kMinWidth = 280;

private:
    EmbeddedScreenDialogOptions options_;
    Navigator* nested_ = nullptr;
};

// Opens `screen` (owned by the dialog) over the window of `context`.
EmbeddedScreenDialogRoute* showEmbeddedScreenDialog(QWidget* context, QWidget* screen,
                                                    const EmbeddedScreenDialogOptions& options = {});

// The leading button of a screen that may be embedded: back when the nearest navigator can
// go back (a page was pushed inside the dialog), otherwise close, which ends the window's
// top route (the dialog).
QToolButton* embeddedDialogLeading(QWidget* context);

// Navigates the application's router to `location` from a screen that may be embedded
// (closing the dialog first); completes when that page has been closed.
QCoro::Task<> pushFromEmbedded(QWidget* context, QString location);

// Pushes the named route "/clients/detail" with the path parameters, closing the embedded
// dialog first when `context` is inside one; does not wait for the page.
void pushNamedFromEmbedded(QWidget* context, const QMap<QString, QString>& pathParameters);

// Leaves the current screen after a finished action: embedded, back on the nearest
// navigator or else the dialog closes; otherwise back on the router, or to `fallback`.
void popAfterEmbeddedAction(QWidget* context, const QString& fallback, bool embedded);

// The detail screens opened inside an embedded dialog. Their features fill them in by
// overriding embeddedDetailBuildersProvider; one left empty opens the page on the router.
using EmbeddedDetailBuilder = std::function<QWidget*(const QString& id, bool embedded)>;
struct EmbeddedDetailBuilders {
    EmbeddedDetailBuilder invoice;
    EmbeddedDetailBuilder order;
};

// Read from the container of the screen that opens the detail.
inline const Provider<std::shared_ptr<const EmbeddedDetailBuilders>> embeddedDetailBuildersProvider{
    "embeddedDetailBuildersProvider", [](Ref) { return std::make_shared<const EmbeddedDetailBuilders>(); }};

// Opens an invoice's detail: embedded, as a page of the dialog's navigator; otherwise
// "/invoices/detail/<id>" on the router. Completes when that page has been closed.
QCoro::Task<> openInvoiceDetail(QWidget* context, QString invoiceId, bool embedded);
// The same for an order ("/orders/detail/<id>").
QCoro::Task<> openOrderDetail(QWidget* context, QString orderId, bool embedded);

}  // namespace calvora
