#include "data/models/crm/project_enums.h"

#include "data/models/crm/crm_model_texts.h"
#include "l10n/app_localizations.h"

namespace calvora {

QColor projectStageColor(ProjectStage stage) {
    switch (stage) {
        case ProjectStage::lead:
        case ProjectStage::installation:
            return QColor::fromRgba(0xFF2196F3);
        case ProjectStage::design:
            return QColor::fromRgba(0xFFFFC107);
        case ProjectStage::quoted:
            return QColor::fromRgba(0xFFFF9800);
        case ProjectStage::approved:
            return QColor::fromRgba(0xFF4CAF50);
        case ProjectStage::production:
            return QColor::fromRgba(0xFF7B1FA2);
        case ProjectStage::completed:
            return QColor::fromRgba(0xFF9E9E9E);
        case ProjectStage::cancelled:
            return QColor::fromRgba(0xFFE53935);
        case ProjectStage::lost:
            return QColor::fromRgba(0xFF616161);
    }
    return QColor::fromRgba(0xFF2196F3);
}

MaterialIcon projectStageIcon(ProjectStage stage) {
    switch (stage) {
        case ProjectStage::lead:
            return MaterialIcon::filled(QStringLiteral("person_add"));
        case ProjectStage::design:
            return MaterialIcon::filled(QStringLiteral("architecture"));
        case ProjectStage::quoted:
            return MaterialIcon::filled(QStringLiteral("request_quote"));
        case ProjectStage::approved:
            return MaterialIcon::filled(QStringLiteral("check_circle"));
        case ProjectStage::production:
            return MaterialIcon::filled(QStringLiteral("precision_manufacturing"));
        case ProjectStage::installation:
            return MaterialIcon::filled(QStringLiteral("home_repair_service"));
        case ProjectStage::completed:
            return MaterialIcon::filled(QStringLiteral("done_all"));
        case ProjectStage::cancelled:
            return MaterialIcon::filled(QStringLiteral("cancel"));
        case ProjectStage::lost:
            return MaterialIcon::filled(QStringLiteral("sentiment_dissatisfied"));
    }
    return MaterialIcon::filled(QStringLiteral("folder"));
}

QList<ProjectStage> projectStageAllowedTransitions(ProjectStage stage) {
    using S = ProjectStage;
    switch (stage) {
        case S::lead:
            return {S::design, S::cancelled, S::lost};
        case S::design:
            return {S::quoted, S::lead, S::cancelled, S::lost};
        case S::quoted:
            return {S::approved, S::design, S::cancelled, S::lost};
        case S::approved:
            return {S::production, S::quoted, S::cancelled, S::lost};
        case S::production:
            return {S::installation, S::approved, S::cancelled, S::lost};
        case S::installation:
            return {S::completed, S::production, S::cancelled, S::lost};
        case S::completed:
            return {S::installation};
        case S::cancelled:
        case S::lost:
            return {S::lead};
    }
    return {};
}

QString projectStageLabel(ProjectStage stage, const AppLocalizations& texts) {
    const CrmModelTexts crm(texts);
    switch (stage) {
        case ProjectStage::lead:
            return crm.projectStageLead();
        case ProjectStage::design:
            return QStringLiteral("Design");
        case ProjectStage::quoted:
            return crm.projectStageQuoted();
        case ProjectStage::approved:
            return texts.approved();
        case ProjectStage::production:
            return crm.projectStageProduction();
        case ProjectStage::installation:
            return texts.projectStageInstallation();
        case ProjectStage::completed:
            return texts.orderStatusCompleted();
        case ProjectStage::cancelled:
            return texts.cancelled();
        case ProjectStage::lost:
            return crm.projectStageLost();
    }
    return {};
}

QColor projectPriorityColor(ProjectPriority priority) {
    switch (priority) {
        case ProjectPriority::low:
            return QColor::fromRgba(0xFF9E9E9E);
        case ProjectPriority::medium:
            return QColor::fromRgba(0xFF2196F3);
        case ProjectPriority::high:
            return QColor::fromRgba(0xFFFF9800);
        case ProjectPriority::urgent:
            return QColor::fromRgba(0xFFE53935);
    }
    return QColor::fromRgba(0xFF2196F3);
}

QString projectPriorityLabel(ProjectPriority priority, const AppLocalizations& texts) {
    switch (priority) {
        case ProjectPriority::low:
            return texts.projectPriorityLow();
        case ProjectPriority::medium:
            return texts.projectPriorityMedium();
        case ProjectPriority::high:
            return texts.projectPriorityHigh();
        case ProjectPriority::urgent:
            return texts.projectPriorityUrgent();
    }
    return {};
}

QColor projectActivityTypeColor(ProjectActivityType type) {
    using T = ProjectActivityType;
    switch (type) {
        case T::projectCreated:
        case T::quoteSent:
            return QColor::fromRgba(0xFF2196F3);
        case T::projectApproved:
        case T::quoteApproved:
        case T::activityReinstated:
            return QColor::fromRgba(0xFF4CAF50);
        case T::stageChange:
            return QColor::fromRgba(0xFF9C27B0);
        case T::note:
        case T::fileUploaded:
            return QColor::fromRgba(0xFF9E9E9E);
        case T::drawingAdded:
        case T::drawingUpdated:
            return QColor::fromRgba(0xFFFFC107);
        case T::quoteCreated:
            return QColor::fromRgba(0xFFFFA726);
        case T::quoteRejected:
        case T::activityCancelled:
            return QColor::fromRgba(0xFFE53935);
        case T::measurementScheduled:
        case T::installationScheduled:
            return QColor::fromRgba(0xFF009688);
        case T::priorityChanged:
            return QColor::fromRgba(0xFFFFEB3B);
        case T::assigned:
            return QColor::fromRgba(0xFF3F51B5);
    }
    return QColor::fromRgba(0xFF9E9E9E);
}

QString roomTypeLabel(RoomType room) {
    switch (room) {
        case RoomType::kitchen:
            return QStringLiteral("Cozinha");
        case RoomType::bathroom:
            return QStringLiteral("Banheiro");
        case RoomType::laundry:
            return QStringLiteral("Lavanderia");
        case RoomType::bar:
            return QStringLiteral("Bar/Área Gourmet");
        case RoomType::outdoor:
            return QStringLiteral("Área Externa");
        case RoomType::office:
            return QStringLiteral("Escritório");
        case RoomType::other:
            return QStringLiteral("Outro");
    }
    return {};
}

MaterialIcon roomTypeIcon(RoomType room) {
    switch (room) {
        case RoomType::kitchen:
            return MaterialIcon::filled(QStringLiteral("kitchen"));
        case RoomType::bathroom:
            return MaterialIcon::filled(QStringLiteral("bathroom"));
        case RoomType::laundry:
            return MaterialIcon::filled(QStringLiteral("local_laundry_service"));
        case RoomType::bar:
            return MaterialIcon::filled(QStringLiteral("local_bar"));
        case RoomType::outdoor:
            return MaterialIcon::filled(QStringLiteral("deck"));
        case RoomType::office:
            return MaterialIcon::fromCodePoint(0xF079A);
        case RoomType::other:
            return MaterialIcon::filled(QStringLiteral("room"));
    }
    return MaterialIcon::filled(QStringLiteral("room"));
}

}  // namespace calvora
