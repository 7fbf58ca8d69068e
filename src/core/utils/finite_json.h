#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

#include "core/json/json.h"
#include "core/state/providers.h"

namespace calvora {

// Called with the JSON path ("$", "$.key", "$.list[3]") of each non-finite number.
using NonFinitePathCallback = std::function<void(const QString& path)>;

// A copy of `value` with every NaN and infinity (which JSON cannot hold) replaced by 0.0,
// reporting where each was. Integers, texts, bools and null are kept as they are.
Json finiteJson(const Json& value, const NonFinitePathCallback& onNonFinite, const QString& path = QStringLiteral("$"));

// Cleans drawing documents about to be saved or backed up and says where they held
// non-finite numbers: one message naming the first ten paths, once per first path for the
// life of the reporter, goes to `report` (the crash reporter; it must not block), or is
// logged as a warning without one. A report that throws does not stop the save.
class NonFiniteDrawingReporter {
public:
    using Report = std::function<void(const QString& message)>;

    explicit NonFiniteDrawingReporter(Report report = {});

    // finiteJson of `drawing`, reporting what was replaced.
    Json finiteDrawingJson(const Json& drawing);

private:
    Report report_;
    QSet<QString> reportedFirstPaths_;
};

// The program's reporter: warnings unless start-up gives the root view's container one that
// reports to the crash reporter.
inline const Provider<std::shared_ptr<NonFiniteDrawingReporter>> nonFiniteDrawingReporterProvider{
    "nonFiniteDrawingReporterProvider", [](Ref) { return std::make_shared<NonFiniteDrawingReporter>(); }};

}  // namespace calvora
