#include "core/errors/app_exception.h"
#include "core/errors/error_texts.h"
#include "core/network/network_exception.h"
#include "l10n/localization_scope.h"
#include "l10n/text_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

namespace calvora {
namespace {

NetworkException badResponse(int status, Json body) {
    RequestOptions request;
    request.method = "POST";
    request.path = "/quotes";
    return NetworkException(NetworkErrorKind::BadResponse, "Bad response", request,
                            Response{.statusCode = status, .data = std::move(body)});
}

NetworkException failureOfKind(NetworkErrorKind kind, QString message = {}) {
    return NetworkException(kind, std::move(message), RequestOptions{});
}

struct ReplyCase {
    const char* name;
    int status;
    Json body;
    std::type_index type;
    QString message;
    std::optional<int> statusCode;
};

// Without a catalogue every default is the fixed English text.
TEST(AppExceptionFromTransportError, MapsErrorRepliesByStatusAndErrorCode) {
    ASSERT_EQ(LocalizationScope::instance(), nullptr);
    const ReplyCase cases[] = {
        {"400 with message",
         400,
         {{"message", "Stage is locked"}},
         typeid(BusinessRuleException),
         "Stage is locked",
         400},
        {"400 without message", 400, Json::object(), typeid(BusinessRuleException), "Invalid operation", 400},
        {"401 default", 401, Json::object(), typeid(UnauthorizedException), "Session expired. Please login again.",
         401},
        {"403 no_company",
         403,
         {{"error_code", "no_company"}},
         typeid(NoCompanyException),
         "You need to create a company first",
         403},
        {"403 facility_scope",
         403,
         {{"error_code", "facility_scope"}, {"message", "Other facility"}},
         typeid(FacilityScopeException),
         "Other facility",
         403},
        {"403 not_in_company",
         403,
         {{"error_code", "not_in_company"}},
         typeid(NotInCompanyException),
         "Access forbidden",
         403},
        {"403 code compared case-sensitively",
         403,
         {{"error_code", "NO_COMPANY"}},
         typeid(ForbiddenException),
         "Access forbidden",
         403},
        {"403 permission_denied default",
         403,
         {{"error_code", "permission_denied"}},
         typeid(PermissionDeniedException),
         "You do not have permission to perform this action",
         403},
        {"404 keeps a specific message",
         404,
         {{"message", "Quote 9 was deleted"}},
         typeid(NotFoundException),
         "Quote 9 was deleted",
         404},
        {"404 framework wording replaced",
         404,
         {{"message", "No query results for model [App\\Quote] 9"}},
         typeid(NotFoundException),
         "Resource not found",
         404},
        {"409 social linked",
         409,
         {{"error_code", "social_already_linked"}},
         typeid(SocialAlreadyLinkedException),
         "Already linked to another account",
         409},
        {"409 e-mail owned",
         409,
         {{"error_code", "EMAIL_BELONGS_TO_EXISTING_USER"}},
         typeid(EmailBelongsToExistingUserException),
         "E-mail already has an account",
         409},
        {"409 other", 409, {{"error_code", "duplicate"}}, typeid(AppException), "Conflict", 409},
        {"422 order exists",
         422,
         {{"error_code", "ORDER_ALREADY_EXISTS"}, {"order_id", 77}},
         typeid(OrderAlreadyExistsException),
         "Order already exists",
         422},
        {"422 order exists without id",
         422,
         {{"error_code", "ORDER_ALREADY_EXISTS"}},
         typeid(ValidationException),
         "Validation error",
         422},
        {"422 po takes error first",
         422,
         {{"po_required", true}, {"error", "Enter the PO"}, {"message", "Invalid"}},
         typeid(PoNumberRequiredException),
         "Enter the PO",
         422},
        {"422 po flag must be true itself",
         422,
         {{"po_required", 1}, {"message", "Invalid"}},
         typeid(ValidationException),
         "Invalid",
         422},
        {"422 deposit with override",
         422,
         {{"deposit_required", true}, {"requires_deposit_override", true}},
         typeid(DepositRequiredException),
         "Collect the quote deposit before creating an order.",
         422},
        {"422 deposit without override",
         422,
         {{"deposit_required", true}, {"requires_deposit_override", false}},
         typeid(ValidationException),
         "Validation error",
         422},
        {"422 credit limit",
         422,
         {{"requires_approval", true}, {"message", "Over the limit"}},
         typeid(CreditLimitExceededException),
         "Over the limit",
         422},
        {"422 validation takes message then error",
         422,
         {{"error", "Bad"}, {"message", "Name is required"}},
         typeid(ValidationException),
         "Name is required",
         422},
        {"500 with message", 500, {{"message", "Server Error"}}, typeid(AppException), "Server Error", 500},
        {"500 with error only", 500, {{"error", "Boom"}}, typeid(AppException), "Boom", 500},
        {"500 with nothing", 500, Json::object(), typeid(AppException), "An error occurred", 500},
        {"502 with an HTML body", 502, "<html>Bad gateway</html>", typeid(AppException), "Server error", 502},
        {"500 with a list body", 500, Json::array({1, 2}), typeid(AppException), "Server error", 500},
        {"a message of the wrong kind counts as absent",
         400,
         {{"message", 12}},
         typeid(BusinessRuleException),
         "Invalid operation",
         400},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AppException> mapped = AppException::fromTransportError(badResponse(c.status, c.body));
        ASSERT_TRUE(mapped);
        EXPECT_EQ(std::type_index(typeid(*mapped)), c.type);
        EXPECT_EQ(mapped->message(), c.message);
        EXPECT_EQ(mapped->statusCode(), c.statusCode);
    }
}

TEST(AppExceptionFromTransportError, CarriesTheFieldsOfItsClass) {
    {
        const auto mapped = AppException::fromTransportError(
            badResponse(403, {{"error_code", "permission_denied"}, {"required_permission", "pricing.view_prices"}}));
        const auto* denied = dynamic_cast<const PermissionDeniedException*>(mapped.get());
        ASSERT_NE(denied, nullptr);
        EXPECT_EQ(denied->requiredPermission(), "pricing.view_prices");
    }
    {
        const auto mapped = AppException::fromTransportError(
            badResponse(409, {{"error_code", "EMAIL_BELONGS_TO_EXISTING_USER"},
                              {"details", {{"existing_user", {{"name", "Ana"}, {"email", "ana@example.test"}}}}}}));
        const auto* owned = dynamic_cast<const EmailBelongsToExistingUserException*>(mapped.get());
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->name(), "Ana");
        EXPECT_EQ(owned->email(), "ana@example.test");
        const auto partial = AppException::fromTransportError(
            badResponse(409, {{"error_code", "EMAIL_BELONGS_TO_EXISTING_USER"}, {"details", {{"other", 1}}}}));
        const auto* none = dynamic_cast<const EmailBelongsToExistingUserException*>(partial.get());
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->name(), std::nullopt);
        EXPECT_EQ(none->email(), std::nullopt);
    }
    {
        const Json body = {
            {"message", "Already paid"}, {"error_code", "duplicate_payment"}, {"existing_payment", {{"id", 4}}}};
        const auto mapped = AppException::fromTransportError(badResponse(409, body));
        EXPECT_EQ(mapped->errorCode(), "duplicate_payment");
        EXPECT_EQ(mapped->existingPayment(), Json({{"id", 4}}));
        EXPECT_EQ(mapped->body(), body);
    }
    {
        const auto mapped = AppException::fromTransportError(badResponse(422, {{"requires_approval", true},
                                                                               {"credit_limit", 5000},
                                                                               {"pending_amount", "1250.50"},
                                                                               {"order_total", 4000.25}}));
        const auto* credit = dynamic_cast<const CreditLimitExceededException*>(mapped.get());
        ASSERT_NE(credit, nullptr);
        EXPECT_EQ(credit->message(), "Credit limit exceeded");
        EXPECT_EQ(credit->creditLimit(), 5000.0);
        EXPECT_EQ(credit->pendingAmount(), 1250.5);
        EXPECT_EQ(credit->availableCredit(), std::nullopt);
        EXPECT_EQ(credit->orderTotal(), 4000.25);
    }
    {
        const auto mapped = AppException::fromTransportError(
            badResponse(422, {{"error_code", "ORDER_ALREADY_EXISTS"}, {"order_id", "ord-9"}}));
        const auto* exists = dynamic_cast<const OrderAlreadyExistsException*>(mapped.get());
        ASSERT_NE(exists, nullptr);
        EXPECT_EQ(exists->orderId(), "ord-9");
    }
    {
        const Json errors = {{"name", {"The name field is required."}}};
        const auto validation = AppException::fromTransportError(badResponse(422, {{"errors", errors}}));
        EXPECT_EQ(validation->errors(), errors);
        const auto other = AppException::fromTransportError(badResponse(418, {{"errors", errors}}));
        EXPECT_EQ(other->errors(), errors);
        EXPECT_EQ(other->statusCode(), 418);
        const auto listErrors = AppException::fromTransportError(badResponse(422, {{"errors", {"x"}}}));
        EXPECT_EQ(listErrors->errors(), std::nullopt);
    }
}

TEST(AppExceptionFromTransportError, FailuresWithoutAReplyByKind) {
    struct KindCase {
        NetworkErrorKind kind;
        QString ownMessage;
        QString expected;
    };
    const KindCase cases[] = {
        {NetworkErrorKind::ConnectionTimeout, "x", "Connection timeout. Please check your internet."},
        {NetworkErrorKind::SendTimeout, "x", "Connection timeout. Please check your internet."},
        {NetworkErrorKind::ReceiveTimeout, "x", "The server is taking too long to respond. Please try again."},
        {NetworkErrorKind::ConnectionError, "x", "No internet connection"},
        {NetworkErrorKind::Cancel, "The request was cancelled: page closed", "The request was cancelled: page closed"},
        {NetworkErrorKind::BadCertificate, "", "An unexpected error occurred"},
        {NetworkErrorKind::Unknown, "Malformed reply", "Malformed reply"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(networkErrorKindName(c.kind).toStdString());
        const auto mapped = AppException::fromTransportError(failureOfKind(c.kind, c.ownMessage));
        EXPECT_EQ(std::type_index(typeid(*mapped)), std::type_index(typeid(AppException)));
        EXPECT_EQ(mapped->message(), c.expected);
        EXPECT_EQ(mapped->statusCode(), std::nullopt);
    }
}

// Defaults follow the catalogue's language; the 409 and 422 fallbacks stay English.
TEST(AppExceptionFromTransportError, DefaultTextsInTheFourLanguages) {
    struct LanguageCase {
        Locale locale;
        QString notFound;
        QString serverError;
        QString noInternet;
        QString forbidden;
    };
    const LanguageCase cases[] = {
        {Locale("en", "US"), "Resource not found", "Server Error", "No internet connection", "Access forbidden"},
        {Locale("pt", "BR"), "Recurso não encontrado", "Erro no servidor", "Sem conexão com a internet",
         "Acesso proibido"},
        {Locale("es", "ES"), "Recurso no encontrado", "Error del servidor", "Sin conexión a internet",
         "Acceso prohibido"},
        {Locale("it", "IT"), "Risorsa non trovata", "Errore del Server", "Nessuna connessione internet",
         "Accesso vietato"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        LocalizationScope scope(c.locale);
        EXPECT_EQ(
            AppException::fromTransportError(badResponse(404, {{"message", "No query results for model [Quote]"}}))
                ->message(),
            c.notFound);
        EXPECT_EQ(AppException::fromTransportError(badResponse(502, "<html/>"))->message(), c.serverError);
        EXPECT_EQ(AppException::fromTransportError(failureOfKind(NetworkErrorKind::ConnectionError))->message(),
                  c.noInternet);
        EXPECT_EQ(AppException::fromTransportError(badResponse(403, Json::object()))->message(), c.forbidden);
        EXPECT_EQ(
            AppException::fromTransportError(badResponse(409, {{"error_code", "social_already_linked"}}))->message(),
            "Already linked to another account");
        EXPECT_EQ(AppException::fromTransportError(badResponse(422, Json::object()))->message(), "Validation error");
    }
}

// The default row passes the server's words through the known phrases, case-sensitively,
// and only when a catalogue is at hand.
TEST(AppExceptionFromTransportError, KnownServerPhrasesAreTranslated) {
    struct PhraseCase {
        const char* message;
        QString english;
        QString portuguese;
    };
    const PhraseCase cases[] = {
        {"The email address is already in use", "This email is already in use by another account",
         "Este email já está em uso por outra conta"},
        {"wrong password given", "Incorrect password", "Senha incorreta"},
        {"no user record found", "User not found", "Usuário não encontrado"},
        {"invalid email", "Invalid email", "Email inválido"},
        {"too many requests", "Too many attempts. Please try again later",
         "Muitas tentativas. Tente novamente mais tarde"},
        {"upstream network unreachable", "Connection error. Please check your internet",
         "Erro de conexão. Verifique sua internet"},
        {"Upstream Network unreachable", "Upstream Network unreachable", "Upstream Network unreachable"},
        {"An error occurred", "An error occurred", "Ocorreu um erro"},
        {"Disk full", "Disk full", "Disk full"},
    };
    for (const PhraseCase& c : cases) {
        SCOPED_TRACE(c.message);
        const NetworkException failure = badResponse(500, {{"message", c.message}});
        EXPECT_EQ(AppException::fromTransportError(failure)->message(), QString::fromUtf8(c.message));
        {
            LocalizationScope scope(Locale("en", "US"));
            EXPECT_EQ(AppException::fromTransportError(failure)->message(), c.english);
        }
        {
            LocalizationScope scope(Locale("pt", "BR"));
            EXPECT_EQ(AppException::fromTransportError(failure)->message(), c.portuguese);
        }
    }
}

TEST(AppException, RaiseAndCloneKeepTheClass) {
    const PermissionDeniedException original(std::nullopt, QString("team.view"));
    const std::unique_ptr<AppException> copy = original.clone();
    try {
        copy->raise();
        FAIL() << "raise returned";
    } catch (const ForbiddenException&) {
        FAIL() << "caught as a forbidden error";
    } catch (const PermissionDeniedException& caught) {
        EXPECT_EQ(caught.requiredPermission(), "team.view");
        EXPECT_STREQ(caught.what(), "You do not have permission to perform this action");
    }
    try {
        FacilityScopeException("Other facility").raise();
    } catch (const ForbiddenException& caught) {
        EXPECT_EQ(caught.message(), "Other facility");
        EXPECT_EQ(caught.statusCode(), 403);
    }
}

TEST(ErrorTexts, EveryRowHasItsFourForms) {
    EXPECT_TRUE(findTextProblems(ErrorTexts::entries()).isEmpty());
}

}  // namespace
}  // namespace calvora
