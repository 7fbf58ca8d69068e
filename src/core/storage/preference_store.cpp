#include "core/storage/preference_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "core/storage/storage_log.h"
#include "core/storage/storage_paths.h"

namespace calvora {

namespace {

std::string preferenceKeyText(const QString& key) {
    return key.toStdString();
}

}  // namespace

PreferenceStore::PreferenceStore(const QString& directory)
    : m_directory(directory.isEmpty() ? defaultConfigDirectory() : directory),
      m_filePath(QDir(m_directory).filePath(QString::fromLatin1(kFileName))) {
    const FileContent content = readFile();
    if (content.state == FileState::Valid) {
        m_values = content.values;
    } else if (content.state != FileState::Missing) {
        m_error = content.problem;
        qCWarning(lcStorage).noquote() << "Preferences start empty:" << content.problem;
    }
}

const Json* PreferenceStore::find(const QString& key) const {
    const auto it = m_values.find(preferenceKeyText(key));
    return it == m_values.end() ? nullptr : &*it;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return static_cast<qint64>(number);
    }
    if (value->is_number_integer()) {
        return value->get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr || !value->is_number_float()) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
    const Json* value = find(key);
    if (value == nullptr || !value->is_array()) {
        return std::nullopt;
    }
    QStringList list;
    list.reserve(static_cast<qsizetype>(value->size()));
    for (const Json& item : *value) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        list.append(QString::fromStdString(item.get_ref<const std::string&>()));
    }
    return list;
}

bool PreferenceStore::containsKey(const QString& key) const {
    return find(key) != nullptr;
}

QStringList PreferenceStore::keys() const {
    QStringList result;
    result.reserve(static_cast<qsizetype>(m_values.size()));
    for (const auto& item : m_values.items()) {
        result.append(QString::fromStdString(item.key()));
    }
    return result;
}

bool PreferenceStore::setBool(const QString& key, bool value) {
    return write(key, Json(value));
}

bool PreferenceStore::setInt(const QString& key, qint64 value) {
    return write(key, Json(static_cast<std::int64_t>(value)));
}

bool PreferenceStore::setDouble(const QString& key, double value) {
    if (!std::isfinite(value)) {
        return fail(QStringLiteral("Preference \"%1\": %2 cannot be stored").arg(key, QString::number(value)));
    }
    return write(key, Json(value));
}

bool PreferenceStore::setString(const QString& key, const QString& value) {
    return write(key, Json(value.toStdString()));
}

bool PreferenceStore::setStringList(const QString& key, const QStringList& values) {
    Json list = Json::array();
    for (const QString& item : values) {
        list.push_back(item.toStdString());
    }
    return write(key, list);
}

bool PreferenceStore::remove(const QString& key) {
    return write(key, std::nullopt);
}

bool PreferenceStore::reload() {
    const FileContent content = readFile();
    switch (content.state) {
        case FileState::Missing:
            m_values = Json::object();
            break;
        case FileState::Valid:
            m_values = content.values;
            break;
        case FileState::Damaged:
        case FileState::Unreadable:
            return fail(content.problem);
    }
    m_error.clear();
    return true;
}

bool PreferenceStore::fail(const QString& message) {
    m_error = message;
    qCWarning(lcStorage).noquote() << message;
    return false;
}

PreferenceStore::FileContent PreferenceStore::readFile() const {
    FileContent content;
    QFile file(m_filePath);
    if (!file.exists()) {
        return content;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        content.state = FileState::Unreadable;
        content.problem = QStringLiteral("Cannot read the preference file %1: %2").arg(m_filePath, file.errorString());
        return content;
    }
    const QByteArray bytes = file.readAll();
    Json parsed = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        content.state = FileState::Damaged;
        content.problem = QStringLiteral("The preference file %1 is damaged (not a JSON object)").arg(m_filePath);
        return content;
    }
    content.state = FileState::Valid;
    content.values = std::move(parsed);
    return content;
}

bool PreferenceStore::moveDamagedFileAside() {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    const QString target = m_filePath + QStringLiteral(".damaged-") + stamp;
    if (!QFile::rename(m_filePath, target)) {
        return fail(QStringLiteral("Cannot move the damaged preference file %1 aside").arg(m_filePath));
    }
    qCWarning(lcStorage).noquote() << "Damaged preference file kept as" << target;
    return true;
}

bool PreferenceStore::write(const QString& key, const std::optional<Json>& value) {
    if (key.isEmpty()) {
        return fail(QStringLiteral("A preference key cannot be empty"));
    }
    if (!QDir().mkpath(m_directory)) {
        return fail(QStringLiteral("Cannot create the preference directory %1").arg(m_directory));
    }

    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(m_lockTimeoutMs)) {
        const QString reason = lock.error() == QLockFile::LockFailedError
                                   ? QStringLiteral("another process has locked the preference file %1")
                                   : QStringLiteral("cannot create the lock of the preference file %1");
        return fail(QStringLiteral("Preference \"%1\" not written: %2").arg(key, reason.arg(m_filePath)));
    }

    // Start from what is on disk now, so keys written by another copy of the program since
    // this one last read the file survive this write.
    FileContent current = readFile();
    if (current.state == FileState::Unreadable) {
        return fail(current.problem);
    }
    if (current.state == FileState::Damaged && !moveDamagedFileAside()) {
        return false;
    }
    Json next = current.state == FileState::Valid ? std::move(current.values) : Json::object();
    if (value) {
        next[preferenceKeyText(key)] = *value;
    } else {
        next.erase(preferenceKeyText(key));
    }

    std::string text;
    try {
        text = next.dump(2);
    } catch (const std::exception& error) {
        // Texts that are not valid UTF-16 (lone surrogates) end up here.
        return fail(QStringLiteral("Preference \"%1\" not written: %2").arg(key, QString::fromUtf8(error.what())));
    }
    text.push_back('\n');

    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(QStringLiteral("Preference \"%1\" not written: %2").arg(key, file.errorString()));
    }
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("Preference \"%1\" not written: %2").arg(key, reason));
    }
    if (!file.commit()) {
        return fail(QStringLiteral("Preference \"%1\" not written: %2").arg(key, file.errorString()));
    }

    m_values = std::move(next);
    m_error.clear();
    return true;
}

}  // namespace calvora
