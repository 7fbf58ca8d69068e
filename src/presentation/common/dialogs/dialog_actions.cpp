#include "presentation/common/dialogs/dialog_actions.h"

#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace calvora {

ButtonKind DialogActions::kindOf(const DialogAction& action) {
    return action.isPrimary ? ButtonKind::filled : ButtonKind::outlined;
}

DialogActions::DialogActions(QList<DialogAction> actions, QMargins padding, QWidget* parent)
    : ThemedWidget(parent), actions_(std::move(actions)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(16);
    row->addStretch(1);
    for (const DialogAction& action : actions_) {
        auto* button = new QPushButton(action.label, this);
        button->setEnabled(action.enabled);
        if (action.enabled && action.onPressed)
            connect(button, &QPushButton::clicked, this, [callback = action.onPressed] { callback(); });
        buttons_.append(button);
        row->addWidget(button);
    }
}

void DialogActions::restyle(const AppThemeData& theme) {
    for (qsizetype i = 0; i < actions_.size(); ++i)
        styleButton(buttons_[i], theme, kindOf(actions_[i]), actions_[i].icon, actions_[i].isDestructive);
}

QWidget* makeDialogActionSpacer(int width) {
    auto* spacer = new QWidget;
    spacer->setFixedSize(width, 0);
    return spacer;
}

bool isDialogActionSpacer(const QWidget* widget) {
    return widget && widget->metaObject() == &QWidget::staticMetaObject && widget->children().isEmpty();
}

QList<QWidget*> dialogActions(const QWidget* context, const QList<QWidget*>& actions) {
    const QWidget* win = context ? context->window() : nullptr;
    if (!win || win->width() >= kDialogActionsWideWidth)
        return actions;
    QList<QWidget*> buttons;
    for (QWidget* w : actions) {
        if (!isDialogActionSpacer(w))
            buttons.append(w);
    }
    if (buttons.size() <= 2)
        return actions;
    for (QWidget* w : actions) {
        if (isDialogActionSpacer(w))
            w->deleteLater();
    }
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        (*it)->setSizePolicy(QSizePolicy::Expanding, (*it)->sizePolicy().verticalPolicy());
        layout->addWidget(*it);
    }
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return {column};
}

QWidget* dialogTitleWithClose(const QString& title, const AppLocalizations& l10n, std::function<void()> onClose,
                              QWidget* parent) {
    const ThemeRef theme = themeOf(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = makeText(title, *theme, TextRole::headlineSmall, std::nullopt, std::nullopt, row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    auto* close = makeIconButton(AppIcon::close, theme->colorScheme.onSurface, 24, l10n.cancel(), row);
    QObject::connect(close, &QToolButton::clicked, row, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    layout->addWidget(close);
    return row;
}

}  // namespace calvora
