#include "core/storage/preference_store.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace calvora {
namespace {

enum class PrefType { Bool, Int, Double, String, StringList };

struct PrefCase {
    const char* name;
    PrefType type;
    std::function<bool(PreferenceStore&, const QString&)> write;
};

// One value of each type, chosen so a lax reader would be tempted: 1 could pass for
// true, 2.0 for 2, "true" for true, ["x"] for "x".
const std::vector<PrefCase>& prefCases() {
    static const std::vector<PrefCase> cases{
        {"bool", PrefType::Bool, [](PreferenceStore& s, const QString& k) { return s.setBool(k, true); }},
        {"int", PrefType::Int, [](PreferenceStore& s, const QString& k) { return s.setInt(k, 1); }},
        {"double", PrefType::Double, [](PreferenceStore& s, const QString& k) { return s.setDouble(k, 2.0); }},
        {"string", PrefType::String,
         [](PreferenceStore& s, const QString& k) { return s.setString(k, QStringLiteral("true")); }},
        {"string list", PrefType::StringList,
         [](PreferenceStore& s, const QString& k) { return s.setStringList(k, {QStringLiteral("x")}); }},
    };
    return cases;
}

bool readsAs(const PreferenceStore& store, const QString& key, PrefType type) {
    switch (type) {
        case PrefType::Bool:
            return store.getBool(key).has_value();
        case PrefType::Int:
            return store.getInt(key).has_value();
        case PrefType::Double:
            return store.getDouble(key).has_value();
        case PrefType::String:
            return store.getString(key).has_value();
        case PrefType::StringList:
            return store.getStringList(key).has_value();
    }
    return false;
}

QByteArray prefFileBytes(const PreferenceStore& store) {
    QFile file(store.filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PreferenceStoreTest, ValuesRoundTripWithTheirTypesAcrossInstances) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.setBool(QStringLiteral("drawing_pref_show_grid"), false));
        ASSERT_TRUE(store.setInt(QStringLiteral("theme_mode"), 2));
        ASSERT_TRUE(store.setInt(QStringLiteral("login_prompt_last_shown"), 1'700'000'000'123));
        ASSERT_TRUE(store.setInt(QStringLiteral("min"), std::numeric_limits<qint64>::min()));
        ASSERT_TRUE(store.setDouble(QStringLiteral("theme_font_scale"), 1.15));
        ASSERT_TRUE(store.setDouble(QStringLiteral("whole"), 3.0));
        ASSERT_TRUE(store.setString(QStringLiteral("app_locale"), QStringLiteral("pt_BR ação \"q\" ✓")));
        ASSERT_TRUE(store.setString(QStringLiteral("empty"), QString()));
        ASSERT_TRUE(store.setStringList(QStringLiteral("drawing_backup_index:d1"),
                                        {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")}));
        ASSERT_TRUE(store.setStringList(QStringLiteral("none"), {}));
        EXPECT_TRUE(store.errorString().isEmpty());
    }
    // A new instance reads only what reached the file.
    PreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.getBool(QStringLiteral("drawing_pref_show_grid")), false);
    EXPECT_EQ(reopened.getInt(QStringLiteral("theme_mode")), 2);
    EXPECT_EQ(reopened.getInt(QStringLiteral("login_prompt_last_shown")), 1'700'000'000'123);
    EXPECT_EQ(reopened.getInt(QStringLiteral("min")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(reopened.getDouble(QStringLiteral("theme_font_scale")), 1.15);
    EXPECT_EQ(reopened.getDouble(QStringLiteral("whole")), 3.0);
    EXPECT_EQ(reopened.getString(QStringLiteral("app_locale")), QStringLiteral("pt_BR ação \"q\" ✓"));
    EXPECT_EQ(reopened.getString(QStringLiteral("empty")), QString());
    EXPECT_EQ(reopened.getStringList(QStringLiteral("drawing_backup_index:d1")),
              QStringList({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(reopened.getStringList(QStringLiteral("none")), QStringList());
    EXPECT_EQ(reopened.getBool(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(reopened.keys().size(), 10);
}

TEST(PreferenceStoreTest, ValueStoredWithAnotherTypeReadsAsAbsent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PrefCase& stored : prefCases()) {
        SCOPED_TRACE(stored.name);
        PreferenceStore store(dir.path());
        const QString key = QStringLiteral("key_") + QString::fromLatin1(stored.name);
        ASSERT_TRUE(stored.write(store, key));
        PreferenceStore reopened(dir.path());
        for (const PrefCase& read : prefCases()) {
            SCOPED_TRACE(read.name);
            EXPECT_EQ(readsAs(reopened, key, read.type), read.type == stored.type);
        }
        EXPECT_TRUE(reopened.containsKey(key));
    }
}

TEST(PreferenceStoreTest, ForeignValuesInTheFileReadAsAbsentAndSurviveWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(PreferenceStore::kFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"mixed": ["a", 1], "nothing": null, "map": {"a": 1}, "huge": 18446744073709551615})");
    file.close();

    PreferenceStore store(dir.path());
    EXPECT_EQ(store.getStringList(QStringLiteral("mixed")), std::nullopt);
    EXPECT_EQ(store.getString(QStringLiteral("nothing")), std::nullopt);
    EXPECT_EQ(store.getString(QStringLiteral("map")), std::nullopt);
    EXPECT_EQ(store.getInt(QStringLiteral("huge")), std::nullopt);
    ASSERT_TRUE(store.setBool(QStringLiteral("added"), true));
    EXPECT_TRUE(prefFileBytes(store).contains("18446744073709551615"));
    EXPECT_TRUE(PreferenceStore(dir.path()).containsKey(QStringLiteral("map")));
}

TEST(PreferenceStoreTest, RemoveAndOverwritePersist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreferenceStore store(dir.path());
    ASSERT_TRUE(store.setString(QStringLiteral("theme_seed_color"), QStringLiteral("#112233")));
    ASSERT_TRUE(store.setInt(QStringLiteral("theme_mode"), 1));
    ASSERT_TRUE(store.setBool(QStringLiteral("theme_mode"), true));  // another type replaces the value
    ASSERT_TRUE(store.remove(QStringLiteral("theme_seed_color")));
    ASSERT_TRUE(store.remove(QStringLiteral("never_stored")));
    EXPECT_FALSE(store.containsKey(QStringLiteral("theme_seed_color")));

    PreferenceStore reopened(dir.path());
    EXPECT_FALSE(reopened.containsKey(QStringLiteral("theme_seed_color")));
    EXPECT_EQ(reopened.getInt(QStringLiteral("theme_mode")), std::nullopt);
    EXPECT_EQ(reopened.getBool(QStringLiteral("theme_mode")), true);
    EXPECT_EQ(reopened.keys(), QStringList{QStringLiteral("theme_mode")});
}

TEST(PreferenceStoreTest, TwoInstancesDoNotLoseEachOthersKeys) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreferenceStore first(dir.path());
    PreferenceStore second(dir.path());  // loaded before `first` writes: its memory is stale
    ASSERT_TRUE(first.setString(QStringLiteral("active_facility_id"), QStringLiteral("f1")));
    ASSERT_TRUE(second.setBool(QStringLiteral("theme_seasonal"), true));

    PreferenceStore third(dir.path());
    EXPECT_EQ(third.getString(QStringLiteral("active_facility_id")), QStringLiteral("f1"));
    EXPECT_EQ(third.getBool(QStringLiteral("theme_seasonal")), true);
    EXPECT_EQ(first.getBool(QStringLiteral("theme_seasonal")), std::nullopt);
    ASSERT_TRUE(first.reload());
    EXPECT_EQ(first.getBool(QStringLiteral("theme_seasonal")), true);
}

TEST(PreferenceStoreTest, RefusedWritesLeaveFileAndMemoryUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreferenceStore store(dir.path());
    ASSERT_TRUE(store.setDouble(QStringLiteral("scale"), 1.5));
    const QByteArray before = prefFileBytes(store);

    struct Refused {
        const char* name;
        std::function<bool(PreferenceStore&)> write;
    };
    const std::vector<Refused> refused{
        {"nan", [](PreferenceStore& s) { return s.setDouble(QStringLiteral("scale"), std::nan("")); }},
        {"infinity",
         [](PreferenceStore& s) {
             return s.setDouble(QStringLiteral("scale"), std::numeric_limits<double>::infinity());
         }},
        {"empty key", [](PreferenceStore& s) { return s.setBool(QString(), true); }},
    };
    for (const Refused& item : refused) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(item.write(store));
        EXPECT_FALSE(store.errorString().isEmpty());
        EXPECT_EQ(store.getDouble(QStringLiteral("scale")), 1.5);
        EXPECT_EQ(prefFileBytes(store), before);
    }
    ASSERT_TRUE(store.setBool(QStringLiteral("ok"), true));
    EXPECT_TRUE(store.errorString().isEmpty());
}

TEST(PreferenceStoreTest, WriteFailsWhileAnotherProcessHoldsTheLock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreferenceStore store(dir.path());
    ASSERT_TRUE(store.setString(QStringLiteral("active_facility_id"), QStringLiteral("f1")));
    store.setLockTimeout(50);

    QLockFile held(store.filePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_FALSE(store.setString(QStringLiteral("active_facility_id"), QStringLiteral("f2")));
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("another process has locked")))
        << store.errorString().toStdString();
    EXPECT_EQ(store.getString(QStringLiteral("active_facility_id")), QStringLiteral("f1"));
    held.unlock();

    EXPECT_TRUE(store.setString(QStringLiteral("active_facility_id"), QStringLiteral("f2")));
    EXPECT_EQ(PreferenceStore(dir.path()).getString(QStringLiteral("active_facility_id")), QStringLiteral("f2"));
}

TEST(PreferenceStoreTest, DamagedFileReadsEmptyAndIsKeptAsideOnTheNextWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(PreferenceStore::kFileName));
    const QByteArray damaged = R"({"theme_mode": 2, "app_lo)";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    PreferenceStore store(dir.path());
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("damaged")));
    EXPECT_FALSE(store.reload());

    ASSERT_TRUE(store.setInt(QStringLiteral("theme_mode"), 1));
    EXPECT_EQ(PreferenceStore(dir.path()).getInt(QStringLiteral("theme_mode")), 1);
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(dir.path()).filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

TEST(PreferenceStoreTest, DefaultsToTheConfigDirectoryAndCreatesNothingUntilAWrite) {
    const PreferenceStore store;
    const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                 .filePath(QStringLiteral("Calvora/preferences.json"));
    EXPECT_EQ(store.filePath(), expected);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nested = QDir(dir.path()).filePath(QStringLiteral("a/b"));
    PreferenceStore fresh(nested);
    EXPECT_FALSE(QDir(nested).exists());
    ASSERT_TRUE(fresh.setBool(QStringLiteral("x"), true));
    EXPECT_TRUE(QFile::exists(fresh.filePath()));
}

}  // namespace
}  // namespace calvora
