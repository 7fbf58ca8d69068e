#pragma once

// How list screens show their records (cards or a table) and how the projects screen shows
// projects (board, list or table), remembered per screen on this device.
//
// Stored in the preference store as one text each: "list_view_mode_" + the screen's name
// ("list_view_mode_purchaseOrders") holding "table" or "cards", and "projects_view_mode"
// holding "kanban", "list" or "table". Not tied to the user. The store is the container's
// preferenceStoreProvider; with a null one there the defaults stay and nothing can change.
//
//   ListViewMode mode = watchListMode(ref, this, ListViewScreen::quotes);   // in a consumer
//   container.notifier(screenViewPreferencesProvider).toggleListMode(ListViewScreen::quotes, mode);

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "core/state/notifier.h"
#include "core/state/providers.h"
#include "data/models/crm/project_enums.h"

class QWidget;

namespace calvora {

class ConsumerRef;
class PreferenceStore;

// The list screens with a remembered mode, in this order.
enum class ListViewScreen {
    quotes,
    orders,
    invoices,
    payments,
    clients,
    accounts,
    inventory,
    suppliers,
    financial,
    commissions,
    requisitions,
    purchaseOrders,
};

enum class ListViewMode { cards, table };

const QList<ListViewScreen>& allListViewScreens();
// The value's name as stored: "purchaseOrders", "table".
QString listViewScreenName(ListViewScreen screen);
QString listViewModeName(ListViewMode mode);
QString projectViewModeName(ProjectViewMode mode);

// Below this window width a list without a stored choice shows cards, from it a table.
inline constexpr double kListTableMinWidth = 600.0;
ListViewMode defaultListMode(double windowWidth);

struct ScreenViewPreferences {
    // Stored choices; a screen without an entry has none (the width decides).
    std::map<ListViewScreen, ListViewMode> listModes;
    ProjectViewMode projectViewMode = ProjectViewMode::kanban;

    std::optional<ListViewMode> storedListMode(ListViewScreen screen) const;
    // The stored mode, else `fallback`.
    ListViewMode listModeFor(ListViewScreen screen, ListViewMode fallback) const;

    struct Changes {
        std::optional<std::map<ListViewScreen, ListViewMode>> listModes{};
        std::optional<ProjectViewMode> projectViewMode{};
    };
    ScreenViewPreferences copyWith(const Changes& changes) const;

    bool operator==(const ScreenViewPreferences&) const = default;
};

class ScreenViewPreferencesNotifier : public Notifier<ScreenViewPreferences> {
public:
    static constexpr auto kListModeKeyPrefix = "list_view_mode_";
    static constexpr auto kProjectsViewModeKey = "projects_view_mode";

    // The stored choices (the store answers from memory), else the defaults.
    ScreenViewPreferences build() override;

    // Each setter writes the store first and shows the new choice only when the write
    // succeeded; false (nothing changed) otherwise.
    bool setListMode(ListViewScreen screen, ListViewMode mode);
    // Table when the current mode is cards, else cards.
    bool toggleListMode(ListViewScreen screen, ListViewMode current);
    bool setProjectViewMode(ProjectViewMode mode);

    // What the store holds: per screen "table" or "cards" (anything else: no entry), and
    // "list" or "table" for projects (anything else: the board). None when a value under
    // one of these keys is not a text: the defaults then stay.
    static std::optional<ScreenViewPreferences> readStored(const PreferenceStore& store);
};

// Kept for the whole run.
inline const NotifierProvider<ScreenViewPreferencesNotifier> screenViewPreferencesProvider{
    "screenViewPreferencesProvider"};

// The mode a list screen shows: its stored choice at every width, else table from 600
// logical pixels of window width and cards below. Watches only that screen's choice.
ListViewMode watchListMode(ConsumerRef& ref, const QWidget* view, ListViewScreen screen);
ListViewMode watchListMode(ConsumerRef& ref, double windowWidth, ListViewScreen screen);

}  // namespace calvora
