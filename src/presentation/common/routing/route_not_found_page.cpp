#include "presentation/common/routing/route_not_found_page.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "presentation/common/routing/shell_view_kit.h"
#include "core/router/route_uri.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "l10n/localization_scope.h"
#include "presentation/common/states/empty_state.h"

namespace calvora {

namespace {

bool isSecretQueryKey(const QString& key) {
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("token")) || lower.contains(QLatin1String("password")) ||
           lower.contains(QLatin1String("secret"));
}

const QColor kMissColor(0xE5, 0x39, 0x35);

}  // namespace

RouteMissReport routeMissReport(const RouteMissDetails& details) {
    const QString error = details.routerError.value_or(QString());
    const bool loop =
        error.contains(QLatin1String("redirect loop detected")) || error.contains(QLatin1String("too many redirects"));
    RouteMissReport report;
    report.message = (loop ? QStringLiteral("Route redirect loop: ") : QStringLiteral("Route not found: ")) +
                     redactedLocation(details.location);
    report.tags.insert(QStringLiteral("route_missed"), details.matchedLocation);
    report.tags.insert(QStringLiteral("route_is_web"), QStringLiteral("false"));
    report.tags.insert(QStringLiteral("route_authenticated"),
                       details.authenticated ? QStringLiteral("true") : QStringLiteral("false"));
    report.tags.insert(QStringLiteral("route_needs_user_type"),
                       details.needsUserType ? QStringLiteral("true") : QStringLiteral("false"));
    report.tags.insert(QStringLiteral("route_failure"), loop ? QStringLiteral("redirect") : QStringLiteral("no_match"));
    report.context = redactedLocation(error);
    return report;
}

QString redactedLocation(const QString& location) {
    const qsizetype queryAt = location.indexOf(u'?');
    if (queryAt < 0) {
        return location;
    }
    qsizetype queryEnd = location.indexOf(u'#', queryAt);
    if (queryEnd < 0) {
        queryEnd = location.size();
    }
    QStringList pairs = location.mid(queryAt + 1, queryEnd - queryAt - 1).split(u'&');
    bool changed = false;
    for (QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString key =
            decodeUriComponent(QString(pair.left(equals < 0 ? pair.size() : equals)).replace(u'+', u' '));
        if (equals >= 0 && isSecretQueryKey(key)) {
            pair = pair.left(equals + 1) + QStringLiteral("[REDACTED]");
            changed = true;
        }
    }
    if (!changed) {
        return location;
    }
    return location.left(queryAt + 1) + pairs.join(u'&') + location.mid(queryEnd);
}

RouteNotFoundPage::RouteNotFoundPage(RouteMissDetails details, QWidget* parent)
    : QWidget(parent), details_(std::move(details)) {
    setObjectName(QLatin1String(kPageKey));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    empty_ = new EmptyState(options(), this);
    empty_->messageLabel()->setTextFormat(Qt::PlainText);
    empty_->messageLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(empty_);
    if (LocalizationScope* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, &RouteNotFoundPage::retranslate);
    }
}

void RouteNotFoundPage::setDetails(RouteMissDetails details) {
    if (details == details_) {
        return;
    }
    const bool anotherMiss = details.location != details_.location || details.routerError != details_.routerError;
    details_ = std::move(details);
    if (anotherMiss) {
        reported_ = false;
    }
    retranslate();
    if (isVisible()) {
        reportIfDue();
    }
}

QString RouteNotFoundPage::titleText() const {
    return empty_->titleLabel()->text();
}

QString RouteNotFoundPage::messageText() const {
    return empty_->messageLabel() ? empty_->messageLabel()->text() : QString();
}

QPushButton* RouteNotFoundPage::homeButton() const {
    return empty_->actionButton();
}

EmptyStateOptions RouteNotFoundPage::options() {
    const AppShellTexts texts = shellTextsFor(this);
    EmptyStateOptions options;
    options.icon = AppIcon::errorOutline;
    options.iconSize = 64;
    options.iconColor = kMissColor;
    options.title = texts.pageNotFound();
    options.message = redactedLocation(details_.location);
    options.actionLabel = texts.backToHome();
    options.actionIcon = AppIcon::arrowBack;
    options.onAction = [this] { goHome(); };
    return options;
}

void RouteNotFoundPage::retranslate() {
    empty_->setOptions(options());
}

void RouteNotFoundPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reportIfDue();
}

void RouteNotFoundPage::reportIfDue() {
    if (reported_ || !details_.routerError) {
        return;
    }
    reported_ = true;
    ProviderContainer* container = containerOf(this);
    if (!container) {
        return;
    }
    if (const RouteMissReporter reporter = container->read(routeMissReporterProvider)) {
        try {
            reporter(routeMissReport(details_));
        } catch (const std::exception&) {
            // The crash reporter's own failure never reaches the page.
        }
    }
}

void RouteNotFoundPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void RouteNotFoundPage::goHome() {
    if (Router* router = RouterView::routerOf(this)) {
        router->go(QStringLiteral("/"));
    }
    emit backToHomeRequested();
}

}  // namespace calvora
