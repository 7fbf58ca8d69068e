#include "data/models/crm/project.h"

#include <QRegularExpression>

namespace calvora {

namespace project_detail {

Json pickActivityTypeKey(const Json& object) {
    const auto it = object.find("type");
    return it == object.end() ? Json() : *it;
}

}  // namespace project_detail

QString Project::name() const {
    for (const auto* candidate : {&title, &description, &code}) {
        if (*candidate && !(*candidate)->isEmpty())
            return **candidate;
    }
    return QStringLiteral("Untitled Project");
}

std::optional<QString> Project::clientFacingDescription() const {
    if (!description)
        return std::nullopt;
    const QString trimmed = description->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (source && *source == QLatin1String("moraware_import") && trimmed.toLower() == QLatin1String("imported quote"))
        return std::nullopt;
    return trimmed;
}

std::optional<QString> Project::fullAddress() const {
    if (formattedAddress && !formattedAddress->isEmpty()) {
        const QString formatted = formattedAddress->trimmed();
        const QString line2 = addressLine2 ? addressLine2->trimmed() : QString();
        if (line2.isEmpty())
            return formatted;
        if (formattedAddressContainsSecondary(formatted, line2))
            return formatted;
        const qsizetype comma = formatted.indexOf(QLatin1Char(','));
        if (comma >= 0)
            return formatted.left(comma) + QStringLiteral(", ") + line2 + formatted.mid(comma);
        return formatted + QStringLiteral(", ") + line2;
    }
    QStringList parts;
    for (const auto* part : {&address, &addressLine2, &city, &state, &zipCode}) {
        if (*part && !(*part)->isEmpty())
            parts.append(**part);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

QString normalizedAddressPhrase(const QString& text) {
    static const QRegularExpression apartment(QStringLiteral("\\bapartment\\b|\\bapto\\b"));
    static const QRegularExpression suite(QStringLiteral("\\bsuite\\b"));
    static const QRegularExpression nonWord(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString out = text.toLower();
    out.replace(apartment, QStringLiteral("apt"));
    out.replace(suite, QStringLiteral("ste"));
    out.replace(nonWord, QStringLiteral(" "));
    out = out.trimmed();
    out.replace(blanks, QStringLiteral(" "));
    return out;
}

bool formattedAddressContainsSecondary(const QString& formatted, const QString& secondary) {
    const QString normalizedFormatted = normalizedAddressPhrase(formatted);
    const QString normalizedSecondary = normalizedAddressPhrase(secondary);
    if (normalizedSecondary.isEmpty())
        return false;
    const QString paddedFormatted = QLatin1Char(' ') + normalizedFormatted + QLatin1Char(' ');
    if (paddedFormatted.contains(QLatin1Char(' ') + normalizedSecondary + QLatin1Char(' ')))
        return true;
    const QStringList words = normalizedSecondary.split(QLatin1Char(' '));
    if (words.size() == 1)
        return false;
    const QString& lastWord = words.last();
    const QRegularExpression unit(QStringLiteral("(?:#|apt(?:artment|o)?\\.?|unit|suite|ste\\.?)\\s*#?\\s*") +
                                      QRegularExpression::escape(lastWord) + QStringLiteral("(?:\\b|$)"),
                                  QRegularExpression::CaseInsensitiveOption);
    if (unit.match(formatted).hasMatch())
        return true;
    return lastWord.size() >= 2 && paddedFormatted.contains(QLatin1Char(' ') + lastWord + QLatin1Char(' '));
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectFacility)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectActivitySummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(Project)

}  // namespace calvora
