#include "platform/firebase_service.h"

namespace calvora {

void PerformanceTrace::start() {
    m_stoppedAt.reset();
    m_timer.start();
}

void PerformanceTrace::stop() {
    if (m_timer.isValid() && !m_stoppedAt) {
        m_stoppedAt = m_timer.elapsed();
    }
}

std::optional<qint64> PerformanceTrace::elapsedMs() const {
    if (m_stoppedAt) {
        return m_stoppedAt;
    }
    if (m_timer.isValid()) {
        return m_timer.elapsed();
    }
    return std::nullopt;
}

QCoro::Task<> FirebaseService::logEvent(QString name, Json parameters) {
    Q_UNUSED(name);
    Q_UNUSED(parameters);
    co_return;
}

QCoro::Task<> FirebaseService::logQualifyLead(QString stage) {
    Json parameters{{"stage", stage.toStdString()}};
    auto logging = logEvent(QStringLiteral("qualify_lead"), std::move(parameters));
    co_await logging;
}

PerformanceTrace FirebaseService::createTrace(const QString& name) {
    return PerformanceTrace(name);
}

}  // namespace calvora
