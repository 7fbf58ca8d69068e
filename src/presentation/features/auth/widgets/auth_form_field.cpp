#include "presentation/features/auth/widgets/auth_form_field.h"

#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kFieldIconSize = 20;
// The height of the line edit, as the sign-in buttons'.
constexpr int kFieldMinHeight = 48;

}  // namespace

AuthFormField::AuthFormField(Options options, QWidget* parent) : ThemedWidget(parent), options_(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacing::xs));

    label_ = new QLabel(options_.label, this);
    label_->setObjectName(QStringLiteral("fieldLabel"));
    column->addWidget(label_);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("fieldEdit"));
    edit_->setPlaceholderText(options_.hint);
    edit_->setAccessibleName(options_.label);
    label_->setBuddy(edit_);
    if (options_.icon) {
        leadingAction_ = edit_->addAction(QIcon(), QLineEdit::LeadingPosition);
    }
    if (options_.obscured) {
        edit_->setEchoMode(QLineEdit::Password);
        visibilityAction_ = edit_->addAction(QIcon(), QLineEdit::TrailingPosition);
        visibilityAction_->setObjectName(QStringLiteral("toggleVisibility"));
        connect(visibilityAction_, &QAction::triggered, this, [this] { setObscured(!isObscured()); });
    }
    column->addWidget(edit_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("fieldError"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->hide();
    column->addWidget(error_);

    connect(edit_, &QLineEdit::textEdited, this, [this] {
        // The backend's word was about the text it was sent; once the text changes it no
        // longer applies, and a local message stays until the next check.
        if (serverError_) {
            const bool showingServer = shownError_ == serverError_;
            serverError_.reset();
            if (showingServer) {
                showError(std::nullopt);
            }
        }
        emit edited();
    });
    connect(edit_, &QLineEdit::returnPressed, this, &AuthFormField::submitted);
}

QString AuthFormField::text() const {
    return edit_->text();
}

void AuthFormField::setText(const QString& text) {
    edit_->setText(text);
}

void AuthFormField::setLabel(const QString& label) {
    options_.label = label;
    label_->setText(label);
    edit_->setAccessibleName(label);
}

void AuthFormField::setHint(const QString& hint) {
    options_.hint = hint;
    edit_->setPlaceholderText(hint);
}

void AuthFormField::setServerError(std::optional<QString> message) {
    serverError_ = std::move(message);
}

bool AuthFormField::validate() {
    std::optional<QString> message = serverError_;
    if (!message && validator_) {
        message = validator_(edit_->text());
    }
    showError(message);
    return !message.has_value();
}

void AuthFormField::clearError() {
    showError(std::nullopt);
}

bool AuthFormField::isObscured() const {
    return edit_->echoMode() == QLineEdit::Password;
}

void AuthFormField::setObscured(bool obscured) {
    edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    refreshIcons();
}

void AuthFormField::showError(const std::optional<QString>& message) {
    shownError_ = message;
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    edit_->setProperty(ThemeRoles::errorProperty, message.has_value());
    edit_->style()->unpolish(edit_);
    edit_->style()->polish(edit_);
}

void AuthFormField::refreshIcons() {
    const ThemeRef theme = this->theme();
    const QColor muted = onSurfaceVariantOf(*theme);
    if (leadingAction_ && options_.icon) {
        leadingAction_->setIcon(appIcon(*options_.icon, muted, kFieldIconSize));
    }
    if (visibilityAction_) {
        // The eye shows what a press does: reveal hidden text, hide shown text.
        visibilityAction_->setIcon(
            appIcon(isObscured() ? AppIcon::visibility : AppIcon::visibilityOff, muted, kFieldIconSize));
    }
}

void AuthFormField::restyle(const AppThemeData& theme) {
    styleText(label_, theme, TextRole::labelLarge, onSurfaceVariantOf(theme));
    styleText(error_, theme, TextRole::bodySmall, theme.colorScheme.error);
    edit_->setMinimumHeight(kFieldMinHeight);
    refreshIcons();
}

bool validateFields(std::initializer_list<AuthFormField*> fields) {
    bool valid = true;
    for (AuthFormField* field : fields) {
        if (field && !field->validate()) {
            valid = false;
        }
    }
    return valid;
}

}  // namespace calvora
