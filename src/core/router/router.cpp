#include "core/router/router.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <exception>
#include <utility>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcRouter, "calvora.router")

std::atomic<quint64> nextPageId{1};

const QString errorPageKey = QStringLiteral("!error");

// Calls a redirect and turns its failure into an error text.
std::optional<QString> callRedirect(const RouteRedirect& redirect, const RouteState& state, QString* error) {
    try {
        return redirect(state);
    } catch (const std::exception& e) {
        *error = QStringLiteral("redirect failed for %1: %2").arg(state.location(), QString::fromUtf8(e.what()));
    } catch (...) {
        *error = QStringLiteral("redirect failed for %1").arg(state.location());
    }
    return std::nullopt;
}

const RoutePage* topContentOf(const std::vector<RoutePage>& stack) {
    if (stack.empty()) {
        return nullptr;
    }
    const RoutePage& top = stack.back();
    return top.isShell() ? topContentOf(top.children) : &top;
}

void collectContent(const std::vector<RoutePage>& stack, std::vector<const RoutePage*>& out) {
    for (const RoutePage& page : stack) {
        if (page.isShell()) {
            collectContent(page.children, out);
        } else {
            out.push_back(&page);
        }
    }
}

// Shell frames show the location of the top page inside them.
void refreshShellStates(std::vector<RoutePage>& stack) {
    for (RoutePage& page : stack) {
        if (!page.isShell()) {
            continue;
        }
        refreshShellStates(page.children);
        const RoutePage* top = topContentOf(page.children);
        if (!top) {
            continue;
        }
        const bool moved = page.state.location() != top->state.location();
        RouteState state = top->state;
        state.matchedLocation = page.state.matchedLocation;
        state.fullPath = page.state.fullPath;
        state.name.clear();
        state.pageKey = page.key;
        page.state = std::move(state);
        if (moved) {
            ++page.revision;
        }
    }
}

// Removes the top content page into *removed; shells left empty stay when `prune` is false.
bool takeTopContent(std::vector<RoutePage>& stack, RoutePage* removed, bool prune) {
    if (stack.empty()) {
        return false;
    }
    RoutePage& top = stack.back();
    if (top.isShell()) {
        const bool taken = takeTopContent(top.children, removed, prune);
        if (prune && top.children.empty()) {
            stack.pop_back();
        }
        return taken;
    }
    *removed = std::move(top);
    stack.pop_back();
    return true;
}

void pruneEmptyShells(std::vector<RoutePage>& stack) {
    for (auto it = stack.begin(); it != stack.end();) {
        if (it->isShell()) {
            pruneEmptyShells(it->children);
            if (it->children.empty()) {
                it = stack.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// Puts a branch (a content page, or shells around one) on top, inside the shells on
// top of the stack as far as they are the branch's own.
void mergeBranch(std::vector<RoutePage>& stack, RoutePage branch) {
    if (branch.isShell() && !stack.empty() && stack.back().isShell() && stack.back().entry == branch.entry &&
        branch.children.size() == 1) {
        mergeBranch(stack.back().children, std::move(branch.children.front()));
        return;
    }
    stack.push_back(std::move(branch));
}

void giveFreshIds(std::vector<RoutePage>& stack) {
    for (RoutePage& page : stack) {
        if (page.id == 0) {
            page.id = nextPageId.fetch_add(1);
        }
        giveFreshIds(page.children);
    }
}

bool stateMoved(const RouteState& before, const RouteState& after) {
    return before.location() != after.location() || before.extra.has_value() || after.extra.has_value() ||
           before.error != after.error;
}

// Keeps the pages of `previous` that `next` has again (same entry, same key, same stack),
// so their widgets live on; the rest of `next` is new.
void keepSamePages(std::vector<RoutePage>& next, std::vector<RoutePage>& previous) {
    std::vector<bool> used(previous.size(), false);
    for (RoutePage& page : next) {
        for (std::size_t i = 0; i < previous.size(); ++i) {
            RoutePage& old = previous[i];
            if (used[i] || old.entry != page.entry || old.key != page.key) {
                continue;
            }
            used[i] = true;
            page.id = old.id;
            page.revision = old.revision + (stateMoved(old.state, page.state) ? 1 : 0);
            keepSamePages(page.children, old.children);
            break;
        }
    }
}

}  // namespace

Router::Router(RouterConfig config, QObject* parent) : QObject(parent), config_(std::move(config)) {
    if (!config_.table) {
        config_.table = std::make_shared<RouteTable>(std::vector<RouteEntry>{});
    }
    for (const QString& problem : config_.table->problems()) {
        qCWarning(lcRouter) << "route table:" << problem;
    }
    const QString initial = config_.initialLocation;
    std::any extra = config_.initialExtra;
    run([this, initial, extra] { applyGo(resolve(initial, extra)); });
}

namespace {

// Pop callbacks run from the event loop, never under the navigation that ended their page:
// a continuation may close the workspace tab and so delete the router that is calling it.
// They hold nothing of the router, so they may run after it is gone.
void deliverLater(PopCallback callback, std::any result) {
    if (!callback) {
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application,
            [callback = std::move(callback), result = std::move(result)]() mutable { callback(std::move(result)); },
            Qt::QueuedConnection);
        return;
    }
    // Without an application there is no event loop to wait for.
    callback(std::move(result));
}

}  // namespace

Router::~Router() {
    // Pushes still waiting for their page to leave complete empty, once the router is gone.
    auto waiting = std::exchange(popCallbacks_, {});
    for (auto& [id, callback] : waiting) {
        deliverLater(std::move(callback), {});
    }
}

// ---- resolving --------------------------------------------------------------------

Router::Resolution Router::resolve(const QString& location, std::any extra) const {
    QStringList history;
    QString next = location;
    for (;;) {
        Resolution resolution;
        resolution.uri = RouteUri::parse(next);
        resolution.extra = extra;
        const QString text = resolution.uri.toString();
        if (history.contains(text)) {
            history.append(text);
            resolution.error = QStringLiteral("redirect loop detected: %1").arg(history.join(QLatin1String(" => ")));
            return resolution;
        }
        history.append(text);
        if (history.size() - 1 > config_.redirectLimit) {
            resolution.error = QStringLiteral("too many redirects (more than %1): %2")
                                   .arg(config_.redirectLimit)
                                   .arg(history.join(QLatin1String(" => ")));
            return resolution;
        }
        resolution.match = config_.table->match(resolution.uri);

        if (config_.redirect) {
            RouteState state;
            state.uri = resolution.uri;
            state.matchedLocation = resolution.uri.path;
            state.fullPath = resolution.match.isEmpty() ? QString() : resolution.match.last().fullPath;
            state.pathParameters = resolution.match.pathParameters;
            state.queryParameters = resolution.uri.queryParameters();
            state.extra = extra;
            state.pageKey = QStringLiteral("topLevel");
            if (resolution.match.isEmpty()) {
                state.error = QStringLiteral("no routes for location: %1").arg(text);
            }
            QString failure;
            const std::optional<QString> target = callRedirect(config_.redirect, state, &failure);
            if (!failure.isEmpty()) {
                resolution.match = RouteMatch();
                resolution.error = failure;
                return resolution;
            }
            if (target && RouteUri::parse(*target).toString() != text) {
                next = *target;
                continue;
            }
        }
        if (resolution.match.isEmpty()) {
            resolution.error = QStringLiteral("no routes for location: %1").arg(text);
            return resolution;
        }

        bool redirected = false;
        for (std::size_t i = 0; i < resolution.match.steps.size() && !redirected; ++i) {
            const RouteEntry* entry = resolution.match.steps[i].entry;
            if (!entry->redirect) {
                continue;
            }
            QString failure;
            const std::optional<QString> target = callRedirect(entry->redirect, stateFor(resolution, i, {}), &failure);
            if (!failure.isEmpty()) {
                resolution.match = RouteMatch();
                resolution.error = failure;
                return resolution;
            }
            if (target && RouteUri::parse(*target).toString() != text) {
                next = *target;
                redirected = true;
            }
        }
        if (redirected) {
            continue;
        }
        if (!resolution.match.last().entry->builder) {
            resolution.error =
                QStringLiteral("route %1 has no page for location: %2").arg(resolution.match.last().fullPath, text);
            resolution.match = RouteMatch();
        }
        return resolution;
    }
}

RouteState Router::stateFor(const Resolution& resolution, std::size_t step, const QString& routerKey) const {
    const RouteMatchStep& matched = resolution.match.steps[step];
    RouteState state;
    state.uri = resolution.uri;
    state.matchedLocation = matched.matchedLocation;
    state.fullPath = matched.fullPath;
    state.name = matched.entry->name;
    state.pathParameters = resolution.match.pathParameters;
    state.queryParameters = resolution.uri.queryParameters();
    state.extra = resolution.extra;
    state.pageKey = routerKey.isEmpty() ? matched.fullPath : routerKey;
    return state;
}

RoutePage Router::contentPage(const Resolution& resolution, std::size_t step, const QString& routerKey) const {
    RoutePage page;
    page.entry = resolution.match.steps[step].entry;
    page.state = stateFor(resolution, step, routerKey);
    page.key = page.state.pageKey;
    if (page.entry->pageKey) {
        try {
            page.key = page.entry->pageKey(page.state);
        } catch (const std::exception& e) {
            qCWarning(lcRouter) << "page key of" << page.state.fullPath << "failed:" << e.what();
        }
    }
    return page;
}

RoutePage Router::errorPage(const Resolution& resolution, const QString& routerKey) const {
    RoutePage page;
    page.state.uri = resolution.uri;
    page.state.matchedLocation = resolution.uri.path;
    page.state.queryParameters = resolution.uri.queryParameters();
    page.state.extra = resolution.extra;
    page.state.error = resolution.error;
    // Each failure gets a page of its own, so the error page always shows its location.
    page.state.pageKey =
        routerKey.isEmpty() ? errorPageKey + u'|' + resolution.uri.toString() + u'|' + resolution.error : routerKey;
    page.key = page.state.pageKey;
    return page;
}

// The pages of a resolution from step `from` on: with an imperative key only the last
// route gets a page (with that key), wrapped in the shells on its way.
void Router::fillPages(std::vector<RoutePage>& stack, const Resolution& resolution, std::size_t from,
                       const QString& imperativeKey) const {
    const std::size_t last = resolution.match.steps.size() - 1;
    for (std::size_t i = from; i <= last; ++i) {
        const RouteMatchStep& step = resolution.match.steps[i];
        if (step.entry->isShell()) {
            RoutePage shell;
            shell.entry = step.entry;
            const QString shellKey = config_.table->shellKeyOf(*step.entry);
            shell.key = imperativeKey.isEmpty() ? shellKey : imperativeKey + u'/' + shellKey;
            shell.state.matchedLocation = step.matchedLocation;
            shell.state.fullPath = step.fullPath;
            fillPages(shell.children, resolution, i + 1, imperativeKey);
            stack.push_back(std::move(shell));
            return;
        }
        if (!step.entry->builder) {
            continue;
        }
        if (imperativeKey.isEmpty()) {
            stack.push_back(contentPage(resolution, i, {}));
        } else if (i == last) {
            stack.push_back(contentPage(resolution, i, imperativeKey));
        }
    }
}

QString Router::nextImperativeKey(const QString& base) {
    return base + QStringLiteral("#p") + QString::number(++imperativeSerial_);
}

// ---- navigation -------------------------------------------------------------------

void Router::run(std::function<void()> navigation) {
    if (busy_) {
        pending_.push_back(std::move(navigation));
        return;
    }
    busy_ = true;
    try {
        navigation();
        while (!pending_.empty()) {
            std::function<void()> next = std::move(pending_.front());
            pending_.pop_front();
            next();
        }
    } catch (const std::exception& e) {
        qCWarning(lcRouter) << "navigation failed:" << e.what();
        pending_.clear();
    } catch (...) {
        qCWarning(lcRouter) << "navigation failed";
        pending_.clear();
    }
    busy_ = false;
}

void Router::go(const QString& location, std::any extra) {
    run([this, location, extra = std::move(extra)] { applyGo(resolve(location, extra)); });
}

void Router::push(const QString& location, std::any extra, PopCallback onPop) {
    run([this, location, extra = std::move(extra), onPop = std::move(onPop)]() mutable {
        applyPush(resolve(location, extra), PushMode::Push, std::move(onPop));
    });
}

// Named, not file-local: the coroutine frame of pushForResult holds one.
namespace router_detail {

// Suspends a coroutine until the pushed page leaves the stack.
struct PopAwaiter {
    Router* router;
    QString location;
    std::any extra;
    std::any result;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        // The callback runs later from the event loop (at once only without an application);
        // nothing here touches the awaiter after push().
        router->push(location, std::move(extra), [this, handle](std::any value) {
            result = std::move(value);
            handle.resume();
        });
    }
    std::any await_resume() { return std::move(result); }
};

}  // namespace router_detail

QCoro::Task<std::any> Router::pushForResult(QString location, std::any extra) {
    // A named awaiter, not a temporary: GCC 12 mishandles non-trivial temporaries in co_await.
    router_detail::PopAwaiter awaiter{this, std::move(location), std::move(extra), {}};
    std::any result = co_await awaiter;
    co_return result;
}

bool Router::pop(std::any result) {
    if (!busy_ && !canPop()) {
        return false;
    }
    run([this, result = std::move(result)]() mutable {
        if (!canPop()) {
            return;
        }
        std::vector<RoutePage> next = pages_;
        RoutePage removed;
        takeTopContent(next, &removed, true);
        std::unordered_map<quint64, std::any> results;
        results.emplace(removed.id, std::move(result));
        commit(std::move(next), std::move(results));
    });
    return true;
}

bool Router::canPop() const {
    return contentPages().size() > 1;
}

void Router::replace(const QString& location, std::any extra) {
    run([this, location, extra = std::move(extra)] { applyPush(resolve(location, extra), PushMode::Replace, {}); });
}

bool Router::goNamed(const QString& name, const QMap<QString, QString>& pathParameters,
                     const QMap<QString, QString>& queryParameters, std::any extra) {
    const std::optional<QString> location = namedLocation(name, pathParameters, queryParameters);
    if (!location) {
        return false;
    }
    go(*location, std::move(extra));
    return true;
}

bool Router::pushNamed(const QString& name, const QMap<QString, QString>& pathParameters,
                       const QMap<QString, QString>& queryParameters, std::any extra, PopCallback onPop) {
    const std::optional<QString> location = namedLocation(name, pathParameters, queryParameters);
    if (!location) {
        return false;
    }
    push(*location, std::move(extra), std::move(onPop));
    return true;
}

std::optional<QString> Router::namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                                             const QMap<QString, QString>& queryParameters) const {
    QString error;
    std::optional<QString> location = config_.table->namedLocation(name, pathParameters, queryParameters, &error);
    if (!location) {
        qCWarning(lcRouter) << "named navigation:" << error;
    }
    return location;
}

void Router::refresh() {
    run([this] {
        const RouteState& current = currentState();
        Resolution resolution = resolve(current.location(), current.extra);
        const bool stays = resolution.error.isEmpty()
                               ? current.error.isEmpty() && resolution.uri.toString() == current.location()
                               : resolution.error == current.error;
        if (!stays) {
            applyGo(resolution);
        }
    });
}

void Router::applyGo(const Resolution& resolution) {
    std::vector<RoutePage> next;
    if (!resolution.error.isEmpty()) {
        next.push_back(errorPage(resolution, {}));
    } else {
        fillPages(next, resolution, 0, {});
    }
    keepSamePages(next, pages_);
    commit(std::move(next), {});
}

void Router::applyPush(const Resolution& resolution, PushMode mode, PopCallback onPop) {
    std::vector<RoutePage> next = pages_;
    RoutePage replaced;
    bool replacing = false;
    if (mode == PushMode::Replace) {
        replacing = takeTopContent(next, &replaced, false);
    }
    const QString base = resolution.error.isEmpty() ? resolution.match.last().fullPath : errorPageKey;
    const QString routerKey = replacing ? replaced.state.pageKey : nextImperativeKey(base);

    std::vector<RoutePage> branch;
    if (!resolution.error.isEmpty()) {
        branch.push_back(errorPage(resolution, routerKey));
    } else {
        fillPages(branch, resolution, 0, routerKey);
    }
    RoutePage* leaf = branch.empty() ? nullptr : &branch.front();
    while (leaf && leaf->isShell() && !leaf->children.empty()) {
        leaf = &leaf->children.back();
    }
    quint64 leafId = 0;
    if (leaf && replacing && leaf->entry == replaced.entry && leaf->key == replaced.key) {
        leaf->id = replaced.id;
        leaf->revision = replaced.revision + 1;
    }
    if (leaf) {
        if (leaf->id == 0) {
            leaf->id = nextPageId.fetch_add(1);
        }
        leafId = leaf->id;
    }
    for (RoutePage& page : branch) {
        mergeBranch(next, std::move(page));
    }
    pruneEmptyShells(next);

    if (replacing && replaced.id != leafId) {
        // The new page stands in for the old one, so whoever pushed that waits for this one.
        auto it = popCallbacks_.find(replaced.id);
        if (it != popCallbacks_.end()) {
            PopCallback waiting = std::move(it->second);
            popCallbacks_.erase(it);
            if (leafId != 0) {
                popCallbacks_[leafId] = std::move(waiting);
            }
        }
    }
    if (onPop && leafId != 0) {
        popCallbacks_[leafId] = std::move(onPop);
    }
    commit(std::move(next), {});
}

void Router::commit(std::vector<RoutePage> next, std::unordered_map<quint64, std::any> results) {
    giveFreshIds(next);
    refreshShellStates(next);

    std::vector<RoutePage> previous = std::exchange(pages_, std::move(next));
    std::vector<const RoutePage*> before;
    collectContent(previous, before);
    const std::vector<const RoutePage*> after = contentPages();

    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same]->id == after[same]->id) {
        ++same;
    }
    const std::size_t removed = before.size() - same;
    const std::size_t added = after.size() - same;
    auto below = [](const std::vector<const RoutePage*>& list, std::size_t i) {
        return i == 0 ? nullptr : list[i - 1];
    };
    const std::vector<RouteObserver*> observers = config_.observers;
    for (RouteObserver* observer : observers) {
        // One observer may remove another (or itself) while being told.
        if (std::find(config_.observers.begin(), config_.observers.end(), observer) == config_.observers.end()) {
            continue;
        }
        if (removed == 1 && added == 1) {
            observer->didReplace(*after[same], *before[same]);
            continue;
        }
        for (std::size_t i = before.size(); i > same; --i) {
            if (added == 0) {
                observer->didPop(*before[i - 1], below(before, i - 1));
            } else {
                observer->didRemove(*before[i - 1], below(before, i - 1));
            }
        }
        for (std::size_t i = same; i < after.size(); ++i) {
            observer->didPush(*after[i], below(after, i));
        }
    }

    emit changed();

    // Pages that left the stack hand their result to whoever pushed them, once this
    // navigation is over.
    std::vector<std::pair<PopCallback, std::any>> finished;
    for (std::size_t i = same; i < before.size(); ++i) {
        const auto it = popCallbacks_.find(before[i]->id);
        if (it == popCallbacks_.end()) {
            continue;
        }
        bool stillThere = false;
        for (const RoutePage* page : after) {
            stillThere = stillThere || page->id == before[i]->id;
        }
        if (stillThere) {
            continue;
        }
        const auto result = results.find(before[i]->id);
        finished.emplace_back(std::move(it->second), result == results.end() ? std::any() : std::move(result->second));
        popCallbacks_.erase(it);
    }
    for (auto& [callback, result] : finished) {
        deliverLater(std::move(callback), std::move(result));
    }
}

// ---- reading ----------------------------------------------------------------------

QString Router::location() const {
    return currentState().location();
}

RouteUri Router::uri() const {
    return currentState().uri;
}

const RouteState& Router::currentState() const {
    static const RouteState none;
    const RoutePage* top = topContentOf(pages_);
    return top ? top->state : none;
}

std::vector<const RoutePage*> Router::contentPages() const {
    std::vector<const RoutePage*> out;
    collectContent(pages_, out);
    return out;
}

void Router::addObserver(RouteObserver* observer) {
    if (observer &&
        std::find(config_.observers.begin(), config_.observers.end(), observer) == config_.observers.end()) {
        config_.observers.push_back(observer);
    }
}

void Router::removeObserver(RouteObserver* observer) {
    config_.observers.erase(std::remove(config_.observers.begin(), config_.observers.end(), observer),
                            config_.observers.end());
}

}  // namespace calvora
