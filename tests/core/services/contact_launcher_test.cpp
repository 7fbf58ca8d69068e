#include "core/services/contact_launcher.h"
#include "core/services/country_dial_table.h"

#include "core/async/run_task.h"

#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

QString encoded(const QUrl& url) {
    return QString::fromUtf8(url.toEncoded());
}

TEST(ContactLinks, DialableNumbersKeepOnlyDigitsAndALeadingPlus) {
    struct Case {
        const char* input;
        const char* dial;
    };
    const std::vector<Case> cases{
        {"(11) 90000-1111", "11900001111"},
        {"+55 11 90000-1111", "+5511900001111"},
        {"  +1 (617) 555-0100  ", "+16175550100"},
        {"555 0100 ext. 12",
         "5550100"
         "12"},
        {"1+2", "12"},  // a "+" inside the number is not an international prefix
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizePhoneForDial(QString::fromUtf8(c.input)), QString::fromUtf8(c.dial)) << c.input;
        EXPECT_EQ(encoded(buildTelUri(QString::fromUtf8(c.input))), QStringLiteral("tel:") + QString::fromUtf8(c.dial))
            << c.input;
    }
}

TEST(ContactLinks, TelephoneLinkCarriesNothingButTheNumber) {
    const QUrl link = buildTelUri(QStringLiteral("555 0100?body=x&cc=evil@example.com\r\nBcc: a@b.c"));
    EXPECT_EQ(encoded(link), QStringLiteral("tel:5550100"));
    EXPECT_TRUE(link.query().isEmpty());
}

TEST(ContactLinks, MailtoEncodesSubjectAndBodyAsUriComponents) {
    EXPECT_EQ(encoded(buildMailtoUri(QStringLiteral("  ana@example.com  "), std::nullopt, QStringLiteral("Olá mundo"))),
              QStringLiteral("mailto:ana@example.com?body=Ol%C3%A1%20mundo"));
    EXPECT_EQ(encoded(buildMailtoUri(QStringLiteral("ana@example.com"))), QStringLiteral("mailto:ana@example.com"));
    EXPECT_EQ(encoded(buildMailtoUri(QStringLiteral("ana@example.com"), QStringLiteral("Quote #12 & more"),
                                     QStringLiteral("line 1\nline 2"))),
              QStringLiteral("mailto:ana@example.com?subject=Quote%20%2312%20%26%20more&body=line%201%0Aline%202"));
}

TEST(ContactLinks, MailtoAddressCannotAddHeadersOrRecipients) {
    // Each address tries another way to smuggle a header or a second recipient in.
    const std::vector<QString> hostile{
        QStringLiteral("ana@example.com?bcc=spy@evil.test"),
        QStringLiteral("ana@example.com&bcc=spy@evil.test"),
        QStringLiteral("ana@example.com\r\nBcc: spy@evil.test"),
        QStringLiteral("ana@example.com%3Fbcc=spy@evil.test"),
        QStringLiteral("ana@example.com#frag"),
    };
    for (const QString& address : hostile) {
        const QUrl link = buildMailtoUri(address, QStringLiteral("Hi"));
        const QString text = encoded(link);
        ASSERT_TRUE(link.isValid()) << address.toStdString();
        EXPECT_EQ(text.count(QLatin1Char('?')), 1) << text.toStdString();
        EXPECT_EQ(link.query(QUrl::FullyEncoded), QStringLiteral("subject=Hi")) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('#'))) << text.toStdString();
        // Decoded, the address is exactly what was given: encoded, not altered.
        EXPECT_EQ(QUrl::fromPercentEncoding(link.path(QUrl::FullyEncoded).toUtf8()), address.trimmed());
    }
}

TEST(ContactLinks, WhatsappDigitsFollowTheCountryRules) {
    struct Case {
        const char* phone;
        std::optional<const char*> hint;
        const char* digits;
    };
    const std::vector<Case> cases{
        {"+1 (617) 555-0100", std::nullopt, "16175550100"},
        {"0039 06 0000 1111", std::nullopt, "390600001111"},
        {"(11) 90000-1111", "brasil", "5511900001111"},
        {"06 0000 1111", "IT", "390600001111"},          // Italian numbers keep their zero
        {"0600 000 111", "Portugal", "351600000111"},    // the trunk zero is dropped
        {"390600001111", "IT", "390600001111"},          // already international: 12 > 11 digits
        {"3906000011", "IT", "393906000011"},            // too short to be international
        {"(617) 555-0100", std::nullopt, "6175550100"},  // no hint: only the digits
        {"(617) 555-0100", " usa ", "16175550100"},      // fixed table, any case, trimmed
        {"030 1234567", "Deutschland", "49301234567"},   // another language, the country's own code
        {"030 1234567", "Nowhere", "0301234567"},        // unknown hint: the digits
        {"", "BR", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QString> hint = c.hint ? std::optional<QString>(QString::fromUtf8(*c.hint)) : std::nullopt;
        EXPECT_EQ(whatsappDigits(QString::fromUtf8(c.phone), hint), QString::fromUtf8(c.digits))
            << c.phone << " / " << c.hint.value_or("(none)");
    }
}

TEST(ContactLinks, WhatsappLinkEncodesTheMessage) {
    const QUrl link =
        buildWhatsappUri(QStringLiteral("(11) 90000-1111"), QStringLiteral("Olá & até já?"), QStringLiteral("BR"));
    EXPECT_EQ(encoded(link), QStringLiteral("https://") + whatsappChatHost() +
                                 QStringLiteral("/5511900001111?text=Ol%C3%A1%20%26%20at%C3%A9%20j%C3%A1%3F"));
}

TEST(ContactLinks, SupportLinkNeedsAConfiguredNumber) {
    const QUrl link = buildSupportWhatsappUri(QStringLiteral("Help"));
    if (supportWhatsappNumber().trimmed().isEmpty()) {
        EXPECT_FALSE(link.isValid());
    } else {
        EXPECT_EQ(link.host(), whatsappChatHost());
        EXPECT_EQ(link.query(), QStringLiteral("text=Help"));
    }
}

TEST(ContactLinks, ClientPhoneIsTheFirstUsableOne) {
    struct Client {
        std::optional<QString> cell;
        std::optional<QString> phone;
        std::optional<QString> phone2;
    };
    EXPECT_EQ(resolveClientPhone(Client{QStringLiteral("   "), QStringLiteral(" 555 0100 "), QStringLiteral("777")}),
              QStringLiteral("555 0100"));
    EXPECT_EQ(resolveClientPhone(Client{std::nullopt, std::nullopt, QStringLiteral("777")}), QStringLiteral("777"));
    EXPECT_EQ(resolveClientPhone(Client{QStringLiteral("111"), QStringLiteral("222"), std::nullopt}),
              QStringLiteral("111"));
    EXPECT_EQ(resolveClientPhone(Client{QString(), QStringLiteral(" "), std::nullopt}), std::nullopt);
}

// Records what the launcher was asked; answers as told.
class FakeLauncher final : public UrlLauncher {
public:
    bool handlerExists = true;
    bool opens = true;
    QList<QUrl> asked;
    QList<QUrl> launched;

    QCoro::Task<bool> canLaunch(QUrl url) override {
        asked << url;
        co_return handlerExists;
    }
    QCoro::Task<bool> launch(QUrl url) override {
        launched << url;
        co_return opens;
    }
};

TEST(ContactLinks, LaunchAsksFirstExceptForHttps) {
    FakeLauncher launcher;
    launcher.handlerExists = false;
    EXPECT_FALSE(runTask(launchContactUri(buildMailtoUri(QStringLiteral("a@b.c")), launcher)));
    EXPECT_FALSE(runTask(launchContactUri(buildTelUri(QStringLiteral("555")), launcher)));
    EXPECT_EQ(launcher.asked.size(), 2);
    EXPECT_TRUE(launcher.launched.isEmpty());

    EXPECT_TRUE(runTask(launchContactUri(QUrl(QStringLiteral("https://wa.me/1?text=x")), launcher)));
    EXPECT_EQ(launcher.asked.size(), 2);  // not asked
    EXPECT_EQ(launcher.launched.size(), 1);

    launcher.handlerExists = true;
    launcher.opens = false;
    EXPECT_FALSE(runTask(launchContactUri(buildTelUri(QStringLiteral("555")), launcher)));
    EXPECT_FALSE(runTask(launchContactUri(QUrl(), launcher)));
    EXPECT_EQ(launcher.launched.size(), 2);
}

TEST(DialCountryTable, CodesAreUniqueAndRowsComplete) {
    QSet<QString> codes;
    for (const DialCountry& country : dialCountries()) {
        EXPECT_EQ(country.code.size(), 2) << country.name.toStdString();
        EXPECT_FALSE(country.name.isEmpty());
        EXPECT_FALSE(country.dialCode.isEmpty()) << country.name.toStdString();
        EXPECT_GT(country.minLength, 0) << country.name.toStdString();
        EXPECT_LE(country.minLength, country.maxLength) << country.name.toStdString();
        EXPECT_FALSE(codes.contains(country.code)) << country.code.toStdString();
        codes.insert(country.code);
    }
    EXPECT_GT(codes.size(), 200);
    EXPECT_EQ(findDialCountry(QStringLiteral("brasil"))->code, QStringLiteral("BR"));
    EXPECT_EQ(findDialCountry(QStringLiteral("pt"))->code, QStringLiteral("PT"));
    EXPECT_EQ(findDialCountry(QStringLiteral("Itália"))->code, QStringLiteral("IT"));
    EXPECT_EQ(findDialCountry(QStringLiteral("")), std::nullopt);
}

}  // namespace
}  // namespace calvora
