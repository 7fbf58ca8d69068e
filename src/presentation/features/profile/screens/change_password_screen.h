#pragma once

// The signed-in user's change of password ("/settings/profile/change-password"): the
// current password, the new one and its confirmation, checked together when the button is
// pressed (the new one at least 8 UTF-16 code units, the confirmation equal to the new
// one's present text), then sent as typed. On success the page closes; a refusal shows the
// session's message and stays with what was typed. The session itself is not touched.
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QCoroTask>

class QToolButton;

namespace calvora {

class FormTextField;

class ChangePasswordScreen : public ContainerPage {
    Q_OBJECT
public:
    explicit ChangePasswordScreen(QWidget* parent = nullptr);

    FormTextField* currentField() const { return current_; }
    FormTextField* newField() const { return new_; }
    FormTextField* confirmationField() const { return confirmation_; }
    BusyButton* changeButton() const { return button_; }
    // The eye buttons of the three fields, in order.
    QList<QToolButton*> eyeButtons() const { return eyes_; }
    bool isBusy() const { return busy_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData& theme) override;

private:
    QCoro::Task<> changePassword();
    FormTextField* passwordField(const QString& label, AppIcon icon);
    void refreshEyes();

    FormTextField* current_ = nullptr;
    FormTextField* new_ = nullptr;
    FormTextField* confirmation_ = nullptr;
    QList<QToolButton*> eyes_;
    BusyButton* button_ = nullptr;
    bool busy_ = false;
};

}  // namespace calvora
