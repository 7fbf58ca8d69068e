#pragma once

// The visible shell, wired in at start-up.
//
//   installAppShellViews({.container = &container});          // before the first router
//   QWidget* content = buildAppShellChrome(container, routing.router(), new RouterView(&routing.router()));
//
// installAppShellViews registers the page frame (AppScaffold) as the frame of the route
// table's shell route and the circle crop page as the profile cropper of the container's image picker.
// buildAppShellChrome puts the views every page stands in around the router's view: the
// auto-save messages around everything, the support side bar, the toasts, and the page
// column with the impersonation strip above the page selection area.

#include <QWidget>

namespace calvora {

class AppScreenRegistry;
class ProviderContainer;
class Router;

struct AppShellViewsOptions {
    ProviderContainer* container = nullptr;  // required; outlives every router
    AppScreenRegistry* screens = nullptr;    // null: the container's appScreenRegistryProvider
};

// False (nothing installed) without a container.
bool installAppShellViews(const AppShellViewsOptions& options);

QWidget* buildAppShellChrome(ProviderContainer& container, Router& mainRouter, QWidget* routerView,
                             QWidget* parent = nullptr);

}  // namespace calvora
