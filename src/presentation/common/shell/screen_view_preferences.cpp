#include "presentation/common/shell/screen_view_preferences.h"

#include <QLoggingCategory>
#include <QWidget>

#include <utility>

#include "core/state/consumer.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcViewPreferences, "calvora.view.preferences")

QString listModeKey(ListViewScreen screen) {
    return QLatin1String(ScreenViewPreferencesNotifier::kListModeKeyPrefix) + listViewScreenName(screen);
}

// The text under a key: none when absent; `wrongKind` set when a value of another kind is
// stored there.
std::optional<QString> storedText(const PreferenceStore& store, const QString& key, bool& wrongKind) {
    std::optional<QString> text = store.getString(key);
    if (!text && store.containsKey(key)) {
        wrongKind = true;
    }
    return text;
}

}  // namespace

const QList<ListViewScreen>& allListViewScreens() {
    static const QList<ListViewScreen> screens = {
        ListViewScreen::quotes,      ListViewScreen::orders,       ListViewScreen::invoices,
        ListViewScreen::payments,    ListViewScreen::clients,      ListViewScreen::accounts,
        ListViewScreen::inventory,   ListViewScreen::suppliers,    ListViewScreen::financial,
        ListViewScreen::commissions, ListViewScreen::requisitions, ListViewScreen::purchaseOrders,
    };
    return screens;
}

QString listViewScreenName(ListViewScreen screen) {
    switch (screen) {
        case ListViewScreen::quotes:
            return QStringLiteral("quotes");
        case ListViewScreen::orders:
            return QStringLiteral("orders");
        case ListViewScreen::invoices:
            return QStringLiteral("invoices");
        case ListViewScreen::payments:
            return QStringLiteral("payments");
        case ListViewScreen::clients:
            return QStringLiteral("clients");
        case ListViewScreen::accounts:
            return QStringLiteral("accounts");
        case ListViewScreen::inventory:
            return QStringLiteral("inventory");
        case ListViewScreen::suppliers:
            return QStringLiteral("suppliers");
        case ListViewScreen::financial:
            return QStringLiteral("financial");
        case ListViewScreen::commissions:
            return QStringLiteral("commissions");
        case ListViewScreen::requisitions:
            return QStringLiteral("requisitions");
        case ListViewScreen::purchaseOrders:
            return QStringLiteral("purchaseOrders");
    }
    return {};
}

QString listViewModeName(ListViewMode mode) {
    return mode == ListViewMode::table ? QStringLiteral("table") : QStringLiteral("cards");
}

QString projectViewModeName(ProjectViewMode mode) {
    switch (mode) {
        case ProjectViewMode::kanban:
            return QStringLiteral("kanban");
        case ProjectViewMode::list:
            return QStringLiteral("list");
        case ProjectViewMode::table:
            return QStringLiteral("table");
    }
    return QStringLiteral("kanban");
}

ListViewMode defaultListMode(double windowWidth) {
    return windowWidth >= kListTableMinWidth ? ListViewMode::table : ListViewMode::cards;
}

std::optional<ListViewMode> ScreenViewPreferences::storedListMode(ListViewScreen screen) const {
    const auto it = listModes.find(screen);
    return it == listModes.end() ? std::nullopt : std::optional<ListViewMode>(it->second);
}

ListViewMode ScreenViewPreferences::listModeFor(ListViewScreen screen, ListViewMode fallback) const {
    return storedListMode(screen).value_or(fallback);
}

ScreenViewPreferences ScreenViewPreferences::copyWith(const Changes& changes) const {
    ScreenViewPreferences copy = *this;
    if (changes.listModes) {
        copy.listModes = *changes.listModes;
    }
    if (changes.projectViewMode) {
        copy.projectViewMode = *changes.projectViewMode;
    }
    return copy;
}

std::optional<ScreenViewPreferences> ScreenViewPreferencesNotifier::readStored(const PreferenceStore& store) {
    bool wrongKind = false;
    ScreenViewPreferences stored;
    for (ListViewScreen screen : allListViewScreens()) {
        const std::optional<QString> text = storedText(store, listModeKey(screen), wrongKind);
        if (text == QLatin1String("table")) {
            stored.listModes[screen] = ListViewMode::table;
        } else if (text == QLatin1String("cards")) {
            stored.listModes[screen] = ListViewMode::cards;
        }
    }
    const std::optional<QString> projects = storedText(store, QLatin1String(kProjectsViewModeKey), wrongKind);
    if (projects == QLatin1String("list")) {
        stored.projectViewMode = ProjectViewMode::list;
    } else if (projects == QLatin1String("table")) {
        stored.projectViewMode = ProjectViewMode::table;
    }
    if (wrongKind) {
        return std::nullopt;
    }
    return stored;
}

ScreenViewPreferences ScreenViewPreferencesNotifier::build() {
    const std::shared_ptr<PreferenceStore> store = ref().watch(preferenceStoreProvider);
    if (!store) {
        return {};
    }
    std::optional<ScreenViewPreferences> stored = readStored(*store);
    if (!stored) {
        qCDebug(lcViewPreferences) << "[ViewPreferences] a stored view mode is not a text; defaults kept";
        return {};
    }
    return std::move(*stored);
}

bool ScreenViewPreferencesNotifier::setListMode(ListViewScreen screen, ListViewMode mode) {
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    if (!store || !store->setString(listModeKey(screen), listViewModeName(mode))) {
        if (store) {
            qCWarning(lcViewPreferences) << "[ViewPreferences] list mode not stored:" << store->errorString();
        }
        return false;
    }
    std::map<ListViewScreen, ListViewMode> modes = state().listModes;
    modes[screen] = mode;
    setState(state().copyWith({.listModes = std::move(modes)}));
    return true;
}

bool ScreenViewPreferencesNotifier::toggleListMode(ListViewScreen screen, ListViewMode current) {
    return setListMode(screen, current == ListViewMode::cards ? ListViewMode::table : ListViewMode::cards);
}

bool ScreenViewPreferencesNotifier::setProjectViewMode(ProjectViewMode mode) {
    const std::shared_ptr<PreferenceStore> store = ref().read(preferenceStoreProvider);
    if (!store || !store->setString(QLatin1String(kProjectsViewModeKey), projectViewModeName(mode))) {
        if (store) {
            qCWarning(lcViewPreferences) << "[ViewPreferences] projects view not stored:" << store->errorString();
        }
        return false;
    }
    setState(state().copyWith({.projectViewMode = mode}));
    return true;
}

ListViewMode watchListMode(ConsumerRef& ref, double windowWidth, ListViewScreen screen) {
    const std::optional<ListViewMode> stored = ref.watch(screenViewPreferencesProvider.select(
        [screen](const ScreenViewPreferences& preferences) { return preferences.storedListMode(screen); }));
    return stored.value_or(defaultListMode(windowWidth));
}

ListViewMode watchListMode(ConsumerRef& ref, const QWidget* view, ListViewScreen screen) {
    const double width = view ? double(view->window()->width()) : 0.0;
    return watchListMode(ref, width, screen);
}

}  // namespace calvora
