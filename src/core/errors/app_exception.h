#pragma once

// The one error family of the program.
//
// Transport failures become members of it through AppException::fromTransportError (data
// sources reach it through BaseDataSource); screens turn any error into one line with
// friendlyErrorMessage, or apiErrorUserMessage where a missing permission is to be named
// (core/errors/permission_error_utils.h).
//
// Catch by reference; a caught member keeps its class through clone() and raise():
//
//   std::unique_ptr<AppException> mapped = AppException::fromTransportError(failure);
//   mapped->raise();   // throws it as its own class (PermissionDeniedException, ...)

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace calvora {

class NetworkException;

// What a member carries besides its message; each part is none when the reply lacked it.
struct AppExceptionDetails {
    std::optional<int> statusCode{};
    std::optional<Json> errors{};           // "errors": field name to the server's messages
    std::optional<Json> existingPayment{};  // "existing_payment" of a 409 conflict
    std::optional<QString> errorCode{};     // "error_code" of a 409 conflict
    std::optional<Json> body{};             // the whole reply of a 409 conflict
};

#define CALVORA_APP_EXCEPTION_CLASS(Class)                 \
    std::unique_ptr<AppException> clone() const override { \
        return std::make_unique<Class>(*this);             \
    }                                                      \
    [[noreturn]] void raise() const override {             \
        throw *this;                                       \
    }

class AppException : public std::exception {
public:
    explicit AppException(QString message, AppExceptionDetails details = {});

    const QString& message() const { return message_; }
    const std::optional<int>& statusCode() const { return details_.statusCode; }
    const std::optional<Json>& errors() const { return details_.errors; }
    const std::optional<Json>& existingPayment() const { return details_.existingPayment; }
    const std::optional<QString>& errorCode() const { return details_.errorCode; }
    const std::optional<Json>& body() const { return details_.body; }

    const char* what() const noexcept override { return what_.constData(); }

    // A copy of the same class.
    virtual std::unique_ptr<AppException> clone() const { return std::make_unique<AppException>(*this); }
    // Throws this error as its own class.
    [[noreturn]] virtual void raise() const { throw *this; }

    // The member for a failure of the HTTP client: by its kind, the reply's status and its
    // JSON error body ("message", "error", "error_code", "errors" and status-specific keys).
    // Default texts come from the current catalogue, else English. Never throws.
    static std::unique_ptr<AppException> fromTransportError(const NetworkException& error);
    // The same mapping under the name the data-source frame uses.
    static std::unique_ptr<AppException> fromDioException(const NetworkException& error) {
        return fromTransportError(error);
    }

private:
    QString message_;
    AppExceptionDetails details_;
    QByteArray what_;
};

// 400: the server refused by a business rule.
class BusinessRuleException : public AppException {
public:
    explicit BusinessRuleException(QString message);
    CALVORA_APP_EXCEPTION_CLASS(BusinessRuleException)
};

// 401. Default text: "Session expired. Please login again."
class UnauthorizedException : public AppException {
public:
    explicit UnauthorizedException(std::optional<QString> message = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(UnauthorizedException)
};

// 403. Default text: "Access forbidden".
class ForbiddenException : public AppException {
public:
    explicit ForbiddenException(std::optional<QString> message = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(ForbiddenException)
};

// 403 "facility_scope": the record belongs to another facility.
class FacilityScopeException : public ForbiddenException {
public:
    explicit FacilityScopeException(std::optional<QString> message = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(FacilityScopeException)
};

// 403 "not_in_company".
class NotInCompanyException : public ForbiddenException {
public:
    explicit NotInCompanyException(std::optional<QString> message = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(NotInCompanyException)
};

// 403 "permission_denied", naming the permission key that is missing when the server did.
// Default text: "You do not have permission to perform this action".
class PermissionDeniedException : public AppException {
public:
    explicit PermissionDeniedException(std::optional<QString> message = std::nullopt,
                                       std::optional<QString> requiredPermission = std::nullopt);
    const std::optional<QString>& requiredPermission() const { return requiredPermission_; }
    CALVORA_APP_EXCEPTION_CLASS(PermissionDeniedException)

private:
    std::optional<QString> requiredPermission_;
};

// 403 "no_company". Default text: "You need to create a company first".
class NoCompanyException : public AppException {
public:
    explicit NoCompanyException(std::optional<QString> message = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(NoCompanyException)
};

// 404, also for a reply that holds no record. Default text: "Resource not found".
class NotFoundException : public AppException {
public:
    explicit NotFoundException(std::optional<QString> message = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(NotFoundException)
};

// 409 "social_already_linked".
class SocialAlreadyLinkedException : public AppException {
public:
    explicit SocialAlreadyLinkedException(QString message);
    CALVORA_APP_EXCEPTION_CLASS(SocialAlreadyLinkedException)
};

// 409 "EMAIL_BELONGS_TO_EXISTING_USER", with the account that owns the address.
class EmailBelongsToExistingUserException : public AppException {
public:
    EmailBelongsToExistingUserException(QString message, std::optional<QString> name = std::nullopt,
                                        std::optional<QString> email = std::nullopt);
    const std::optional<QString>& name() const { return name_; }
    const std::optional<QString>& email() const { return email_; }
    CALVORA_APP_EXCEPTION_CLASS(EmailBelongsToExistingUserException)

private:
    std::optional<QString> name_;
    std::optional<QString> email_;
};

// 422 "ORDER_ALREADY_EXISTS".
class OrderAlreadyExistsException : public AppException {
public:
    OrderAlreadyExistsException(QString message, QString orderId);
    const QString& orderId() const { return orderId_; }
    CALVORA_APP_EXCEPTION_CLASS(OrderAlreadyExistsException)

private:
    QString orderId_;
};

// 422 "po_required".
class PoNumberRequiredException : public AppException {
public:
    explicit PoNumberRequiredException(QString message);
    CALVORA_APP_EXCEPTION_CLASS(PoNumberRequiredException)
};

// 422 "deposit_required" with "requires_deposit_override".
class DepositRequiredException : public AppException {
public:
    explicit DepositRequiredException(QString message);
    CALVORA_APP_EXCEPTION_CLASS(DepositRequiredException)
};

// The figures of a credit-limit refusal, each none when the reply lacked it.
struct CreditLimitAmounts {
    std::optional<double> creditLimit{};
    std::optional<double> pendingAmount{};
    std::optional<double> availableCredit{};
    std::optional<double> orderTotal{};
};

// 422 "requires_approval": the order would pass the client's credit limit.
class CreditLimitExceededException : public AppException {
public:
    using Amounts = CreditLimitAmounts;
    explicit CreditLimitExceededException(QString message, Amounts amounts = {});
    const std::optional<double>& creditLimit() const { return amounts_.creditLimit; }
    const std::optional<double>& pendingAmount() const { return amounts_.pendingAmount; }
    const std::optional<double>& availableCredit() const { return amounts_.availableCredit; }
    const std::optional<double>& orderTotal() const { return amounts_.orderTotal; }
    CALVORA_APP_EXCEPTION_CLASS(CreditLimitExceededException)

private:
    Amounts amounts_;
};

// 422 with the per-field "errors".
class ValidationException : public AppException {
public:
    explicit ValidationException(QString message, std::optional<Json> errors = std::nullopt);
    CALVORA_APP_EXCEPTION_CLASS(ValidationException)
};

}  // namespace calvora
