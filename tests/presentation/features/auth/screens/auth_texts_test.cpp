// The sign-in screens' texts: every row in four languages with its tokens, and the texts
// with a value.

#include "l10n/localization_scope.h"
#include "l10n/text_checks.h"
#include "presentation/features/auth/auth_texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(AuthTextsTest, EveryRowIsCompleteAndKeepsItsTokens) {
    EXPECT_EQ(findTextProblems(AuthTexts::entries()), QStringList());
}

TEST(AuthTextsTest, TextsWithAValueInEachLanguage) {
    const QList<std::tuple<QString, QString, QString>> cases = {
        {QStringLiteral("en"), QStringLiteral("Resend in 42 s"),
         QStringLiteral("We sent a verification link to a@b.c. Click the link to verify your email.")},
        {QStringLiteral("pt"), QStringLiteral("Reenviar em 42 s"),
         QStringLiteral("Enviamos um link de verificação para a@b.c. Clique no link para verificar seu email.")},
        {QStringLiteral("es"), QStringLiteral("Reenviar en 42 s"), QString()},
        {QStringLiteral("it"), QStringLiteral("Reinvia tra 42 s"), QString()},
    };
    for (const auto& [language, resend, description] : cases) {
        SCOPED_TRACE(language.toStdString());
        const AuthTexts texts{AppLocalizations(Locale(language))};
        EXPECT_EQ(texts.resendInSeconds(42), resend);
        if (!description.isEmpty()) {
            EXPECT_EQ(texts.verifyEmailDescription(QStringLiteral("a@b.c")), description);
        }
    }
    EXPECT_EQ(AuthTexts(AppLocalizations(Locale(QStringLiteral("pt")))).userTypeFabricator(),
              QStringLiteral("Marmoraria"));
    EXPECT_EQ(AuthTexts(AppLocalizations(Locale(QStringLiteral("it")))).password(), QStringLiteral("Password"));
}

}  // namespace
}  // namespace calvora
