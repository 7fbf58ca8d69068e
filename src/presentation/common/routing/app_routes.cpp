#include "presentation/common/routing/app_routes.h"

#include <QStringList>
#include <QVBoxLayout>

#include <unordered_map>

#include "presentation/common/routing/route_not_found_page.h"
#include "core/router/route_page_key.h"
#include "presentation/common/states/app_loader.h"

namespace calvora {

namespace {

using Kind = AppPageKind;

QString nameByRule(const QString& fullPath) {
    QStringList segments = fullPath.split(u'/');
    while (segments.size() > 1 && segments.last().startsWith(u':')) {
        segments.removeLast();
    }
    const QString name = segments.join(u'/');
    return name.isEmpty() ? QStringLiteral("/") : name;
}

QString joinPath(const QString& parent, const QString& child) {
    return parent.endsWith(u'/') ? parent + child : parent + u'/' + child;
}

std::vector<AppRouteInfo> makeCatalogue() {
    std::vector<AppRouteInfo> routes;
    QString parentFullPath;
    for (const AppRouteRow& row : appRouteRows()) {
        const QString path = QString::fromLatin1(row.path);
        QString fullPath = path;
        if (row.level == 2) {
            fullPath = joinPath(parentFullPath, path);
        } else {
            parentFullPath = fullPath;
        }
        QString name;
        if (row.name == kRouteNameByRule) {
            name = nameByRule(fullPath);
        } else {
            name = QString::fromLatin1(row.name);
        }
        routes.push_back(AppRouteInfo{fullPath, name, row.kind, QString::fromLatin1(row.screen), row.level > 0});
    }
    return routes;
}

const std::unordered_map<QString, std::size_t>& catalogueIndex() {
    static const std::unordered_map<QString, std::size_t> index = [] {
        std::unordered_map<QString, std::size_t> map;
        const std::vector<AppRouteInfo>& routes = appRouteCatalogue();
        for (std::size_t i = 0; i < routes.size(); ++i) {
            map.emplace(routes[i].fullPath, i);
        }
        return map;
    }();
    return index;
}

// ---- route redirects ----------------------------------------------------------------

bool acceptsExtraOf(const AppScreenRegistry& screens, const QString& fullPath, const RouteState& state) {
    const ScreenRegistration* registration = screens.find(fullPath);
    if (!registration || !registration->acceptsExtra) {
        return false;
    }
    return registration->acceptsExtra(state.extra);
}

RouteRedirect redirectFor(const AppRouteRow& row, const QString& fullPath, const AppScreenRegistry& screens) {
    if (row.aliasTarget) {
        const QString target = QString::fromLatin1(row.aliasTarget);
        return [target](const RouteState&) -> std::optional<QString> { return target; };
    }
    if (row.redirect) {
        return row.redirect;
    }
    if (row.awayWithoutExtra) {
        const QString away = QString::fromLatin1(row.awayWithoutExtra);
        return [&screens, fullPath, away](const RouteState& state) -> std::optional<QString> {
            if (acceptsExtraOf(screens, fullPath, state)) {
                return std::nullopt;
            }
            return away;
        };
    }
    return {};
}

// ---- pages --------------------------------------------------------------------------

// The start page while the session is restored: the loader in the middle.
QWidget* makeSplashPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("splash"));
    auto* layout = new QVBoxLayout(page);
    auto* loader = new AppLoader(40, std::nullopt, page);
    loader->setObjectName(QStringLiteral("splashLoader"));
    layout->addStretch(1);
    layout->addWidget(loader, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return page;
}

RouteMissDetails unwiredDetails(const RouteState& state) {
    RouteMissDetails details;
    details.location = state.location();
    details.matchedLocation = state.matchedLocation;
    return details;
}

bool isCallbackRoute(const QString& fullPath) {
    return fullPath == QLatin1String("/auth/callback") || fullPath == QLatin1String("/auth/social-callback");
}

OAuthCallbackArguments vetCallback(const OAuthCallbackVetting& vetting, const RouteState& state) {
    if (vetting) {
        return vetting(state);
    }
    PendingSignIns nothingStarted;
    return oauthCallbackArguments(state, nothingStarted, AuthState::signedOut());
}

QWidget* pageFor(const AppScreenRegistry& screens, const OAuthCallbackVetting& vetting, const QString& fullPath,
                 const RouteState& state) {
    if (isCallbackRoute(fullPath)) {
        if (const OAuthCallbackScreenBuilder& callbackScreen = screens.oauthCallbackScreen()) {
            return callbackScreen(vetCallback(vetting, state));
        }
        return new RouteNotFoundPage(unwiredDetails(state));
    }
    if (const ScreenRegistration* registration = screens.find(fullPath)) {
        return registration->build(state);
    }
    if (fullPath == QLatin1String("/splash")) {
        return makeSplashPage();
    }
    return new RouteNotFoundPage(unwiredDetails(state));
}

QString wholeLocation(const RouteState& state) {
    return state.uri.hasQuery() ? state.uri.path + u'?' + state.uri.query : state.uri.path;
}

PageKeyBuilder pageKeyFor(const AppRouteRow& row, const AppRouteInfo& route, const AppScreenRegistry& screens) {
    switch (route.pageKind) {
        case Kind::keyed:
            return [](const RouteState& state) { return routePageKey(state); };
        case Kind::keyedWithQuery:
            return [](const RouteState& state) { return routePageKey(state, true); };
        case Kind::explicitKey:
            if (row.pageKey) {
                return row.pageKey;
            }
            return [](const RouteState& state) { return wholeLocation(state); };
        case Kind::plain:
            // A screen that cannot follow a new location is built afresh for it.
            return [&screens, fullPath = route.fullPath](const RouteState& state) {
                const ScreenRegistration* registration = screens.find(fullPath);
                if (registration && registration->update) {
                    return state.pageKey;
                }
                return routePageKey(state, true);
            };
        case Kind::redirectOnly:
            break;
    }
    return {};
}

PageUpdater updaterFor(const QString& fullPath, const AppScreenRegistry& screens) {
    return [&screens, fullPath](QWidget* page, const RouteState& state) {
        if (auto* missing = qobject_cast<RouteNotFoundPage*>(page)) {
            missing->setDetails(unwiredDetails(state));
            return;
        }
        const ScreenRegistration* registration = screens.find(fullPath);
        if (registration && registration->update) {
            registration->update(page, state);
        }
    };
}

RouteEntry makeEntry(const AppRouteRow& row, const AppRouteInfo& route, const AppScreenRegistry& screens,
                     const OAuthCallbackVetting& vetting) {
    RouteEntry entry;
    entry.path = QString::fromLatin1(row.path);
    entry.name = route.name;
    if (route.pageKind != Kind::redirectOnly) {
        entry.builder = [&screens, vetting, fullPath = route.fullPath](const RouteState& state) {
            return pageFor(screens, vetting, fullPath, state);
        };
        entry.pageKey = pageKeyFor(row, route, screens);
        entry.update = updaterFor(route.fullPath, screens);
    }
    entry.redirect = redirectFor(row, route.fullPath, screens);
    return entry;
}

// The app frame until the page frame is registered: the pages alone.
QWidget* plainFrame(QWidget* child) {
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("appFrame"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return frame;
}

}  // namespace

const std::vector<AppRouteInfo>& appRouteCatalogue() {
    static const std::vector<AppRouteInfo> routes = makeCatalogue();
    return routes;
}

const AppRouteInfo* appRouteInfo(const QString& fullPath) {
    const auto& index = catalogueIndex();
    const auto it = index.find(fullPath);
    return it == index.end() ? nullptr : &appRouteCatalogue()[it->second];
}

std::vector<RouteEntry> buildAppRoutes(const AppScreenRegistry& screens, OAuthCallbackVetting vetting) {
    const std::vector<AppRouteInfo>& catalogue = appRouteCatalogue();
    std::vector<RouteEntry> topLevel;
    std::vector<RouteEntry> insideFrame;
    std::size_t i = 0;
    for (const AppRouteRow& row : appRouteRows()) {
        RouteEntry entry = makeEntry(row, catalogue[i++], screens, vetting);
        if (row.level == 0) {
            topLevel.push_back(std::move(entry));
        } else if (row.level == 1 || insideFrame.empty()) {
            insideFrame.push_back(std::move(entry));
        } else {
            insideFrame.back().children.push_back(std::move(entry));
        }
    }
    topLevel.push_back(shellRoute(
        [&screens](const RouteState& state, QWidget* child) -> QWidget* {
            if (const ShellBuilder& frame = screens.shellFrame()) {
                return frame(state, child);
            }
            return plainFrame(child);
        },
        std::move(insideFrame)));
    return topLevel;
}

std::shared_ptr<const RouteTable> buildAppRouteTable(const AppScreenRegistry& screens, OAuthCallbackVetting vetting) {
    return std::make_shared<const RouteTable>(buildAppRoutes(screens, std::move(vetting)));
}

}  // namespace calvora
