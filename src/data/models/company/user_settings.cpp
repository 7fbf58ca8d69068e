#include "data/models/company/user_settings.h"

#include "core/json/number_text.h"

namespace calvora {

double DoubleConverter::fromJson(const Json& value) {
    constexpr double kDefaultDepth = 25.5;
    if (value.is_number())
        return ValueTraits<double>::read(value);
    if (value.is_string())
        return parseDecimalText(json_detail::textOf(value.get_ref<const std::string&>())).value_or(kDefaultDepth);
    return kDefaultDepth;
}

namespace {

const Json* notificationGroupObject(const UserSettings& settings, const QString& group) {
    const Json& prefs = settings.notificationPrefs.get();
    if (!prefs.is_object())
        return nullptr;
    const auto it = prefs.find(json_detail::stdKey(group));
    if (it == prefs.end() || !it->is_object())
        return nullptr;
    return &*it;
}

}  // namespace

bool notificationGroupEnabled(const UserSettings& settings, const QString& group, const QString& channel) {
    if (const Json* object = notificationGroupObject(settings, group)) {
        const auto it = object->find(json_detail::stdKey(channel));
        if (it != object->end() && it->is_boolean())
            return it->get<bool>();
    }
    const bool offByDefault = channel == QLatin1String("email") &&
                              (group == QLatin1String("time_clock") || group == QLatin1String("marketplace_favorites"));
    return !offByDefault;
}

bool notificationGroupInherited(const UserSettings& settings, const QString& group) {
    const Json* object = notificationGroupObject(settings, group);
    if (!object)
        return true;
    const auto it = object->find("inherited");
    return it != object->end() && it->is_boolean() && it->get<bool>();
}

CALVORA_DEFINE_RECORD_FUNCTIONS(UserSettings)

}  // namespace calvora
