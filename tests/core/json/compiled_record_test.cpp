#include "compiled_records.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace calvora {
namespace {

// Records that declare their compiled functions are used through them; a record without
// them keeps the templates. Were the declaration and the check to drift apart, every
// record would silently fall back to instantiating its whole tree in each file.
static_assert(CompiledRecord<CompiledShape>);
static_assert(CompiledRecord<CompiledDrawing>);
static_assert(!CompiledRecord<DrawingHolder>);

Json holderJson() {
    return Json::parse(R"({"name": "kitchen", "drawing": {"id": "d1", "shapes": [
        {"id": "s1", "width": 2.5, "note": null},
        {"id": "s2", "width": 4, "note": "sink"}]}})");
}

TEST(CompiledRecords, ReadAndWriteAsTheTemplatesDo) {
    const DrawingHolder holder = readRecord<DrawingHolder>(holderJson());
    ASSERT_TRUE(holder.drawing);
    ASSERT_EQ(holder.drawing->shapes.size(), 2);
    EXPECT_EQ(holder.drawing->shapes[1].id, "s2");
    EXPECT_EQ(holder.drawing->shapes[1].width, 4.0);
    EXPECT_EQ(holder.drawing->shapes[1].note, QString("sink"));

    Json expected = holderJson();
    expected["drawing"]["shapes"][1]["width"] = 4.0;
    EXPECT_EQ(writeRecord(holder), expected);
    EXPECT_EQ(writeRecord(*holder.drawing), json_detail::writeRecordHere(*holder.drawing));

    // The preparation step runs when the drawing is read through its compiled reader.
    const auto legacy =
        readRecord<DrawingHolder>(Json::parse(R"({"name": "old", "drawing": {"id": "d0", "pieces": [{"id": "p1"}]}})"));
    ASSERT_TRUE(legacy.drawing);
    ASSERT_EQ(legacy.drawing->shapes.size(), 1);
    EXPECT_EQ(legacy.drawing->shapes[0].id, "p1");
}

TEST(CompiledRecords, ReadErrorsKeepTheWholeKeyPath) {
    const std::vector<std::pair<const char*, QString>> cases{
        {R"({"drawing": {"id": "d", "shapes": [{"id": "a"}, {"id": "b", "width": "wide"}]}})",
         "drawing.shapes[1].width"},
        {R"({"drawing": {"id": "d", "shapes": [{"width": 1}]}})", "drawing.shapes[0].id"},
        {R"({"drawing": {"shapes": []}})", "drawing.id"},
        {R"({"drawing": {"id": "d", "pieces": [{"id": 7}]}})", "drawing.shapes[0].id"},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text);
        const auto result = tryReadRecord<DrawingHolder>(Json::parse(text));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().path(), path);
    }
}

TEST(CompiledRecords, EqualityHashAndTextAreTheFieldByFieldOnes) {
    const DrawingHolder base = readRecord<DrawingHolder>(holderJson());
    const CompiledDrawing& drawing = *base.drawing;
    EXPECT_EQ(recordHash(drawing), json_detail::recordHashHere(drawing));
    EXPECT_EQ(recordToString(drawing),
              "CompiledDrawing(id: d1, shapes: [CompiledShape(id: s1, width: 2.5, note: null), "
              "CompiledShape(id: s2, width: 4.0, note: sink)])");
    EXPECT_EQ(recordToString(base), "DrawingHolder(name: kitchen, drawing: " + recordToString(drawing) + ")");

    const DrawingHolder again = readRecord<DrawingHolder>(holderJson());
    EXPECT_EQ(again, base);
    EXPECT_EQ(qHash(again), qHash(base));

    const std::vector<std::function<void(CompiledDrawing&)>> edits{
        [](CompiledDrawing& d) { d.id = "d2"; },
        [](CompiledDrawing& d) { d.shapes[0].width = 2.6; },
        [](CompiledDrawing& d) { d.shapes[1].note.reset(); },
        [](CompiledDrawing& d) { d.shapes.removeLast(); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        CompiledDrawing changedDrawing = drawing;
        edits[i](changedDrawing);
        DrawingHolder changed = base;
        changed.drawing = Boxed<CompiledDrawing>(changedDrawing);
        EXPECT_NE(changedDrawing, drawing);
        EXPECT_FALSE(json_detail::recordEqualsHere(changedDrawing, drawing));
        EXPECT_NE(changed, base);
        EXPECT_NE(qHash(changedDrawing), qHash(drawing));
        EXPECT_NE(qHash(changed), qHash(base));
    }

    std::unordered_set<CompiledShape> shapes{drawing.shapes[0], drawing.shapes[0], drawing.shapes[1]};
    EXPECT_EQ(shapes.size(), 2u);
}

}  // namespace
}  // namespace calvora
