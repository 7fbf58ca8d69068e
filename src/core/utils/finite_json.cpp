#include "core/utils/finite_json.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <exception>

namespace calvora {

namespace {

std::function<void(const QString&)>& nonFiniteReporter()
{
    // Process-wide on purpose: records are written where no container is reachable, and the reports go to the
    // process-wide crash reporter.
    static std::function<void(const QString&)> reporter;
    return reporter;
}

QSet<QString>& reportedFirstPaths()
{
    // Process-wide on purpose: each first bad path is reported once per process, like a log line.
    static QSet<QString> reported;
    return reported;
}

}  // namespace

Json finiteJson(const Json& value, const NonFinitePathCallback& onNonFinite, const QString& path)
{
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
            cleaned[it.key()] = finiteJson(
                it.value(), onNonFinite,
                path + QLatin1Char('.') + QString::fromStdString(it.key()));
        }
        return cleaned;
    }
    if (value.is_array()) {
        Json cleaned = Json::array();
        std::size_t index = 0;
        for (const Json& element : value) {
            cleaned.push_back(finiteJson(
                element, onNonFinite,
                path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']')));
            ++index;
        }
        return cleaned;
    }
    return value;
}

Json finiteDrawingJson(const Json& drawing)
{
    QStringList paths;
    Json cleaned = finiteJson(drawing, [&paths](const QString& path) { paths.append(path); });
    if (paths.isEmpty())
        return cleaned;
    if (reportedFirstPaths().contains(paths.first()))
        return cleaned;
    reportedFirstPaths().insert(paths.first());
    const QString message = QStringLiteral("Non-finite number in drawing JSON: ")
                            + paths.mid(0, 10).join(QStringLiteral(", "));
    try {
        if (nonFiniteReporter())
            nonFiniteReporter()(message);
        else
            qWarning().noquote() << message;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Drawing] Could not report a non-finite number:" << error.what();
    } catch (...) {
        qWarning().noquote() << "[Drawing] Could not report a non-finite number";
    }
    return cleaned;
}

void setNonFiniteDrawingReporter(std::function<void(const QString& message)> reporter)
{
    nonFiniteReporter() = std::move(reporter);
}

}  // namespace calvora
