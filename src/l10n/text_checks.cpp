#include "l10n/text_checks.h"

#include <QRegularExpression>
#include <QSet>

namespace calvora {

namespace {

QStringView leadingSpace(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isSpace()) {
        ++n;
    }
    return text.left(n);
}

QStringView trailingSpace(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && text[text.size() - 1 - n].isSpace()) {
        ++n;
    }
    return text.right(n);
}

const char* languageName(TextLanguage language) {
    switch (language) {
        case TextLanguage::Portuguese:
            return "Portuguese";
        case TextLanguage::Spanish:
            return "Spanish";
        case TextLanguage::Italian:
            return "Italian";
        case TextLanguage::English:
            break;
    }
    return "English";
}

}  // namespace

QStringList textTokens(QStringView text) {
    static const QRegularExpression tokenPattern(QStringLiteral(R"(\{[^{}]*\}|%|\$|\d+(?:[.,:/-]\d+)*)"));
    QStringList tokens;
    auto it = tokenPattern.globalMatch(text.toString());
    while (it.hasNext()) {
        tokens.append(it.next().captured(0));
    }
    return tokens;
}

QStringList findTextProblems(std::span<const TextEntry> entries) {
    QStringList problems;
    QSet<QString> seen;
    constexpr TextLanguage kAllLanguages[] = {TextLanguage::English, TextLanguage::Portuguese, TextLanguage::Spanish,
                                              TextLanguage::Italian};
    for (const TextEntry& entry : entries) {
        const QString key = entry.key();
        if (seen.contains(key)) {
            problems.append(key + QStringLiteral(": the key is given twice"));
        }
        seen.insert(key);

        const QString english = entry.text(TextLanguage::English);
        const QStringList englishTokens = textTokens(english);
        for (TextLanguage language : kAllLanguages) {
            const QString form = entry.text(language);
            const QString where =
                key + QStringLiteral(": ") + QString::fromLatin1(languageName(language)) + QStringLiteral(" form");
            if (form.isEmpty()) {
                problems.append(where + QStringLiteral(" is empty"));
                continue;
            }
            if (language == TextLanguage::English) {
                continue;
            }
            QStringList remaining = textTokens(form);
            for (const QString& token : englishTokens) {
                if (!remaining.removeOne(token)) {
                    problems.append(where + QStringLiteral(" lacks \"") + token + QStringLiteral("\""));
                }
            }
            if (leadingSpace(form) != leadingSpace(english) || trailingSpace(form) != trailingSpace(english)) {
                problems.append(where + QStringLiteral(" begins or ends with other spacing than English"));
            }
        }
    }
    return problems;
}

}  // namespace calvora
