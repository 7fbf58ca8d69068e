#pragma once

#include "l10n/text_entry.h"

#include <QStringList>

#include <span>

namespace calvora {

// The literal pieces of a text that a translation must carry over unchanged:
// "{...}" placeholders, "%" and "$" signs, and numbers ("8", "0.00",
// "2026-001"), in order of appearance.
QStringList textTokens(QStringView text);

// Checks a table of texts (the shared catalogue or a feature group) and
// describes every fault found, one line each; empty when the table is sound:
//   - a key given twice;
//   - an empty form;
//   - a translation that lacks a token of the English form (see textTokens);
//   - a translation whose leading or trailing spaces or line breaks differ
//     from the English form's (fragments are joined to values by callers).
QStringList findTextProblems(std::span<const TextEntry> entries);

}  // namespace calvora
