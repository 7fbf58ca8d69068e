#include "data/models/crm/client_enums.h"

#include "data/models/company/object_reader.h"

namespace calvora {

QString clientTypeLabel(ClientType type) {
    return type == ClientType::dealer ? QStringLiteral("Dealer") : QStringLiteral("Customer");
}

QString dealerTypeLabel(DealerType type) {
    switch (type) {
        case DealerType::contractor:
            return QStringLiteral("Contractor");
        case DealerType::dealer:
            return QStringLiteral("Dealer");
        case DealerType::designer:
            return QStringLiteral("Designer");
        case DealerType::other:
            return QStringLiteral("Other");
    }
    return {};
}

QString clientSourceApiValue(ClientSource source) {
    const auto text = enumToJsonText(source);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<ClientSource> clientSourceFromApi(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    for (const auto& entry : enumTableOf<ClientSource>.entries) {
        const auto name = entry.memberName();
        if (*text == QLatin1String(entry.json.data(), static_cast<qsizetype>(entry.json.size())) ||
            *text == QLatin1String(name.data(), static_cast<qsizetype>(name.size())))
            return entry.value;
    }
    return std::nullopt;
}

QColor clientTagColor(ClientTag tag) {
    switch (tag) {
        case ClientTag::vip:
            return QColor::fromRgba(0xFFFFC107);
        case ClientTag::residential:
            return QColor::fromRgba(0xFF2196F3);
        case ClientTag::commercial:
            return QColor::fromRgba(0xFF9C27B0);
        case ClientTag::industrial:
            return QColor::fromRgba(0xFF795548);
        case ClientTag::architect:
            return QColor::fromRgba(0xFF009688);
        case ClientTag::contractor:
            return QColor::fromRgba(0xFFFFA726);
        case ClientTag::designer:
            return QColor::fromRgba(0xFFE91E63);
        case ClientTag::builder:
            return QColor::fromRgba(0xFF3F51B5);
        case ClientTag::repeat:
            return QColor::fromRgba(0xFF4CAF50);
        case ClientTag::newClient:
            return QColor::fromRgba(0xFF00BCD4);
    }
    return QColor::fromRgba(0xFF9E9E9E);
}

std::optional<ClientTag> clientTagFromString(const QString& text) {
    return enumFromJsonText<ClientTag>(text.toStdString());
}

GroupingClient GroupingClient::fromJson(const Json& json) {
    const ObjectReader in(json);
    GroupingClient client;
    client.id = in.with("id", idFromJson);
    client.name = in.get<QString>("name", QString());
    client.email = in.optional<QString>("email");
    in.check<QString>("phone");
    return client;
}

}  // namespace calvora
