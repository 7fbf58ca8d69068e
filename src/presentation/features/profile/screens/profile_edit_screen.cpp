#include "presentation/features/profile/screens/profile_edit_screen.h"

#include "core/async/detach.h"
#include "core/errors/permission_error_utils.h"
#include "core/json/date_time.h"
#include "core/router/router.h"
#include "core/state/consumer.h"
#include "core/services/image_picker_service.h"
#include "core/theme/app_spacing.h"
#include "core/utils/validators.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/views/action_views.h"
#include "presentation/common/views/avatars.h"
#include "presentation/common/views/glass_surfaces.h"
#include "presentation/common/views/settings_tiles.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"
#include "presentation/common/account_kit/services/account_screen_services.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"
#include "presentation/common/account_kit/widgets/onboarding_colors.h"
#include "presentation/common/account_kit/widgets/phone_input_field.h"
#include "presentation/features/profile/profile_texts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcProfileEdit, "calvora.profile")

namespace calvora {

namespace {

constexpr int kProfileFormWidth = 640;
constexpr double kPickedRadius = 50;
constexpr double kCameraRadius = 18;
constexpr double kCameraIconSize = 18;
constexpr double kTileIconSize = 22;
constexpr double kNoticeIconSize = 20;
constexpr double kNoticeFontSize = 13;
constexpr int kDeletionGraceDays = 30;

// A user id as part of a file name: letters, digits, "-" and "_" only, so that no id can
// lead the name into another directory.
QString fileNameSafe(const QString& id) {
    QString safe;
    for (const QChar c : id) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_')) {
            safe += c;
        }
    }
    return safe.isEmpty() ? QStringLiteral("unknown") : safe;
}

void logPickFailure(const QString& text) {
    qCInfo(lcProfileEdit).noquote() << "Error selecting image:" << text;
}

// The picked picture in a circle on the primary-container colour.
class PickedPicture : public QWidget {
public:
    PickedPicture(const QByteArray& bytes, QWidget* parent) : QWidget(parent) {
        image_.loadFromData(bytes);
        setFixedSize(int(kPickedRadius * 2), int(kPickedRadius * 2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF circle(0, 0, kPickedRadius * 2, kPickedRadius * 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SchemeRoles::primaryContainer(themeOf(this)->colorScheme));
        painter.drawEllipse(circle);
        if (!image_.isNull()) {
            QPainterPath clip;
            clip.addEllipse(circle);
            painter.setClipPath(clip);
            const QSizeF scaled = QSizeF(image_.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(circle.center().x() - scaled.width() / 2,
                                     circle.center().y() - scaled.height() / 2, scaled.width(), scaled.height()),
                              image_);
        }
    }

private:
    QImage image_;
};

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    return label;
}

// The deletion request as a step that succeeded or not (its scheduled date shows through the
// session's user).
QCoro::Task<bool> requestProfileDeletion(AuthNotifier& auth) {
    QCoro::Task<std::optional<DateTime>> requesting = auth.requestAccountDeletion();
    const std::optional<DateTime> scheduled = co_await requesting;
    co_return scheduled.has_value();
}

}  // namespace

QString ProfileEditScreen::deletionDate(const DateTime& requestedAt) {
    const QDate date = QDate(requestedAt.year(), requestedAt.month(), requestedAt.day()).addDays(kDeletionGraceDays);
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

ProfileEditScreen::ProfileEditScreen(QWidget* parent) : ContainerPage(parent) {
}

void ProfileEditScreen::start(ProviderContainer& container) {
    const AppLocalizations l10n = viewTexts(this);
    const ProfileTexts t(l10n);
    const AuthState session = container.read(authProvider);
    const std::optional<AuthUser> user = session.user;
    phone_ = user ? user->phone : std::nullopt;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Made under the page, so that the views styled once at their making see its theme.
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg), int(AppSpacing::lg));
    column->setSpacing(int(AppSpacing::lg));
    column->addWidget(new SettingsScopeTitle(t.editProfile(), SettingsScope::personal, form));

    // The avatar with its camera button at the lower right.
    avatarHolder_ = new QWidget(form);
    avatarHolder_->setFixedSize(int(kPickedRadius * 2), int(kPickedRadius * 2));
    camera_ = new QToolButton(avatarHolder_);
    camera_->setObjectName(QStringLiteral("cameraButton"));
    camera_->setFixedSize(int(kCameraRadius * 2), int(kCameraRadius * 2));
    camera_->setCursor(Qt::PointingHandCursor);
    camera_->move(avatarHolder_->width() - camera_->width(), avatarHolder_->height() - camera_->height());
    connect(camera_, &QToolButton::clicked, this, [this] { detach(pickImage(), "profile picture pick"); });
    column->addWidget(avatarHolder_, 0, Qt::AlignHCenter);

    name_ = new FormTextField(l10n.name(), AppIcon::person, 1, form);
    name_->setCapitalization(FieldCapitalization::words);
    name_->setText(user ? user->name : QString());
    const QString nameMessage = l10n.pleaseEnterName();
    name_->setValidator([nameMessage](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->isEmpty())
            return nameMessage;
        return std::nullopt;
    });
    column->addWidget(name_);

    email_ = new FormTextField(QStringLiteral("Email"), AppIcon::email, 1, form);
    email_->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email_->setText(user ? user->email : QString());
    email_->setValidator(Validators::email(ValidatorTexts::from(l10n), true), FieldValidation::whileTyping);
    column->addWidget(email_);

    phoneField_ = new PhoneInputField(l10n.supplierPhone(), AppIcon::phone, phone_, form);
    connect(phoneField_, &PhoneInputField::numberChanged, this, [this](const QString& number) { phone_ = number; });
    column->addWidget(phoneField_);

    preferences_ = new SelectableCard(form);
    preferences_->setTintWhenSelected(false);
    auto* preferencesRow = new QHBoxLayout;
    preferencesRow->setSpacing(int(AppSpacing::md));
    auto* tune = new IconView(AppIcon::tune, kTileIconSize, QColor(), preferences_);
    tune->setObjectName(QStringLiteral("primaryIcon"));
    auto* preferencesTexts = new QVBoxLayout;
    preferencesTexts->addWidget(styles_.add(new QLabel(l10n.preferences(), preferences_), TextRole::titleSmall,
                                            TextTone::normal, FontWeight::w600));
    preferencesTexts->addWidget(
        styles_.add(new QLabel(t.preferencesSubtitle(), preferences_), TextRole::bodySmall, TextTone::muted));
    auto* chevron = new IconView(AppIcon::chevronRight, kTileIconSize, QColor(), preferences_);
    chevron->setObjectName(QStringLiteral("mutedIcon"));
    preferencesRow->addWidget(tune);
    preferencesRow->addLayout(preferencesTexts, 1);
    preferencesRow->addWidget(chevron);
    preferences_->contentLayout()->addLayout(preferencesRow);
    connect(preferences_, &SelectableCard::clicked, this, [this] {
        if (Router* navigation = router())
            navigation->push(QStringLiteral("/settings/preferences"));
    });
    column->addWidget(preferences_);

    column->addWidget(
        styles_.add(sectionTitle(t.security(), form), TextRole::titleMedium, TextTone::normal, FontWeight::w600));
    changePassword_ = new QPushButton(t.changePassword(), form);
    changePassword_->setObjectName(QStringLiteral("changePasswordButton"));
    connect(changePassword_, &QPushButton::clicked, this, [this] {
        if (Router* navigation = router())
            navigation->push(QStringLiteral("/settings/profile/change-password"));
    });
    column->addWidget(changePassword_, 0, Qt::AlignLeft);

    column->addWidget(styles_.add(sectionTitle(t.connectedAccounts(), form), TextRole::titleMedium, TextTone::normal,
                                  FontWeight::w600));
    connectedSection_ = new QVBoxLayout;
    column->addLayout(connectedSection_);

    column->addWidget(styles_.addFixed(sectionTitle(t.dangerZone(), form), TextRole::titleMedium,
                                       OnboardingColors::danger, FontWeight::w600));
    dangerSection_ = new QVBoxLayout;
    dangerSection_->setSpacing(int(AppSpacing::sm));
    column->addLayout(dangerSection_);
    column->addStretch(1);
    page->addWidget(makeScrollColumn(form, kProfileFormWidth, this), 1);

    saveBar_ = new SaveButtonBar([this] { detach(saveChanges(), "profile save"); }, this);
    page->addWidget(saveBar_);

    auto* consumer = new ProviderConsumer(this, container);
    consumer->bind([this](ConsumerRef& ref) {
        showSessionParts(ref.watch(authProvider.select([](const AuthState& state) { return state.user; })));
    });
    restyleNow();
}

void ProfileEditScreen::showSessionParts(const std::optional<AuthUser>& user) {
    rebuildAvatar(user);
    rebuildConnectedAccounts(user);
    rebuildDangerZone(user);
    restyleNow();
}

void ProfileEditScreen::rebuildAvatar(const std::optional<AuthUser>& user) {
    delete avatarView_;
    if (picked_) {
        avatarView_ = new PickedPicture(*picked_, avatarHolder_);
    } else {
        avatarView_ =
            UserAvatar::xl(user ? user->name : QStringLiteral("U"), user ? user->avatar : std::nullopt, avatarHolder_);
    }
    // The holder takes the avatar's size; the camera button sits on its lower right.
    const QSize size = avatarView_->sizeHint();
    avatarHolder_->setFixedSize(size);
    avatarView_->setGeometry(QRect(QPoint(0, 0), size));
    avatarView_->show();
    camera_->move(size.width() - camera_->width(), size.height() - camera_->height());
    camera_->raise();
}

void ProfileEditScreen::rebuildConnectedAccounts(const std::optional<AuthUser>& user) {
    const ProfileTexts t(viewTexts(this));
    delete connectGoogle_;
    connectGoogle_ = nullptr;
    delete googleTile_;
    googleTile_ = nullptr;
    QWidget* host = connectedSection_->parentWidget();
    if (user && user->hasGoogleConnected) {
        googleTile_ = new QWidget(host);
        googleTile_->setObjectName(QStringLiteral("googleTile"));
        googleTile_->setAttribute(Qt::WA_StyledBackground, true);
        auto* row = new QHBoxLayout(googleTile_);
        row->setContentsMargins(int(AppSpacing::lg), int(AppSpacing::md), int(AppSpacing::lg), int(AppSpacing::md));
        auto* mark = new QLabel(QStringLiteral("G"), googleTile_);
        mark->setObjectName(QStringLiteral("googleMark"));
        row->addWidget(styles_.add(mark, TextRole::titleMedium, TextTone::primary, FontWeight::w700));
        row->addWidget(styles_.add(new QLabel(t.googleConnected(), googleTile_), TextRole::bodyLarge), 1);
        auto* check = new IconView(AppIcon::checkCircle, kTileIconSize, QColor(), googleTile_);
        check->setObjectName(QStringLiteral("primaryIcon"));
        row->addWidget(check);
        connectedSection_->addWidget(googleTile_);
    } else {
        connectGoogle_ = new GoogleSignInButton([this] { detach(linkGoogle(), "google linking"); }, linking_,
                                                t.connectGoogle(), host);
        connectedSection_->addWidget(connectGoogle_);
    }
}

void ProfileEditScreen::rebuildDangerZone(const std::optional<AuthUser>& user) {
    const ProfileTexts t(viewTexts(this));
    delete requestDeletion_;
    requestDeletion_ = nullptr;
    delete deletionAlert_;
    deletionAlert_ = nullptr;
    deletionNotice_ = nullptr;
    delete cancelDeletion_;
    cancelDeletion_ = nullptr;
    QWidget* host = dangerSection_->parentWidget();
    if (!user || !user->deletionRequestedAt) {
        requestDeletion_ =
            new BusyButton(ButtonKind::outlined, t.requestAccountDeletion(), AppIcon::deleteForever, host);
        requestDeletion_->setAccent(OnboardingColors::danger);
        connect(requestDeletion_, &BusyButton::clicked, this,
                [this] { detach(showRequestDeletionDialog(), "deletion request"); });
        dangerSection_->addWidget(requestDeletion_, 0, Qt::AlignLeft);
        return;
    }
    const ThemeRef current = theme();
    const QColor iconColor = current->isDark() ? OnboardingColors::warning : OnboardingColors::warningDeep;
    const QColor textColor = current->isDark() ? OnboardingColors::warning : OnboardingColors::warningText;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::md), int(AppSpacing::md));
    row->setSpacing(int(AppSpacing::sm));
    row->addWidget(new IconView(AppIcon::warning, kNoticeIconSize, iconColor, content), 0, Qt::AlignTop);
    deletionNotice_ = new QLabel(t.deletionPendingBanner(deletionDate(*user->deletionRequestedAt)), content);
    deletionNotice_->setWordWrap(true);
    styles_.addFixed(deletionNotice_, TextRole::bodyMedium, textColor);
    row->addWidget(deletionNotice_, 1);
    auto* alert = new GlassAlert(OnboardingColors::warning, content, host);
    deletionAlert_ = alert;
    dangerSection_->addWidget(alert);
    cancelDeletion_ = new BusyButton(ButtonKind::outlined, t.cancelCompanyDeletionRequest(), AppIcon::cancel, host);
    cancelDeletion_->setAccent(OnboardingColors::warningDeep);
    connect(cancelDeletion_, &BusyButton::clicked, this,
            [this] { detach(showCancelDeletionDialog(), "deletion withdrawal"); });
    dangerSection_->addWidget(cancelDeletion_, 0, Qt::AlignLeft);
}

void ProfileEditScreen::setBusy(bool busy) {
    busy_ = busy;
    saveBar_->setSaving(busy);
}

QCoro::Task<> ProfileEditScreen::pickImage() {
    if (!container()) {
        co_return;
    }
    QPointer<ProfileEditScreen> self(this);
    const std::shared_ptr<const AccountScreenServices> services = container()->read(accountScreenServicesProvider);
    QString failure;
    try {
        QCoro::Task<std::optional<QByteArray>> picking = services->pickProfileImage(this);
        const std::optional<QByteArray> bytes = co_await picking;
        if (self && bytes) {
            picked_ = bytes;
            rebuildAvatar(container()->read(authProvider).user);
        }
        co_return;
    } catch (const ImagePickError& error) {
        failure = error.message().isEmpty() ? error.code() : error.message();
    } catch (...) {
        failure = AuthNotifier::failureText(std::current_exception());
    }
    logPickFailure(failure);
    if (self) {
        SnackBarHelper::showError(this, viewTexts(this).errorSelectingImage(failure));
    }
}

QCoro::Task<> ProfileEditScreen::saveChanges() {
    if (busy_ || !container()) {
        co_return;
    }
    const bool nameOk = name_->validate();
    const bool emailOk = email_->validate();
    if (!nameOk || !emailOk) {
        co_return;
    }
    QPointer<ProfileEditScreen> self(this);
    ProviderContainer& state = *container();
    const ProfileTexts t(viewTexts(this));
    setBusy(true);
    try {
        std::optional<QString> avatar;
        if (picked_) {
            const std::optional<AuthUser> user = state.read(authProvider).user;
            const QString id = user ? user->id : QStringLiteral("unknown");
            // The shared temporary directory is writable by everyone: the file is created new
            // under a unique name (never through a file or link someone placed there), and the
            // backend's user id only lends it letters and digits.
            QTemporaryFile file(QDir::temp().filePath(QStringLiteral("profile_%1_XXXXXX.jpg").arg(fileNameSafe(id))));
            file.setAutoRemove(false);
            if (!file.open() || file.write(*picked_) != picked_->size()) {
                throw std::runtime_error(file.errorString().toStdString());
            }
            const QString path = file.fileName();
            file.close();
            const std::shared_ptr<const AccountScreenServices> services = state.read(accountScreenServicesProvider);
            QCoro::Task<QString> uploading = services->uploadProfileImage(id + QStringLiteral(".jpg"), path);
            std::optional<QString> url;
            std::exception_ptr uploadFailure;
            try {
                url = co_await uploading;
            } catch (...) {
                uploadFailure = std::current_exception();
            }
            // The picture does not stay behind in the temporary directory, whatever the upload did.
            QFile::remove(path);
            if (uploadFailure) {
                std::rethrow_exception(uploadFailure);
            }
            avatar = url;
        }
        const std::optional<QString> phone = phone_ && !phone_->isEmpty() ? phone_ : std::nullopt;
        QCoro::Task<bool> updating =
            state.notifier(authProvider).updateProfile(email_->text(), name_->text(), phone, avatar);
        const bool updated = co_await updating;
        if (!self) {
            co_return;
        }
        setBusy(false);
        if (updated) {
            SnackBarHelper::showSuccess(this, t.profileUpdatedSuccess());
            if (Router* navigation = router()) {
                navigation->pop();
            }
        } else {
            const std::optional<QString> message = state.read(authProvider).errorMessage;
            SnackBarHelper::showError(
                this, t.failedToUpdateProfile() + QStringLiteral(": ") + message.value_or(t.unknownError()));
            state.notifier(authProvider).clearError();
        }
    } catch (...) {
        if (self) {
            setBusy(false);
            SnackBarHelper::showError(this, t.failedToUpdateProfile() + QStringLiteral(": ") +
                                                friendlyErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<> ProfileEditScreen::linkGoogle() {
    if (linking_ || !container()) {
        co_return;
    }
    QPointer<ProfileEditScreen> self(this);
    ProviderContainer& state = *container();
    const ProfileTexts t(viewTexts(this));
    linking_ = true;
    if (connectGoogle_) {
        connectGoogle_->setLoading(true);
    }
    try {
        const std::shared_ptr<const AccountScreenServices> services = state.read(accountScreenServicesProvider);
        QCoro::Task<OAuthCallbackResult> signingIn = services->startGoogleSignIn();
        const OAuthCallbackResult result = co_await signingIn;
        if (!self) {
            co_return;
        }
        if (!result.isSuccess()) {
            SnackBarHelper::showError(this, result.error.value_or(t.authenticationFailed()));
        } else {
            // Only a token of the signed-in user is adopted; a Google account that belongs to
            // someone else leaves the session as it was.
            QCoro::Task<bool> adopting = state.notifier(authProvider).linkOAuthAccount(*result.token);
            const bool sameUser = co_await adopting;
            if (self) {
                const std::optional<AuthUser> user = state.read(authProvider).user;
                if (sameUser && user && user->hasGoogleConnected) {
                    SnackBarHelper::showSuccess(this, t.accountLinkedSuccess());
                } else {
                    SnackBarHelper::showError(this, t.failedToLinkAccount());
                }
            }
        }
    } catch (...) {
        if (self) {
            SnackBarHelper::showError(this, AuthNotifier::failureText(std::current_exception()));
        }
    }
    if (self) {
        linking_ = false;
        if (connectGoogle_) {
            connectGoogle_->setLoading(false);
        }
    }
}

// Both account deletion steps ask first, then run `step` on the session and tell how it
// went; a failure shows the session's own message when it has one.
QCoro::Task<> ProfileEditScreen::confirmAccountDeletionStep(ConfirmationDialogOptions options,
                                                            QCoro::Task<bool> (*step)(AuthNotifier&), QString doneText,
                                                            QString failedText) {
    if (busy_ || !container()) {
        co_return;
    }
    QPointer<ProfileEditScreen> self(this);
    ProviderContainer& state = *container();
    QCoro::Task<std::optional<bool>> asking = ConfirmationDialog::show(this, options);
    const std::optional<bool> answer = co_await asking;
    if (!self || answer != true) {
        co_return;
    }
    setBusy(true);
    QCoro::Task<bool> running = step(state.notifier(authProvider));
    const bool succeeded = co_await running;
    if (!self) {
        co_return;
    }
    setBusy(false);
    if (succeeded) {
        SnackBarHelper::showSuccess(this, doneText);
    } else {
        SnackBarHelper::showError(this, state.read(authProvider).errorMessage.value_or(failedText));
        state.notifier(authProvider).clearError();
    }
}

QCoro::Task<> ProfileEditScreen::showRequestDeletionDialog() {
    const AppLocalizations l10n = viewTexts(this);
    const ProfileTexts t(l10n);
    return confirmAccountDeletionStep({.title = t.requestAccountDeletion(),
                                       .message = t.confirmRequestDeletion(),
                                       .confirmLabel = l10n.confirm(),
                                       .type = ConfirmationDialogType::destructive,
                                       .icon = AppIcon::deleteOutline},
                                      &requestProfileDeletion, t.deletionRequestedSuccess(),
                                      t.failedToRequestDeletion());
}

QCoro::Task<> ProfileEditScreen::showCancelDeletionDialog() {
    const AppLocalizations l10n = viewTexts(this);
    const ProfileTexts t(l10n);
    return confirmAccountDeletionStep(
        {.title = t.cancelCompanyDeletionRequest(),
         .message = t.confirmCancelDeletion(),
         .confirmLabel = l10n.confirm(),
         .type = ConfirmationDialogType::warning,
         .icon = AppIcon::close},
        [](AuthNotifier& auth) { return auth.cancelAccountDeletion(); }, t.deletionCancelledSuccess(),
        t.failedToCancelDeletion());
}

void ProfileEditScreen::restyle(const AppThemeData& theme) {
    if (!name_) {
        return;
    }
    const ColorScheme& scheme = theme.colorScheme;
    styles_.apply(theme);
    camera_->setIcon(appIcon(AppIcon::cameraAlt, scheme.onPrimary, kCameraIconSize));
    camera_->setIconSize(QSize(int(kCameraIconSize), int(kCameraIconSize)));
    camera_->setStyleSheet(QStringLiteral("QToolButton#cameraButton { background-color: %1; border: none; "
                                          "border-radius: %2px; padding: 0px; }")
                               .arg(scheme.primary.name())
                               .arg(int(kCameraRadius)));
    styleButton(changePassword_, theme, ButtonKind::outlined);
    changePassword_->setIcon(appIcon(AppIcon::lock, buttonForeground(theme, ButtonKind::outlined), 18));
    saveBar_->setIcon(appIcon(AppIcon::save, scheme.onPrimary, 18));
    for (IconView* icon : findChildren<IconView*>(QStringLiteral("primaryIcon"))) {
        icon->setColor(scheme.primary);
    }
    for (IconView* icon : findChildren<IconView*>(QStringLiteral("mutedIcon"))) {
        icon->setColor(SchemeRoles::mutedText(scheme));
    }
    if (deletionNotice_) {
        QFont notice = deletionNotice_->font();
        notice.setPixelSize(int(kNoticeFontSize));
        deletionNotice_->setFont(notice);
    }
    if (googleTile_) {
        googleTile_->setStyleSheet(QStringLiteral("QWidget#googleTile { border: 1px solid %1; border-radius: %2px; }")
                                       .arg(SchemeRoles::outline(scheme).name())
                                       .arg(int(AppRadius::md)));
    }
}

}  // namespace calvora
