#include "data/models/crm/project_parts.h"

#include "l10n/app_localizations.h"

#include <QHash>

namespace calvora {

std::optional<ProjectPhase> phaseForAreas(const QList<ProjectPhase>& phases, const QList<QString>& areaIds) {
    if (areaIds.isEmpty() || phases.isEmpty())
        return std::nullopt;
    const ProjectPhase* found = nullptr;
    for (const ProjectPhase& phase : phases) {
        const bool holdsOne = std::any_of(areaIds.cbegin(), areaIds.cend(),
                                          [&](const QString& id) { return phase.areaIds.contains(id); });
        if (!holdsOne)
            continue;
        if (found)
            return std::nullopt;
        found = &phase;
    }
    return found ? std::optional<ProjectPhase>(*found) : std::nullopt;
}

QString ProjectType::localizedName(const AppLocalizations& texts) const {
    return texts.translateProjectType(name, isSystem);
}

MaterialIcon ProjectType::resolvedIcon() const {
    static const QHash<QString, QString> byKey = {
        {"category", "category"},
        {"countertops", "countertops"},
        {"kitchen", "kitchen"},
        {"bathtub", "bathtub"},
        {"fireplace", "fireplace"},
        {"local_bar", "local_bar"},
        {"grid_on", "grid_on"},
        {"square_foot", "square_foot"},
        {"laundry", "local_laundry_service"},
        {"desk", "desk"},
        {"outdoor_grill", "outdoor_grill"},
        {"storefront", "storefront"},
        {"shower", "shower"},
        {"stairs", "stairs"},
        {"hot_tub", "hot_tub"},
        {"wash", "wash"},
        {"window", "window"},
        {"view_column", "view_column"},
        {"grid_4x4", "grid_4x4"},
        {"build", "build"},
        {"home", "home"},
        {"store", "store"},
        {"chair", "chair"},
        {"bed", "bed"},
        {"table_restaurant", "table_restaurant"},
        {"dining", "dining"},
        {"meeting_room", "meeting_room"},
        {"living", "living"},
        {"garage", "garage"},
        {"pool", "pool"},
        {"spa", "spa"},
        {"deck", "deck"},
        {"balcony", "balcony"},
        {"roofing", "roofing"},
        {"fence", "fence"},
    };
    static const QHash<QString, QString> byName = {
        {"kitchen", "countertops"},
        {"island", "kitchen"},
        {"backsplash", "grid_on"},
        {"full highsplash", "grid_4x4"},
        {"full backsplash", "grid_4x4"},
        {"bar", "local_bar"},
        {"bathroom", "bathtub"},
        {"fireplace", "fireplace"},
        {"floor", "square_foot"},
        {"laundry", "local_laundry_service"},
        {"office", "desk"},
        {"outdoor kitchen", "outdoor_grill"},
        {"reception", "storefront"},
        {"shower", "shower"},
        {"staircase", "stairs"},
        {"tub surround", "hot_tub"},
        {"vanity", "wash"},
        {"full high splash", "grid_4x4"},
        {"wall", "view_column"},
        {"window sill", "window"},
    };
    if (icon) {
        if (const auto it = byKey.constFind(*icon); it != byKey.cend())
            return MaterialIcon::outlined(*it);
    }
    const QString lowered = name.toLower();
    if (lowered == QLatin1String("other"))
        return MaterialIcon::filled(QStringLiteral("keyboard_control"));
    if (const auto it = byName.constFind(lowered); it != byName.cend())
        return MaterialIcon::outlined(*it);
    return MaterialIcon::outlined(QStringLiteral("category"));
}

QColor ProjectType::resolvedColor() const {
    static const QHash<QString, QRgb> byName = {
        {"purple", 0xFF9333EA}, {"blue", 0xFF3B82F6},  {"cyan", 0xFF06B6D4},   {"teal", 0xFF14B8A6},
        {"green", 0xFF22C55E},  {"lime", 0xFF84CC16},  {"yellow", 0xFFEAB308}, {"orange", 0xFFF97316},
        {"red", 0xFFEF4444},    {"pink", 0xFFEC4899},  {"rose", 0xFFF43F5E},   {"indigo", 0xFF6366F1},
        {"slate", 0xFF64748B},  {"brown", 0xFF92400E},
    };
    if (color) {
        if (const auto it = byName.constFind(*color); it != byName.cend())
            return QColor::fromRgba(*it);
    }
    return QColor::fromRgba(isSystem ? 0xFF3B82F6 : 0xFF9333EA);
}

SharedJson MetadataConverter::fromJson(const Json& value) {
    return SharedJson(value.is_object() ? value : Json::object());
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectPhase)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectType)
CALVORA_DEFINE_RECORD_FUNCTIONS(ProjectActivity)

}  // namespace calvora
