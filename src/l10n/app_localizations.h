#pragma once

#include "l10n/locale.h"
#include "l10n/text_entry.h"

#include <QString>

#include <optional>
#include <span>

class QWidget;

namespace calvora {

// The text catalogue: every text the user sees, in English, Portuguese,
// Spanish and Italian, all compiled in. A catalogue is bound to one locale and
// answers each key with the form of that locale's language; the country plays
// no part, and every language other than the three gets English.
//
// Reaching it:
//   - a view: AppLocalizations::of(this), once per (re)build of its texts; it
//     rebuilds them when LocalizationScope::instance() emits changed();
//   - code without a view (error values, state holders, enumeration labels):
//     AppLocalizations::current(), which is empty until the root view has
//     installed a LocalizationScope; such callers keep an English fallback.
//
// Keys: one const getter per key, named as the key. A key that is a reserved
// C++ word takes a trailing underscore: delete_(), default_(), export_(),
// signed_(), template_(). (Contextual words such as final stay as they are.)
// Texts with arguments are methods; numbers are written as plain digits.
//
// Storage: the rows of texts/*.inc (CALVORA_TEXT(getter, en, pt, es, it)). This
// header includes them to declare the getters; texts_*.cpp includes them again
// to define the getters and the iterable tables. Adding a shared key is one row
// in the right .inc file.
//
// Feature text groups: a feature keeps its own texts beside its screens as a
// TextGroup (l10n/text_group.h) with its own .inc file, built by the same
// macros; it never edits this class.
class AppLocalizations {
public:
    explicit AppLocalizations(Locale locale);

    const Locale& locale() const { return locale_; }

    // The catalogue of the localisation scope that views stand in (the scope the
    // root view installs). A missing scope is a programming error: it throws
    // std::logic_error.
    static AppLocalizations of(const QWidget* view);
    // The catalogue for code without a view, or nothing while no scope exists.
    static std::optional<AppLocalizations> current();

    // Language tests on locale(); the only place where the catalogue branches.
    bool isPortuguese() const;
    bool isSpanish() const;
    bool isItalian() const;
    bool isPortugueseOrSpanish() const;
    // The language whose forms this catalogue answers with.
    TextLanguage language() const;

    // Every key of the shared catalogue with its four forms, in table order.
    static std::span<const TextEntry> allTexts();

#define CALVORA_TEXT CALVORA_TEXT_DECLARE
#include "l10n/texts/common_texts.inc"
#include "l10n/texts/record_texts.inc"
#include "l10n/texts/trade_texts.inc"
#include "l10n/texts/core_texts.inc"
#undef CALVORA_TEXT

    // Texts with arguments.
    QString itemsSelected(int count) const;
    QString quickbooksSelectedCount(int count) const;
    QString updatedCountItems(int count) const;
    QString confirmBatchDelete(int count) const;
    // Starts with two line breaks: callers append it to a confirmation text.
    QString reservedPiecesWillBeReleasedWarning(int count) const;
    QString possibleDuplicatesCount(int count) const;
    QString quoteViewCount(int count) const;
    QString dueDate(const QString& date) const;
    QString dueDateWithValue(const QString& date) const;
    // Label of a reminder offset in days from a due date (negative: before).
    QString notifDueOffset(int days) const;
    QString invoiceNumber(const QString& number) const;
    QString companyDefault(const QString& name) const;
    QString deleteTaxRateConfirmation(const QString& name) const;
    QString deletePaymentConfirmation(const QString& amount) const;
    QString errorWithDetails(const QString& details) const;
    QString errorSaving(const QString& error) const;
    QString errorSelectingImage(const QString& error) const;
    // Display name of a stored payment method code; unknown codes unchanged.
    QString paymentMethodDisplay(const QString& code) const;
    QString methodViaQuickbooks(const QString& method) const;

    // Display name of a project type: system types by their key, a company's
    // own types (isSystem false) and unknown keys unchanged.
    QString translateProjectType(const QString& name, bool isSystem) const;
    // Display name of a stone type key, compared case-insensitively; an unknown
    // key is shown capitalised ("quartz_premium" gives "Quartz_premium").
    QString translateStoneType(const QString& key) const;

private:
    friend class TextGroup;

    // The form for this catalogue's language; arguments English first.
    QString pick(const char16_t* en, const char16_t* pt, const char16_t* es, const char16_t* it) const;

    Locale locale_;
};

}  // namespace calvora
