#pragma once

// A hint that quotes and invoices leave from the company's own address only once the
// outgoing mail server is set up, with a button to the e-mail template settings for users
// who may edit the company.
//
// The view shows the session's user: whoever holds the session state calls setUser when
// the signed-in user or the membership changes (the mail screens do it from the session's
// state holder).
#include "data/models/company/auth_user.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace calvora {

class Router;

class MailOutgoingServerHint : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kEmailTemplateRoute = "/settings/email-template";

    // popBeforeNavigate: close the current sheet (pop the router's top page) before opening
    // the settings. textAlign: centre alignment centres the button under the text, any
    // other puts it at the start.
    MailOutgoingServerHint(Router* router, bool popBeforeNavigate, Qt::Alignment textAlign, QWidget* parent = nullptr);

    void setUser(const std::optional<AuthUser>& user);

    // A signed-in user with a membership that grants "company.edit".
    bool mayEditCompany() const;

    QLabel* hintLabel() const { return hint_; }
    QPushButton* openButton() const { return button_; }

private:
    void retranslate();
    void openOutgoingServer();

    QPointer<Router> router_;
    bool popBeforeNavigate_;
    std::optional<AuthUser> user_;
    QLabel* hint_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace calvora
