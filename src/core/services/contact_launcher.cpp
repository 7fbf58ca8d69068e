#include "core/services/contact_launcher.h"

#include "core/services/country_dial_table.h"
#include "core/services/services_log.h"

#include <QDesktopServices>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <QCoroProcess>

#include <chrono>

#ifndef CALVORA_WHATSAPP_CHAT_HOST
#define CALVORA_WHATSAPP_CHAT_HOST "wa.me"
#endif
#ifndef CALVORA_SUPPORT_WHATSAPP_NUMBER
#define CALVORA_SUPPORT_WHATSAPP_NUMBER ""
#endif

namespace calvora {

namespace {

// Percent-encodes like encodeURIComponent: letters, digits and -_.!~*'() stay, every
// other UTF-8 byte is escaped (a space becomes "%20"). `keep` adds characters to leave.
QString encodeContactComponent(const QString& text, const QByteArray& keep = {}) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray("!~*'()") + keep));
}

QString digitsOf(const QString& text) {
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return digits;
}

// Dialling codes looked up by the upper-case hint before the country table is asked.
std::optional<QString> fixedDialCode(const QString& key) {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto add = [&t](std::initializer_list<const char*> keys, const char* code) {
            for (const char* k : keys) {
                t.insert(QString::fromUtf8(k), QString::fromLatin1(code));
            }
        };
        add({"US", "USA", "UNITED STATES", "ESTADOS UNIDOS", "CA", "CANADA", "CANADÁ"}, "1");
        add({"BR", "BRAZIL", "BRASIL"}, "55");
        add({"ES", "SPAIN", "ESPAÑA", "ESPANHA"}, "34");
        add({"IT", "ITALY", "ITALIA", "ITÁLIA"}, "39");
        add({"MX", "MEXICO", "MÉXICO"}, "52");
        add({"PT", "PORTUGAL"}, "351");
        return t;
    }();
    const auto it = table.constFind(key);
    if (it == table.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QUrl whatsappLink(const QString& digits, const QString& message) {
    const QString text = QStringLiteral("https://") + whatsappChatHost() + QLatin1Char('/') + digits +
                         QStringLiteral("?text=") + encodeContactComponent(message);
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

class DesktopUrlLauncher final : public UrlLauncher {
public:
    QCoro::Task<bool> canLaunch(QUrl url) override {
        // The desktop's scheme handler table; without xdg-mime nothing can be asked,
        // and opening is left to decide.
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty()) {
            co_return true;
        }
        const QString scheme = url.scheme();
        if (scheme.isEmpty()) {
            co_return false;
        }
        QProcess process;
        const QStringList arguments{QStringLiteral("query"), QStringLiteral("default"),
                                    QStringLiteral("x-scheme-handler/") + scheme};
        auto started = qCoro(process).start(xdgMime, arguments);
        const bool didStart = co_await started;
        if (!didStart) {
            co_return true;
        }
        auto finished = qCoro(process).waitForFinished(std::chrono::milliseconds{5000});
        const bool didFinish = co_await finished;
        if (!didFinish) {
            process.kill();
            co_return false;
        }
        co_return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
    }

    QCoro::Task<bool> launch(QUrl url) override { co_return QDesktopServices::openUrl(url); }
};

}  // namespace

QString normalizePhoneForDial(const QString& phone) {
    const QString trimmed = phone.trimmed();
    const QString digits = digitsOf(trimmed);
    return trimmed.startsWith(QLatin1Char('+')) ? QLatin1Char('+') + digits : digits;
}

QUrl buildTelUri(const QString& phone) {
    return QUrl::fromEncoded(("tel:" + normalizePhoneForDial(phone)).toUtf8(), QUrl::StrictMode);
}

QUrl buildMailtoUri(const QString& address, const std::optional<QString>& subject, const std::optional<QString>& body) {
    QString text = QStringLiteral("mailto:") + encodeContactComponent(address.trimmed(), "@");
    QStringList parts;
    if (subject) {
        parts << QStringLiteral("subject=") + encodeContactComponent(*subject);
    }
    if (body) {
        parts << QStringLiteral("body=") + encodeContactComponent(*body);
    }
    if (!parts.isEmpty()) {
        text += QLatin1Char('?') + parts.join(QLatin1Char('&'));
    }
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

QString whatsappDigits(const QString& phone, const std::optional<QString>& countryHint) {
    const QString trimmed = phone.trimmed();
    QString digits = digitsOf(trimmed);
    if (trimmed.startsWith(QLatin1Char('+'))) {
        return digits;
    }
    if (digits.startsWith(QStringLiteral("00"))) {
        return digits.mid(2);
    }
    const QString hint = countryHint ? countryHint->trimmed().toUpper() : QString();
    const std::optional<DialCountry> country = findDialCountry(hint);

    std::optional<QString> dialCode = fixedDialCode(hint);
    if (!dialCode && country) {
        dialCode = fixedDialCode(country->code);
        if (!dialCode && !country->dialCode.isEmpty()) {
            dialCode = country->dialCode;
        }
    }
    if (!dialCode || digits.isEmpty()) {
        return digits;
    }
    const bool italian = country && country->code == QLatin1String("IT");
    const int longest = italian ? 11 : (country ? country->maxLength : 10);
    if (digits.startsWith(*dialCode) && digits.size() > longest) {
        return digits;
    }
    // Italian numbers keep their leading zero; elsewhere it is the trunk prefix.
    if (!italian && digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
    }
    return *dialCode + digits;
}

QUrl buildWhatsappUri(const QString& phone, const QString& message, const std::optional<QString>& countryHint) {
    return whatsappLink(whatsappDigits(phone, countryHint), message);
}

QUrl buildSupportWhatsappUri(const QString& message) {
    const QString number = supportWhatsappNumber();
    if (digitsOf(number).isEmpty()) {
        return {};
    }
    return whatsappLink(whatsappDigits(number), message);
}

QString whatsappChatHost() {
    return QStringLiteral(CALVORA_WHATSAPP_CHAT_HOST);
}

QString supportWhatsappNumber() {
    return QStringLiteral(CALVORA_SUPPORT_WHATSAPP_NUMBER);
}

std::shared_ptr<UrlLauncher> desktopUrlLauncher() {
    return std::make_shared<DesktopUrlLauncher>();
}

QCoro::Task<bool> launchContactUri(QUrl link, UrlLauncher& target) {
    if (!link.isValid() || link.scheme().isEmpty()) {
        co_return false;
    }
    if (link.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        auto asked = target.canLaunch(link);
        const bool someoneCan = co_await asked;
        if (!someoneCan) {
            co_return false;
        }
    }
    auto opened = target.launch(link);
    co_return co_await opened;
}

std::optional<QString> resolveClientPhone(const std::optional<QString>& cell, const std::optional<QString>& phone,
                                          const std::optional<QString>& phone2) {
    for (const auto* candidate : {&cell, &phone, &phone2}) {
        if (*candidate && !(*candidate)->trimmed().isEmpty()) {
            return (*candidate)->trimmed();
        }
    }
    return std::nullopt;
}

}  // namespace calvora
