#include "core/json/json_read_error.h"

namespace calvora {

JsonReadError::JsonReadError(Kind kind, QString message, QString path)
    : std::runtime_error(std::string()), m_kind(kind), m_message(std::move(message)), m_path(std::move(path)) {
    refreshWhat();
}

QString JsonReadError::toString() const {
    return m_path.isEmpty() ? m_message : m_path + QStringLiteral(": ") + m_message;
}

void JsonReadError::prependKey(QStringView key) {
    if (m_path.isEmpty() || m_path.startsWith(QLatin1Char('[')))
        m_path = key.toString() + m_path;
    else
        m_path = key.toString() + QLatin1Char('.') + m_path;
    refreshWhat();
}

void JsonReadError::prependIndex(qsizetype index) {
    const QString segment = QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    if (m_path.isEmpty() || m_path.startsWith(QLatin1Char('[')))
        m_path = segment + m_path;
    else
        m_path = segment + QLatin1Char('.') + m_path;
    refreshWhat();
}

void JsonReadError::refreshWhat() {
    m_what = toString().toStdString();
}

}  // namespace calvora
