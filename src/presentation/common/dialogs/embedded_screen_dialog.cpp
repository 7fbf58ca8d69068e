#include "presentation/common/dialogs/embedded_screen_dialog.h"

#include "core/router/router.h"
#include "core/state/consumer.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "presentation/common/overlay/route_awaiter.h"
#include "presentation/common/overlay/view_kit.h"

#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace calvora {

namespace {

// The builders of the opening screen's container; none outside one.
std::shared_ptr<const EmbeddedDetailBuilders> detailBuildersOf(const QWidget* context) {
    if (ProviderContainer* container = containerOf(context))
        return container->read(embeddedDetailBuildersProvider);
    return std::make_shared<const EmbeddedDetailBuilders>();
}

// Closes the top route of the window's navigator (the embedded dialog).
void closeEmbeddedDialog(const QWidget* context) {
    if (Navigator* root = Navigator::root(context)) {
        if (OverlayRoute* top = root->topRoute())
            top->dismiss();
    }
}

QCoro::Task<> pushAndWait(Router* router, QString location) {
    if (!router)
        co_return;
    QCoro::Task<std::any> pushed = router->pushForResult(location);
    co_await pushed;
}

QCoro::Task<> openDetail(QWidget* context, QString id, bool embedded, const EmbeddedDetailBuilder& builder,
                         QString routePrefix) {
    if (embedded && builder) {
        Navigator* navigator = Navigator::of(context);
        if (navigator && navigator->isNested()) {
            QWidget* page = builder(id, true);
            if (!page)
                co_return;
            auto* route = new OverlayRoute(
                {.barrierColor = {}, .barrierDismissible = false, .blocksBack = false, .fullPage = true}, page);
            navigator->push(route, context);
            RouteFinished finished(route);
            co_await finished;
            co_return;
        }
    }
    Router* router = routerFor(context);
    const QString location = routePrefix + QLatin1Char('/') + id;
    QCoro::Task<> pushing = pushAndWait(router, location);
    co_await pushing;
}

// The dialog's rounded, clipped surface.
class EmbeddedDialogSurface : public QWidget {
public:
    EmbeddedDialogSurface(QWidget* child, const AppThemeData& theme)
        : radius_(scaleRadius(12, RadiusScaleTheme::of(theme))) {
        fill_ = solidGlass(theme, theme.dialog.background);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The screen is clipped to the rounded corners.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius_, radius_);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius_, radius_);
        painter.fillPath(path, fill_);
    }

private:
    double radius_;
    QColor fill_;
};

}  // namespace

EmbeddedScope::EmbeddedScope(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

bool EmbeddedScope::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (qobject_cast<const EmbeddedScope*>(w))
            return true;
    }
    return false;
}

EmbeddedScreenDialogRoute::EmbeddedScreenDialogRoute(QWidget* screen, const EmbeddedScreenDialogOptions& options,
                                                     const AppThemeData& theme)
    : OverlayRoute({.barrierColor = withOpacity(theme.colorScheme.scrim, 0.54),
                    .barrierDismissible = true,
                    .blocksBack = false,
                    .fullPage = false}),
      options_(options) {
    QWidget* inner = screen;
    if (options_.useNestedNavigator) {
        auto* nested = new NestedNavigatorView(nullptr);
        nested_ = nested->navigator();
        inner = nested;
        setContent(new EmbeddedDialogSurface(new EmbeddedScope(inner), theme));
        nested->pushPage(screen, nested);
    } else {
        setContent(new EmbeddedDialogSurface(new EmbeddedScope(inner), theme));
    }
}

QRect EmbeddedScreenDialogRoute::contentGeometry(const QRect& area) const {
    // Exactly the window's size times the factors, within the 24 inset, at least 280 wide.
    const QRect available = area.adjusted(kInset, kInset, -kInset, -kInset);
    int width = int(std::lround(area.width() * options_.widthFactor));
    int height = int(std::lround(area.height() * options_.heightFactor));
    width = std::min(width, available.width());
    height = std::min(height, available.height());
    width = std::max(width, std::min(kMinWidth, area.width()));
    QRect rect(0, 0, std::max(0, width), std::max(0, height));
    rect.moveCenter(area.center());
    return rect;
}

EmbeddedScreenDialogRoute* showEmbeddedScreenDialog(QWidget* context, QWidget* screen,
                                                    const EmbeddedScreenDialogOptions& options) {
    Navigator* root = Navigator::root(context);
    if (!root || !screen) {
        delete screen;
        return nullptr;
    }
    const ThemeRef theme = themeOf(context);
    auto* route = new EmbeddedScreenDialogRoute(screen, options, *theme);
    root->push(route, context);
    return route;
}

QToolButton* embeddedDialogLeading(QWidget* context) {
    const ThemeRef theme = themeOf(context);
    Navigator* nearest = Navigator::of(context);
    const bool canGoBack = nearest && nearest->isNested() && nearest->canPop();
    QString backText = QStringLiteral("Back");
    QString closeText = QStringLiteral("Close");
    if (LocalizationScope::instance()) {
        const AppLocalizations l10n = AppLocalizations::of(context);
        backText = l10n.back();
        closeText = l10n.close();
    }
    auto* button = makeIconButton(canGoBack ? AppIcon::arrowBack : AppIcon::close, theme->colorScheme.onSurface, 24,
                                  canGoBack ? backText : closeText, context);
    QPointer<QWidget> where(context);
    QObject::connect(button, &QToolButton::clicked, button, [where, canGoBack] {
        if (!where)
            return;
        if (canGoBack) {
            if (Navigator* nav = Navigator::of(where))
                nav->pop();
        } else {
            closeEmbeddedDialog(where);
        }
    });
    return button;
}

QCoro::Task<> pushFromEmbedded(QWidget* context, QString location) {
    Router* router = routerFor(context);
    if (EmbeddedScope::of(context))
        closeEmbeddedDialog(context);
    QCoro::Task<> pushing = pushAndWait(router, location);
    co_await pushing;
}

void pushNamedFromEmbedded(QWidget* context, const QMap<QString, QString>& pathParameters) {
    Router* router = routerFor(context);
    if (EmbeddedScope::of(context))
        closeEmbeddedDialog(context);
    if (router)
        router->pushNamed(QStringLiteral("/clients/detail"), pathParameters);
}

void popAfterEmbeddedAction(QWidget* context, const QString& fallback, bool embedded) {
    if (embedded) {
        Navigator* nearest = Navigator::of(context);
        if (nearest && nearest->isNested() && nearest->canPop()) {
            nearest->pop();
            return;
        }
        closeEmbeddedDialog(context);
        return;
    }
    Router* router = routerFor(context);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(fallback);
}

QCoro::Task<> openInvoiceDetail(QWidget* context, QString invoiceId, bool embedded) {
    const QString prefix = QStringLiteral("/invoices/detail");
    const EmbeddedDetailBuilder builder = detailBuildersOf(context)->invoice;
    QCoro::Task<> opening = openDetail(context, invoiceId, embedded, builder, prefix);
    co_await opening;
}

QCoro::Task<> openOrderDetail(QWidget* context, QString orderId, bool embedded) {
    const QString prefix = QStringLiteral("/orders/detail");
    const EmbeddedDetailBuilder builder = detailBuildersOf(context)->order;
    QCoro::Task<> opening = openDetail(context, orderId, embedded, builder, prefix);
    co_await opening;
}

}  // namespace calvora
