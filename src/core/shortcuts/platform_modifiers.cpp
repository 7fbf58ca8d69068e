#include "core/shortcuts/platform_modifiers.h"

#include <QCoreApplication>

namespace calvora {

Qt::KeyboardModifier PlatformModifiers::primaryModifier() {
#ifdef Q_OS_MACOS
    return QCoreApplication::testAttribute(Qt::AA_MacDontSwapCtrlAndMeta) ? Qt::ControlModifier : Qt::MetaModifier;
#else
    return Qt::ControlModifier;
#endif
}

KeyCombination PlatformModifiers::withPrimaryModifier(Qt::Key key) {
    return {key, primaryModifier()};
}

KeyCombination PlatformModifiers::withShiftAndPrimaryModifier(Qt::Key key) {
    return {key, Qt::KeyboardModifiers(primaryModifier()) | Qt::ShiftModifier};
}

QString PlatformModifiers::formatShortcut(const QString& key, bool withShift) {
    QString text = QStringLiteral("Ctrl+");
    if (withShift) {
        text += QStringLiteral("Shift+");
    }
    return text + key;
}

}  // namespace calvora
