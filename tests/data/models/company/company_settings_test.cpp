#include "data/models/company/admin_user.h"
#include "data/models/company/company_activity_type.h"
#include "data/models/company/company_files.h"
#include "data/models/company/department.h"
#include "data/models/company/model_test_support.h"
#include "data/models/company/permission_catalog.h"
#include "data/models/company/shop_settings.h"
#include "data/models/company/user_settings.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(UserSettingsRecord, FixtureReadsAndPreferencesAreNeverWritten) {
    const UserSettings settings = readRecord<UserSettings>(loadFixture("company", "user_settings.json"));
    EXPECT_EQ(settings.locale, QStringLiteral("pt-BR"));
    EXPECT_EQ(settings.defaultCounterDepth, 26.0);
    EXPECT_EQ(settings.priceEntryMode, QStringLiteral("whole"));
    EXPECT_FALSE(settings.notificationPrefs.isNull());

    const Json written = writeRecord(settings);
    EXPECT_EQ(written.size(), 21u);
    EXPECT_FALSE(written.contains("notification_prefs"));
    EXPECT_EQ(written["default_counter_depth"], 26.0);

    // Everything but the preferences comes back; they are sent by their own update.
    UserSettings expected = settings;
    expected.notificationPrefs = SharedJson();
    EXPECT_EQ(test::writtenAndReadAgain(settings), expected);
    EXPECT_NE(test::writtenAndReadAgain(settings), settings);
    EXPECT_TRUE(recordToString(settings).startsWith(QStringLiteral("UserSettings(locale: pt-BR, ")));
}

TEST(UserSettingsRecord, DefaultsCounterDepthAndNotificationGroups) {
    const UserSettings empty = readRecord<UserSettings>(parsedJson("{}"));
    EXPECT_EQ(empty, UserSettings{});
    EXPECT_TRUE(empty.notificationPrefs.isNull());
    EXPECT_TRUE(empty.customTheme.isNull());

    const struct {
        const char* json;
        double depth;
    } depths[] = {{R"({"default_counter_depth": "deep"})", 25.5},
                  {R"({"default_counter_depth": null})", 25.5},
                  {R"({"default_counter_depth": true})", 25.5},
                  {R"({"default_counter_depth": 24})", 24.0}};
    for (const auto& d : depths)
        EXPECT_EQ(readRecord<UserSettings>(parsedJson(d.json)).defaultCounterDepth, d.depth) << d.json;
    EXPECT_FALSE(tryReadRecord<UserSettings>(parsedJson(R"({"theme": 1})")));
    EXPECT_FALSE(tryReadRecord<UserSettings>(parsedJson(R"({"custom_theme": []})")));

    const QString push = QStringLiteral("push");
    const QString email = QStringLiteral("email");
    for (const char* group : {"activities", "time_clock", "projects", "marketplace_favorites", "product_news"}) {
        const QString g = QString::fromLatin1(group);
        EXPECT_TRUE(notificationGroupEnabled(empty, g, push)) << group;
        EXPECT_EQ(notificationGroupEnabled(empty, g, email), g != "time_clock" && g != "marketplace_favorites")
            << group;
        EXPECT_TRUE(notificationGroupInherited(empty, g)) << group;
    }

    const UserSettings fixture = readRecord<UserSettings>(loadFixture("company", "user_settings.json"));
    EXPECT_FALSE(notificationGroupEnabled(fixture, QStringLiteral("projects"), push));
    EXPECT_TRUE(notificationGroupEnabled(fixture, QStringLiteral("projects"), email));
    EXPECT_FALSE(notificationGroupInherited(fixture, QStringLiteral("projects")));
    EXPECT_FALSE(notificationGroupEnabled(fixture, QStringLiteral("messages"), push));
    EXPECT_TRUE(notificationGroupInherited(fixture, QStringLiteral("messages")));
    EXPECT_TRUE(notificationGroupEnabled(fixture, QStringLiteral("quotes_payments"), email));  // "no" ignored
    EXPECT_TRUE(notificationGroupInherited(fixture, QStringLiteral("activities")));            // not an object
}

TEST(ShopSettingsRecord, ReadsWritesAndRefusesSnakeCase) {
    const ShopSettings settings = readRecord<ShopSettings>(loadFixture("company", "shop_settings.json"));
    EXPECT_EQ(settings.capacity.weeklyJobs, 20);
    EXPECT_EQ(settings.shifts.size(), 1);
    EXPECT_EQ(test::writtenAndReadAgain(settings), settings);

    EXPECT_FALSE(tryReadRecord<ShopSettings>(
        parsedJson(R"({"capacity": {"daily_jobs": 4, "weeklyJobs": 20, "concurrentFabrications": 2}, "shifts": []})")));
    EXPECT_FALSE(tryReadRecord<ShopSettings>(
        parsedJson(R"({"capacity": {"dailyJobs": 4, "weeklyJobs": 20, "concurrentFabrications": 2}})")));

    const Json defaults = writeRecord(ShopSettings::defaults());
    EXPECT_EQ(defaults["capacity"], parsedJson(R"({"dailyJobs": 5, "weeklyJobs": 25, "concurrentFabrications": 3})"));
    EXPECT_EQ(defaults["shifts"][0]["name"], "Manhã");
    EXPECT_EQ(defaults["shifts"][1]["end"], "22:00");
    EXPECT_TRUE(recordToString(settings.capacity).startsWith(QStringLiteral("ShopCapacity(dailyJobs: 4")));
}

TEST(CompanyFilesRecord, SummaryReadsAndRoundTrips) {
    const auto files = readRecord<CompanyFilesResponse>(loadFixture("company", "company_files.json"));
    EXPECT_EQ(files.totalSize, 1536);
    ASSERT_EQ(files.projects.size(), 2);
    EXPECT_FALSE(files.projects[1].projectTitle.has_value());
    EXPECT_TRUE(files.projects[1].files.isEmpty());
    EXPECT_EQ(files.companyAssets[0]->at("name"), "logo.png");
    EXPECT_EQ(test::writtenAndReadAgain(files), files);

    const auto empty = readRecord<CompanyFilesResponse>(parsedJson("{}"));
    const Json written = writeRecord(empty);
    EXPECT_EQ(written.size(), 9u);
    EXPECT_EQ(written["human_size"], "0 B");
    EXPECT_EQ(written["projects"], Json::array());
    EXPECT_FALSE(tryReadRecord<CompanyProjectFiles>(parsedJson(R"({"project_id": 7})")));
    EXPECT_FALSE(tryReadRecord<CompanyFilesResponse>(parsedJson(R"({"company_assets": [1]})")));
    EXPECT_FALSE(tryReadRecord<CompanyFilesResponse>(parsedJson(R"({"total_files": "3"})")));
}

TEST(ActivityTypes, ReadDefaultsColoursAndIcons) {
    const Json list = loadFixture("company", "activity_types.json");
    const auto types = readValue<QList<CompanyActivityType>>(list);
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].id, QStringLiteral("5"));
    EXPECT_EQ(types[0].defaultDurationMinutes, 90);
    EXPECT_EQ(types[0].countsAs, (QList<QString>{"install", "3", "null"}));
    EXPECT_EQ(types[0].icon(), MaterialIcon::filled(QStringLiteral("countertops")));
    EXPECT_EQ(test::writtenAndReadAgain(types[0]), types[0]);

    const CompanyActivityType& plain = types[1];
    EXPECT_EQ(plain.colorHex, QStringLiteral("#607D8B"));
    EXPECT_EQ(plain.iconName, QStringLiteral("event"));
    EXPECT_EQ(plain.defaultDurationMinutes, 60);
    EXPECT_TRUE(plain.tracksTime);
    EXPECT_TRUE(plain.requiresTravel);
    EXPECT_TRUE(plain.isActive);
    EXPECT_EQ(
        readRecord<CompanyActivityType>(parsedJson(R"({"key": "k", "name": "n", "counts_as": "install"})")).countsAs,
        QList<QString>());
    EXPECT_FALSE(tryReadRecord<CompanyActivityType>(parsedJson(R"({"key": "k"})")));
    EXPECT_FALSE(tryReadRecord<CompanyActivityType>(parsedJson(R"({"key": "k", "name": "n", "sort_order": "2"})")));

    const struct {
        const char* hex;
        QRgb argb;
    } colours[] = {
        {"#00AA88", 0xFF00AA88}, {"80112233", 0x80112233}, {"#abc", 0xFFAABBCC},   {"##00AA88", 0xFF607D8B},
        {"blue", 0xFF607D8B},    {"", 0xFF607D8B},         {"#12345", 0xFF607D8B}, {"#0", 0xFF607D8B},
    };
    for (const auto& c : colours) {
        CompanyActivityType type = plain;
        type.colorHex = QString::fromLatin1(c.hex);
        EXPECT_EQ(type.color().rgba(), c.argb) << c.hex;
    }
    for (const char* name : {"not_an_icon", ""}) {
        CompanyActivityType type = plain;
        type.iconName = QString::fromLatin1(name);
        EXPECT_EQ(type.icon().name, QStringLiteral("event")) << name;
    }

    EXPECT_TRUE(readRecord<ActivityColorSettings>(parsedJson("{}")).colors.isEmpty());
    const auto colours2 = readRecord<ActivityColorSettings>(parsedJson(R"({"colors": {"install": "#112233"}})"));
    EXPECT_EQ(colours2.colors.value(QStringLiteral("install")), QStringLiteral("#112233"));
    EXPECT_EQ(test::writtenAndReadAgain(colours2), colours2);
    EXPECT_FALSE(tryReadRecord<ActivityColorSettings>(parsedJson(R"({"colors": {"install": 5}})")));
}

TEST(Departments, ReadRoundTripAndOrderMatters) {
    const Json json = loadFixture("company", "department.json");
    const Department department = readRecord<Department>(json);
    EXPECT_EQ(department.id, QStringLiteral("3"));
    EXPECT_EQ(department.color, QStringLiteral("#2196F3"));
    EXPECT_TRUE(department.isActive);
    EXPECT_TRUE(department.showInFilters);
    EXPECT_EQ(department.requireClockPhoto, false);
    EXPECT_FALSE(department.requireClockJustification.has_value());
    EXPECT_EQ(department.membersCount, 5);
    ASSERT_EQ(department.roles.size(), 2);
    EXPECT_TRUE(department.roles[1].metadata.isNull());
    EXPECT_FALSE(department.roles[1].isCustom);

    const Department again = test::writtenAndReadAgain(department);
    EXPECT_EQ(again, department);
    EXPECT_EQ(qHash(again), qHash(department));
    EXPECT_EQ(writeRecord(department).size(), 15u);

    Json reordered = json;
    std::swap(reordered["members"][0], reordered["members"][1]);
    EXPECT_NE(readRecord<Department>(reordered), department);

    EXPECT_FALSE(tryReadRecord<Department>(parsedJson(R"({"name": "d", "members": [{"name": "x"}]})")));
    EXPECT_FALSE(tryReadRecord<Department>(parsedJson(R"({"name": "d", "activity_types": [1]})")));
    EXPECT_TRUE(recordToString(department.members[0]).startsWith(QStringLiteral("DepartmentMember(id: 9, ")));
}

TEST(PermissionCatalogRecord, ReadsBareOrWrappedWithLenientMaps) {
    const Json bare = loadFixture("company", "permission_catalog.json");
    const PermissionCatalog catalog = PermissionCatalog::fromJson(bare);
    const PermissionCatalog wrapped = PermissionCatalog::fromJson(Json{{"data", bare}});
    EXPECT_EQ(catalog.groups.size(), 2);
    EXPECT_EQ(wrapped.groups.size(), 2);
    EXPECT_EQ(wrapped.dependencies.keys(), catalog.dependencies.keys());

    EXPECT_EQ(catalog.groups[0].permissions[1].label, QStringLiteral("projects.delete"));
    EXPECT_TRUE(catalog.groups[0].permissions[1].isLocked);
    EXPECT_EQ(catalog.groups[1].icon, QStringLiteral("category"));
    EXPECT_EQ(catalog.groups[1].iconEmoji, QStringLiteral("💲"));

    const RoleDef& member = catalog.builtInRoles[1];
    EXPECT_FALSE(member.id.has_value());
    EXPECT_EQ(member.label, QStringLiteral("member"));
    EXPECT_EQ(member.color, QStringLiteral("#6B7280"));
    EXPECT_EQ(member.baseRole, QStringLiteral("member"));
    EXPECT_EQ(member.description, QString());

    const RoleDef& estimator = catalog.customRoles[0];
    EXPECT_EQ(estimator.id, QStringLiteral("7"));
    EXPECT_EQ(estimator.defaultPermissions.value("a"), true);
    EXPECT_EQ(estimator.defaultPermissions.value("b", true), false);
    EXPECT_EQ(estimator.defaultPermissions.value("c", true), false);
    EXPECT_EQ(estimator.defaultPermissions.value("d", true), false);

    QList<RoleDef> all = catalog.allRoles();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].key, QStringLiteral("estimator"));
    all.removeLast();
    EXPECT_EQ(catalog.allRoles().size(), 3);

    const PermissionDependencyTable table = catalog.dependencyTable();
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0].first, QStringLiteral("crm.view_clients"));
    EXPECT_EQ(table[0].second, (QStringList{"projects.create", "orders.create"}));

    EXPECT_TRUE(PermissionCatalog::fromJson(parsedJson(R"({"dependencies": []})")).dependencies.isEmpty());
    EXPECT_TRUE(PermissionCatalog::fromJson(parsedJson("{}")).groups.isEmpty());
    const char* failing[] = {
        R"({"groups": [{"key": "g"}]})",  // group without label
        R"({"groups": [{"key": "g", "label": "G", "sort_order": "1"}]})",
        R"({"groups": [5]})",
        R"({"dependencies": {"a": "b"}})",
        R"({"built_in_roles": [{"label": "x"}]})",
        R"({"built_in_roles": [{"key": "x", "level": 1.5}]})",
        R"({"built_in_roles": [{"key": "x", "icon": 3}]})",
        R"({"groups": [{"key": "g", "label": "G", "permissions": [{"key": "p", "is_locked": "yes"}]}]})",
        R"({"data": "x"})",
    };
    for (const char* json : failing) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(tryRead([&] { return PermissionCatalog::fromJson(parsedJson(json)); }));
    }
}

TEST(BackOfficeUsers, ReadersKeepTextsAndParseActivity) {
    const Json json = loadFixture("company", "admin_users.json");
    const AdminUser ana = AdminUser::fromJson(json["users"][0]);
    EXPECT_EQ(ana.id, QStringLiteral("17"));
    EXPECT_EQ(ana.lastLoginAt, QStringLiteral("not a date"));
    const AdminUser empty = AdminUser::fromJson(json["users"][1]);
    EXPECT_EQ(empty.id, QStringLiteral("null"));
    EXPECT_EQ(empty.name, QString());

    const AdminOnlineUser rita = AdminOnlineUser::fromJson(json["online"][0]);
    EXPECT_EQ(rita.id, QStringLiteral("5"));
    EXPECT_EQ(rita.lastActiveAt, DateTime::utc(2024, 5, 1, 10));
    const AdminOnlineUser nobody = AdminOnlineUser::fromJson(json["online"][1]);
    EXPECT_EQ(nobody.id, QString());
    EXPECT_FALSE(nobody.lastActiveAt.has_value());
    EXPECT_FALSE(tryRead([] { return AdminUser::fromJson(parsedJson(R"({"name": 3})")); }));
}

}  // namespace
}  // namespace calvora
