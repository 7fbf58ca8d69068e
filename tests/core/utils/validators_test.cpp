#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/utils/validators.h"

using namespace calvora;

namespace {

const ValidatorTexts kTexts{QStringLiteral("name?"),     QStringLiteral("name short"),
                            QStringLiteral("email?"),    QStringLiteral("email bad"),
                            QStringLiteral("password?"), QStringLiteral("password short")};

std::optional<QString> some(const char* text) {
    return QString::fromUtf8(text);
}

TEST(Validators, NameAndPasswordCountCharactersAsTyped) {
    const FieldValidator name = Validators::name(kTexts);
    EXPECT_EQ(name(std::nullopt), kTexts.pleaseEnterName);
    EXPECT_EQ(name(some("")), kTexts.pleaseEnterName);
    EXPECT_EQ(name(some("Al")), kTexts.nameMinLength);
    EXPECT_EQ(name(some("   ")), std::nullopt);
    EXPECT_EQ(name(some("Ana")), std::nullopt);

    const FieldValidator password = Validators::password(kTexts);
    EXPECT_EQ(password(std::nullopt), kTexts.pleaseEnterPassword);
    EXPECT_EQ(password(some("1234567")), kTexts.passwordMinLength8);
    EXPECT_EQ(password(some("12345678")), std::nullopt);
    EXPECT_EQ(password(some("       x")), std::nullopt);
}

TEST(Validators, EmailShape) {
    const FieldValidator required = Validators::email(kTexts);
    const FieldValidator optional = Validators::email(kTexts, false);
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"a@b.c", true},
        {"first.last@mail.example.com", true},
        {"a@b", false},
        {"a@.", false},
        {"@b.c", false},
        {"a@@b.c", false},
        {"a@b@c.d", false},
        {"a b@c.d", false},
        {" a@b.c", false},
        {"a@b.c ", false},
        {"a@b.c\n", false},
        {"a@b.c\u00a0", false},
        {"ação@exemplo.br", true},
    };
    for (const Case& c : cases) {
        const auto expected = c.valid ? std::nullopt : std::optional<QString>(kTexts.pleaseEnterValidEmail);
        EXPECT_EQ(required(some(c.text)), expected) << c.text;
        EXPECT_EQ(optional(some(c.text)), expected) << c.text;
    }
    EXPECT_EQ(required(some("")), kTexts.pleaseEnterEmail);
    EXPECT_EQ(required(std::nullopt), kTexts.pleaseEnterEmail);
    EXPECT_EQ(optional(some("")), std::nullopt);
    EXPECT_EQ(optional(std::nullopt), std::nullopt);
}

TEST(Validators, ServerErrorWinsWhilePresent) {
    std::optional<QString> serverError = QStringLiteral("taken");
    const FieldValidator validator =
        Validators::withServerError(Validators::email(kTexts), [&serverError] { return serverError; });
    EXPECT_EQ(validator(some("a@b.c")), QStringLiteral("taken"));
    EXPECT_EQ(validator(some("bad")), QStringLiteral("taken"));
    serverError.reset();
    EXPECT_EQ(validator(some("a@b.c")), std::nullopt);
    EXPECT_EQ(validator(some("bad")), kTexts.pleaseEnterValidEmail);

    const FieldValidator plain = Validators::withServerError(Validators::name(kTexts), {});
    EXPECT_EQ(plain(some("Al")), kTexts.nameMinLength);
}

struct FakeCatalogue {
    QString pleaseEnterName() const { return QStringLiteral("N"); }
    QString nameMinLength() const { return QStringLiteral("N3"); }
    QString pleaseEnterEmail() const { return QStringLiteral("E"); }
    QString pleaseEnterValidEmail() const { return QStringLiteral("EV"); }
    QString pleaseEnterPassword() const { return QStringLiteral("P"); }
    QString passwordMinLength8() const { return QStringLiteral("P8"); }
};

TEST(Validators, TextsFromCatalogue) {
    const ValidatorTexts texts = ValidatorTexts::from(FakeCatalogue{});
    EXPECT_EQ(Validators::name(texts)(some("ab")), QStringLiteral("N3"));
    EXPECT_EQ(Validators::email(texts)(some("x")), QStringLiteral("EV"));
    EXPECT_EQ(Validators::password(texts)(some("x")), QStringLiteral("P8"));
}

}  // namespace
