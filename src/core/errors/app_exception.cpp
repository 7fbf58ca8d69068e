#include "core/errors/app_exception.h"

#include "core/errors/error_texts.h"
#include "core/network/network_exception.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace calvora {

namespace {

using OptionalL10n = std::optional<AppLocalizations>;

// The catalogue text when a catalogue is at hand, else the fixed English text.
QString errorText(const OptionalL10n& l10n, QString (ErrorTexts::*getter)() const, const char16_t* english) {
    return l10n ? (ErrorTexts(*l10n).*getter)() : QString::fromUtf16(english);
}

QString defaultOr(const std::optional<QString>& message, QString (ErrorTexts::*getter)() const,
                  const char16_t* english) {
    return message ? *message : errorText(AppLocalizations::current(), getter, english);
}

// A text of the error body; a value of another kind counts as absent.
std::optional<QString> bodyText(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

// An identifier of the error body: a text, or a whole number written in decimal.
std::optional<QString> bodyId(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return QString::fromStdString(found->get<std::string>());
    }
    if (found->is_number_integer() || found->is_number_unsigned()) {
        return QString::fromStdString(found->dump());
    }
    return std::nullopt;
}

std::optional<Json> bodyObject(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_object()) {
        return std::nullopt;
    }
    return *found;
}

// Only the JSON value true itself.
bool bodyFlag(const Json& body, const char* key) {
    const auto found = body.find(key);
    return found != body.end() && found->is_boolean() && found->get<bool>();
}

// A number, or a text that reads as one (amounts often travel as decimal text).
std::optional<double> bodyAmount(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end()) {
        return std::nullopt;
    }
    if (found->is_number()) {
        return found->get<double>();
    }
    if (found->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(found->get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(value)) {
            return value;
        }
    }
    return std::nullopt;
}

bool errorCodeIs(const Json& body, const char* code) {
    const std::optional<QString> value = bodyText(body, "error_code");
    return value && *value == QLatin1String(code);
}

std::optional<QString> firstText(const std::optional<QString>& first, const std::optional<QString>& second) {
    return first ? first : second;
}

// Known server phrases in the user's language. Case-sensitive, first match wins.
QString translateErrorMessage(const QString& message, const OptionalL10n& l10n) {
    if (!l10n) {
        return message;
    }
    const ErrorTexts texts(*l10n);
    const auto has = [&message](const char* fragment) { return message.contains(QLatin1String(fragment)); };
    if (has("email address is already in use")) {
        return texts.emailAlreadyInUse();
    }
    if (has("password is invalid") || has("wrong password")) {
        return texts.incorrectPassword();
    }
    if (has("user not found") || has("no user record")) {
        return texts.userNotFound();
    }
    if (has("invalid email")) {
        return texts.invalidEmail();
    }
    if (has("too many requests")) {
        return texts.tooManyAttemptsTryLater();
    }
    if (has("network") || has("connection")) {
        return texts.connectionErrorCheckInternet();
    }
    if (message == QLatin1String("An error occurred")) {
        return l10n->errorOccurred();
    }
    return message;
}

std::unique_ptr<AppException> fromErrorReply(int status, const Json& body, const OptionalL10n& l10n) {
    const std::optional<QString> message = bodyText(body, "message");
    const std::optional<QString> errorField = bodyText(body, "error");
    const std::optional<Json> errors = bodyObject(body, "errors");
    const auto orElse = [](const std::optional<QString>& text, const char* fallback) {
        return text ? *text : QString::fromUtf8(fallback);
    };

    switch (status) {
        case 400:
            return std::make_unique<BusinessRuleException>(orElse(message, "Invalid operation"));
        case 401:
            return std::make_unique<UnauthorizedException>(message);
        case 403:
            if (errorCodeIs(body, "no_company")) {
                return std::make_unique<NoCompanyException>(message);
            }
            if (errorCodeIs(body, "permission_denied")) {
                return std::make_unique<PermissionDeniedException>(message, bodyText(body, "required_permission"));
            }
            if (errorCodeIs(body, "facility_scope")) {
                return std::make_unique<FacilityScopeException>(message);
            }
            if (errorCodeIs(body, "not_in_company")) {
                return std::make_unique<NotInCompanyException>(message);
            }
            return std::make_unique<ForbiddenException>(message);
        case 404:
            // The framework's own wording for a missing row says nothing to a user.
            if (message && message->contains(QLatin1String("No query results for model"))) {
                return std::make_unique<NotFoundException>();
            }
            return std::make_unique<NotFoundException>(message);
        case 409: {
            if (errorCodeIs(body, "social_already_linked")) {
                return std::make_unique<SocialAlreadyLinkedException>(
                    orElse(message, "Already linked to another account"));
            }
            if (errorCodeIs(body, "EMAIL_BELONGS_TO_EXISTING_USER")) {
                std::optional<QString> name;
                std::optional<QString> email;
                if (const std::optional<Json> details = bodyObject(body, "details")) {
                    if (const std::optional<Json> existing = bodyObject(*details, "existing_user")) {
                        name = bodyText(*existing, "name");
                        email = bodyText(*existing, "email");
                    }
                }
                return std::make_unique<EmailBelongsToExistingUserException>(
                    orElse(message, "E-mail already has an account"), name, email);
            }
            return std::make_unique<AppException>(
                orElse(message, "Conflict"),
                AppExceptionDetails{.statusCode = 409,
                                    .existingPayment = bodyObject(body, "existing_payment"),
                                    .errorCode = bodyText(body, "error_code"),
                                    .body = body});
        }
        case 422: {
            const std::optional<QString> orderId = bodyId(body, "order_id");
            if (errorCodeIs(body, "ORDER_ALREADY_EXISTS") && orderId) {
                return std::make_unique<OrderAlreadyExistsException>(orElse(message, "Order already exists"), *orderId);
            }
            if (bodyFlag(body, "po_required")) {
                return std::make_unique<PoNumberRequiredException>(
                    orElse(firstText(errorField, message), "PO number required"));
            }
            if (bodyFlag(body, "deposit_required") && bodyFlag(body, "requires_deposit_override")) {
                return std::make_unique<DepositRequiredException>(
                    orElse(message, "Collect the quote deposit before creating an order."));
            }
            if (bodyFlag(body, "requires_approval")) {
                return std::make_unique<CreditLimitExceededException>(
                    orElse(firstText(errorField, message), "Credit limit exceeded"),
                    CreditLimitAmounts{.creditLimit = bodyAmount(body, "credit_limit"),
                                       .pendingAmount = bodyAmount(body, "pending_amount"),
                                       .availableCredit = bodyAmount(body, "available_credit"),
                                       .orderTotal = bodyAmount(body, "order_total")});
            }
            return std::make_unique<ValidationException>(orElse(firstText(message, errorField), "Validation error"),
                                                         errors);
        }
        default:
            break;
    }
    const std::optional<QString> given = firstText(message, errorField);
    const QString text = given ? *given : (l10n ? l10n->errorOccurred() : QStringLiteral("An error occurred"));
    return std::make_unique<AppException>(translateErrorMessage(text, l10n),
                                          AppExceptionDetails{.statusCode = status, .errors = errors});
}

}  // namespace

AppException::AppException(QString message, AppExceptionDetails details)
    : message_(std::move(message)), details_(std::move(details)), what_(message_.toUtf8()) {
}

std::unique_ptr<AppException> AppException::fromTransportError(const NetworkException& error) {
    const OptionalL10n l10n = AppLocalizations::current();
    switch (error.kind()) {
        case NetworkErrorKind::ConnectionTimeout:
        case NetworkErrorKind::SendTimeout:
            return std::make_unique<AppException>(errorText(l10n, &ErrorTexts::connectionTimeoutError,
                                                            u"Connection timeout. Please check your internet."));
        case NetworkErrorKind::ReceiveTimeout:
            return std::make_unique<AppException>(
                errorText(l10n, &ErrorTexts::receiveTimeoutError,
                          u"The server is taking too long to respond. Please try again."));
        case NetworkErrorKind::BadResponse: {
            const std::optional<Response>& response = error.response();
            if (!response || !response->data.is_object()) {
                return std::make_unique<AppException>(
                    errorText(l10n, &ErrorTexts::serverError, u"Server error"),
                    AppExceptionDetails{.statusCode =
                                            response ? std::optional<int>(response->statusCode) : std::nullopt});
            }
            return fromErrorReply(response->statusCode, response->data, l10n);
        }
        case NetworkErrorKind::ConnectionError:
            return std::make_unique<AppException>(
                errorText(l10n, &ErrorTexts::noInternetConnection, u"No internet connection"));
        case NetworkErrorKind::BadCertificate:
        case NetworkErrorKind::Cancel:
        case NetworkErrorKind::Unknown:
            break;
    }
    if (!error.message().isEmpty()) {
        return std::make_unique<AppException>(error.message());
    }
    return std::make_unique<AppException>(
        errorText(l10n, &ErrorTexts::unexpectedErrorOccurred, u"An unexpected error occurred"));
}

BusinessRuleException::BusinessRuleException(QString message) : AppException(std::move(message), {.statusCode = 400}) {
}

UnauthorizedException::UnauthorizedException(std::optional<QString> message)
    : AppException(defaultOr(message, &ErrorTexts::sessionExpiredLoginAgain, u"Session expired. Please login again."),
                   {.statusCode = 401}) {
}

ForbiddenException::ForbiddenException(std::optional<QString> message)
    : AppException(defaultOr(message, &ErrorTexts::accessForbidden, u"Access forbidden"), {.statusCode = 403}) {
}

FacilityScopeException::FacilityScopeException(std::optional<QString> message)
    : ForbiddenException(std::move(message)) {
}

NotInCompanyException::NotInCompanyException(std::optional<QString> message) : ForbiddenException(std::move(message)) {
}

PermissionDeniedException::PermissionDeniedException(std::optional<QString> message,
                                                     std::optional<QString> requiredPermission)
    : AppException(
          defaultOr(message, &ErrorTexts::noPermissionForAction, u"You do not have permission to perform this action"),
          {.statusCode = 403}),
      requiredPermission_(std::move(requiredPermission)) {
}

NoCompanyException::NoCompanyException(std::optional<QString> message)
    : AppException(defaultOr(message, &ErrorTexts::needToCreateCompany, u"You need to create a company first"),
                   {.statusCode = 403}) {
}

NotFoundException::NotFoundException(std::optional<QString> message)
    : AppException(defaultOr(message, &ErrorTexts::resourceNotFound, u"Resource not found"), {.statusCode = 404}) {
}

SocialAlreadyLinkedException::SocialAlreadyLinkedException(QString message)
    : AppException(std::move(message), {.statusCode = 409}) {
}

EmailBelongsToExistingUserException::EmailBelongsToExistingUserException(QString message, std::optional<QString> name,
                                                                         std::optional<QString> email)
    : AppException(std::move(message), {.statusCode = 409}), name_(std::move(name)), email_(std::move(email)) {
}

OrderAlreadyExistsException::OrderAlreadyExistsException(QString message, QString orderId)
    : AppException(std::move(message), {.statusCode = 422}), orderId_(std::move(orderId)) {
}

PoNumberRequiredException::PoNumberRequiredException(QString message)
    : AppException(std::move(message), {.statusCode = 422}) {
}

DepositRequiredException::DepositRequiredException(QString message)
    : AppException(std::move(message), {.statusCode = 422}) {
}

CreditLimitExceededException::CreditLimitExceededException(QString message, Amounts amounts)
    : AppException(std::move(message), {.statusCode = 422}), amounts_(amounts) {
}

ValidationException::ValidationException(QString message, std::optional<Json> errors)
    : AppException(std::move(message), {.statusCode = 422, .errors = std::move(errors)}) {
}

}  // namespace calvora
