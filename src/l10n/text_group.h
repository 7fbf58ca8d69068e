#pragma once

// Feature text groups: texts that one feature owns, kept beside its screens and
// built exactly like the shared catalogue, over the same language rule.
//
// A feature adds a group in three files (the drawing feature as example):
//
//   drawing_texts.inc — one row per key, UTF-8, no include guard:
//       CALVORA_TEXT(drawingSnapToGrid, "Snap to grid", "Encaixar na grade",
//                    "Ajustar a la cuadrícula", "Aggancia alla griglia")
//
//   drawing_texts.h:
//       #include "l10n/text_group.h"
//       namespace calvora {
//       class DrawingTexts : public TextGroup {
//       public:
//           using TextGroup::TextGroup;
//       #define CALVORA_TEXT CALVORA_TEXT_DECLARE
//       #include "presentation/features/drawing/drawing_texts.inc"
//       #undef CALVORA_TEXT
//           static std::span<const TextEntry> entries();
//       };
//       }
//
//   drawing_texts.cpp:
//       #include "presentation/features/drawing/drawing_texts.h"
//       namespace calvora {
//       #define CALVORA_TEXT(getter, en, pt, es, it) CALVORA_TEXT_DEFINE(DrawingTexts, getter, en, pt, es, it)
//       #include "presentation/features/drawing/drawing_texts.inc"
//       #undef CALVORA_TEXT
//       namespace {
//       constexpr TextEntry kDrawingTextTable[] = {   // a name unique in the target
//       #define CALVORA_TEXT CALVORA_TEXT_ENTRY
//       #include "presentation/features/drawing/drawing_texts.inc"
//       #undef CALVORA_TEXT
//       };
//       }
//       std::span<const TextEntry> DrawingTexts::entries() { return kDrawingTextTable; }
//       }
//
// A view then reads DrawingTexts(AppLocalizations::of(this)).drawingSnapToGrid(),
// and the feature's tests run findTextProblems(DrawingTexts::entries())
// (l10n/text_checks.h) so every row keeps its four forms and placeholders.
// Keys that are reserved C++ words take a trailing underscore, as in the shared
// catalogue. Texts with arguments are ordinary methods of the group that call
// pick() with the fixed parts and join the values in.

#include "l10n/app_localizations.h"
#include "l10n/text_entry.h"

#include <span>
#include <utility>

namespace calvora {

class TextGroup {
public:
    explicit TextGroup(AppLocalizations localizations) : localizations_(std::move(localizations)) {}

    const AppLocalizations& localizations() const { return localizations_; }

protected:
    // The form for the catalogue's language; arguments English first.
    QString pick(const char16_t* en, const char16_t* pt, const char16_t* es, const char16_t* it) const {
        return localizations_.pick(en, pt, es, it);
    }

private:
    AppLocalizations localizations_;
};

}  // namespace calvora
