#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QFont>

#include "core/utils/note_markup.h"

using namespace calvora;

namespace {

NoteMarkupRun run(const char* text, bool bold = false, bool italic = false,
                  std::optional<QString> highlight = std::nullopt) {
    return {QString::fromUtf8(text), bold, italic, std::move(highlight)};
}

const std::optional<QString> kYellow = QStringLiteral("yellow");
const std::optional<QString> kGreen = QStringLiteral("green");
const std::optional<QString> kBlue = QStringLiteral("blue");
const std::optional<QString> kRed = QStringLiteral("red");
const std::optional<QString> kPink = QStringLiteral("pink");

TEST(NoteMarkup, RunsFollowTheMatchingRules) {
    struct Case {
        const char* text;
        QList<NoteMarkupRun> runs;
    };
    const QList<Case> cases = {
        {"", {}},
        {"plain", {run("plain")}},
        {"a==b", {run("a==b")}},
        {"**a", {run("**a")}},
        {"2*3*4", {run("2"), run("3", false, true), run("4")}},
        {"****", {run("*", false, true), run("*")}},
        {"***x***", {run("*x", true), run("*")}},
        {"*a **b** c*", {run("a ", false, true), run("b", false, true), run(" c", false, true)}},
        {"==green:**x**==", {run("x", true, false, kGreen)}},
        {"**==blue:x==**", {run("x", true, false, kBlue)}},
        {"==Yellow:x==", {run("Yellow:x", false, false, kYellow)}},
        {"==red:==x==", {run("==x", false, false, kRed)}},
        {"==pink:a==b==", {run("a", false, false, kPink), run("b==")}},
        {"**a\nb**", {run("a\nb", true)}},
        {"x ==hi== y", {run("x "), run("hi", false, false, kYellow), run(" y")}},
        {"==red:a ==green:b== c==", {run("a ", false, false, kRed), run("green:b"), run(" c", false, false, kYellow)}},
        {"==yellow:x==", {run("x", false, false, kYellow)}},
        {"==blue:==", {run("blue:", false, false, kYellow)}},
        {"*==x==*", {run("x", false, true, kYellow)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noteMarkupRuns(QString::fromUtf8(c.text)), c.runs) << c.text;
}

TEST(NoteMarkup, InheritedStyleAndInnerHighlightOverride) {
    EXPECT_EQ(noteMarkupRuns(QStringLiteral("a *b*"), true, false, kRed),
              (QList<NoteMarkupRun>{run("a ", true, false, kRed), run("b", true, true, kRed)}));
    EXPECT_EQ(noteMarkupRuns(QStringLiteral("==green:x=="), false, false, kRed),
              QList<NoteMarkupRun>{run("x", false, false, kGreen)});
}

TEST(NoteMarkup, StripRemovesNestedMarkup) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    const Case cases[] = {
        {"", ""},         {"plain", "plain"}, {"==green:**x**==", "x"}, {"a **b** *c* ==d== ==red:e==", "a b c d e"},
        {"***x***", "x"},  // "*x" bold and "*" plain, then "*x*" italic
        {"a==b", "a==b"}, {"**a", "**a"},     {"2*3*4", "234"},         {"**a\nb**", "a\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stripNoteMarkup(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped)) << c.text;
}

TEST(NoteMarkup, SpansCarryOnlyTheStyleChange) {
    EXPECT_TRUE(noteMarkupSpans(QString()).isEmpty());
    const QList<NoteMarkupSpan> spans = noteMarkupSpans(QStringLiteral("a **b** ==red:*c*=="));
    ASSERT_EQ(spans.size(), 4);
    EXPECT_EQ(spans[0].text, QStringLiteral("a "));
    EXPECT_TRUE(spans[0].format.properties().isEmpty());
    EXPECT_EQ(spans[1].text, QStringLiteral("b"));
    EXPECT_EQ(spans[1].format.fontWeight(), 700);
    EXPECT_FALSE(spans[1].format.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(spans[3].text, QStringLiteral("c"));
    EXPECT_TRUE(spans[3].format.fontItalic());
    EXPECT_EQ(spans[3].format.background().color().rgba(), 0xFFFECACAu);
    EXPECT_EQ(spans[3].format.foreground().color().rgba(), 0xFF7F1D1Du);
    EXPECT_FALSE(spans[3].format.hasProperty(QTextFormat::FontPointSize));
}

TEST(NoteMarkup, ToggleMarkWrapsAndUnwraps) {
    struct Case {
        const char* text;
        int start, end;
        const char* marker;
        NoteEdit expected;
    };
    const QList<Case> cases = {
        {"a x b", 2, 3, "**", {QStringLiteral("a **x** b"), 2, 7}},
        {"a **x** b", 2, 7, "**", {QStringLiteral("a x b"), 2, 3}},
        {"****", 0, 4, "**", {QStringLiteral("********"), 0, 8}},
        {"*x*", 0, 3, "**", {QStringLiteral("***x***"), 0, 7}},
        {"*x*", 0, 3, "*", {QStringLiteral("x"), 0, 1}},
        {"**", 0, 2, "*", {QStringLiteral("****"), 0, 4}},
        {"abc", 1, 1, "**", {QStringLiteral("abc"), 1, 1}},
        {"abc", 0, 9, "**", {QStringLiteral("abc"), 0, 9}},
        {"abc", -1, 2, "*", {QStringLiteral("abc"), -1, 2}},
        {"abc", 2, 0, "*", {QStringLiteral("*ab*c"), 0, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toggleNoteMark(QString::fromUtf8(c.text), c.start, c.end, QString::fromUtf8(c.marker)), c.expected)
            << c.text << " " << c.start << ".." << c.end;
    }
    // A second press undoes the first.
    const NoteEdit once = toggleNoteMark(QStringLiteral("say hello now"), 4, 9, QStringLiteral("*"));
    const NoteEdit twice = toggleNoteMark(once.text, once.start, once.end, QStringLiteral("*"));
    EXPECT_EQ(twice, (NoteEdit{QStringLiteral("say hello now"), 4, 9}));
}

TEST(NoteMarkup, HighlightWrapsChangesAndRemoves) {
    struct Case {
        const char* text;
        const char* color;
        const char* expected;
    };
    const Case cases[] = {
        {"x", "yellow", "==x=="},
        {"x", "green", "==green:x=="},
        {"==x==", "yellow", "x"},
        {"==x==", "green", "==green:x=="},
        {"==green:x==", "yellow", "==x=="},
        {"==green:x==", "green", "x"},
        {"==a== and ==b==", "yellow", "a== and ==b"},
        {"==a== and ==b==", "red", "==red:a== and ==b=="},
        {"====", "yellow", "========"},
        {"=====", "yellow", "="},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const NoteEdit edit = applyNoteHighlight(QStringLiteral("<") + text + QStringLiteral(">"), 1,
                                                 1 + int(text.size()), QString::fromUtf8(c.color));
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(edit.text, QStringLiteral("<") + expected + QStringLiteral(">")) << c.text;
        EXPECT_EQ(edit.start, 1) << c.text;
        EXPECT_EQ(edit.end, 1 + expected.size()) << c.text;
    }
    EXPECT_EQ(applyNoteHighlight(QStringLiteral("abc"), 2, 2, QStringLiteral("red")),
              (NoteEdit{QStringLiteral("abc"), 2, 2}));
}

TEST(NoteMarkup, ColourTableAndTooltipWord) {
    QStringList names;
    for (const NoteHighlightColor& color : noteHighlightColors())
        names << color.name;
    EXPECT_EQ(names, (QStringList{"yellow", "green", "blue", "pink", "red", "purple"}));
    EXPECT_EQ(noteHighlightColor(QStringLiteral("purple"))->background.rgba(), 0xFFE9D5FFu);
    EXPECT_FALSE(noteHighlightColor(QStringLiteral("Purple")).has_value());
    EXPECT_EQ(noteHighlightTooltipWord(QStringLiteral("pt_BR")), QStringLiteral("Destacar"));
    EXPECT_EQ(noteHighlightTooltipWord(QStringLiteral("es")), QStringLiteral("Resaltar"));
    EXPECT_EQ(noteHighlightTooltipWord(QStringLiteral("it")), QStringLiteral("Evidenzia"));
    EXPECT_EQ(noteHighlightTooltipWord(QStringLiteral("de")), QStringLiteral("Highlight"));
}

}  // namespace
