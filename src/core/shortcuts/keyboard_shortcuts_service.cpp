#include "core/shortcuts/keyboard_shortcuts_service.h"

#include <QKeyEvent>

#include <utility>

#include "core/shortcuts/platform_modifiers.h"
#include "core/shortcuts/shortcut_texts.h"
#include "l10n/app_localizations.h"

namespace calvora {

namespace {

using PM = PlatformModifiers;

struct DisplayRow {
    const char* id;
    QString display;
};

// The help's keys, in help order. Every "Ctrl" text is built by formatShortcut.
QList<DisplayRow> shortcutDisplayRows() {
    return {
        {"globalSearch", PM::formatShortcut(QStringLiteral("K"))},
        {"home", PM::formatShortcut(QStringLiteral("1"))},
        {"dashboard", PM::formatShortcut(QStringLiteral("2"))},
        {"messages", PM::formatShortcut(QStringLiteral("3"))},
        {"settings", PM::formatShortcut(QStringLiteral("4"))},
        {"help", PM::formatShortcut(QStringLiteral("/"))},
        {"newItem", PM::formatShortcut(QStringLiteral("N"))},
        {"search", PM::formatShortcut(QStringLiteral("F"))},
        {"filters", PM::formatShortcut(QStringLiteral("F"), true)},
        {"refresh", PM::formatShortcut(QStringLiteral("R"))},
        {"save", PM::formatShortcut(QStringLiteral("S"))},
        {"submitAndClose", PM::formatShortcut(QStringLiteral("Enter"))},
        {"cancel", QStringLiteral("Esc")},
        {"select", QStringLiteral("V")},
        {"rectangle", QStringLiteral("R")},
        {"lShape", QStringLiteral("L")},
        {"uShape", QStringLiteral("U")},
        {"text", QStringLiteral("T")},
        {"sink", QStringLiteral("S")},
        {"cooktop", QStringLiteral("C")},
        {"pan", QStringLiteral("H")},
        {"undo", PM::formatShortcut(QStringLiteral("Z"))},
        {"redo", PM::formatShortcut(QStringLiteral("Z"), true)},
        {"delete", QStringLiteral("Del")},
        {"duplicate", PM::formatShortcut(QStringLiteral("D"))},
        {"rotate", PM::formatShortcut(QStringLiteral("R"), true)},
        {"zoomIn", QStringLiteral("+")},
        {"zoomOut", QStringLiteral("-")},
        {"fitToScreen", QStringLiteral("0")},
        {"toggleGrid", QStringLiteral("G")},
        {"toggleDimensions", QStringLiteral("D")},
        {"toggleSnap", PM::formatShortcut(QStringLiteral("'"))},
    };
}

}  // namespace

std::optional<ShortcutIntent> intentFor(const ShortcutMap& map, int key, Qt::KeyboardModifiers held) {
    for (const ShortcutBinding& binding : map) {
        if (binding.keys.matches(key, held)) {
            return binding.intent;
        }
    }
    return std::nullopt;
}

std::optional<ShortcutIntent> intentFor(const ShortcutMap& map, const QKeyEvent& event) {
    return intentFor(map, event.key(), event.modifiers());
}

ShortcutMap KeyboardShortcutsService::globalShortcuts() const {
    return {
        {PM::withPrimaryModifier(Qt::Key_K), ShortcutIntent::GlobalSearchIntent},
        {PM::withPrimaryModifier(Qt::Key_1), ShortcutIntent::NavigateHomeIntent},
        {PM::withPrimaryModifier(Qt::Key_2), ShortcutIntent::NavigateDashboardIntent},
        {PM::withPrimaryModifier(Qt::Key_3), ShortcutIntent::NavigateMessagesIntent},
        {PM::withPrimaryModifier(Qt::Key_4), ShortcutIntent::NavigateSettingsIntent},
        {PM::withPrimaryModifier(Qt::Key_Slash), ShortcutIntent::ShowShortcutsHelpIntent},
        {KeyCombination::plain(Qt::Key_Escape), ShortcutIntent::CancelIntent},
    };
}

ShortcutMap KeyboardShortcutsService::listShortcuts() const {
    return {
        {PM::withPrimaryModifier(Qt::Key_N), ShortcutIntent::NewItemIntent},
        {PM::withPrimaryModifier(Qt::Key_F), ShortcutIntent::SearchIntent},
        {PM::withShiftAndPrimaryModifier(Qt::Key_F), ShortcutIntent::FiltersIntent},
        {PM::withPrimaryModifier(Qt::Key_R), ShortcutIntent::RefreshIntent},
        {KeyCombination::plain(Qt::Key_F5), ShortcutIntent::RefreshIntent},
    };
}

ShortcutMap KeyboardShortcutsService::formShortcuts() const {
    return {
        {PM::withPrimaryModifier(Qt::Key_S), ShortcutIntent::SaveIntent},
        {PM::withPrimaryModifier(Qt::Key_Return), ShortcutIntent::SubmitAndCloseIntent},
    };
}

QString KeyboardShortcutsService::getShortcutDisplay(const QString& id) const {
    for (const DisplayRow& row : shortcutDisplayRows()) {
        if (id == QLatin1String(row.id)) {
            return row.display;
        }
    }
    return {};
}

QList<QString> KeyboardShortcutsService::shortcutIds() const {
    QList<QString> ids;
    for (const DisplayRow& row : shortcutDisplayRows()) {
        ids << QString::fromLatin1(row.id);
    }
    return ids;
}

QList<ShortcutCategory> KeyboardShortcutsService::allShortcutsByCategory(const AppLocalizations& texts) const {
    const ShortcutTexts own(texts);
    auto info = [this](QString action, const char* id) {
        return ShortcutInfo{std::move(action), getShortcutDisplay(QLatin1String(id))};
    };
    return {
        {own.shortcutsCategoryGlobalNavigation(),
         {info(own.globalSearch(), "globalSearch"), info(own.home(), "home"), info(texts.dashboard(), "dashboard"),
          info(texts.messages(), "messages"), info(texts.settings(), "settings"), info(own.shortcutsHelp(), "help")}},
        {own.shortcutsCategoryLists(),
         {info(texts.newItem(), "newItem"), info(texts.search(), "search"), info(texts.advancedFilters(), "filters"),
          info(texts.refresh(), "refresh")}},
        {own.shortcutsCategoryForms(),
         {info(texts.save(), "save"), info(own.saveAndClose(), "submitAndClose"), info(texts.cancel(), "cancel")}},
        {texts.fabricatorOnboardingDrawingTitle(),
         {info(texts.select(), "select"), info(texts.rectangle(), "rectangle"), info(texts.lShape(), "lShape"),
          info(texts.uShape(), "uShape"), info(texts.text(), "text"), info(texts.sink(), "sink"),
          info(own.cooktop(), "cooktop"), info(own.panCanvas(), "pan")}},
        {own.shortcutsCategoryDrawingEditing(),
         {info(texts.undo(), "undo"), info(texts.redo(), "redo"), info(texts.delete_(), "delete"),
          info(texts.duplicate(), "duplicate"), info(own.rotate90(), "rotate")}},
        {own.shortcutsCategoryDrawingView(),
         {info(texts.zoomIn(), "zoomIn"), info(texts.zoomOut(), "zoomOut"), info(own.fitToScreen(), "fitToScreen"),
          info(own.toggleGrid(), "toggleGrid"), info(own.toggleDimensions(), "toggleDimensions"),
          info(own.toggleSnapToGrid(), "toggleSnap")}},
    };
}

}  // namespace calvora
