#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/json/json.h"

namespace calvora {

// The per-device settings of the program: a flat map from key to a bool, an integer, a
// double, a text or a list of texts.
//
// Values live in one JSON file ("preferences.json") that keeps each value's own JSON type,
// so a value read with another type than it was written with reads as absent. Getters
// answer from memory. Every write re-reads the file under a lock file (so a second running
// copy of the program does not lose its keys), replaces it atomically and syncs it to disk
// before returning; a write that fails leaves both the file and the memory unchanged and
// returns false with errorString() telling why.
//
// A damaged file (not a JSON object) reads as empty and is reported; the next write moves
// it aside as "preferences.json.damaged-<time>" instead of overwriting it.
class PreferenceStore {
public:
    static constexpr auto kFileName = "preferences.json";

    // `directory` empty: the default configuration directory (defaultConfigDirectory()).
    explicit PreferenceStore(const QString& directory = {});

    QString filePath() const { return m_filePath; }

    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    bool containsKey(const QString& key) const;
    QStringList keys() const;

    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    // Infinities and NaN have no JSON form; they are refused rather than stored as null.
    bool setDouble(const QString& key, double value);
    bool setString(const QString& key, const QString& value);
    bool setStringList(const QString& key, const QStringList& values);
    // Removing a key that is not stored succeeds.
    bool remove(const QString& key);

    // Reads the file again, picking up what another copy of the program wrote. Returns
    // false (memory left as it was) when the file cannot be read or is damaged.
    bool reload();

    // Why the last failed operation failed; empty after a success.
    QString errorString() const { return m_error; }

    // How long a write waits for another process's lock before giving up.
    void setLockTimeout(int milliseconds) { m_lockTimeoutMs = milliseconds; }

private:
    enum class FileState { Missing, Valid, Damaged, Unreadable };
    struct FileContent {
        FileState state = FileState::Missing;
        Json values = Json::object();
        QString problem;
    };

    const Json* find(const QString& key) const;
    bool write(const QString& key, const std::optional<Json>& value);
    FileContent readFile() const;
    bool moveDamagedFileAside();
    bool fail(const QString& message);

    QString m_directory;
    QString m_filePath;
    Json m_values = Json::object();
    QString m_error;
    int m_lockTimeoutMs = 1000;
};

}  // namespace calvora
