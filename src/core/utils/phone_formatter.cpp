#include "core/utils/phone_formatter.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace calvora {

namespace {

// Groups of three from the left; the last group may be shorter.
QString phoneGroupsOfThree(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); i += 3) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += digits.mid(i, 3);
    }
    return out;
}

QString phoneGroups(const QString& digits, const QList<int>& sizes) {
    QStringList parts;
    qsizetype pos = 0;
    for (int size : sizes) {
        parts.append(digits.mid(pos, size));
        pos += size;
    }
    return parts.join(QLatin1Char(' '));
}

// National-number grouping rules by calling code; each rule lists the group sizes for
// one length of the national number.
const QHash<QString, QList<QList<int>>>& phoneCountryFormatters() {
    static const QHash<QString, QList<QList<int>>> rules = {
        {QStringLiteral("44"), {{4, 3, 3}}}, {QStringLiteral("39"), {{3, 3, 4}, {2, 4, 3}}},
        {QStringLiteral("34"), {{3, 3, 3}}}, {QStringLiteral("351"), {{3, 3, 3}}},
        {QStringLiteral("52"), {{2, 4, 4}}}, {QStringLiteral("61"), {{1, 4, 4}}},
    };
    return rules;
}

const QSet<QString>& phoneTwoDigitCallingCodes() {
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        for (int code : {20, 27, 30, 31, 32, 33, 34, 36, 39, 40, 41, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54,
                         55, 56, 57, 58, 60, 61, 62, 63, 64, 65, 66, 81, 82, 84, 86, 90, 91, 92, 93, 94, 95, 98})
            set.insert(QString::number(code));
        return set;
    }();
    return codes;
}

QString phoneTenDigits(const QString& d) {
    return QLatin1Char('(') + d.mid(0, 3) + QLatin1String(") ") + d.mid(3, 3) + QLatin1Char('-') + d.mid(6, 4);
}

// `input` with or without "+55"; the unchanged input is returned for short numbers.
QString phoneBrazilian(const QString& input) {
    QString n = input;
    const qsizetype prefix = n.indexOf(QLatin1String("+55"));
    if (prefix >= 0)
        n.remove(prefix, 3);
    if (n.size() == 11)
        return QLatin1Char('(') + n.mid(0, 2) + QLatin1String(") ") + n.mid(2, 5) + QLatin1Char('-') + n.mid(7, 4);
    if (n.size() == 10)
        return QLatin1Char('(') + n.mid(0, 2) + QLatin1String(") ") + n.mid(2, 4) + QLatin1Char('-') + n.mid(6, 4);
    if (n.size() < 8)
        return input;
    if (n.size() == 8)
        return n;
    return QLatin1Char('(') + n.mid(0, 2) + QLatin1String(") ") + n.mid(2);
}

QString phoneNorthAmerican(const QString& input) {
    const QString n = input.mid(2);
    if (n.size() == 10)
        return phoneTenDigits(n);
    if (n.size() == 7)
        return n.mid(0, 3) + QLatin1Char('-') + n.mid(3, 4);
    return phoneGroupsOfThree(n);
}

QString phoneInternational(const QString& input) {
    const QString r = input.mid(1);
    qsizetype codeLength = 0;
    if (r.isEmpty())
        codeLength = 0;
    else if (r.startsWith(QLatin1Char('1')) || r.startsWith(QLatin1Char('7')))
        codeLength = 1;
    else if (r.size() >= 2 && phoneTwoDigitCallingCodes().contains(r.left(2)))
        codeLength = 2;
    else
        codeLength = qMin<qsizetype>(3, r.size());

    const QString code = r.left(codeLength);
    const QString national = r.mid(codeLength);
    if (national.isEmpty())
        return input;
    const auto rule = phoneCountryFormatters().constFind(code);
    if (rule != phoneCountryFormatters().constEnd()) {
        for (const QList<int>& sizes : *rule) {
            int total = 0;
            for (int size : sizes)
                total += size;
            if (national.size() == total)
                return phoneGroups(national, sizes);
        }
    }
    return phoneGroupsOfThree(national);
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString PhoneFormatter::format(const std::optional<QString>& phone) {
    if (!phone || phone->isEmpty())
        return QString();
    const QString& input = *phone;

    QString cleaned;
    cleaned.reserve(input.size());
    for (QChar c : input) {
        if (isAsciiDigit(c) || c == QLatin1Char('+'))
            cleaned += c;
    }
    if (cleaned.isEmpty())
        return input;

    if (cleaned.startsWith(QLatin1String("+55")))
        return phoneBrazilian(cleaned);
    if (cleaned.startsWith(QLatin1String("+1")) && cleaned.size() > 2)
        return phoneNorthAmerican(cleaned);
    if (cleaned.startsWith(QLatin1Char('+')))
        return phoneInternational(cleaned);

    QString d = cleaned;
    d.remove(QLatin1Char('+'));
    if (d.size() == 11 && d.at(0) >= QLatin1Char('2') && d.at(0) <= QLatin1Char('9'))
        return phoneBrazilian(d);
    if (d.size() == 10)
        return phoneTenDigits(d);
    if (d.size() == 11 && d.at(0) == QLatin1Char('1'))
        return phoneTenDigits(d.mid(1));
    return input;
}

}  // namespace calvora
