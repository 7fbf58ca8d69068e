#include "data/models/pricing/other_price_item.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(OtherPriceItem)
CALVORA_PRICING_RECORD_JSON(ServicePrice)

ServiceCategory categoryFromJson(const Json& value) {
    if (value.is_null())
        return ServiceCategory::other;
    const QString text = idFromJson(value);
    for (const auto category : {ServiceCategory::fabrication, ServiceCategory::edge, ServiceCategory::cutout,
                                ServiceCategory::installation}) {
        const auto json = enumToJsonText(category);
        if (text == QLatin1String(json.data(), static_cast<qsizetype>(json.size())))
            return category;
    }
    return ServiceCategory::other;
}

const QList<QString>& priceItemIconNames() {
    static const QList<QString> names = [] {
        const char* const table[] = {
            "construction",
            "build",
            "precision_manufacturing",
            "factory",
            "engineering",
            "settings",
            "tune",
            "memory",
            "border_style",
            "border_all",
            "border_outer",
            "format_shapes",
            "texture",
            "rounded_corner",
            "linear_scale",
            "timeline",
            "content_cut",
            "crop",
            "kitchen",
            "countertops",
            "bathroom",
            "wash",
            "soap",
            "hot_tub",
            "bathtub",
            "water_drop",
            "water",
            "opacity",
            "invert_colors",
            "waves",
            "local_fire_department",
            "fireplace",
            "whatshot",
            "outdoor_grill",
            "microwave",
            "power",
            "electrical_services",
            "bolt",
            "flash_on",
            "outlet",
            "cable",
            "power_settings_new",
            "handyman",
            "home_repair_service",
            "plumbing",
            "carpenter",
            "hardware",
            "home",
            "house",
            "door_front",
            "window",
            "straighten",
            "square_foot",
            "design_services",
            "architecture",
            "draw",
            "edit",
            "rule",
            "crop_square",
            "aspect_ratio",
            "local_shipping",
            "airport_shuttle",
            "directions_car",
            "delivery_dining",
            "move_to_inbox",
            "attach_money",
            "payments",
            "receipt",
            "request_quote",
            "price_check",
            "monetization_on",
            "savings",
            "star",
            "auto_awesome",
            "diamond",
            "workspace_premium",
            "verified",
            "military_tech",
            "emoji_events",
            "grade",
            "build_circle",
            "pan_tool",
            "brush",
            "format_paint",
            "cleaning_services",
            "foundation",
            "more_horiz",
            "miscellaneous_services",
            "category",
            "inventory",
            "widgets",
            "dashboard",
            "apps",
            "view_module",
            "layers",
            "filter_none",
            "add_circle",
            "remove_circle",
            "check_circle",
            "cancel",
            "info",
            "help",
            "warning",
        };
        QList<QString> list;
        for (const char* name : table)
            list.append(QString::fromLatin1(name));
        return list;
    }();
    return names;
}

MaterialIcon getIconFromName(const std::optional<QString>& name) {
    if (!name || !priceItemIconNames().contains(*name))
        return MaterialIcon::filled(QStringLiteral("build"));
    // Three names of the table stand for glyphs of another name.
    if (*name == QLatin1String("door_front"))
        return MaterialIcon::filled(QStringLiteral("door_front_door"));
    if (*name == QLatin1String("receipt"))
        return MaterialIcon::filled(QStringLiteral("receipt_long"));
    if (*name == QLatin1String("inventory"))
        return MaterialIcon::filled(QStringLiteral("inventory_2"));
    return MaterialIcon::filled(*name);
}

CALVORA_DEFINE_RECORD_FUNCTIONS(OtherPriceItem)
CALVORA_DEFINE_RECORD_FUNCTIONS(ServicePrice)

}  // namespace calvora
