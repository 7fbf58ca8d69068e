#pragma once

#include <QString>

#include <functional>

#include "core/json/json.h"

namespace calvora {

// Called with the JSON path ("$", "$.key", "$.list[3]") of each non-finite number.
using NonFinitePathCallback = std::function<void(const QString& path)>;

// A copy of `value` with every NaN and infinity (which JSON cannot hold) replaced by 0.0,
// reporting where each was. Integers, texts, bools and null are kept as they are.
Json finiteJson(const Json& value, const NonFinitePathCallback& onNonFinite,
                const QString& path = QStringLiteral("$"));

// finiteJson for a drawing document about to be saved or backed up. When something was
// replaced, one message naming the first ten paths goes to the reporter, once per first
// path for the life of the process.
Json finiteDrawingJson(const Json& drawing);

// Where finiteDrawingJson's messages go (the crash reporter; it must not block). Without
// one they are logged as warnings. A reporter that throws does not stop the save.
void setNonFiniteDrawingReporter(std::function<void(const QString& message)> reporter);

}  // namespace calvora
