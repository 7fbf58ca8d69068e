#pragma once

// A labelled text field of the first-run and profile forms: a label over an input with a
// leading icon, an optional view after the text (a status icon, a spinner, a fixed
// suffix), and a caption under it that an error message replaces.
//
//   auto* email = new FormTextField(texts.businessEmail(), AppIcon::email);
//   email->setCaption(texts.businessEmailHelper());
//   email->setValidator(Validators::email(validatorTexts, false), FieldValidation::whileTyping);
//   ...
//   if (!email->validate()) return;   // shows the message under the field
//
// The input is a plain QLineEdit styled by the theme's input style; its error border
// follows the error message.
#include "core/utils/validators.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QLineEdit>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;

namespace calvora {

// When the field runs its check by itself: never (only validate() runs it), or after
// every edit once the user typed.
enum class FieldValidation { onDemand, whileTyping };

// How the text is changed while it is typed.
enum class FieldCapitalization { none, words, sentences, characters };

class FormTextField : public ThemedWidget {
    Q_OBJECT
public:
    // `lines` above 1 makes a multi-line field of that height (a description).
    FormTextField(const QString& label, std::optional<AppIcon> icon = std::nullopt, int lines = 1,
                  QWidget* parent = nullptr);

    // The one-line input; null for a multi-line field.
    QLineEdit* input() const { return input_; }
    // The multi-line input; null for a one-line field.
    QPlainTextEdit* textEditor() const { return multiline_; }
    QString text() const;
    // Sets the text without counting it as the user's edit (no textEdited).
    void setText(const QString& text);

    void setLabel(const QString& label);
    QString label() const;
    void setCaption(const QString& caption);
    void setHint(const QString& hint);
    void setCapitalization(FieldCapitalization capitalization) { capitalization_ = capitalization; }
    // A fixed text after the input's text ("." + portal domain).
    void setSuffix(const QString& suffix);
    // A view after the text inside the field's row (replaces the previous one, which is
    // deleted); null removes it.
    void setTrailing(QWidget* view);
    QWidget* trailing() const { return trailing_; }

    void setValidator(FieldValidator validator, FieldValidation when = FieldValidation::onDemand);
    // Runs the check and shows its message; true when the text passes.
    bool validate();
    // Shows a message under the field (none clears it and brings the caption back).
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const { return error_; }

    // The text area: the line edit, or the text edit of a multi-line field.
    QWidget* editor() const;

signals:
    // Every change of the text made by the user (typing, pasting, deleting).
    void textEdited(const QString& text);
    // The input lost the keyboard focus.
    void focusLeft();

protected:
    void restyle(const AppThemeData& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onUserEdit();
    QString capitalized(const QString& text) const;
    void refreshCaption();
    void updateTextMargins();

    QLabel* label_ = nullptr;
    std::optional<AppIcon> icon_;
    QAction* iconAction_ = nullptr;
    IconView* sideIcon_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPlainTextEdit* multiline_ = nullptr;
    QHBoxLayout* inner_ = nullptr;
    QLabel* suffix_ = nullptr;
    QWidget* trailing_ = nullptr;
    QLabel* caption_ = nullptr;
    QString captionText_;
    std::optional<QString> error_;
    FieldValidator validator_;
    FieldValidation when_ = FieldValidation::onDemand;
    FieldCapitalization capitalization_ = FieldCapitalization::none;
    bool adjusting_ = false;
    bool edited_ = false;
};

}  // namespace calvora
