#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include "core/state/providers.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace calvora {

// What the access-denied wall needs from the rest of the program. A wall reads the
// services of its container (accessWallServicesProvider); it may also be given its own.
struct AccessWallServices {
    // Asks the company's administrators for `permission`; the server's message, or none.
    // Fails (throws) when the request failed.
    std::function<QCoro::Task<std::optional<QString>>(QString permission)> requestAccess{};
    // Loads the user and the company permissions again (the session's status check).
    std::function<QCoro::Task<>()> refreshPermissions{};
    // The shared messages: a success text, and an error as its user text.
    std::function<void(QWidget* context, const QString& message)> showSuccess{};
    std::function<void(QWidget* context, std::exception_ptr error)> showError{};
};

// No request or check can be made; messages go to the shared snack messages.
std::shared_ptr<const AccessWallServices> defaultAccessWallServices();

// The walls' services: the defaults until start-up overrides them with requests and
// permission checks through the container's own data source and session.
inline const Provider<std::shared_ptr<const AccessWallServices>> accessWallServicesProvider{
    "accessWallServicesProvider", [](Ref) { return defaultAccessWallServices(); }};

// What a screen shows instead of its content when the signed-in user lacks a permission:
// a lock, "Access Denied", what is denied, and three ways on: ask the administrators for
// the permission, check the permissions again, or go back.
class AccessDeniedWall : public QWidget {
    Q_OBJECT
public:
    // `resourceLabel`: the denied area's display name (the screen's own title); none for a
    // general message. `permission`: the key the request asks for ("reports.view").
    AccessDeniedWall(std::optional<QString> resourceLabel, QString permission, QWidget* parent = nullptr);
    AccessDeniedWall(std::optional<QString> resourceLabel, QString permission, AccessWallServices services,
                     QWidget* parent = nullptr);

    // Sends the access request; a press while one is under way does nothing.
    QCoro::Task<> requestAccess();
    // Reloads the permissions; a press while that runs does nothing. A failure clears the
    // busy state and is passed on.
    QCoro::Task<> refreshPermissions();
    // Back one page when the router can go back, else to the dashboard.
    void goBack();

    bool isRequesting() const { return requesting_; }
    bool isChecking() const { return checking_; }
    QString messageText() const;
    QPushButton* requestButton() const { return requestButton_; }
    QPushButton* refreshButton() const { return refreshButton_; }
    QPushButton* backButton() const { return backButton_; }

private:
    void build();
    void retranslate();
    // Its own services, else its container's, else the defaults.
    AccessWallServices services() const;

    std::optional<QString> resourceLabel_;
    QString permission_;
    std::optional<AccessWallServices> ownServices_;
    bool requesting_ = false;
    bool checking_ = false;
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* requestButton_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
};

}  // namespace calvora
