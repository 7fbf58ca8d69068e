#include "presentation/features/auth/screens/complete_name_screen.h"

#include "core/async/detach.h"
#include "core/theme/app_spacing.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/views/action_views.h"
#include "presentation/features/auth/widgets/auth_form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int kNameFormMaxWidth = 480;
constexpr double kNameIconSize = 64;
constexpr int kNameMinLength = 2;

}  // namespace

CompleteNameScreen::CompleteNameScreen(QWidget* parent) : AuthView(parent) {
    setObjectName(QStringLiteral("completeNameScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // No back arrow: the name is owed before anything else.
    pageBar_ = new AuthPageBar(false, this);
    outer->addWidget(pageBar_);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    icon_ = new IconView(AppIcon::person, kNameIconSize, QColor(), body);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addSpacing(int(AppSpacing::xl));
    question_ = new QLabel(body);
    question_->setAlignment(Qt::AlignCenter);
    question_->setWordWrap(true);
    column->addWidget(question_);
    column->addSpacing(int(AppSpacing::sm));
    hint_ = new QLabel(body);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    column->addWidget(hint_);
    column->addSpacing(int(AppSpacing::xxl));
    name_ = new AuthFormField({.label = QString(), .icon = AppIcon::personOutline}, body);
    name_->setObjectName(QStringLiteral("fullName"));
    column->addWidget(name_);
    connect(name_, &AuthFormField::submitted, this, [this] { detach(submit(), "name"); });
    outer->addWidget(makeCentredScroll(body, kNameFormMaxWidth, true, this), 1);

    bar_ = new SaveButtonBar([this] { detach(submit(), "name"); }, this);
    bar_->setObjectName(QStringLiteral("continueBar"));
    outer->addWidget(bar_);

    retranslate();
    finishConstruction();
    // Focused at once.
    QTimer::singleShot(0, name_->edit(), qOverload<>(&QWidget::setFocus));
}

void CompleteNameScreen::attached(ProviderContainer& container) {
    Q_UNUSED(container);
    if (prefilled_) {
        return;
    }
    prefilled_ = true;
    const AuthState current = session();
    if (current.user && !current.user->name.isEmpty() && name_->text().isEmpty()) {
        name_->setText(current.user->name);
    }
}

void CompleteNameScreen::sessionChanged(const std::optional<AuthState>& previous, const AuthState& next) {
    Q_UNUSED(previous);
    if (next.errorMessage && (!next.fieldErrors || next.fieldErrors->isEmpty())) {
        SnackBarHelper::showError(this, *next.errorMessage);
        if (AuthNotifier* notifier = auth()) {
            notifier->clearError();
        }
    }
}

QCoro::Task<> CompleteNameScreen::submit() {
    AuthNotifier* notifier = auth();
    if (!notifier || busy_) {
        co_return;
    }
    if (!name_->validate()) {
        co_return;
    }
    setBusy(true);
    const AuthState current = session();
    if (!current.user) {
        setBusy(false);
        co_return;
    }
    const QString email = current.user->email;
    const QString name = name_->text().trimmed();
    const std::optional<QString> phone = current.user->phone;
    QPointer<CompleteNameScreen> self(this);
    auto saving = notifier->updateProfile(email, name, phone);
    const bool saved = co_await saving;
    if (!self) {
        co_return;
    }
    if (saved) {
        const AuthState after = session();
        go(after.needsUserType ? QStringLiteral("/user-type") : postSignInRoute(after));
    }
    if (self) {
        setBusy(false);
    }
}

void CompleteNameScreen::setBusy(bool busy) {
    busy_ = busy;
    bar_->setSaving(busy);
}

void CompleteNameScreen::retranslate() {
    const AppLocalizations shared = l10n();
    const AuthTexts words = texts();
    pageBar_->setTitle(words.completeProfile());
    question_->setText(words.whatsYourName());
    hint_->setText(words.nameHelpsPersonalize());
    name_->setLabel(words.fullName());
    name_->setHint(words.enterYourName());
    bar_->setLabel(shared.continueAction());
    const QString required = shared.nameRequired();
    const QString tooShort = words.nameTooShort();
    name_->setValidator([required, tooShort](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = text.value_or(QString()).trimmed();
        if (value.isEmpty()) {
            return required;
        }
        if (value.size() < kNameMinLength) {
            return tooShort;
        }
        return std::nullopt;
    });
}

void CompleteNameScreen::restyle(const AppThemeData& theme) {
    static_cast<IconView*>(icon_)->setColor(theme.colorScheme.primary);
    styleText(question_, theme, TextRole::titleLarge, std::nullopt, FontWeight::w700);
    styleText(hint_, theme, TextRole::bodyMedium, onSurfaceVariantOf(theme));
    bar_->setIcon(appIcon(AppIcon::arrowForward, theme.colorScheme.onPrimary, 18));
}

}  // namespace calvora
