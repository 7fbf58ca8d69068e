#include "core/errors/app_exception.h"
#include "core/errors/error_texts.h"
#include "core/errors/permission_error_utils.h"
#include "core/json/json_read_error.h"
#include "core/network/network_exception.h"
#include "core/state/consumer.h"
#include "l10n/localization_scope.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace calvora {
namespace {

NetworkException replyOf(int status, Json body) {
    return NetworkException(NetworkErrorKind::BadResponse, "Bad response", RequestOptions{},
                            Response{.statusCode = status, .data = std::move(body)});
}

template <typename E>
std::exception_ptr pointerTo(E error) {
    return std::make_exception_ptr(std::move(error));
}

// A permission catalogue's labels.
QList<QPair<QString, QString>> catalogueLabels(const AppLocalizations& l10n) {
    const bool pt = l10n.isPortuguese();
    return QList<QPair<QString, QString>>{
        {"projects.view", pt ? "Ver projetos" : "View projects"},
        {"pricing.view_prices", pt ? "Ver preços" : "View prices"},
        {"pricing.view_prices", "A later duplicate"},
    };
}

TEST(FriendlyErrorMessage, OneLineForEveryKindOfError) {
    EXPECT_EQ(friendlyErrorMessage(pointerTo(BusinessRuleException("Stage is locked"))), "Stage is locked");
    EXPECT_EQ(friendlyErrorMessage(pointerTo(replyOf(422, {{"message", "Name is required"}}))), "Name is required");
    EXPECT_EQ(friendlyErrorMessage(pointerTo(
                  NetworkException(NetworkErrorKind::Cancel, "The request was cancelled.", RequestOptions{}))),
              "The request was cancelled.");
    EXPECT_EQ(friendlyErrorMessage(pointerTo(std::runtime_error("disk full"))), "disk full");
    EXPECT_EQ(friendlyErrorMessage(pointerTo(JsonReadError(JsonReadError::Kind::Type, "expected a number", "total"))),
              "total: expected a number");
    EXPECT_EQ(friendlyErrorMessage(std::make_exception_ptr(42)), "An unexpected error occurred");
    EXPECT_EQ(friendlyErrorMessage(std::exception_ptr()), "An unexpected error occurred");
    // The reference form gives the same answers.
    EXPECT_EQ(friendlyErrorMessage(NotFoundException()), "Resource not found");
}

TEST(ApiErrorUserMessage, NamesMissingPermissionsAndHidesGenericRefusals) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        QString english;
        QString portuguese;
    };
    const Case cases[] = {
        {"permission denied with a known key",
         pointerTo(replyOf(403, {{"error_code", "permission_denied"}, {"required_permission", "pricing.view_prices"}})),
         "Missing permission: \"View prices\". Ask your company administrator to enable it under Settings → Team.",
         "Sem permissão: \"Ver preços\". Peça ao administrador da empresa para habilitar em Configurações → Equipe."},
        {"permission denied with an unknown key",
         pointerTo(PermissionDeniedException(std::nullopt, QString("stock.move"))),
         "Missing permission: \"stock.move\". Ask your company administrator to enable it under Settings → Team.",
         "Sem permissão: \"stock.move\". Peça ao administrador da empresa para habilitar em Configurações → Equipe."},
        {"permission denied without a key", pointerTo(PermissionDeniedException(QString("Nope"))),
         "You don't have permission to access this resource. Ask your company administrator for access. "
         "If you believe you should have access, ask your admin to update your permissions.",
         "Você não tem permissão para acessar este recurso. Peça acesso ao administrador da sua empresa. "
         "Se você acredita que deveria ter acesso, peça ao seu administrador para atualizar suas permissões."},
        {"generic refusal in any case", pointerTo(replyOf(403, {{"message", "THIS ACTION IS UNAUTHORIZED."}})),
         "You don't have permission to access this resource.", "Você não tem permissão para acessar este recurso."},
        {"specific refusal kept, trimmed",
         pointerTo(replyOf(403, {{"message", "  Only the project owner may do this  "}})),
         "Only the project owner may do this", "Only the project owner may do this"},
        {"facility refusal is a forbidden one", pointerTo(FacilityScopeException(QString("auth.forbidden"))),
         "You don't have permission to access this resource.", "Você não tem permissão para acessar este recurso."},
        {"refusal with the default text", pointerTo(NotInCompanyException()),
         "You don't have permission to access this resource.", "Você não tem permissão para acessar este recurso."},
        {"no company is not a forbidden one", pointerTo(NoCompanyException(QString("Forbidden: no company"))),
         "Forbidden: no company", "Forbidden: no company"},
        {"other member", pointerTo(ValidationException("Name is required")), "Name is required", "Name is required"},
        {"not an API error", pointerTo(std::runtime_error("boom")), "An error occurred", "Ocorreu um erro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(apiErrorUserMessage(c.error, AppLocalizations(Locale("en", "US")), catalogueLabels), c.english);
        EXPECT_EQ(apiErrorUserMessage(c.error, AppLocalizations(Locale("pt", "BR")), catalogueLabels), c.portuguese);
    }
}

TEST(PermissionDeniedRequiredMessage, InTheFourLanguages) {
    struct Case {
        Locale locale;
        QString expected;
    };
    const Case cases[] = {
        {Locale("en", "US"),
         "Missing permission: \"Team\". Ask your company administrator to enable it under Settings → Team."},
        {Locale("pt", "BR"),
         "Sem permissão: \"Team\". Peça ao administrador da empresa para habilitar em Configurações → Equipe."},
        {Locale("es", "ES"),
         "Sin permiso: \"Team\". Pide al administrador de la empresa que lo habilite en Configuración → Equipo."},
        {Locale("it", "IT"),
         "Permesso mancante: \"Team\". Chiedi all'amministratore dell'azienda di abilitarlo in Impostazioni → Team."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorTexts(AppLocalizations(c.locale)).permissionDeniedRequiredMessage("Team"), c.expected);
    }
}

TEST(PermissionLabelForKey, FirstCatalogueMatchElseTheKey) {
    const AppLocalizations english(Locale("en", "US"));
    EXPECT_EQ(permissionLabelForKey(english, "pricing.view_prices"), "pricing.view_prices");
    EXPECT_EQ(permissionLabelForKey(english, "pricing.view_prices", catalogueLabels), "View prices");
    EXPECT_EQ(permissionLabelForKey(AppLocalizations(Locale("pt", "BR")), "projects.view", catalogueLabels),
              "Ver projetos");
    EXPECT_EQ(permissionLabelForKey(english, "Projects.view", catalogueLabels), "Projects.view");
    EXPECT_EQ(permissionDeniedUserMessage(english, QString()), permissionDeniedUserMessage(english, std::nullopt));
}

// A view shows the labels of its own container's catalogue: another container's catalogue,
// or none at all, leaves the key as it is.
TEST(PermissionLabelsFor, AViewReadsTheCatalogueOfItsContainer) {
    ProviderContainer withCatalogue({.overrides = {permissionLabelSourceProvider.overrideWithValue(catalogueLabels)}});
    ProviderContainer without;
    QWidget inCatalogue;
    attachContainer(&inCatalogue, withCatalogue);
    QWidget inOther;
    attachContainer(&inOther, without);
    QWidget outside;
    const AppLocalizations english(Locale("en", "US"));
    const auto denied = pointerTo(PermissionDeniedException(std::nullopt, QString("projects.view")));
    EXPECT_EQ(
        apiErrorUserMessage(denied, english, permissionLabelsFor(&inCatalogue)),
        "Missing permission: \"View projects\". Ask your company administrator to enable it under Settings → Team.");
    for (QWidget* view : {&inOther, &outside}) {
        EXPECT_EQ(apiErrorUserMessage(denied, english, permissionLabelsFor(view)),
                  "Missing permission: \"projects.view\". Ask your company administrator to enable it under Settings → "
                  "Team.");
    }
}

}  // namespace
}  // namespace calvora
