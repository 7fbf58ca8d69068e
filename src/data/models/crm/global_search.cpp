#include "data/models/crm/global_search.h"

#include <QRegularExpression>

#include <algorithm>

namespace calvora {

bool GlobalSearchResult::isEmpty() const {
    for (const auto* list :
         {&clients, &projects, &quotes, &activities, &orders, &invoices, &pieces, &suppliers, &facilities, &accounts}) {
        if (!list->isEmpty())
            return false;
    }
    return true;
}

QString stripLeadingZeros(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    if (i == text.size() && !text.isEmpty())
        return QStringLiteral("0");
    return text.mid(i);
}

namespace {

QString searchDigitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

int searchKindRank(GlobalSearchResultType type) {
    using T = GlobalSearchResultType;
    switch (type) {
        case T::project:
            return 9;
        case T::client:
            return 8;
        case T::quote:
            return 7;
        case T::order:
            return 6;
        case T::invoice:
            return 5;
        case T::activity:
            return 4;
        case T::piece:
            return 3;
        case T::supplier:
            return 2;
        case T::facility:
            return 1;
        case T::account:
            return 0;
    }
    return 0;
}

}  // namespace

double relevanceScore(const GlobalSearchItem& item, const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return 0.0;
    const QString t = item.title.toLower();
    const QString s = item.subtitle ? item.subtitle->toLower() : QString();

    double score = 0.0;
    if (t == q) {
        score = 1000;
    } else if (t.startsWith(q)) {
        score = 850;
    } else {
        static const QRegularExpression separators(QStringLiteral("[\\s\\-/.,]+"));
        const QStringList words = t.split(separators, Qt::SkipEmptyParts);
        if (std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return w.startsWith(q); }))
            score = 750;
        else if (t.contains(q))
            score = 650;
    }

    const QString qd = searchDigitsOf(q);
    const QString td = searchDigitsOf(t);
    if (!qd.isEmpty() && !td.isEmpty()) {
        double digitScore = 0.0;
        if (td == qd)
            digitScore = 980;
        else if (stripLeadingZeros(td) == stripLeadingZeros(qd))
            digitScore = 960;
        else if (td.endsWith(qd))
            digitScore = 700;
        else if (td.contains(qd))
            digitScore = 600;
        score = std::max(score, digitScore);
    }

    if (score == 0.0)
        score = s.contains(q) ? 200 : 50;
    return score;
}

QList<GlobalSearchSection> GlobalSearchResult::orderedSections(const QString& query) const {
    using T = GlobalSearchResultType;
    const std::pair<T, const QList<GlobalSearchItem>*> kinds[] = {
        {T::client, &clients},      {T::project, &projects}, {T::quote, &quotes}, {T::activity, &activities},
        {T::order, &orders},        {T::invoice, &invoices}, {T::piece, &pieces}, {T::supplier, &suppliers},
        {T::facility, &facilities}, {T::account, &accounts},
    };
    QList<GlobalSearchSection> sections;
    for (const auto& [type, list] : kinds) {
        if (list->isEmpty())
            continue;
        QList<std::pair<double, GlobalSearchItem>> scored;
        scored.reserve(list->size());
        for (const GlobalSearchItem& item : *list)
            scored.append({relevanceScore(item, query), item});
        std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        GlobalSearchSection section;
        section.type = type;
        section.score = scored.first().first;
        for (const auto& [score, item] : scored)
            section.items.append(item);
        sections.append(std::move(section));
    }
    std::stable_sort(sections.begin(), sections.end(), [](const GlobalSearchSection& a, const GlobalSearchSection& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return searchKindRank(a.type) > searchKindRank(b.type);
    });
    return sections;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(GlobalSearchItem)
CALVORA_DEFINE_RECORD_FUNCTIONS(GlobalSearchCounts)
CALVORA_DEFINE_RECORD_FUNCTIONS(GlobalSearchMeta)
CALVORA_DEFINE_RECORD_FUNCTIONS(GlobalSearchResult)

}  // namespace calvora
