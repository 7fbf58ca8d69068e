#pragma once

#include <QString>

#include <vector>

#include "core/router/route_state.h"

namespace calvora {

struct RouteEntry;

// One page on a router's stack. A shell page holds the stack of its nested pages in
// `children`; every other page is a content page (a screen, or the error page).
struct RoutePage {
    quint64 id = 0;                     // unique in the process for this page instance
    QString key;                        // pages with equal entry and key are the same page
    const RouteEntry* entry = nullptr;  // null for the error page
    RouteState state;
    std::vector<RoutePage> children;  // a shell's nested pages, bottom first
    quint64 revision = 0;             // goes up when a kept page's state changes

    bool isShell() const;
    bool isError() const { return entry == nullptr; }
};

// Told about the content pages of a router (shell frames are not reported), bottom to
// top as one stack across nested shells. previousRoute is the page below, the one that
// is on top after a pop or removal; null when there is none.
class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const RoutePage& route, const RoutePage* previousRoute);
    virtual void didPop(const RoutePage& route, const RoutePage* previousRoute);
    virtual void didRemove(const RoutePage& route, const RoutePage* previousRoute);
    virtual void didReplace(const RoutePage& newRoute, const RoutePage& oldRoute);
};

}  // namespace calvora
