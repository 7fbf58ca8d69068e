#include "core/constants/app_enums.h"

namespace calvora {

bool canSell(UserType type) {
    return type == UserType::fabricator;
}

QString getLocalizedName(UserType type, const QString& languageCode) {
    const bool portuguese = languageCode.startsWith(QLatin1String("pt"));
    const bool spanish = languageCode.startsWith(QLatin1String("es"));
    switch (type) {
        case UserType::fabricator:
            return portuguese ? QStringLiteral("Fabricador")
                   : spanish  ? QStringLiteral("Fabricante")
                              : QStringLiteral("Fabricator");
        case UserType::professional:
            return portuguese ? QStringLiteral("Profissional")
                   : spanish  ? QStringLiteral("Profesional")
                              : QStringLiteral("Professional");
        case UserType::homeowner:
            return portuguese ? QStringLiteral("Proprietário")
                   : spanish  ? QStringLiteral("Propietario")
                              : QStringLiteral("Homeowner");
    }
    return {};
}

QStringList benefits(UserType type) {
    switch (type) {
        case UserType::fabricator:
            return {
                QStringLiteral("Sell your remnant inventory"), QStringLiteral("Full CRM: clients, projects, quotes"),
                QStringLiteral("Kanban project management"),   QStringLiteral("Countertop drawing tool"),
                QStringLiteral("PDF quote generation"),        QStringLiteral("API integration & widgets"),
                QStringLiteral("Analytics & reporting")};
        case UserType::professional:
            return {QStringLiteral("Browse & purchase remnants"), QStringLiteral("Save favorite pieces"),
                    QStringLiteral("Request quotes from fabricators"), QStringLiteral("Track your projects"),
                    QStringLiteral("Compare prices")};
        case UserType::homeowner:
            return {QStringLiteral("Browse & purchase remnants"), QStringLiteral("Save favorite pieces"),
                    QStringLiteral("Contact fabricators directly"),
                    QStringLiteral("Find the perfect piece for your project")};
    }
    return {};
}

}  // namespace calvora
