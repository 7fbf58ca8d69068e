#include "presentation/features/onboarding/utils/feature_interest_catalog.h"

#include "presentation/features/onboarding/onboarding_texts.h"

#include <QStringList>

namespace calvora {

const QList<FeatureInterestGroup>& featureInterestGroups() {
    static const QList<FeatureInterestGroup> groups = {FeatureInterestGroup::customers, FeatureInterestGroup::shop,
                                                       FeatureInterestGroup::documents, FeatureInterestGroup::money,
                                                       FeatureInterestGroup::data};
    return groups;
}

QString featureInterestGroupLabel(const AppLocalizations& l10n, FeatureInterestGroup group) {
    const OnboardingTexts texts(l10n);
    switch (group) {
        case FeatureInterestGroup::customers:
            return texts.onboardingGroupCustomers();
        case FeatureInterestGroup::shop:
            return texts.onboardingGroupShop();
        case FeatureInterestGroup::documents:
            return texts.onboardingGroupDocuments();
        case FeatureInterestGroup::money:
            return texts.onboardingGroupMoney();
        case FeatureInterestGroup::data:
            return texts.onboardingGroupData();
    }
    return {};
}

QList<FeatureInterest> featureInterestCatalog(const AppLocalizations& l10n, const std::optional<QString>& companyId) {
    const OnboardingTexts t(l10n);
    using G = FeatureInterestGroup;
    using I = AppIcon;
    const QString driveRoute = QStringLiteral("/settings/company-files?companyId=") + companyId.value_or(QString());
    return {
        {QStringLiteral("chat_widget"), G::customers, I::forumOutlined, QStringLiteral("/settings/chat-widget"),
         t.onboardingFeatureChatWidget(), t.onboardingFeatureChatWidgetDesc(), false},
        {QStringLiteral("quote_widget"), G::customers, I::requestQuoteOutlined, QStringLiteral("/quote-widget"),
         t.onboardingFeatureQuoteWidget(), t.onboardingFeatureQuoteWidgetDesc(), false},
        {QStringLiteral("materials_widget"), G::customers, I::gridViewOutlined, QStringLiteral("/materials-widget"),
         t.onboardingFeatureMaterialsWidget(), t.onboardingFeatureMaterialsWidgetDesc(), false},
        {QStringLiteral("inventory_widget"), G::customers, I::nowWidgetsOutlined, QStringLiteral("/widget-embed"),
         t.onboardingFeatureInventoryWidget(), t.embedPiecesOnWebsite(), false},
        {QStringLiteral("website"), G::customers, I::languageOutlined, QStringLiteral("/settings/website"),
         l10n.myWebsite(), t.myWebsiteDescription(), false},
        {QStringLiteral("visualizer"), G::customers, I::viewInArOutlined, QStringLiteral("/visualizer-settings"),
         QStringLiteral("Space Visualizer"), t.onboardingFeatureVisualizerDesc(), false},
        {QStringLiteral("lead_sources"), G::customers, I::inputOutlined, QStringLiteral("/settings/lead-sources"),
         l10n.leadSources(), l10n.leadSourcesSubtitle(), false},
        {QStringLiteral("google_reviews"), G::customers, I::starOutline, QStringLiteral("/client-reviews/settings"),
         t.onboardingFeatureGoogleReviews(), t.onboardingFeatureGoogleReviewsDesc(), false},
        {QStringLiteral("client_portal"), G::customers, I::publicOutlined, QStringLiteral("/settings/client-portal"),
         t.onboardingFeatureClientPortal(), t.onboardingFeatureClientPortalDesc(), false},
        {QStringLiteral("sms"), G::customers, I::smsOutlined, QStringLiteral("/settings/sms"), l10n.smsNotifications(),
         t.sendSmsToClientsAtKeyMoments(), false},
        {QStringLiteral("workflow"), G::shop, I::viewKanbanOutlined,
         QStringLiteral("/settings/kanban-workflow-designer"), t.onboardingFeatureWorkflow(),
         t.onboardingFeatureWorkflowDesc(), true},
        {QStringLiteral("shop_screens"), G::shop, I::tvOutlined, QStringLiteral("/settings/public-screens"),
         t.onboardingFeatureShopScreens(), t.onboardingFeatureShopScreensDesc(), false},
        {QStringLiteral("calendar"), G::shop, I::eventAvailableOutlined, QStringLiteral("/settings/calendar"),
         l10n.calendarSettings(), l10n.calendarSettingsDescription(), true},
        {QStringLiteral("google_calendar"), G::shop, I::calendarMonthOutlined,
         QStringLiteral("/settings/google-calendar"), QStringLiteral("Google Calendar"),
         l10n.googleCalendarIntegration(), false},
        {QStringLiteral("time_clock"), G::shop, I::punchClockOutlined, QStringLiteral("/time-clock-admin"),
         t.onboardingFeatureTimeClock(), t.onboardingFeatureTimeClockDesc(), false},
        {QStringLiteral("drive"), G::shop, I::folderSharedOutlined, driveRoute, t.onboardingFeatureDrive(),
         t.onboardingFeatureDriveDesc(), false},
        {QStringLiteral("email_account"), G::documents, I::alternateEmail, QStringLiteral("/settings/email-accounts"),
         l10n.mailAccounts(), t.onboardingFeatureEmailAccountDesc(), true},
        {QStringLiteral("document_templates"), G::documents, I::pictureAsPdfOutlined,
         QStringLiteral("/settings/document-templates"), l10n.documentTemplates(), t.documentTemplatesDescription(),
         true},
        {QStringLiteral("contracts"), G::documents, I::drawOutlined, QStringLiteral("/settings/contract-templates"),
         l10n.contractTemplates(), t.onboardingFeatureContractsDesc(), false},
        {QStringLiteral("quickbooks"), G::money, I::accountBalanceOutlined, QStringLiteral("/quickbooks"),
         QStringLiteral("QuickBooks"), t.onboardingFeatureQuickbooksDesc(), false},
        {QStringLiteral("bank_statement"), G::money, I::accountBalanceWalletOutlined,
         QStringLiteral("/financial/bank-statement"), t.onboardingFeatureBankStatement(),
         t.onboardingFeatureBankStatementDesc(), false},
        {QStringLiteral("suppliers"), G::money, I::localShippingOutlined, QStringLiteral("/suppliers"),
         l10n.suppliers(), t.onboardingFeatureSuppliersDesc(), false},
        {QStringLiteral("import_data"), G::data, I::uploadFileOutlined, QStringLiteral("/csv-import"),
         l10n.importData(), t.importDataSubtitle(), true},
        {QStringLiteral("moraware_import"), G::data, I::moveDownOutlined, QStringLiteral("/moraware-import"),
         t.onboardingFeatureMoraware(), t.onboardingFeatureMorawareDesc(), false},
        {QStringLiteral("ai_connections"), G::data, I::autoAwesomeOutlined, QStringLiteral("/settings/ai-connections"),
         l10n.aiConnections(), t.aiConnectionsSubtitle(), false},
        {QStringLiteral("webhooks"), G::data, I::webhookOutlined, QStringLiteral("/settings/webhooks"), t.webhooks(),
         t.onboardingFeatureWebhooksDesc(), false},
    };
}

QStringList recommendedFeatureInterestKeys(const AppLocalizations& l10n) {
    QStringList keys;
    for (const FeatureInterest& entry : featureInterestCatalog(l10n)) {
        if (entry.recommended) {
            keys.append(entry.key);
        }
    }
    return keys;
}

}  // namespace calvora
