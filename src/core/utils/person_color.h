#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

namespace calvora {

// A stable palette colour for each person (user id as text) on boards and maps. The
// result depends only on the set of keys, not their order, and the first ten distinct
// keys (in text order) always get ten different colours; from the eleventh on, colours
// repeat.
QHash<QString, QColor> personColors(const QStringList& keys);

}  // namespace calvora
