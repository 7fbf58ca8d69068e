#include "data/models/crm/account.h"

#include "data/models/company/object_reader.h"

namespace calvora {

std::optional<QString> parseNullableAccountId(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    const QString text = idFromJson(value);
    if (value.is_string() && text.isEmpty())
        return std::nullopt;
    return text;
}

Account Account::fromJson(const Json& json) {
    const ObjectReader in(json);
    Account a;
    a.id = in.with("id", parseNullableAccountId).value_or(QString());
    a.name = in.required<QString>("name");
    a.type = in.optional<QString>("type");
    a.status = in.optional<QString>("status");
    a.email = in.optional<QString>("email");
    a.locale = in.optional<QString>("locale");
    a.phone = in.optional<QString>("phone");
    a.cell = in.optional<QString>("cell");
    a.fax = in.optional<QString>("fax");
    a.website = in.optional<QString>("website");
    a.taxId = in.optional<QString>("tax_id");
    if (const Json* profile = in.objectOrNull("fiscal_profile"))
        a.fiscalProfile = SharedJson(*profile);
    a.notes = in.optional<QString>("notes");
    a.avatarUrl = in.optional<QString>("avatar_url");
    a.clientsCount = in.get<qint64>("clients_count", 0);
    a.address = in.optional<QString>("address");
    a.addressLine2 = in.optional<QString>("address_line_2");
    a.city = in.optional<QString>("city");
    a.state = in.optional<QString>("state");
    a.zipCode = in.optional<QString>("zip_code");
    a.country = in.optional<QString>("country");
    a.latitude = in.optional<double>("latitude");
    a.longitude = in.optional<double>("longitude");
    a.placeId = in.optional<QString>("place_id");
    a.formattedAddress = in.optional<QString>("formatted_address");
    a.poRequired = in.get<bool>("po_required", false);
    a.taxExempt = in.get<bool>("tax_exempt", false);
    a.surchargeOverride = in.optional<bool>("surcharge_override");
    a.defaultTaxRateId = in.with("default_tax_rate_id", parseNullableAccountId);
    a.discountPercentage = in.optional<double>("discount_percentage");
    a.paymentTerms = in.optional<QString>("payment_terms");
    a.defaultPriceListId = in.with("default_price_list_id", parseNullableAccountId);
    a.lockPriceList = in.get<bool>("lock_price_list", false);
    a.defaultProjectManagerId = in.with("default_project_manager_id", parseNullableAccountId);
    a.creditLimit = in.optional<double>("credit_limit");
    a.creditLimitEnabled = in.get<bool>("credit_limit_enabled", false);
    a.creditLimitNotes = in.optional<QString>("credit_limit_notes");
    a.defaultCommissionEnabled = in.get<bool>("default_commission_enabled", false);
    a.defaultCommissionType = in.optional<QString>("default_commission_type");
    a.defaultCommissionRateType = in.optional<QString>("default_commission_rate_type");
    a.defaultCommissionPercentage = in.optional<double>("default_commission_percentage");
    a.defaultCommissionFixedAmount = in.optional<double>("default_commission_fixed_amount");
    a.createdAt = in.lenientTime("created_at");
    a.updatedAt = in.lenientTime("updated_at");
    return a;
}

Json Account::toJson() const {
    Json out = Json::object();
    auto text = [](const std::optional<QString>& v) { return v ? json_detail::jsonText(*v) : Json(); };
    auto number = [](const std::optional<double>& v) { return v ? Json(*v) : Json(); };
    auto putText = [&](const char* key, const std::optional<QString>& v) {
        if (v)
            out[key] = json_detail::jsonText(*v);
    };
    auto putNumber = [&](const char* key, const std::optional<double>& v) {
        if (v)
            out[key] = *v;
    };

    out["name"] = json_detail::jsonText(name);
    putText("type", type);
    putText("status", status);
    putText("email", email);
    putText("locale", locale);
    putText("phone", phone);
    putText("cell", cell);
    putText("fax", fax);
    putText("website", website);
    putText("tax_id", taxId);
    if (!fiscalProfile.isNull())
        out["fiscal_profile"] = fiscalProfile.get();
    putText("notes", notes);
    putText("avatar_url", avatarUrl);
    putText("address", address);
    putText("address_line_2", addressLine2);
    putText("city", city);
    putText("state", state);
    putText("zip_code", zipCode);
    putText("country", country);
    putNumber("latitude", latitude);
    putNumber("longitude", longitude);
    putText("place_id", placeId);
    putText("formatted_address", formattedAddress);
    out["po_required"] = poRequired;
    out["tax_exempt"] = taxExempt;
    out["surcharge_override"] = surchargeOverride ? Json(*surchargeOverride) : Json();
    out["default_tax_rate_id"] = text(defaultTaxRateId);
    out["discount_percentage"] = number(discountPercentage);
    out["payment_terms"] = text(paymentTerms);
    putText("default_price_list_id", defaultPriceListId);
    out["lock_price_list"] = lockPriceList;
    out["default_project_manager_id"] = text(defaultProjectManagerId);
    out["credit_limit_enabled"] = creditLimitEnabled;
    putNumber("credit_limit", creditLimit);
    putText("credit_limit_notes", creditLimitNotes);
    out["default_commission_enabled"] = defaultCommissionEnabled;
    putText("default_commission_type", defaultCommissionType);
    putText("default_commission_rate_type", defaultCommissionRateType);
    putNumber("default_commission_percentage", defaultCommissionPercentage);
    putNumber("default_commission_fixed_amount", defaultCommissionFixedAmount);
    return out;
}

AccountTypeItem AccountTypeItem::fromJson(const Json& json) {
    const ObjectReader in(json);
    AccountTypeItem item;
    item.id = in.optional<QString>("id");
    item.slug = in.required<QString>("slug");
    item.name = in.required<QString>("name");
    item.isBuiltin = in.get<bool>("is_builtin", false);
    item.isActive = in.get<bool>("is_active", true);
    return item;
}

}  // namespace calvora
