#pragma once

// On this desktop: analytics events are accepted and recorded nowhere; timings stay local.

#include "core/json/json.h"

#include <QElapsedTimer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace calvora {

// A local stopwatch around a piece of work (an upload). The measured time stays in the
// program: nothing is sent anywhere.
class PerformanceTrace {
public:
    explicit PerformanceTrace(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    void start();
    void stop();
    // The measured time in milliseconds: none before start(), running time until stop().
    std::optional<qint64> elapsedMs() const;

private:
    QString m_name;
    QElapsedTimer m_timer;
    std::optional<qint64> m_stoppedAt;
};

// The analytics hooks of the program. The desktop build has no analytics client: every
// event is accepted and recorded nowhere.
class FirebaseService {
public:
    FirebaseService() = delete;

    static QCoro::Task<> logEvent(QString name, Json parameters = Json::object());
    static QCoro::Task<> logQualifyLead(QString stage);
    static PerformanceTrace createTrace(const QString& name);
};

}  // namespace calvora
