#include "core/router/app/route_not_found_page.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "core/router/app/shell_view_kit.h"
#include "core/router/route_uri.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/theme/theme_scope.h"
#include "l10n/localization_scope.h"

namespace calvora {

namespace {

RouteMissReporter& missReporter() {
    static RouteMissReporter reporter;
    return reporter;
}

bool isSecretQueryKey(const QString& key) {
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("token")) || lower.contains(QLatin1String("password")) ||
           lower.contains(QLatin1String("secret"));
}

const QColor kMissColor(0xE5, 0x39, 0x35);

}  // namespace

RouteMissReport routeMissReport(const RouteMissDetails& details) {
    const QString error = details.routerError.value_or(QString());
    const bool loop = error.contains(QLatin1String("redirect loop detected")) ||
                      error.contains(QLatin1String("too many redirects"));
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

void setRouteMissReporter(RouteMissReporter reporter) {
    missReporter() = std::move(reporter);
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
        const QString key = decodeUriComponent(QString(pair.left(equals < 0 ? pair.size() : equals)).replace(u'+', u' '));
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
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addStretch(1);

    glyph_ = new ShellGlyph(ShellGlyph::Shape::errorOutline, 64, kMissColor, this);
    layout->addWidget(glyph_, 0, Qt::AlignHCenter);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("routeNotFoundTitle"));
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    layout->addWidget(title_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("routeNotFoundMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette mutedPalette = message_->palette();
    mutedPalette.setColor(QPalette::WindowText, themeOf(this)->colorScheme.onSurfaceVariant);
    message_->setPalette(mutedPalette);
    layout->addWidget(message_);

    homeButton_ = new QPushButton(this);
    homeButton_->setObjectName(QStringLiteral("routeNotFoundHome"));
    homeButton_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    connect(homeButton_, &QPushButton::clicked, this, &RouteNotFoundPage::goHome);
    layout->addWidget(homeButton_, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    if (LocalizationScope* scope = LocalizationScope::instance()) {
        connect(scope, &LocalizationScope::changed, this, &RouteNotFoundPage::retranslate);
    }
    retranslate();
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
    return title_->text();
}

QString RouteNotFoundPage::messageText() const {
    return message_->text();
}

void RouteNotFoundPage::retranslate() {
    const AppShellTexts texts = shellTextsFor(this);
    title_->setText(texts.pageNotFound());
    message_->setText(redactedLocation(details_.location));
    homeButton_->setText(texts.backToHome());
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
    if (const RouteMissReporter& reporter = missReporter()) {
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
