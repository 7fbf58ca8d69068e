#include "sample_records.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace calvora {
namespace {

Json fullQuoteJson() {
    return Json::parse(R"({
        "id": "q1",
        "project_id": "p9",
        "status": "not_started",
        "stage": "sent",
        "kind": "draft",
        "total": 1250.5,
        "margin_percentage": 7.5,
        "deposit_percentage": 30.0,
        "is_locked": true,
        "show_details": false,
        "view_count": 3,
        "note": "call first",
        "logo": "https://x/logo.png",
        "tags": ["kitchen", "rush"],
        "line_items": [{"id": "l1", "label": "Stone", "amount": 1000.0},
                       {"id": "l2", "label": "Sink", "amount": 250.5}],
        "price_overrides": {"a_material_unit": 12.5, "b_edge": 3.0},
        "createdAt": "2024-03-01T10:00:00.123456Z",
        "metadata": {"source": "portal", "rev": [1, 2.5, null]},
        "snapshot": {"shapes": [{"id": "s1"}]},
        "featured_line": {"id": "l1", "label": "Stone", "amount": 1000.0},
        "token": "secret-token"
    })");
}

SampleQuote readQuoteWith(const char* patch) {
    Json json = fullQuoteJson();
    json.merge_patch(Json::parse(patch));
    return readRecord<SampleQuote>(json);
}

TEST(RecordKit, ReadsEveryKindOfFieldAndWritesItBackInTableOrder) {
    const SampleQuote q = readRecord<SampleQuote>(fullQuoteJson());
    EXPECT_EQ(q.id, "q1");
    EXPECT_EQ(q.status, SampleStatus::notStarted);
    EXPECT_EQ(q.stage, SampleStatus::sent);
    EXPECT_EQ(q.total, 1250.5);
    EXPECT_EQ(q.depositPercentage, 30.0);
    EXPECT_TRUE(q.isLocked);
    EXPECT_EQ(q.viewCount, 3);
    EXPECT_EQ(q.lineItems.size(), 2);
    EXPECT_EQ(q.lineItems[1].amount, 250.5);
    EXPECT_EQ(q.priceOverrides.keys(), (QList<QString>{"a_material_unit", "b_edge"}));
    ASSERT_TRUE(q.createdAt.has_value());
    EXPECT_EQ(q.createdAt->microsecond(), 456);
    EXPECT_EQ(q.metadata["source"], "portal");
    EXPECT_EQ(q.snapshot.get()["shapes"][0]["id"], "s1");
    ASSERT_TRUE(q.featuredLine.has_value());
    EXPECT_EQ(q.featuredLine->label, "Stone");

    const Json written = writeRecord(q);
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    const std::vector<std::string> expected{"id",
                                            "project_id",
                                            "status",
                                            "stage",
                                            "kind",
                                            "total",
                                            "margin_percentage",
                                            "deposit_percentage",
                                            "is_locked",
                                            "show_details",
                                            "view_count",
                                            "note",
                                            "logo",
                                            "tags",
                                            "line_items",
                                            "price_overrides",
                                            "createdAt",
                                            "metadata",
                                            "snapshot",
                                            "featured_line",
                                            "token"};
    EXPECT_EQ(keys, expected);  // local fields are never written
    EXPECT_EQ(written["status"], "not_started");
    EXPECT_EQ(written["createdAt"], "2024-03-01T10:00:00.123456Z");
    EXPECT_EQ(written["view_count"], 3);
    EXPECT_TRUE(written["view_count"].is_number_integer());

    const SampleQuote again = readRecord<SampleQuote>(written);
    EXPECT_EQ(again, q);
    EXPECT_EQ(writeRecord(again), written);
}

TEST(RecordKit, AbsentAndNullKeepTheDefaultsAndNullsAreWritten) {
    for (const char* text : {R"({"id": "x"})",
                             R"({"id": "x", "margin_percentage": null, "show_details": null,
                                 "kind": null, "tags": null, "line_items": null, "note": null,
                                 "created_at": null, "createdAt": null})"}) {
        SCOPED_TRACE(text);
        const SampleQuote q = readRecord<SampleQuote>(Json::parse(text));
        EXPECT_EQ(q.marginPercentage, 5.0);
        EXPECT_TRUE(q.showDetails);
        EXPECT_EQ(q.kind, SampleStatus::sent);
        EXPECT_TRUE(q.tags.isEmpty());
        EXPECT_FALSE(q.note.has_value());
        EXPECT_FALSE(q.createdAt.has_value());
        EXPECT_EQ(q.projectId, "");
        const Json written = writeRecord(q);
        EXPECT_TRUE(written.contains("note"));
        EXPECT_TRUE(written["note"].is_null());
        EXPECT_TRUE(written["featured_line"].is_null());
        EXPECT_TRUE(written["metadata"].is_null());
    }
}

struct RejectCase {
    const char* patch;
    const char* path;
    JsonReadError::Kind kind;
    const char* message;  // checked when not empty
};

TEST(RecordKit, StrictRulesRejectWrongKindsWithTheKeyPath) {
    using K = JsonReadError::Kind;
    const RejectCase cases[] = {
        {R"({"id": 5})", "id", K::Type, "expected a text, got integer"},
        {R"({"id": null})", "id", K::Missing, ""},
        {R"({"status": "DRAFT"})", "status", K::Argument,
         "`DRAFT` is not one of the supported values: draft, sent, not_started"},
        {R"({"status": 3})", "status", K::Argument, "`3` is not one of the supported values: draft, sent, not_started"},
        {R"({"show_details": "true"})", "show_details", K::Type, ""},
        {R"({"view_count": "12"})", "view_count", K::Type, ""},
        {R"({"view_count": 1e30})", "view_count", K::Type, ""},
        {R"({"note": 7})", "note", K::Type, ""},
        {R"({"tags": "kitchen"})", "tags", K::Type, ""},
        {R"({"tags": ["a", null]})", "tags[1]", K::Type, ""},
        {R"({"line_items": [{"id": "a"}, {"id": "b", "amount": "12"}]})", "line_items[1].amount", K::Type, ""},
        {R"({"line_items": [{"id": "a"}, 4]})", "line_items[1]", K::Type, ""},
        {R"({"line_items": [{"label": "no id"}]})", "line_items[0].id", K::Missing, ""},
        {R"({"createdAt": "2024-13-01T00:00:00Z"})", "createdAt", K::Format, ""},
        {R"({"createdAt": 1709287200})", "createdAt", K::Type, ""},
        {R"({"featured_line": "l1"})", "featured_line", K::Type, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        try {
            readQuoteWith(c.patch);
            ADD_FAILURE() << "read did not fail";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.path(), QString::fromUtf8(c.path));
            EXPECT_EQ(e.kind(), c.kind);
            if (*c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            }
        }
    }
}

struct WithRequiredStatus {
    SampleStatus status = SampleStatus::draft;
    static constexpr std::string_view recordName = "WithRequiredStatus";
    static constexpr auto fields() { return std::tuple{field("status", &WithRequiredStatus::status).required()}; }
};

TEST(RecordKit, RequiredEnumerationMissingGivesTheFixedMessage) {
    const auto result = tryReadRecord<WithRequiredStatus>(Json::object());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message(), "A value must be provided. Supported values: draft, sent, not_started");
    EXPECT_EQ(result.error().kind(), JsonReadError::Kind::Argument);
}

TEST(RecordKit, TolerantRulesFallbacksAndPicksInATable) {
    struct Case {
        const char* patch;
        std::function<void(const SampleQuote&)> check;
    };
    const Case cases[] = {
        {R"({"total": " 12.5 "})", [](const SampleQuote& q) { EXPECT_EQ(q.total, 12.5); }},
        {R"({"total": "1e3"})", [](const SampleQuote& q) { EXPECT_EQ(q.total, 1000.0); }},
        {R"({"total": "abc"})", [](const SampleQuote& q) { EXPECT_EQ(q.total, 0.0); }},
        {R"({"total": true})", [](const SampleQuote& q) { EXPECT_EQ(q.total, 0.0); }},
        // A non-default default is reached only through absence: junk gives 0.
        {R"({"margin_percentage": "much"})", [](const SampleQuote& q) { EXPECT_EQ(q.marginPercentage, 0.0); }},
        {R"({"deposit_percentage": "half"})",
         [](const SampleQuote& q) { EXPECT_FALSE(q.depositPercentage.has_value()); }},
        {R"({"deposit_percentage": "-Infinity"})",
         [](const SampleQuote& q) { EXPECT_EQ(*q.depositPercentage, -INFINITY); }},
        {R"({"is_locked": "TRUE"})", [](const SampleQuote& q) { EXPECT_TRUE(q.isLocked); }},
        {R"({"is_locked": " true"})", [](const SampleQuote& q) { EXPECT_FALSE(q.isLocked); }},
        // camelCase fallback: taken when the snake_case key is absent or null ...
        {R"({"is_locked": null, "isLocked": "1"})", [](const SampleQuote& q) { EXPECT_TRUE(q.isLocked); }},
        // ... and ignored when the snake_case key holds a value.
        {R"({"is_locked": false, "isLocked": true})", [](const SampleQuote& q) { EXPECT_FALSE(q.isLocked); }},
        {R"({"createdAt": null, "created_at": "2024-01-02"})",
         [](const SampleQuote& q) {
             ASSERT_TRUE(q.createdAt);
             EXPECT_FALSE(q.createdAt->isUtc());
             EXPECT_EQ(q.createdAt->day(), 2);
         }},
        {R"({"kind": "SENT"})", [](const SampleQuote& q) { EXPECT_EQ(q.kind, SampleStatus::draft); }},
        {R"({"kind": 4})", [](const SampleQuote& q) { EXPECT_EQ(q.kind, SampleStatus::draft); }},
        {R"({"view_count": -12.9})", [](const SampleQuote& q) { EXPECT_EQ(q.viewCount, -12); }},
        {R"({"project_id": 42})", [](const SampleQuote& q) { EXPECT_EQ(q.projectId, "42"); }},
        {R"({"project_id": 4.0})", [](const SampleQuote& q) { EXPECT_EQ(q.projectId, "4.0"); }},
        {R"({"price_overrides": []})", [](const SampleQuote& q) { EXPECT_TRUE(q.priceOverrides.isEmpty()); }},
        {R"({"price_overrides": [1, 2]})", [](const SampleQuote& q) { EXPECT_TRUE(q.priceOverrides.isEmpty()); }},
        {R"({"price_overrides": {"a": "2.5", "b": "x", "c": null, "d": 1}})",
         [](const SampleQuote& q) {
             EXPECT_EQ(q.priceOverrides.keys(), (QList<QString>{"a", "d"}));
             EXPECT_EQ(q.priceOverrides.value("a"), 2.5);
         }},
        {R"({"logo": "plain.png", "logo_url": ""})", [](const SampleQuote& q) { EXPECT_EQ(q.logo, "plain.png"); }},
        {R"({"logo": "plain.png", "logo_url": "https://cdn/l.png"})",
         [](const SampleQuote& q) { EXPECT_EQ(q.logo, "https://cdn/l.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        // merge_patch removes keys patched to null; build the object by hand instead.
        Json json = fullQuoteJson();
        const Json patch = Json::parse(c.patch);
        for (const auto& [key, value] : patch.items())
            json[key] = value;
        c.check(readRecord<SampleQuote>(json));
    }
}

TEST(RecordKit, KeyPathsReachIntoNestedListsAndPreparedJson) {
    Json drawing = Json::parse(R"({"id": "d", "areas": [
        {"id": "a0", "shapes": []},
        {"id": "a1", "shapes": [{"id": "s", "width": 1}]},
        {"id": "a2", "shapes": [{"id": "s", "width": "wide"}]}]})");
    auto result = tryReadRecord<SampleDrawing>(drawing);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path(), "areas[2].shapes[0].width");
    EXPECT_EQ(result.error().toString(), "areas[2].shapes[0].width: expected a number, got text");
    EXPECT_STREQ(result.error().what(), "areas[2].shapes[0].width: expected a number, got text");

    drawing["areas"][2]["shapes"][0]["width"] = 3;
    drawing["areas"][1]["snapshot"] = Json::parse(R"({"id": "old", "shapes": [{"id": "s", "xs": [1, "2"]}]})");
    result = tryReadRecord<SampleDrawing>(drawing);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path(), "areas[1].snapshot.shapes[0].xs[1]");

    // The record's own preparation step runs before reading.
    const auto legacy = tryReadRecord<SampleDrawing>(Json::parse(R"({"id": "d", "rooms": [{"id": "r1"}]})"));
    ASSERT_TRUE(legacy.ok());
    ASSERT_EQ(legacy->areas.size(), 1);
    EXPECT_EQ(legacy->areas[0].id, "r1");
}

TEST(RecordKit, TryReadTurnsEveryFailureIntoAnErrorResult) {
    const auto notJson = tryReadRecord<SampleLine>(QByteArrayView("{\"id\": "));
    ASSERT_FALSE(notJson.ok());
    EXPECT_EQ(notJson.error().kind(), JsonReadError::Kind::Syntax);

    const auto notObject = tryReadRecord<SampleLine>(Json::array());
    ASSERT_FALSE(notObject.ok());
    EXPECT_EQ(notObject.error().kind(), JsonReadError::Kind::Type);
    EXPECT_TRUE(notObject.error().path().isEmpty());

    const auto fine = tryReadRecord<SampleLine>(QByteArrayView(R"({"id": "l", "amount": 2})"));
    ASSERT_TRUE(fine.ok());
    EXPECT_EQ(fine->amount, 2.0);

    const auto thrownElsewhere = tryRead([]() -> int { throw std::runtime_error("boom"); });
    ASSERT_FALSE(thrownElsewhere.ok());
    EXPECT_EQ(thrownElsewhere.error().message(), "boom");
}

struct WithRule {
    QString name;
    static QString firstOfPair(const Json& v) { return QString::fromStdString(v.at(0).get<std::string>()); }
    static constexpr std::string_view recordName = "WithRule";
    static constexpr auto fields() { return std::tuple{field("pair", &WithRule::name, firstOfPair)}; }
};

TEST(RecordKit, HandWrittenRuleThatMisusesTheJsonLibraryFailsAsAReadError) {
    const auto result = tryReadRecord<WithRule>(Json::parse(R"({"pair": [5, 6]})"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path(), "pair");
    EXPECT_EQ(readRecord<WithRule>(Json::parse(R"({"pair": ["a"]})")).name, "a");
}

// Records declared in a nested namespace (here the anonymous one) take the kit's
// operators in with using-declarations.
using calvora::operator==;
using calvora::qHash;

// Read-only keys, text-form names and a field's own writer.
inline Json sampleJoinTags(const QList<QString>& tags) {
    return Json(tags.join(QLatin1Char(',')).toStdString());
}

struct SampleSummary {
    QString id;
    OrderedMap<QString, QString> areaStones;
    QList<QString> tags;
    double scale = 0.6;

    static constexpr std::string_view recordName = "SampleSummary";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &SampleSummary::id),
            field("area_summaries", &SampleSummary::areaStones).named("areaStones").readOnly(),
            field("tag_list", &SampleSummary::tags, listOf(idFromJson)).named("tags").writeWith(sampleJoinTags),
            field("canvas_scale", &SampleSummary::scale),
        };
    }
};

// Tables the kit refuses at compile time.
struct SampleDuplicateKeys {
    QString a;
    QString b;
    static constexpr std::string_view recordName = "SampleDuplicateKeys";
    static constexpr auto fields() {
        return std::tuple{field("type", &SampleDuplicateKeys::a),
                          field("kind", &SampleDuplicateKeys::b).writeKey("type")};
    }
};
struct SampleDuplicateKeysReadOnly {
    QString a;
    QString b;
    static constexpr std::string_view recordName = "SampleDuplicateKeysReadOnly";
    static constexpr auto fields() {
        return std::tuple{field("type", &SampleDuplicateKeysReadOnly::a),
                          field("type", &SampleDuplicateKeysReadOnly::b).named("typeKey").readOnly()};
    }
};
static_assert(!json_detail::fieldTableIsValid<SampleDuplicateKeys>());
static_assert(json_detail::fieldTableIsValid<SampleDuplicateKeysReadOnly>());
static_assert(json_detail::fieldTableIsValid<SampleQuote>());

TEST(RecordKit, ReadOnlyFieldsNamesAndOwnWriters) {
    const auto s = readRecord<SampleSummary>(
        Json::parse(R"({"canvas_scale": 2, "id": "x", "tag_list": [1, "b"], "area_summaries": {"a1": "Onyx"}})"));
    EXPECT_EQ(s.areaStones.value("a1"), "Onyx");
    EXPECT_EQ(s.tags, (QList<QString>{"1", "b"}));
    EXPECT_EQ(s.scale, 2.0);  // keys out of table order are found too
    EXPECT_EQ(writeRecord(s), Json::parse(R"({"id": "x", "tag_list": "1,b", "canvas_scale": 2.0})"));
    EXPECT_EQ(recordToString(s), "SampleSummary(id: x, areaStones: {a1: Onyx}, tags: [1, b], canvasScale: 2.0)");
    // Never written, so a second read has none: still part of equality.
    const auto again =
        readRecord<SampleSummary>(Json::parse(R"({"id": "x", "tag_list": ["1", "b"], "canvas_scale": 2})"));
    EXPECT_NE(again, s);

    const auto both = readRecord<SampleDuplicateKeysReadOnly>(Json::parse(R"({"type": "t"})"));
    EXPECT_EQ(both.a, "t");
    EXPECT_EQ(both.b, "t");
    EXPECT_EQ(writeRecord(both), Json::parse(R"({"type": "t"})"));
}

TEST(RecordKit, TextFormFollowsTheTableWithNamesAndValueForms) {
    SampleLine line{"l1", "Stone", 1000.0};
    EXPECT_EQ(recordToString(line), "SampleLine(id: l1, label: Stone, amount: 1000.0)");

    SampleQuote q = readRecord<SampleQuote>(fullQuoteJson());
    q.localMark = 7;
    const QString text = recordToString(q);
    EXPECT_TRUE(
        text.startsWith("SampleQuote(id: q1, projectId: p9, status: SampleStatus.notStarted, "
                        "stage: SampleStatus.sent, kind: SampleStatus.draft, total: 1250.5, "
                        "marginPercentage: 7.5, depositPercentage: 30.0, isLocked: true, "
                        "showDetails: false, viewCount: 3, note: call first, "))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains("tags: [kitchen, rush], lineItems: [SampleLine(id: l1, label: Stone, "
                      "amount: 1000.0), SampleLine(id: l2, label: Sink, amount: 250.5)], "
                      "priceOverrides: {a_material_unit: 12.5, b_edge: 3.0}, "
                      "createdAt: 2024-03-01 10:00:00.123456Z, "
                      "metadata: {source: portal, rev: [1, 2.5, null]}"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("localMark: 7)")) << text.toStdString();
    EXPECT_FALSE(text.contains("secret-token"));
    EXPECT_FALSE(text.contains("token:"));

    q.note.reset();
    EXPECT_TRUE(recordToString(q).contains("note: null"));
}

TEST(RecordKit, EqualityAndHashAgreeFieldByField) {
    const SampleQuote base = readRecord<SampleQuote>(fullQuoteJson());
    const SampleQuote copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_EQ(qHash(copy), qHash(base));
    EXPECT_EQ(std::hash<SampleQuote>{}(copy), std::hash<SampleQuote>{}(base));
    // Read twice from the same JSON: equal without sharing anything.
    EXPECT_EQ(readRecord<SampleQuote>(fullQuoteJson()), base);
    EXPECT_EQ(qHash(readRecord<SampleQuote>(fullQuoteJson())), qHash(base));

    const std::vector<std::function<void(SampleQuote&)>> edits{
        [](SampleQuote& q) { q.id = "other"; },
        [](SampleQuote& q) { q.stage.reset(); },
        [](SampleQuote& q) { q.total += 0.01; },
        [](SampleQuote& q) { q.tags.append("x"); },
        [](SampleQuote& q) { q.lineItems[1].label = "Faucet"; },
        [](SampleQuote& q) { q.priceOverrides.insert("b_edge", 4.0); },
        [](SampleQuote& q) { q.createdAt = q.createdAt->toLocal(); },
        [](SampleQuote& q) { q.metadata["rev"][1] = 2.6; },
        [](SampleQuote& q) { q.snapshot = Json::parse(R"({"shapes": []})"); },
        [](SampleQuote& q) {
            q.featuredLine = SampleLine{"l9", "", 0};
        },
        [](SampleQuote& q) { q.token = "t2"; },   // out of the text form, not of equality
        [](SampleQuote& q) { q.localMark = 1; },  // never in JSON, still compared
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        SampleQuote changed = base;
        edits[i](changed);
        EXPECT_NE(changed, base);
        EXPECT_NE(qHash(changed), qHash(base));
    }

    QSet<SampleLine> lines{SampleLine{"a", "x", 1.0}, SampleLine{"a", "x", 1.0}, SampleLine{"a", "x", -0.0},
                           SampleLine{"a", "x", 0.0}};
    EXPECT_EQ(lines.size(), 2);
    std::unordered_set<SampleLine> stdLines{SampleLine{"b", "", 0.0}, SampleLine{"b", "", -0.0}};
    EXPECT_EQ(stdLines.size(), 1u);
}

TEST(RecordKit, RealFieldsCompareByValueOrBitPatternButNaNInListsOnlyByIdentity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SampleShape a{"s", nan, -0.0, {}};
    SampleShape b{"s", nan, 0.0, {}};
    EXPECT_EQ(a, b);  // same NaN bits; -0.0 == 0.0
    EXPECT_EQ(qHash(a), qHash(b));
    SampleShape otherNan = b;
    otherNan.width = -nan;  // another bit pattern
    EXPECT_NE(otherNan, b);

    a.xs = {1.0, nan};
    b.xs = {1.0, nan};
    EXPECT_NE(a, b);         // equal contents, but NaN equals nothing inside a list
    SampleShape shared = a;  // shares the stored list
    EXPECT_EQ(shared, a);
    b.xs = {1.0, 2.0};
    SampleShape c = a;
    c.xs = {1.0, 2.0};
    EXPECT_EQ(b, SampleShape(c));
}

TEST(RecordKit, CopiesShareLargeMembers) {
    SampleDrawing d;
    d.id = "d";
    SampleArea area;
    area.id = "a";
    area.shapes = QList<SampleShape>(200, SampleShape{"s", 1.0, 2.0, {1, 2, 3}});
    area.snapshot = area;
    d.areas = QList<SampleArea>(10, area);

    const SampleDrawing copy = d;
    EXPECT_EQ(copy.areas.constData(), d.areas.constData());
    EXPECT_TRUE(copy.areas[0].snapshot.isSharedWith(d.areas[0].snapshot));
    EXPECT_EQ(copy, d);

    SampleDrawing edited = d;
    edited.areas[3].shapes[7].width = 9.0;  // detaches only what is changed
    EXPECT_NE(edited, d);
    EXPECT_EQ(d.areas[3].shapes[7].width, 1.0);
    EXPECT_EQ(edited.areas[4].shapes.constData(), d.areas[4].shapes.constData());
}

TEST(RecordKit, ListAndMapCombinatorsCarryPaths) {
    const auto objects = listOf(strictObject);
    EXPECT_EQ(objects(Json::parse(R"([{"a": 1}, {}])")).size(), 2);
    try {
        objects(Json::parse(R"([{}, [1]])"));
        ADD_FAILURE();
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), "[1]");
    }
    const auto numbers = mapOf(StringToDoubleNullableConverter{});
    const auto m = numbers(Json::parse(R"({"x": "1.5", "y": "no"})"));
    EXPECT_EQ(m.value("x"), 1.5);
    EXPECT_FALSE(m.value("y").has_value());

    const auto permissions = readValue<OrderedMap<QString, bool>>(Json::parse(R"({"a.view": true})"));
    EXPECT_EQ(permissions.value("a.view"), true);
    try {
        readValue<OrderedMap<QString, bool>>(Json::parse(R"({"a.view": true, "b.edit": null})"));
        ADD_FAILURE();
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), "b.edit");
    }
    const auto lines = readValue<QList<SampleLine>>(Json::parse(R"([{"id": "a"}])"));
    EXPECT_EQ(writeValue(lines), Json::parse(R"([{"id": "a", "label": "", "amount": 0.0}])"));
}

}  // namespace
}  // namespace calvora
