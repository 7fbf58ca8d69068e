#include "presentation/common/account_kit/widgets/form_text_field.h"

#include "core/theme/app_spacing.h"
#include "core/theme/theme_application.h"
#include "presentation/common/views/view_kit.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr double kFieldIconSize = 20;

void setErrorBorder(QWidget* input, bool error) {
    if (!input || input->property(ThemeRoles::errorProperty).toBool() == error) {
        return;
    }
    input->setProperty(ThemeRoles::errorProperty, error);
    input->style()->unpolish(input);
    input->style()->polish(input);
    input->update();
}

}  // namespace

FormTextField::FormTextField(const QString& label, std::optional<AppIcon> icon, int lines, QWidget* parent)
    : ThemedWidget(parent), icon_(icon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacing::xs));

    label_ = new QLabel(label, this);
    label_->setWordWrap(true);
    label_->setVisible(!label.isEmpty());
    column->addWidget(label_);

    if (lines > 1) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(int(AppSpacing::sm));
        if (icon_) {
            sideIcon_ = new IconView(*icon_, kFieldIconSize, QColor(), this);
            row->addWidget(sideIcon_, 0, Qt::AlignTop);
        }
        multiline_ = new QPlainTextEdit(this);
        multiline_->setTabChangesFocus(true);
        const int lineHeight = multiline_->fontMetrics().lineSpacing();
        multiline_->setFixedHeight(lineHeight * lines + int(AppSpacing::xl));
        row->addWidget(multiline_, 1);
        column->addLayout(row);
        connect(multiline_, &QPlainTextEdit::textChanged, this, [this] {
            if (!adjusting_) {
                onUserEdit();
            }
        });
        multiline_->installEventFilter(this);
    } else {
        input_ = new QLineEdit(this);
        inner_ = new QHBoxLayout(input_);
        inner_->setContentsMargins(0, 0, int(AppSpacing::md), 0);
        inner_->setSpacing(int(AppSpacing::xs));
        inner_->addStretch(1);
        column->addWidget(input_);
        connect(input_, &QLineEdit::textEdited, this, [this] { onUserEdit(); });
        input_->installEventFilter(this);
    }

    caption_ = new QLabel(this);
    caption_->setWordWrap(true);
    caption_->setVisible(false);
    column->addWidget(caption_);
}

QString FormTextField::text() const {
    return input_ ? input_->text() : multiline_->toPlainText();
}

void FormTextField::setText(const QString& text) {
    adjusting_ = true;
    if (input_) {
        input_->setText(text);
    } else if (multiline_->toPlainText() != text) {
        multiline_->setPlainText(text);
    }
    adjusting_ = false;
}

void FormTextField::setLabel(const QString& label) {
    label_->setText(label);
    label_->setVisible(!label.isEmpty());
}

QString FormTextField::label() const {
    return label_->text();
}

void FormTextField::setCaption(const QString& caption) {
    captionText_ = caption;
    refreshCaption();
}

void FormTextField::setHint(const QString& hint) {
    if (input_) {
        input_->setPlaceholderText(hint);
    } else {
        multiline_->setPlaceholderText(hint);
    }
}

void FormTextField::setSuffix(const QString& suffix) {
    if (!input_) {
        return;
    }
    if (!suffix_) {
        suffix_ = new QLabel(input_);
        inner_->insertWidget(1, suffix_);
    }
    suffix_->setText(suffix);
    restyleNow();
    updateTextMargins();
}

void FormTextField::setTrailing(QWidget* view) {
    if (trailing_ == view) {
        return;
    }
    delete trailing_;
    trailing_ = view;
    if (view) {
        // A view hidden on purpose before it came here stays hidden.
        const bool keptHidden = view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->isHidden();
        if (input_) {
            view->setParent(input_);
            inner_->addWidget(view, 0, Qt::AlignVCenter);
        } else {
            view->setParent(this);
            layout()->addWidget(view);
        }
        view->setVisible(!keptHidden);
    }
    updateTextMargins();
}

void FormTextField::updateTextMargins() {
    if (!input_) {
        return;
    }
    int right = 0;
    if (suffix_ && !suffix_->text().isEmpty()) {
        right += suffix_->sizeHint().width() + int(AppSpacing::xs);
    }
    if (trailing_) {
        right += trailing_->sizeHint().width() + int(AppSpacing::xs);
    }
    input_->setTextMargins(0, 0, right > 0 ? right + int(AppSpacing::sm) : 0, 0);
}

void FormTextField::setValidator(FieldValidator validator, FieldValidation when) {
    validator_ = std::move(validator);
    when_ = when;
}

bool FormTextField::validate() {
    if (!validator_) {
        setError(std::nullopt);
        return true;
    }
    const std::optional<QString> message = validator_(text());
    setError(message);
    return !message.has_value();
}

void FormTextField::setError(const std::optional<QString>& message) {
    error_ = message;
    setErrorBorder(editor(), message.has_value());
    refreshCaption();
}

QWidget* FormTextField::editor() const {
    return input_ ? static_cast<QWidget*>(input_) : static_cast<QWidget*>(multiline_);
}

void FormTextField::onUserEdit() {
    const QString current = text();
    const QString wanted = capitalized(current);
    if (wanted != current) {
        adjusting_ = true;
        if (input_) {
            const int cursor = input_->cursorPosition();
            input_->setText(wanted);
            input_->setCursorPosition(cursor);
        } else {
            QTextCursor cursor = multiline_->textCursor();
            const int position = cursor.position();
            multiline_->setPlainText(wanted);
            cursor = multiline_->textCursor();
            cursor.setPosition(std::min(position, int(wanted.size())));
            multiline_->setTextCursor(cursor);
        }
        adjusting_ = false;
    }
    edited_ = true;
    if (when_ == FieldValidation::whileTyping) {
        validate();
    }
    emit textEdited(wanted);
}

QString FormTextField::capitalized(const QString& text) const {
    QString result = text;
    switch (capitalization_) {
        case FieldCapitalization::none:
            return result;
        case FieldCapitalization::characters:
            return result.toUpper();
        case FieldCapitalization::words:
            for (qsizetype i = 0; i < result.size(); ++i) {
                if (result[i].isLetter() && (i == 0 || result[i - 1].isSpace())) {
                    result[i] = result[i].toUpper();
                }
            }
            return result;
        case FieldCapitalization::sentences: {
            bool start = true;
            for (qsizetype i = 0; i < result.size(); ++i) {
                if (result[i].isLetter()) {
                    if (start) {
                        result[i] = result[i].toUpper();
                    }
                    start = false;
                } else if (result[i] == u'.' || result[i] == u'!' || result[i] == u'?' || result[i] == u'\n') {
                    start = true;
                }
            }
            return result;
        }
    }
    return result;
}

void FormTextField::refreshCaption() {
    const QString shown = error_ ? *error_ : captionText_;
    caption_->setText(shown);
    caption_->setVisible(!shown.isEmpty());
    restyleNow();
}

bool FormTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor() && event->type() == QEvent::FocusOut) {
        emit focusLeft();
    }
    return ThemedWidget::eventFilter(watched, event);
}

void FormTextField::restyle(const AppThemeData& theme) {
    const ColorScheme& scheme = theme.colorScheme;
    styleText(label_, theme, TextRole::labelLarge, SchemeRoles::mutedText(scheme), FontWeight::w500);
    styleText(caption_, theme, TextRole::bodySmall, error_ ? scheme.error : SchemeRoles::mutedText(scheme));
    if (suffix_) {
        styleText(suffix_, theme, TextRole::bodyLarge, SchemeRoles::mutedText(scheme));
    }
    const QColor iconColor = SchemeRoles::mutedText(scheme);
    if (icon_ && input_) {
        const QIcon glyph = appIcon(*icon_, iconColor, kFieldIconSize);
        if (!iconAction_) {
            iconAction_ = input_->addAction(glyph, QLineEdit::LeadingPosition);
        } else {
            iconAction_->setIcon(glyph);
        }
    }
    if (sideIcon_) {
        sideIcon_->setColor(iconColor);
    }
    updateTextMargins();
}

}  // namespace calvora
