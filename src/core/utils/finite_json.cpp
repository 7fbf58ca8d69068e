#include "core/utils/finite_json.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <exception>
#include <utility>

namespace calvora {

Json finiteJson(const Json& value, const NonFinitePathCallback& onNonFinite, const QString& path) {
    if (value.is_number_float()) {
        if (std::isfinite(value.get<double>()))
            return value;
        if (onNonFinite)
            onNonFinite(path);
        return Json(0.0);
    }
    if (value.is_object()) {
        Json cleaned = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            cleaned[it.key()] =
                finiteJson(it.value(), onNonFinite, path + QLatin1Char('.') + QString::fromStdString(it.key()));
        }
        return cleaned;
    }
    if (value.is_array()) {
        Json cleaned = Json::array();
        std::size_t index = 0;
        for (const Json& element : value) {
            cleaned.push_back(
                finiteJson(element, onNonFinite, path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']')));
            ++index;
        }
        return cleaned;
    }
    return value;
}

NonFiniteDrawingReporter::NonFiniteDrawingReporter(Report report) : report_(std::move(report)) {
}

Json NonFiniteDrawingReporter::finiteDrawingJson(const Json& drawing) {
    QStringList paths;
    Json cleaned = finiteJson(drawing, [&paths](const QString& path) { paths.append(path); });
    if (paths.isEmpty())
        return cleaned;
    if (reportedFirstPaths_.contains(paths.first()))
        return cleaned;
    reportedFirstPaths_.insert(paths.first());
    const QString message =
        QStringLiteral("Non-finite number in drawing JSON: ") + paths.mid(0, 10).join(QStringLiteral(", "));
    try {
        if (report_)
            report_(message);
        else
            qWarning().noquote() << message;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Drawing] Could not report a non-finite number:" << error.what();
    } catch (...) {
        qWarning().noquote() << "[Drawing] Could not report a non-finite number";
    }
    return cleaned;
}

}  // namespace calvora
