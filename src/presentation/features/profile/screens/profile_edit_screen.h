#pragma once

// The signed-in user's own profile ("/settings/profile"): name, e-mail, phone and picture,
// the way to the personal preferences and to the change of password, linking a Google
// account for sign-in, and requesting (or withdrawing) the deletion of the account. Every
// change goes through the session holder; the page itself only uploads the picture.
//
// The fields start from the session's user when the page opens and keep what is typed; the
// avatar and the "Connected accounts" and "Danger zone" sections follow the session.
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace calvora {

class FormTextField;
class PhoneInputField;
class SaveButtonBar;
class SocialSignInButton;
class DateTime;
class AuthNotifier;
struct AuthUser;
struct ConfirmationDialogOptions;

class ProfileEditScreen : public ContainerPage {
    Q_OBJECT
public:
    // deletionRequestedAt plus 30 days as "dd/MM/yyyy" (day and month two digits, the year as
    // it is), read as the time was parsed, without a change of zone.
    static QString deletionDate(const DateTime& requestedAt);

    explicit ProfileEditScreen(QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    bool isLinking() const { return linking_; }
    std::optional<QString> phone() const { return phone_; }
    std::optional<QByteArray> pickedPicture() const { return picked_; }

    FormTextField* nameField() const { return name_; }
    FormTextField* emailField() const { return email_; }
    PhoneInputField* phoneField() const { return phoneField_; }
    QToolButton* cameraButton() const { return camera_; }
    QWidget* avatar() const { return avatarHolder_; }
    SelectableCard* preferencesCard() const { return preferences_; }
    QPushButton* changePasswordButton() const { return changePassword_; }
    // Null while Google is connected.
    SocialSignInButton* connectGoogleButton() const { return connectGoogle_; }
    // Null while Google is not connected.
    QWidget* googleConnectedTile() const { return googleTile_; }
    // Null while a deletion is pending.
    BusyButton* requestDeletionButton() const { return requestDeletion_; }
    // Null while no deletion is pending.
    QLabel* deletionNotice() const { return deletionNotice_; }
    BusyButton* cancelDeletionButton() const { return cancelDeletion_; }
    SaveButtonBar* saveBar() const { return saveBar_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData& theme) override;

private:
    void showSessionParts(const std::optional<AuthUser>& user);
    void rebuildAvatar(const std::optional<AuthUser>& user);
    void rebuildConnectedAccounts(const std::optional<AuthUser>& user);
    void rebuildDangerZone(const std::optional<AuthUser>& user);
    void setBusy(bool busy);
    QCoro::Task<> pickImage();
    QCoro::Task<> saveChanges();
    QCoro::Task<> linkGoogle();
    QCoro::Task<> showRequestDeletionDialog();
    QCoro::Task<> showCancelDeletionDialog();
    QCoro::Task<> confirmAccountDeletionStep(ConfirmationDialogOptions options,
                                             QCoro::Task<bool> (*step)(AuthNotifier&), QString doneText,
                                             QString failedText);

    std::optional<QString> phone_;
    std::optional<QByteArray> picked_;
    bool busy_ = false;
    bool linking_ = false;

    TextStyles styles_;
    FormTextField* name_ = nullptr;
    FormTextField* email_ = nullptr;
    PhoneInputField* phoneField_ = nullptr;
    QWidget* avatarHolder_ = nullptr;
    QWidget* avatarView_ = nullptr;
    QToolButton* camera_ = nullptr;
    SelectableCard* preferences_ = nullptr;
    QPushButton* changePassword_ = nullptr;
    QVBoxLayout* connectedSection_ = nullptr;
    SocialSignInButton* connectGoogle_ = nullptr;
    QWidget* googleTile_ = nullptr;
    QVBoxLayout* dangerSection_ = nullptr;
    BusyButton* requestDeletion_ = nullptr;
    QWidget* deletionAlert_ = nullptr;
    QLabel* deletionNotice_ = nullptr;
    BusyButton* cancelDeletion_ = nullptr;
    SaveButtonBar* saveBar_ = nullptr;
};

}  // namespace calvora
