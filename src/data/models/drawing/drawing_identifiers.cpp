#include "data/models/drawing/drawing_identifiers.h"

#include <QRegularExpression>

namespace calvora {

namespace {

struct AccessoryPrefix {
    AccessoryKind kind;
    QLatin1String prefix;
};

constexpr AccessoryPrefix kAccessoryPrefixes[] = {
    {AccessoryKind::backsplash, QLatin1String("backsplash_")},
    {AccessoryKind::waterfall, QLatin1String("waterfall_")},
    {AccessoryKind::mitered, QLatin1String("mitered_")},
};

QLatin1String accessoryPrefixOf(AccessoryKind kind) {
    for (const auto& entry : kAccessoryPrefixes) {
        if (entry.kind == kind)
            return entry.prefix;
    }
    return QLatin1String();
}

}  // namespace

QString edgeId(const QString& shapeId, qint64 edgeIndex) {
    return shapeId + QLatin1Char('_') + QString::number(edgeIndex);
}

QString cornerEdgeId(const QString& shapeId, qint64 vertexIndex, int face) {
    QString id = shapeId + QLatin1String("_corner_") + QString::number(vertexIndex);
    if (face > 0)
        id += QLatin1Char('_') + QString::number(face);
    return id;
}

QString bumpoutEdgeId(qint64 edgeIndex) {
    return QLatin1String("edge_") + QString::number(edgeIndex);
}

QString accessoryPieceId(AccessoryKind kind, const QString& accessoryId) {
    return accessoryPrefixOf(kind) + accessoryId;
}

QString seamSegmentId(const QString& pieceId, qint64 segment) {
    return pieceId + QLatin1String("_seg_") + QString::number(segment);
}

QList<QString> edgeIdForms(const QString& shapeId, qint64 edgeIndex) {
    const QString index = QString::number(edgeIndex);
    return {
        shapeId + QLatin1Char('_') + index,
        shapeId + QLatin1String("_edge_") + index,
        QLatin1String("edge_") + shapeId + QLatin1String("_edge_") + index,
    };
}

const EdgeFinishAssignment* findEdgeAssignment(const EdgeAssignmentMap& assignments, const QString& shapeId,
                                               qint64 edgeIndex) {
    for (const QString& key : edgeIdForms(shapeId, edgeIndex)) {
        if (const EdgeFinishAssignment* found = assignments.find(key))
            return found;
    }
    return nullptr;
}

std::optional<ParsedEdgeId> parseEdgeId(const QString& id) {
    static const QRegularExpression corner(QStringLiteral("^(.+)_corner_(\\d+)(?:_(\\d+))?$"));
    static const QRegularExpression legacyAssignment(QStringLiteral("^edge_(.+)_edge_(\\d+)$"));
    static const QRegularExpression legacy(QStringLiteral("^(.+)_edge_(\\d+)$"));
    static const QRegularExpression bumpout(QStringLiteral("^edge_(\\d+)$"));
    static const QRegularExpression current(QStringLiteral("^(.+)_(\\d+)$"));

    bool ok = false;
    if (const auto m = corner.match(id); m.hasMatch()) {
        const qint64 vertex = m.captured(2).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        const int face = m.hasCaptured(3) ? m.captured(3).toInt(&ok) : 0;
        if (!ok)
            return std::nullopt;
        return ParsedEdgeId{m.captured(1), vertex, face};
    }
    for (const QRegularExpression* form : {&legacyAssignment, &legacy}) {
        if (const auto m = form->match(id); m.hasMatch()) {
            const qint64 index = m.captured(2).toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            return ParsedEdgeId{m.captured(1), index, std::nullopt};
        }
    }
    if (const auto m = bumpout.match(id); m.hasMatch()) {
        const qint64 index = m.captured(1).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return ParsedEdgeId{QString(), index, std::nullopt};
    }
    if (const auto m = current.match(id); m.hasMatch()) {
        const qint64 index = m.captured(2).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return ParsedEdgeId{m.captured(1), index, std::nullopt};
    }
    return std::nullopt;
}

ParsedPieceId parsePieceId(const QString& pieceId) {
    ParsedPieceId parsed;
    parsed.baseId = pieceId;
    const QLatin1String seg("_seg_");
    const qsizetype at = pieceId.indexOf(seg);
    if (at >= 0) {
        bool ok = false;
        const qint64 segment = pieceId.mid(at + seg.size()).toLongLong(&ok);
        if (ok && segment >= 0) {
            parsed.baseId = pieceId.left(at);
            parsed.segment = segment;
        }
    }
    parsed.elementId = parsed.baseId;
    for (const auto& entry : kAccessoryPrefixes) {
        if (parsed.baseId.startsWith(entry.prefix)) {
            parsed.accessory = entry.kind;
            parsed.elementId = parsed.baseId.mid(entry.prefix.size());
            break;
        }
    }
    return parsed;
}

}  // namespace calvora
