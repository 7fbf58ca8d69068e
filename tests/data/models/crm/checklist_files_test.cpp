#include "data/models/company/model_test_support.h"
#include "data/models/crm/project_checklist.h"
#include "data/models/crm/project_files.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(ProjectChecklistRecord, FixtureReadsWritesAndReadsBackEqual) {
    const ProjectChecklist checklist = readRecord<ProjectChecklist>(loadFixture("crm", "checklist.json"));
    EXPECT_EQ(checklist.depositReceivedById, QStringLiteral("42"));
    EXPECT_EQ(checklist.depositAmount, 1250.5);
    EXPECT_EQ(checklist.sqft, 12.0);
    EXPECT_EQ(checklist.roomType, RoomType::kitchen);
    EXPECT_FALSE(checklist.materialOrderedAt->isUtc());
    ASSERT_TRUE(checklist.customItems.has_value());
    const CustomChecklistItem& item = checklist.customItems->first();
    EXPECT_EQ(item.deadline, QStringLiteral("next Friday"));  // kept as text
    EXPECT_EQ(item.createdAt, QStringLiteral("whenever"));
    EXPECT_EQ(item.createdById, QStringLiteral("9"));
    EXPECT_EQ(item.options, (QList<QString>{"Yes", "No"}));
    ASSERT_TRUE(checklist.itemAssignees.has_value());
    EXPECT_EQ(checklist.itemAssignees->keys(), (QList<QString>{"deposit_received", "ci-1"}));
    EXPECT_EQ(checklist.ignoredItems->value(QStringLiteral("tearout_completed")).ignoredById, QStringLiteral("3"));
    EXPECT_EQ(checklist.history->first().changedById, QString());

    const Json written = writeRecord(checklist);
    EXPECT_EQ(written.size(), 41u);
    EXPECT_EQ(written["room_type"], "kitchen");
    EXPECT_EQ(written["updated_at"], "2024-02-12T10:00:00.000001Z");
    EXPECT_EQ(written["custom_items"][0].size(), 22u);
    EXPECT_EQ(written["item_assignees"]["ci-1"], parsedJson(R"({"id": "u-3", "name": null, "avatar": null})"));
    EXPECT_EQ(written["ignored_items"]["tearout_completed"].size(), 3u);
    EXPECT_EQ(written["history"][0].size(), 9u);

    const ProjectChecklist again = test::writtenAndReadAgain(checklist);
    EXPECT_EQ(again, checklist);
    EXPECT_EQ(qHash(again), qHash(checklist));
}

TEST(ProjectChecklistRecord, MinimalChecklistKeepsCollectionsAbsent) {
    const ProjectChecklist minimal = readRecord<ProjectChecklist>(parsedJson(R"({"id": "c", "project_id": "p"})"));
    EXPECT_FALSE(minimal.depositReceived || minimal.materialOrdered || minimal.materialReceived ||
                 minimal.stockMaterial || minimal.tearoutRequired || minimal.tearoutCompleted ||
                 minimal.plumbingDisconnect || minimal.plumbingReconnect || minimal.sinkInStock);
    EXPECT_FALSE(minimal.customItems || minimal.itemAssignees || minimal.ignoredItems || minimal.history);
    const Json written = writeRecord(minimal);
    for (const char* key : {"room_type", "custom_items", "item_assignees", "ignored_items", "history"})
        EXPECT_TRUE(written[key].is_null()) << key;
    EXPECT_EQ(test::writtenAndReadAgain(minimal), minimal);

    ProjectChecklist withEmpty = minimal;
    withEmpty.customItems = QList<CustomChecklistItem>();
    EXPECT_NE(withEmpty, minimal);  // an empty list is not an absent one
    EXPECT_EQ(readRecord<ProjectChecklist>(parsedJson(R"({"id": "c", "project_id": "p", "ignored_items": {}})"))
                  .ignoredItems->size(),
              0);
}

TEST(ProjectChecklistRecord, ReadingRules) {
    const struct {
        const char* patch;
        bool fails;
    } cases[] = {
        {R"({"deposit_amount": " 40 "})", false},
        {R"({"deposit_amount": "lots"})", false},
        {R"({"deposit_amount": true})", false},
        {R"({"sqft": "12"})", true},
        {R"({"room_type": "garage"})", true},
        {R"({"room_type": null})", false},
        {R"({"ignored_items": []})", true},
        {R"({"item_assignees": {"x": {"id": 5}}})", true},
        {R"({"custom_items": [{"id": "i", "name": "n", "options": ["a", 1]}]})", true},
        {R"({"custom_items": [{"id": "i", "name": "n", "completed_at": "whenever"}]})", true},
        {R"({"custom_items": [{"name": "n"}]})", true},
        {R"({"history": [{"id": "h", "field_name": "f", "field_label": "F", "changed_at": "2024-01-01", "changed_by_name": "A"}]})",
         true},
        {R"({"deposit_received": "yes"})", true},
        {R"({"project_id": 5})", true},
    };
    for (const auto& c : cases) {
        Json json = parsedJson(R"({"id": "c", "project_id": "p"})");
        json.update(parsedJson(c.patch));
        EXPECT_EQ(!tryReadRecord<ProjectChecklist>(json).ok(), c.fails) << c.patch;
    }
    auto amount = [](const char* value) {
        Json json = parsedJson(R"({"id": "c", "project_id": "p"})");
        json["deposit_amount"] = parsedJson(value);
        return readRecord<ProjectChecklist>(json).depositAmount;
    };
    EXPECT_EQ(amount(R"(" 40 ")"), 40.0);
    EXPECT_FALSE(amount(R"("lots")").has_value());
    EXPECT_FALSE(amount("true").has_value());
}

TEST(ProjectFilesRecord, TreeReadsToAnyDepthAndRoundTrips) {
    const auto reply = readRecord<ProjectFilesResponse>(loadFixture("crm", "project_files.json"));
    ASSERT_EQ(reply.folders.size(), 1);
    const ProjectFolder& photos = reply.folders[0];
    EXPECT_EQ(photos.order, 3);
    EXPECT_EQ(photos.clientId, QStringLiteral("77"));
    EXPECT_EQ(photos.children[0].children[0].files[0].name, QStringLiteral("deep.jpg"));
    const ProjectFile& image = photos.files[0];
    EXPECT_EQ(image.size, 204800);
    EXPECT_EQ(image.accountId, QStringLiteral("5"));
    EXPECT_EQ(image.uploadedBy, QStringLiteral("9"));
    ASSERT_TRUE(image.uploader);
    EXPECT_EQ(image.uploader->email, QStringLiteral("rita@example.com"));
    EXPECT_EQ(reply.files[0].fileType, ProjectFileType::other);  // null
    EXPECT_EQ(reply.totalFiles, 3);

    const Json written = writeRecord(reply);
    EXPECT_EQ(written.size(), 4u);
    EXPECT_EQ(written["folders"][0].size(), 16u);
    EXPECT_EQ(written["folders"][0]["files"][0].size(), 30u);
    EXPECT_EQ(written["files"][0]["file_type"], "other");
    EXPECT_TRUE(written["files"][0]["uploader"].is_null());
    EXPECT_TRUE(written["files"][0]["order"].is_number_integer());
    EXPECT_EQ(written["folders"][0]["files"][0]["uploader"].size(), 13u);  // the user's own object

    const auto again = test::writtenAndReadAgain(reply);
    EXPECT_EQ(again, reply);
    EXPECT_EQ(qHash(again), qHash(reply));
}

TEST(ProjectFilesRecord, ReadingRulesAndDefaults) {
    const auto folder = readRecord<ProjectFolder>(parsedJson(R"({"id": "f", "name": "n"})"));
    EXPECT_EQ(folder.order, 0);
    EXPECT_FALSE(folder.clientVisible);
    EXPECT_TRUE(folder.children.isEmpty() && folder.files.isEmpty());
    EXPECT_FALSE(folder.filesCount.has_value());
    const auto empty = readRecord<ProjectFilesResponse>(parsedJson("{}"));
    EXPECT_TRUE(empty.folders.isEmpty());
    EXPECT_EQ(empty.totalFolders, 0);

    const char* file = R"({"id": "f", "name": "n", "original_name": "o", "url": "u"})";
    const struct {
        const char* patch;
        bool fails;
    } cases[] = {
        {R"({"project_id": 5})", true},      {R"({"client_id": 5})", false}, {R"({"order": "3"})", true},
        {R"({"file_type": "video"})", true}, {R"({"metadata": []})", true},  {R"({"uploader": "rita"})", true},
        {R"({"url": null})", true},          {R"({"size": "1024"})", true},  {R"({"is_image": 1})", true},
        {R"({"expires_at": "soon"})", true},
    };
    for (const auto& c : cases) {
        Json json = parsedJson(file);
        json.update(parsedJson(c.patch));
        EXPECT_EQ(!tryReadRecord<ProjectFile>(json).ok(), c.fails) << c.patch;
    }
    Json nested =
        parsedJson(R"({"id": "f", "name": "n", "children": [{"id": "g", "name": "m", "files": [{"id": "x"}]}]})");
    const auto error = test::readFailure([&] { return readRecord<ProjectFolder>(nested); });
    EXPECT_EQ(error.path(), QStringLiteral("children[0].files[0].name"));

    const ProjectFile a = readRecord<ProjectFile>(
        parsedJson(R"({"id": "f", "name": "n", "original_name": "o", "url": "u", "metadata": {"a": 1, "b": 2}})"));
    const ProjectFile b = readRecord<ProjectFile>(
        parsedJson(R"({"id": "f", "name": "n", "original_name": "o", "url": "u", "metadata": {"b": 2, "a": 1.0}})"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_TRUE(recordToString(a).startsWith(QStringLiteral("ProjectFile(id: f, projectId: null, ")));
    EXPECT_TRUE(recordToString(a).contains(QStringLiteral("fileType: ProjectFileType.other")));
}

}  // namespace
}  // namespace calvora
