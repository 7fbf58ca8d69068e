#include "core/storage/secure_storage.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/storage/keychain_secure_backend.h"
#include "core/storage/storage_test_support.h"

#include <qt6keychain/keychain.h>

namespace calvora {
namespace {

constexpr int kKeyringUnusable = 77;

// A backend that answers like a keyring, or fails every call in one scripted way.
class ScriptedSecureBackend final : public SecureStorageBackend {
public:
    SecureBackendStatus failure = SecureBackendStatus::Ok;
    int calls = 0;
    QMap<QString, QString> values;

    QCoro::Task<SecureBackendResult> read(QString key) override {
        ++calls;
        if (failure != SecureBackendStatus::Ok) {
            co_return failed();
        }
        if (!values.contains(key)) {
            co_return SecureBackendResult{SecureBackendStatus::NotFound, {}, {}};
        }
        co_return SecureBackendResult{SecureBackendStatus::Ok, values.value(key), {}};
    }
    QCoro::Task<SecureBackendResult> write(QString key, QString value) override {
        ++calls;
        if (failure != SecureBackendStatus::Ok) {
            co_return failed();
        }
        values.insert(key, value);
        co_return SecureBackendResult{};
    }
    QCoro::Task<SecureBackendResult> remove(QString key) override {
        ++calls;
        if (failure != SecureBackendStatus::Ok) {
            co_return failed();
        }
        values.remove(key);
        co_return SecureBackendResult{};
    }
    QCoro::Task<KeyList> keys() override {
        ++calls;
        if (failure != SecureBackendStatus::Ok) {
            co_return KeyList{failure, {}, QStringLiteral("scripted failure")};
        }
        co_return KeyList{SecureBackendStatus::Ok, values.keys(), {}};
    }

private:
    SecureBackendResult failed() const { return {failure, {}, QStringLiteral("scripted failure")}; }
};

struct ScriptedStorage {
    ScriptedSecureBackend* backend;
    std::unique_ptr<SecureStorage> storage;
};

ScriptedStorage makeScriptedStorage(QMap<QString, QString> keyring = {}) {
    auto backend = std::make_unique<ScriptedSecureBackend>();
    backend->values = std::move(keyring);
    ScriptedSecureBackend* raw = backend.get();
    return {raw, std::make_unique<SecureStorage>(std::move(backend))};
}

TEST(SecureStorageTest, MemoryBackendKeepsValuesForTheRun) {
    SecureStorage storage(std::make_unique<MemorySecureBackend>());
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("auth_token"), QStringLiteral("t-1"))).ok);
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("user_id"), QStringLiteral("u-1"))).ok);
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("user_id"), QStringLiteral("u-2"))).ok);

    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), QStringLiteral("t-1"));
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("missing"))), std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(storage.containsKey(QStringLiteral("user_id"))));
    EXPECT_FALSE(QCoro::waitFor(storage.containsKey(QStringLiteral("missing"))));
    const QMap<QString, QString> expected{{QStringLiteral("auth_token"), QStringLiteral("t-1")},
                                          {QStringLiteral("user_id"), QStringLiteral("u-2")}};
    EXPECT_EQ(QCoro::waitFor(storage.readAll()), expected);

    QCoro::waitFor(storage.remove(QStringLiteral("auth_token")));
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), std::nullopt);
    QCoro::waitFor(storage.deleteAll());
    EXPECT_TRUE(QCoro::waitFor(storage.readAll()).isEmpty());
    EXPECT_FALSE(storage.isMemoryOnly());
}

// Whatever call meets the missing keyring first, the store turns memory-only: values
// written before stay readable, later ones live in memory only, the keyring is not asked
// again and the switch is logged once, without values.
TEST(SecureStorageTest, MissingKeyringSwitchesToMemoryForTheRestOfTheRun) {
    struct FirstCall {
        const char* name;
        std::function<void(SecureStorage&)> run;
    };
    const std::vector<FirstCall> firstCalls{
        {"read",
         [](SecureStorage& s) {
             EXPECT_EQ(QCoro::waitFor(s.read(QStringLiteral("auth_token"))), QStringLiteral("before"));
         }},
        {"write",
         [](SecureStorage& s) {
             EXPECT_TRUE(QCoro::waitFor(s.write(QStringLiteral("impersonation_user_name"), QStringLiteral("Ann"))).ok);
             EXPECT_EQ(QCoro::waitFor(s.read(QStringLiteral("impersonation_user_name"))), QStringLiteral("Ann"));
         }},
        {"remove", [](SecureStorage& s) { QCoro::waitFor(s.remove(QStringLiteral("other"))); }},
        {"containsKey",
         [](SecureStorage& s) { EXPECT_TRUE(QCoro::waitFor(s.containsKey(QStringLiteral("auth_token")))); }},
        {"readAll",
         [](SecureStorage& s) {
             EXPECT_EQ(QCoro::waitFor(s.readAll()).value(QStringLiteral("auth_token")), QStringLiteral("before"));
         }},
    };
    for (const FirstCall& first : firstCalls) {
        SCOPED_TRACE(first.name);
        storage_test::LogCapture log;
        ScriptedStorage scripted = makeScriptedStorage();
        SecureStorage& storage = *scripted.storage;
        ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("auth_token"), QStringLiteral("before"))).ok);

        scripted.backend->failure = SecureBackendStatus::Unavailable;
        first.run(storage);
        EXPECT_TRUE(storage.isMemoryOnly());
        const int callsAtSwitch = scripted.backend->calls;

        EXPECT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("user_id"), QStringLiteral("secret-after"))).ok);
        EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("user_id"))), QStringLiteral("secret-after"));
        EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), QStringLiteral("before"));
        EXPECT_TRUE(QCoro::waitFor(storage.containsKey(QStringLiteral("user_id"))));
        QCoro::waitFor(storage.remove(QStringLiteral("user_id")));
        EXPECT_FALSE(QCoro::waitFor(storage.containsKey(QStringLiteral("user_id"))));
        EXPECT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("user_id"), QStringLiteral("secret-after"))).ok);
        EXPECT_EQ(scripted.backend->calls, callsAtSwitch);

        EXPECT_EQ(log.count(QString::fromLatin1(storage_test::kFallbackNotice)), 1);
        for (const QString& line : log.lines()) {
            EXPECT_FALSE(line.contains(QStringLiteral("before")) || line.contains(QStringLiteral("secret-after")))
                << line.toStdString();
        }

        // The next run finds only what reached the keyring before the switch.
        ScriptedStorage nextRun = makeScriptedStorage(scripted.backend->values);
        EXPECT_EQ(QCoro::waitFor(nextRun.storage->read(QStringLiteral("auth_token"))), QStringLiteral("before"));
        EXPECT_EQ(QCoro::waitFor(nextRun.storage->read(QStringLiteral("user_id"))), std::nullopt);
    }
}

TEST(SecureStorageTest, OtherKeyringErrorsFailOnlyTheCallAndKeepTheKeyring) {
    ScriptedStorage scripted = makeScriptedStorage({{QStringLiteral("auth_token"), QStringLiteral("stored")}});
    SecureStorage& storage = *scripted.storage;
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), QStringLiteral("stored"));

    scripted.backend->failure = SecureBackendStatus::Failed;
    const SecureWriteResult written =
        QCoro::waitFor(storage.write(QStringLiteral("auth_token"), QStringLiteral("new")));
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, QStringLiteral("scripted failure"));
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), std::nullopt);
    EXPECT_FALSE(QCoro::waitFor(storage.containsKey(QStringLiteral("auth_token"))));
    QCoro::waitFor(storage.remove(QStringLiteral("auth_token")));  // ignored
    EXPECT_FALSE(storage.isMemoryOnly());

    scripted.backend->failure = SecureBackendStatus::Ok;
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), QStringLiteral("stored"));
    EXPECT_GT(scripted.backend->calls, 5);
}

TEST(SecureStorageTest, EntryGoneFromTheKeyringIsNotBroughtBackByTheMirror) {
    ScriptedStorage scripted = makeScriptedStorage();
    SecureStorage& storage = *scripted.storage;
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("auth_token"), QStringLiteral("old"))).ok);
    scripted.backend->values.clear();  // removed outside the program
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), std::nullopt);

    scripted.backend->failure = SecureBackendStatus::Unavailable;
    EXPECT_EQ(QCoro::waitFor(storage.read(QStringLiteral("auth_token"))), std::nullopt);
    EXPECT_TRUE(storage.isMemoryOnly());
}

TEST(SecureStorageTest, DeleteAllClearsMemoryAndEveryKeyringKey) {
    ScriptedStorage scripted = makeScriptedStorage(
        {{QStringLiteral("auth_token"), QStringLiteral("a")}, {QStringLiteral("user_id"), QStringLiteral("b")}});
    SecureStorage& storage = *scripted.storage;
    ASSERT_TRUE(QCoro::waitFor(storage.write(QStringLiteral("impersonation_admin_token"), QStringLiteral("c"))).ok);
    QCoro::waitFor(storage.deleteAll());
    EXPECT_TRUE(scripted.backend->values.isEmpty());
    EXPECT_TRUE(QCoro::waitFor(storage.readAll()).isEmpty());
}

TEST(KeychainSecureBackendTest, ClassifiesKeyringAnswers) {
    struct Answer {
        QKeychain::Error code;
        const char* message;
        SecureBackendStatus expected;
    };
    const std::vector<Answer> answers{
        {QKeychain::NoError, "", SecureBackendStatus::Ok},
        {QKeychain::EntryNotFound, "Entry not found", SecureBackendStatus::NotFound},
        {QKeychain::NoBackendAvailable, "No keychain service available", SecureBackendStatus::Unavailable},
        {QKeychain::AccessDenied, "Cannot get secret of a locked object", SecureBackendStatus::Unavailable},
        {QKeychain::AccessDeniedByUser, "", SecureBackendStatus::Unavailable},
        {QKeychain::NotImplemented, "", SecureBackendStatus::Unavailable},
        {QKeychain::OtherError, "Cannot autolaunch D-Bus without X11 $DISPLAY", SecureBackendStatus::Unavailable},
        {QKeychain::OtherError, "The name org.freedesktop.secrets was not provided by any .service files",
         SecureBackendStatus::Unavailable},
        {QKeychain::OtherError, "Object does not exist at path “/org/freedesktop/secrets/collection/login”",
         SecureBackendStatus::Unavailable},
        {QKeychain::OtherError, "Could not connect: No such file or directory", SecureBackendStatus::Unavailable},
        {QKeychain::OtherError, "Unknown error", SecureBackendStatus::Failed},
        {QKeychain::CouldNotDeleteEntry, "Could not delete", SecureBackendStatus::Failed},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.message);
        EXPECT_EQ(classifyKeychainError(answer.code, QString::fromUtf8(answer.message)), answer.expected);
    }
}

// An environment whose home, XDG directories and runtime directory all lie in `root`,
// with no display and no session bus of the caller.
QProcessEnvironment isolatedKeyringEnvironment(const QString& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QTKEYCHAIN_BACKEND", "XDG_CURRENT_DESKTOP",
          "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID"}) {
        environment.remove(QString::fromLatin1(name));
    }
    const QDir dir(root);
    const struct {
        const char* variable;
        const char* folder;
    } places[] = {{"HOME", "home"},
                  {"XDG_CONFIG_HOME", "home/.config"},
                  {"XDG_DATA_HOME", "home/.local/share"},
                  {"XDG_CACHE_HOME", "home/.cache"},
                  {"XDG_RUNTIME_DIR", "run"}};
    for (const auto& place : places) {
        const QString path = dir.filePath(QString::fromLatin1(place.folder));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(place.variable), path);
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

QString writeBareBusConfig(const QString& root) {
    const QString path = QDir(root).filePath(QStringLiteral("bare-session.conf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(QDir(root).filePath(QStringLiteral("run")))
                       .toUtf8());
    }
    return path;
}

TEST(SecureStorageTest, WithoutAKeyringSecretsStayInMemoryAndNeverReachTheDisk) {
    const QString dbusRunSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyringDaemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    enum class Bus { None, WithoutKeyring, WithLockedKeyring };
    struct Setting {
        const char* name;
        Bus bus;
    };
    const Setting settings[] = {
        {"no session bus", Bus::None},
        {"a bus without keyring service", Bus::WithoutKeyring},
        // The keyring service starts on demand but has no unlocked collection and no
        // display to ask for a password on: the keyring library itself reports the failure.
        {"a keyring that cannot be unlocked", Bus::WithLockedKeyring},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.name);
        if ((setting.bus != Bus::None && dbusRunSession.isEmpty()) ||
            (setting.bus == Bus::WithLockedKeyring && keyringDaemon.isEmpty())) {
            continue;  // the case without a bus always runs
        }
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QProcessEnvironment environment = isolatedKeyringEnvironment(root.path());
        const QByteArray secret = "s3cr3t-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        environment.insert(QString::fromLatin1(storage_test::kSecretVariable), QString::fromLatin1(secret));
        QStringList wrapper;
        switch (setting.bus) {
            case Bus::None:
                environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                   QStringLiteral("unix:path=") + QDir(root.path()).filePath(QStringLiteral("no-bus")));
                break;
            case Bus::WithoutKeyring:
                wrapper = {dbusRunSession, QStringLiteral("--config-file=") + writeBareBusConfig(root.path()),
                           QStringLiteral("--")};
                break;
            case Bus::WithLockedKeyring:
                wrapper = {dbusRunSession, QStringLiteral("--")};
                break;
        }

        const storage_test::ChildResult child = storage_test::runChildTest(
            QStringLiteral("SecureStorageKeyringChild.FallsBackToMemory"), environment, wrapper);
        EXPECT_TRUE(child.finished);
        EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
        EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
        EXPECT_FALSE(child.output.contains(secret));
        EXPECT_EQ(storage_test::filesContaining(root.path(), secret), QStringList());
    }
}

TEST(SecureStorageTest, KeyringThatNeverAnswersTimesOutIntoMemory) {
    const QString dbusRunSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (dbusRunSession.isEmpty()) {
        GTEST_SKIP() << "dbus-run-session is not installed";
    }
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = isolatedKeyringEnvironment(root.path());
    const QByteArray secret = "s3cr3t-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    environment.insert(QString::fromLatin1(storage_test::kSecretVariable), QString::fromLatin1(secret));
    const QStringList wrapper{dbusRunSession, QStringLiteral("--config-file=") + writeBareBusConfig(root.path()),
                              QStringLiteral("--")};

    const storage_test::ChildResult child = storage_test::runChildTest(
        QStringLiteral("SecureStorageKeyringChild.StuckKeyringTimesOut"), environment, wrapper);
    EXPECT_TRUE(child.finished) << child.output.toStdString();
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
    EXPECT_EQ(storage_test::filesContaining(root.path(), secret), QStringList());
}

TEST(SecureStorageTest, ThrowawaySessionKeyringKeepsSecretsBetweenInstances) {
    const QString dbusRunSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyringDaemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString secretTool = QStandardPaths::findExecutable(QStringLiteral("secret-tool"));
    if (dbusRunSession.isEmpty() || keyringDaemon.isEmpty() || secretTool.isEmpty()) {
        GTEST_SKIP() << "dbus-run-session, gnome-keyring-daemon or secret-tool is not installed";
    }
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = isolatedKeyringEnvironment(root.path());
    const QByteArray secret = "s3cr3t-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    environment.insert(QString::fromLatin1(storage_test::kSecretVariable), QString::fromLatin1(secret));
    // Start and unlock a keyring of this session only; a keyring that cannot be brought up
    // at all (exit 77) means this machine cannot run the test.
    const QString script =
        QStringLiteral(
            "printf %s calvora-throwaway | \"$1\" --unlock --components=secrets >/dev/null 2>&1 || exit %1\n"
            "printf probe | \"$2\" store --label=calvora-probe calvora-probe probe >/dev/null 2>&1 || exit %1\n"
            "shift 2\n"
            "exec \"$@\"\n")
            .arg(kKeyringUnusable);
    const QStringList wrapper{dbusRunSession, QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                              script,         QStringLiteral("sh"), keyringDaemon,        secretTool};

    const storage_test::ChildResult child = storage_test::runChildTest(
        QStringLiteral("SecureStorageKeyringChild.UsesTheSessionKeyring"), environment, wrapper);
    ASSERT_TRUE(child.finished) << child.output.toStdString();
    if (child.exitCode == kKeyringUnusable) {
        GTEST_SKIP() << "no throwaway keyring could be started: " << child.output.toStdString();
    }
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
    // The keyring file is encrypted: the secret is nowhere in clear.
    EXPECT_EQ(storage_test::filesContaining(root.path(), secret), QStringList());
}

}  // namespace
}  // namespace calvora
