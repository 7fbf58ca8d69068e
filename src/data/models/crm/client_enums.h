#pragma once

// How the CRM sorts and labels its clients: kind, dealer kind, source, predefined tags, and
// the choice made when a client is deleted.
#include "core/json/enum_table.h"
#include "core/json/record.h"

#include <QColor>
#include <QString>

#include <optional>

namespace calvora {

enum class ClientType { dealer, customer };

constexpr auto enumTable(ClientType) {
    return makeEnumTable<ClientType>("ClientType", {
                                                       {ClientType::dealer, "dealer"},
                                                       {ClientType::customer, "customer"},
                                                   });
}

// "Dealer", "Customer" in every language.
QString clientTypeLabel(ClientType type);

enum class DealerType { contractor, dealer, designer, other };

constexpr auto enumTable(DealerType) {
    return makeEnumTable<DealerType>("DealerType", {
                                                       {DealerType::contractor, "contractor"},
                                                       {DealerType::dealer, "dealer"},
                                                       {DealerType::designer, "designer"},
                                                       {DealerType::other, "other"},
                                                   });
}

// "Contractor", "Dealer", "Designer", "Other" in every language.
QString dealerTypeLabel(DealerType type);

// How a client came to the shop. A client stores its source as text; a text that is none of
// these is a custom source.
enum class ClientSource {
    referral,
    google,
    socialMedia,
    website,
    walkIn,
    phone,
    tradeShow,
    advertising,
    crm,
    csvImport,
    phoneImport,
    other,
};

constexpr auto enumTable(ClientSource) {
    using S = ClientSource;
    return makeEnumTable<S>("ClientSource", {
                                                {S::referral, "referral"},
                                                {S::google, "google"},
                                                {S::socialMedia, "social_media", "socialMedia"},
                                                {S::website, "website"},
                                                {S::walkIn, "walk_in", "walkIn"},
                                                {S::phone, "phone"},
                                                {S::tradeShow, "trade_show", "tradeShow"},
                                                {S::advertising, "advertising"},
                                                {S::crm, "crm"},
                                                {S::csvImport, "csv_import", "csvImport"},
                                                {S::phoneImport, "phone_import", "phoneImport"},
                                                {S::other, "other"},
                                            });
}

// The stored text of a source: its name with each capital turned into "_" and the lower-case
// letter ("social_media").
QString clientSourceApiValue(ClientSource source);
// The source a stored text names, by its API text or its value name (exactly); none for
// none, the empty text and any other text.
std::optional<ClientSource> clientSourceFromApi(const std::optional<QString>& text);

enum class ClientDeleteChoice { archiveProjects, detachProjects };

constexpr auto enumTable(ClientDeleteChoice) {
    return makeEnumTable<ClientDeleteChoice>("ClientDeleteChoice",
                                             {
                                                 {ClientDeleteChoice::archiveProjects, "archiveProjects"},
                                                 {ClientDeleteChoice::detachProjects, "detachProjects"},
                                             });
}

// The predefined client tags; a client stores a predefined tag as its value name.
enum class ClientTag {
    vip,
    residential,
    commercial,
    industrial,
    architect,
    contractor,
    designer,
    builder,
    repeat,
    newClient
};

constexpr auto enumTable(ClientTag) {
    using T = ClientTag;
    return makeEnumTable<T>("ClientTag", {
                                             {T::vip, "vip"},
                                             {T::residential, "residential"},
                                             {T::commercial, "commercial"},
                                             {T::industrial, "industrial"},
                                             {T::architect, "architect"},
                                             {T::contractor, "contractor"},
                                             {T::designer, "designer"},
                                             {T::builder, "builder"},
                                             {T::repeat, "repeat"},
                                             {T::newClient, "newClient"},
                                         });
}

QColor clientTagColor(ClientTag tag);
// The predefined tag stored under exactly this text; none for a custom tag.
std::optional<ClientTag> clientTagFromString(const QString& text);

// A client as listed inside a suggestion to group clients into one business account.
struct GroupingClient {
    QString id;
    QString name;
    std::optional<QString> email;

    static GroupingClient fromJson(const Json& json);
};

}  // namespace calvora
