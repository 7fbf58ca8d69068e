#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Helpers for storage tests that need a separate process: a keyring session of their
// own, or a process that is killed in the middle of a write. The child is the program
// core_storage_test_child, running the one test the parent names.
namespace calvora::storage_test {

constexpr auto kKvCrashDirVariable = "CALVORA_KV_CRASH_DIR";
constexpr auto kKvCrashMarker = "UNCOMMITTED-WRITES-ON-DISK";
constexpr auto kSecretVariable = "CALVORA_TEST_SECRET";
constexpr auto kKeychainTestService = "CalvoraStorageTest";
constexpr auto kFallbackNotice = "No keyring answers";

struct ChildResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;  // stdout and stderr together
};

QString childProgram();

// The arguments that run only `testName` ("Suite.Name") of the child program.
QStringList childTestArguments(const QString& testName);

// Runs `testName` in the child program with `environment`, optionally through `wrapper`
// (a program and its arguments; the child's path and arguments are appended), and waits.
ChildResult runChildTest(const QString& testName, const QProcessEnvironment& environment,
                         const QStringList& wrapper = {}, int timeoutMs = 20000);

// Regular files under `directory` whose bytes contain `needle`.
QStringList filesContaining(const QString& directory, const QByteArray& needle);

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const;
    int count(const QString& needle) const;

private:
    QtMessageHandler m_previous = nullptr;
};

}  // namespace calvora::storage_test
