#pragma once

#include <QString>

#include <string>

namespace calvora {

// The four languages of the program, in the order a text row lists them.
enum class TextLanguage { English, Portuguese, Spanish, Italian };

// One key of a text catalogue with its four forms. Rows live in static tables
// (the forms are string literals), so an entry is only a handful of pointers.
struct TextEntry {
    // The C++ getter's name. It equals the key, except that a key which is a
    // reserved C++ word carries a trailing underscore ("delete_" for "delete").
    const char* getter;
    const char16_t* en;
    const char16_t* pt;
    const char16_t* es;
    const char16_t* it;

    // The key as the rest of the system names it: the getter without the
    // keyword suffix.
    QString key() const;
    const char16_t* form(TextLanguage language) const;
    QString text(TextLanguage language) const;
};

// Wraps a static UTF-16 literal without copying it; the literal outlives every
// string made from it.
inline QString staticText(const char16_t* literal) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(literal),
                                qsizetype(std::char_traits<char16_t>::length(literal)));
}

}  // namespace calvora

// Macro pieces for text tables and getters. A table file (*.inc) holds one
//     CALVORA_TEXT(getter, "English", "Português", "Español", "Italiano")
// row per key, written as plain UTF-8 literals; the pieces below turn the same
// rows into declarations, definitions and table entries (see
// app_localizations.h and text_group.h for how a file includes a table).
#define CALVORA_TEXT_DECLARE(getter, en, pt, es, it) QString getter() const;
#define CALVORA_TEXT_DEFINE(Class, getter, en, pt, es, it) \
    QString Class::getter() const {                        \
        return pick(u"" en, u"" pt, u"" es, u"" it);       \
    }
#define CALVORA_TEXT_ENTRY(getter, en, pt, es, it) ::calvora::TextEntry{#getter, u"" en, u"" pt, u"" es, u"" it},
