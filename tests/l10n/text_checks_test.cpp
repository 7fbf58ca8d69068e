#include "l10n/text_checks.h"

#include <gtest/gtest.h>

using namespace calvora;

TEST(TextChecks, FindsTheLiteralPiecesOfAText) {
    EXPECT_EQ(textTokens(u"Up to 8 characters ({count}) at 7.5% of $0.00, ref PO-2026-001"),
              (QStringList{"8", "{count}", "7.5", "%", "$", "0.00", "2026-001"}));
    EXPECT_TRUE(textTokens(u"Plain words").isEmpty());
}

TEST(TextChecks, ReportsEveryKindOfFaultAndPassesSoundRows) {
    const TextEntry rows[] = {
        {"fine", u"Up to 8 ({n})", u"Até 8 ({n})", u"Hasta 8 ({n})", u"Fino a 8 ({n})"},
        {"emptyForm", u"Save", u"Salvar", u"", u"Salva"},
        {"lostNumber", u"At least 8 characters", u"Pelo menos oito caracteres", u"Al menos 8 caracteres",
         u"Almeno 8 caratteri"},
        {"lostPlaceholder", u"Hello {name}", u"Olá {name}", u"Hola {nombre}", u"Ciao {name}"},
        {"lostPercent", u"Rate %", u"Taxa %", u"Tasa %", u"Tasso"},
        {"spacing", u" selected", u" selecionado", u"seleccionado", u" selezionati"},
        {"fine", u"Again", u"De novo", u"Otra vez", u"Ancora"},
    };
    const QStringList problems = findTextProblems(rows);
    EXPECT_EQ(problems, (QStringList{
                            "emptyForm: Spanish form is empty",
                            "lostNumber: Portuguese form lacks \"8\"",
                            "lostPlaceholder: Spanish form lacks \"{name}\"",
                            "lostPercent: Italian form lacks \"%\"",
                            "spacing: Spanish form begins or ends with other spacing than English",
                            "fine: the key is given twice",
                        }))
        << problems.join(u'\n').toStdString();
}

TEST(TextChecks, CountsRepeatedTokens) {
    const TextEntry rows[] = {
        {"twice", u"1 of 1", u"1 de 1", u"1 de", u"1 di 1"},
    };
    EXPECT_EQ(findTextProblems(rows), QStringList{"twice: Spanish form lacks \"1\""});
}
