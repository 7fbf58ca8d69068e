#pragma once

// A labelled one-line field of the sign-in forms: the label above, a leading glyph, the
// line edit, an optional show/hide eye for hidden text, and the field's message under it.
//
//   auto* email = new AuthFormField({.label = "Email", .icon = AppIcon::emailOutlined});
//   email->setValidator(Validators::email(texts));
//   if (!email->validate()) return;          // shows the message under the field
//
// Like the forms it stands in for, a field is checked only when validate() runs, never
// while the user types. A server message (setServerError) is shown before the local rule
// while it is set; it goes as soon as the user edits the field, so a message the backend
// sent about an earlier attempt never stands in the way of the next one.

#include "core/utils/validators.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QString>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace calvora {

class AuthFormField : public ThemedWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::optional<AppIcon> icon{};
        QString hint{};
        bool obscured = false;  // hidden text with a show/hide eye
    };

    explicit AuthFormField(Options options, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    void setLabel(const QString& label);
    void setHint(const QString& hint);

    void setValidator(FieldValidator validator) { validator_ = std::move(validator); }
    // The backend's message for this field; shown first by validate() until the user edits
    // the field or it is replaced.
    void setServerError(std::optional<QString> message);
    const std::optional<QString>& serverError() const { return serverError_; }

    // Checks the text (the server message first, then the rule) and shows the outcome
    // under the field. True when there is nothing to say.
    bool validate();
    // The message under the field, or none.
    std::optional<QString> errorText() const { return shownError_; }
    void clearError();

    bool isObscured() const;
    void setObscured(bool obscured);
    // The eye of a hidden field, null otherwise.
    QAction* visibilityAction() const { return visibilityAction_; }

signals:
    // The user changed the text.
    void edited();
    // Return was pressed in the field.
    void submitted();

protected:
    void restyle(const AppThemeData& theme) override;

private:
    void showError(const std::optional<QString>& message);
    void refreshIcons();

    Options options_;
    QLabel* label_;
    QLineEdit* edit_;
    QLabel* error_;
    QAction* leadingAction_ = nullptr;
    QAction* visibilityAction_ = nullptr;
    FieldValidator validator_;
    std::optional<QString> serverError_;
    std::optional<QString> shownError_;
};

// Runs validate() on every field (all of them, so each shows its message); true when all
// passed.
bool validateFields(std::initializer_list<AuthFormField*> fields);

}  // namespace calvora
