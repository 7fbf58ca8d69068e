#include "app/routes/app_route_rows.h"

#include <cmath>

#include "core/router/route_state.h"
#include "core/router/route_uri.h"

namespace calvora {

namespace {

using Kind = AppPageKind;
constexpr const char* kByRule = kRouteNameByRule;
constexpr const char* kNoName = kRouteNoName;

QString queryValue(const RouteState& state, const char* key) {
    return state.queryParameter(QLatin1String(key)).value_or(QString());
}

std::optional<QString> callbackRedirect(const RouteState& state, const char* errorKey, const QString& settingsPage) {
    const QString error = queryValue(state, errorKey);
    if (error.isEmpty()) {
        return settingsPage;
    }
    return settingsPage + u'?' + encodeQuery(QList<std::pair<QString, QString>>{{QLatin1String(errorKey), error}});
}

bool isPositiveAmount(const QString& text) {
    bool ok = false;
    const double amount = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(amount) && amount > 0;
}

// The older sign-in address keeps its query for the sign-in page.
std::optional<QString> legacyLogin(const RouteState& state) {
    return state.uri.hasQuery() ? QStringLiteral("/auth/login?") + state.uri.query : QStringLiteral("/auth/login");
}

std::optional<QString> googleCalendarCallback(const RouteState& state) {
    if (queryValue(state, "gcal_connected") == QLatin1String("1")) {
        return QStringLiteral("/settings/google-calendar");
    }
    if (queryValue(state, "gcal_error").isEmpty()) {
        return QStringLiteral("/settings");
    }
    return callbackRedirect(state, "gcal_error", QStringLiteral("/settings/google-calendar"));
}

std::optional<QString> microsoftCalendarCallback(const RouteState& state) {
    return callbackRedirect(state, "mscal_error", QStringLiteral("/settings/microsoft-calendar"));
}

std::optional<QString> pieceToItsPage(const RouteState& state) {
    return QStringLiteral("/piece/") + encodeUriComponent(state.pathParameter(QStringLiteral("id")));
}

// A card charge needs a positive amount, a client and a project; without them it goes
// back to the payments.
std::optional<QString> chargeNeedsItsQuery(const RouteState& state) {
    if (isPositiveAmount(queryValue(state, "amount")) && !queryValue(state, "clientId").isEmpty() &&
        !queryValue(state, "projectId").isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("/payments");
}

// The rows of the app, in the order they are given to the table (the assembly moves a
// more specific pattern before a more general one wherever two could match one location).
const AppRouteRow kAppRouteRows[] = {
    // Full-window pages.
    {.level = 0, .path = "/login", .name = kNoName, .kind = Kind::redirectOnly, .screen = "", .redirect = &legacyLogin},
    // Older addresses kept working (redirect only; the query is dropped).
    {0, "/team", kNoName, Kind::redirectOnly, "", "/company/team"},
    {0, "/email", kNoName, Kind::redirectOnly, "", "/mail"},
    {0, "/website-chat", kNoName, Kind::redirectOnly, "", "/settings/chat-widget"},
    {0, "/automations", kNoName, Kind::redirectOnly, "", "/settings/kanban-workflow-designer"},
    {0, "/settings/automations", kNoName, Kind::redirectOnly, "", "/settings/kanban-workflow-designer"},
    {0, "/settings/automation", kNoName, Kind::redirectOnly, "", "/settings/kanban-workflow-designer"},
    {0, "/settings/workflow", kNoName, Kind::redirectOnly, "", "/settings/kanban-workflow-designer"},
    {0, "/purchase-orders", kNoName, Kind::redirectOnly, "", "/procurement/purchase-orders"},
    {0, "/billing/commissions", kNoName, Kind::redirectOnly, "", "/commissions"},
    {0, "/inventory/new", kNoName, Kind::redirectOnly, "", "/inventory/form"},
    {0, "/onboarding/initial-preferences", kNoName, Kind::redirectOnly, "", "/initial-preferences"},
    {0, "/auth/register", kNoName, Kind::redirectOnly, "", "/register"},
    {0, "/billing/payments", kNoName, Kind::redirectOnly, "", "/payments"},
    {0, "/settings/company-notifications", kNoName, Kind::redirectOnly, "", "/settings/notifications/company"},
    {0, "/link-device", kByRule, Kind::plain, "LinkDeviceScreen"},
    {.level = 0,
     .path = "/gcal-callback",
     .name = kByRule,
     .kind = Kind::redirectOnly,
     .screen = "",
     .redirect = &googleCalendarCallback},
    {.level = 0,
     .path = "/mscal-callback",
     .name = kByRule,
     .kind = Kind::redirectOnly,
     .screen = "",
     .redirect = &microsoftCalendarCallback},
    {0, "/invite/:token", kByRule, Kind::keyed, "AcceptInvitationScreen"},
    {0, "/sales-tv", kByRule, Kind::plain, "SalesDashboardScreen"},
    // Inside the app frame: home, marketplace, search and work lists.
    {1, "/", kByRule, Kind::keyedWithQuery, "HomeScreen"},
    {1, "/search", kByRule, Kind::plain, "SearchScreen"},
    {1, "/catalog", kByRule, Kind::plain, "CatalogScreen"},
    {1, "/favorites", kByRule, Kind::plain, "FavoritesScreen"},
    {1, "/dashboard", kByRule, Kind::plain, "DashboardScreen"},
    {1, "/global-search-results", kByRule, Kind::plain, "GlobalSearchResultsScreen"},
    {1, "/companies-map", kByRule, Kind::plain, "CompaniesMapScreen"},
    {1, "/tasks", kByRule, Kind::plain, "TasksScreen"},
    {1, "/reminders", kByRule, Kind::plain, "RemindersScreen"},
    {1, "/notifications", kByRule, Kind::plain, "NotificationsScreen"},
    {1, "/changelog", kByRule, Kind::plain, "ChangelogScreen"},
    // Inside the app frame: messaging, mail, reviews and support.
    {1, "/messages", kByRule, Kind::plain, "ConversationsScreen"},
    {1, "/whatsapp", kByRule, Kind::plain, "WhatsAppInboxScreen"},
    {2, ":chatId", "/whatsapp/:chatId", Kind::plain, "WhatsAppInboxScreen"},
    {1, "/sms", kByRule, Kind::plain, "WhatsAppInboxScreen"},
    {2, ":chatId", "/sms/:chatId", Kind::plain, "WhatsAppInboxScreen"},
    {1, "/mail", kByRule, Kind::plain, "MailInboxScreen"},
    {2, ":threadId", "/mail/:threadId", Kind::plain, "MailInboxScreen"},
    {1, "/live-visitors", kByRule, Kind::plain, "LiveVisitorsScreen"},
    {1, "/chat/:conversationId", kByRule, Kind::keyed, "ChatScreenWrapper"},
    {1, "/social-media", kByRule, Kind::plain, "SocialMediaScreen"},
    {1, "/client-reviews", kByRule, Kind::plain, "ClientReviewsDashboardScreen"},
    {1, "/client-reviews/settings", kByRule, Kind::plain, "ClientReviewsSettingsScreen"},
    {1, "/reviews", kByRule, Kind::plain, "ReviewsListScreen"},
    {1, "/reviews/create", kByRule, Kind::plain, "ReviewCreateScreen"},
    {1, "/support-tickets", kByRule, Kind::plain, "SupportTicketsScreen"},
    {2, "create", kByRule, Kind::plain, "CreateTicketScreen"},
    {2, ":id", "/support-tickets/detail", Kind::keyed, "SupportTicketDetailScreen"},
    // Inside the app frame: clients and accounts.
    {1, "/clients", kByRule, Kind::plain, "ClientsListScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "ClientDetailScreen"},
    {1, "/clients/files/:id", kByRule, Kind::keyed, "ClientFilesScreen"},
    {1, "/clients/contact-import", kByRule, Kind::plain, "ContactImportScreen"},
    {1, "/clients/contact-import/preview", kByRule, Kind::plain, "ContactPreviewScreen"},
    {1, "/clients/create", kByRule, Kind::plain, "ClientFormScreen"},
    {1, "/clients/edit/:id", kByRule, Kind::keyed, "ClientEditWrapper"},
    {1, "/accounts", kByRule, Kind::plain, "AccountsListScreen"},
    {2, "group-contacts", kByRule, Kind::plain, "AccountGroupingScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "AccountDetailScreen"},
    {1, "/accounts/create", kByRule, Kind::plain, "AccountFormScreen"},
    {1, "/accounts/edit/:id", kByRule, Kind::keyed, "AccountEditWrapper"},
    // Inside the app frame: projects, drawings, quotes, contracts and orders.
    {1, "/projects", kByRule, Kind::plain, "ProjectsListScreen"},
    {2, "detail/:id", kByRule, Kind::keyedWithQuery, "ProjectDetailScreen"},
    {1, "/projects/kanban", kByRule, Kind::plain, "ProjectsKanbanScreen"},
    {1, "/projects/create", kByRule, Kind::plain, "ProjectFormScreen"},
    {1, "/projects/edit/:id", kByRule, Kind::keyed, "ProjectEditWrapper"},
    {1, "/projects/job-map", kByRule, Kind::plain, "JobMapScreen"},
    {1, "/projects/quote-versions/:id", kByRule, Kind::plain, "QuoteVersionsScreen"},
    {.level = 1,
     .path = "/drawing/:projectId",
     .name = kByRule,
     .kind = Kind::explicitKey,
     .screen = "AdaptiveDrawingScreen",
     .pageKey = &drawingPageKey},
    {1, "/quotes", kByRule, Kind::plain, "QuotesListScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "QuoteDetailScreen"},
    {1, "/quotes/create", kByRule, Kind::plain, "QuoteFormScreen"},
    {1, "/quotes/edit/:id", kByRule, Kind::keyed, "QuoteEditWrapper"},
    {1, "/project-estimates/detail/:id", kByRule, Kind::keyed, "ProjectEstimateDetailScreen"},
    {1, "/contracts/detail", kByRule, Kind::plain, "ContractDetailScreen"},
    {1, "/orders", kByRule, Kind::plain, "OrdersListScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "OrderDetailScreen"},
    // Inside the app frame: calendar, routes, team schedule and time.
    {1, "/calendar", kByRule, Kind::plain, "CalendarScreen"},
    {2, "activity/:id", kByRule, Kind::keyed, "ActivityDetailScreen"},
    {1, "/calendar/schedule", kByRule, Kind::plain, "WeekScheduleScreen"},
    {1, "/calendar/workload", kByRule, Kind::plain, "DailyWorkloadScreen"},
    {1, "/calendar/activity/edit/:id", kByRule, Kind::keyed, "EditActivityScreen"},
    {1, "/daily-routes", kByRule, Kind::plain, "DailyRoutesScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "RouteDetailScreen"},
    {1, "/best-day-route", kByRule, Kind::redirectOnly, "", "/route-planner"},
    {1, "/route-planner", kByRule, Kind::plain, "RoutePlannerScreen"},
    {1, "/team-map", kByRule, Kind::plain, "TeamMapScreen"},
    {1, "/time-clock", kByRule, Kind::keyedWithQuery, "TimeClockScreen"},
    {1, "/time-clock-reports", kByRule, Kind::plain, "TimeClockReportsScreen"},
    {1, "/time-clock-admin", kByRule, Kind::plain, "TimeClockAdminScreen"},
    {1, "/time-clock-review", kByRule, Kind::plain, "TimeClockReviewScreen"},
    {1, "/company/team/members-schedule", kByRule, Kind::plain, "MembersScheduleScreen"},
    {1, "/payroll", kByRule, Kind::plain, "PayrollScreen"},
    {1, "/payroll/export", kByRule, Kind::plain, "PayrollExportScreen"},
    // Inside the app frame: inventory, pieces, labels and facilities.
    {1, "/inventory", kByRule, Kind::plain, "InventoryListScreen"},
    {1, "/inventory/piece-holds", kByRule, Kind::plain, "PieceHoldsListScreen"},
    {1, "/inventory/form", kByRule, Kind::plain, "InventoryFormScreen"},
    {1, "/inventory/bulk", kByRule, Kind::plain, "BulkStockScreen"},
    {1, "/inventory/settings", kByRule, Kind::plain, "InventorySettingsScreen"},
    {1, "/inventory/receipts", kByRule, Kind::plain, "InventoryReceiptsScreen"},
    {2, ":id", kNoName, Kind::plain, "InventoryReceiptReviewScreen"},
    {1, "/qr-code", kByRule, Kind::plain, "QrScannerScreen"},
    {1, "/piece/create", kByRule, Kind::plain, "InventoryFormScreen"},
    {1, "/piece/edit/:id", kByRule, Kind::keyed, "InventoryFormScreen"},
    {1, "/piece/label/batch", kNoName, Kind::keyed, "LabelPrintScreen"},
    {1, "/piece/label/:id", kByRule, Kind::keyed, "LabelPrintScreen"},
    {1, "/piece/:id", "piece-detail", Kind::keyedWithQuery, "PieceDetailScreen"},
    {.level = 1,
     .path = "/pieces/:id",
     .name = kNoName,
     .kind = Kind::redirectOnly,
     .screen = "",
     .redirect = &pieceToItsPage},
    {1, "/pieces", kByRule, Kind::plain, "PieceListScreen"},
    {1, "/freight-calculator", kByRule, Kind::plain, "FreightCalculatorScreen"},
    {1, "/edge-finishes", kByRule, Kind::plain, "EdgeFinishesScreen"},
    {1, "/edge-finishes/form", kByRule, Kind::plain, "EdgeFinishFormScreen"},
    {1, "/settings/label-templates", kByRule, Kind::plain, "LabelTemplateListScreen"},
    {1, "/settings/label-designer", kByRule, Kind::plain, "LabelDesignerScreen"},
    {1, "/settings/facilities", kByRule, Kind::plain, "FacilitiesScreen"},
    {1, "/settings/facilities/form", kByRule, Kind::plain, "FacilityFormScreen"},
    {1, "/settings/facilities/floor-plan", kByRule, Kind::plain, "FloorPlanEditorScreen"},
    {.level = 1,
     .path = "/settings/facilities/service-areas",
     .name = kByRule,
     .kind = Kind::plain,
     .screen = "ServiceAreaMapScreen",
     .awayWithoutExtra = "/settings/facilities"},
    {1, "/spot/:facilityId/:floorPlanId/:spotId", "floor-plan-spot", Kind::keyed, "FloorPlanSpotScreen"},
    // Inside the app frame: pricing and catalogue.
    {1, "/settings/price-lists", kByRule, Kind::keyedWithQuery, "PriceListsScreen"},
    {2, "revisions/:id", kByRule, Kind::keyed, "PriceListRevisionsScreen"},
    {1, "/settings/price-list/:id", kByRule, Kind::keyed, "PriceListTabsScreen"},
    {1, "/settings/pricing-tiers", kByRule, Kind::plain, "PricingTiersScreen"},
    {1, "/materials", kByRule, Kind::plain, "MaterialsScreen"},
    {1, "/materials/form", kByRule, Kind::plain, "MaterialFormScreen"},
    {.level = 1,
     .path = "/company/pricing-settings",
     .name = kByRule,
     .kind = Kind::plain,
     .screen = "CompanyPricingSettingsScreen",
     .awayWithoutExtra = "/company/edit"},
    // Inside the app frame: purchasing, suppliers and supplies.
    {1, "/procurement/requisitions", kByRule, Kind::plain, "RequisitionsListScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "RequisitionDetailScreen"},
    {1, "/procurement/requisitions/new", kByRule, Kind::keyed, "RequisitionFormScreen"},
    {1, "/procurement/requisitions/new/:id", "/procurement/requisitions/new_edit", Kind::keyed,
     "RequisitionFormScreen"},
    {1, "/procurement/purchase-orders", kByRule, Kind::plain, "PurchaseOrdersScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "PurchaseOrderDetailPage"},
    {1, "/procurement/vendor-bills", kByRule, Kind::plain, "VendorBillsListScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "VendorBillDetailScreen"},
    {1, "/procurement/vendor-bills/new", kByRule, Kind::keyed, "VendorBillFormScreen"},
    {1, "/procurement/vendor-bills/new/:id", "/procurement/vendor-bills/new_edit", Kind::keyed, "VendorBillFormScreen"},
    {1, "/procurement/procure/:projectId", kByRule, Kind::keyed, "MaterialProcurementScreen"},
    {1, "/suppliers", kByRule, Kind::plain, "SuppliersScreen"},
    {1, "/suppliers/form", kByRule, Kind::plain, "SupplierFormScreen"},
    {1, "/supplies", kByRule, Kind::plain, "SuppliesCatalogScreen"},
    {2, "product/:id", kByRule, Kind::keyed, "SupplyProductDetailScreen"},
    {1, "/supplies/cart", kByRule, Kind::plain, "SuppliesCartScreen"},
    {1, "/supplies/checkout/result", kByRule, Kind::plain, "SuppliesCheckoutResultScreen"},
    {1, "/supplies/orders", kByRule, Kind::plain, "SupplyOrdersScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "SupplyOrderDetailScreen"},
    // Inside the app frame: invoices, payments and finance.
    {1, "/invoices", kByRule, Kind::plain, "InvoicesListScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "InvoiceDetailScreen"},
    {1, "/invoices/create", kByRule, Kind::plain, "InvoiceEditorScreen"},
    {1, "/invoices/edit/:id", kByRule, Kind::keyed, "InvoiceEditorScreen"},
    {1, "/payments", kByRule, Kind::plain, "PaymentsListScreen"},
    {1, "/payments/detail/:paymentId", kByRule, Kind::keyed, "PaymentDetailScreen"},
    {1, "/payment/:invoiceId", kByRule, Kind::keyed, "PaymentScreen"},
    {1, "/payment-plan/:invoiceId", kByRule, Kind::keyed, "PaymentPlanScreen"},
    {1, "/quick-payment", kByRule, Kind::plain, "QuickPaymentScreen"},
    {.level = 1,
     .path = "/payments/charge",
     .name = kByRule,
     .kind = Kind::explicitKey,
     .screen = "QbPaymentScreen",
     .redirect = &chargeNeedsItsQuery},
    {1, "/commissions", kByRule, Kind::plain, "CommissionReportScreen"},
    {1, "/accounting", kByRule, Kind::plain, "AccountingScreen"},
    {1, "/accounting/export", kByRule, Kind::plain, "AccountingExportScreen"},
    {1, "/financial", kByRule, Kind::plain, "FinancialScreen"},
    {2, "detail/:id", kByRule, Kind::keyed, "FinancialTransactionDetailScreen"},
    {1, "/financial/create", kByRule, Kind::plain, "FinancialTransactionFormScreen"},
    {1, "/financial/edit/:id", kByRule, Kind::keyed, "FinancialTransactionFormScreen"},
    {1, "/financial/bank-accounts", kByRule, Kind::plain, "BankAccountsScreen"},
    {1, "/financial/bank-reconciliation/:bankAccountId", kByRule, Kind::keyed, "BankReconciliationScreen"},
    {1, "/financial/bank-statement", kByRule, Kind::plain, "BankStatementScreen"},
    // Inside the app frame: reports.
    {1, "/analytics", kByRule, Kind::plain, "ReportsScreen"},
    {1, "/analytics/sales-dashboard", kByRule, Kind::plain, "SalesDashboardScreen"},
    {1, "/piece-analytics", kByRule, Kind::plain, "PieceAnalyticsScreen"},
    {1, "/financial-metrics", kByRule, Kind::plain, "FinancialMetricsScreen"},
    // Inside the app frame: settings, company and team.
    {1, "/settings", kByRule, Kind::plain, "SettingsScreen"},
    {1, "/settings/preferences", kByRule, Kind::plain, "PreferencesScreen"},
    {1, "/settings/notifications", kByRule, Kind::plain, "NotificationSettingsScreen"},
    {1, "/settings/notifications/company", kByRule, Kind::plain, "CompanyNotificationSettingsScreen"},
    {1, "/settings/project-table-columns", kByRule, Kind::plain, "ProjectTableColumnsScreen"},
    {1, "/settings/modules", kByRule, Kind::plain, "CompanyModulesSettingsScreen"},
    {1, "/settings/audit-log", kByRule, Kind::plain, "AuditLogScreen"},
    {1, "/settings/trash", kByRule, Kind::plain, "TrashScreen"},
    {1, "/settings/backoffice", kByRule, Kind::plain, "BackofficeScreen"},
    {1, "/settings/admin-users", kByRule, Kind::plain, "AdminUsersScreen"},
    {1, "/settings/admin-companies", kByRule, Kind::plain, "AdminCompaniesScreen"},
    {1, "/settings/admin-company/:companyId", kByRule, Kind::plain, "AdminCompanyDetailScreen"},
    {1, "/company/edit", kByRule, Kind::plain, "CompanyEditScreen"},
    {1, "/settings/company-files", kByRule, Kind::plain, "CompanyFilesScreen"},
    {1, "/settings/delivery", kByRule, Kind::plain, "DeliverySettingsScreen"},
    {1, "/migration-request", kByRule, Kind::plain, "MigrationRequestScreen"},
    {1, "/company/team", kByRule, Kind::plain, "TeamScreen"},
    {1, "/company/team/member-form", kByRule, Kind::plain, "TeamMemberFormScreen"},
    {1, "/company/team/roles", kByRule, Kind::plain, "CustomRolesScreen"},
    {1, "/company/team/roles/form", kByRule, Kind::plain, "CustomRoleFormScreen"},
    {1, "/settings/departments", kByRule, Kind::plain, "DepartmentsScreen"},
    {1, "/company/:id", "company-profile", Kind::keyed, "CompanyProfileScreen"},
    // Inside the app frame: business and calendar settings.
    {1, "/settings/payment-methods", kByRule, Kind::plain, "PaymentMethodsScreen"},
    {1, "/settings/payment-gateways", kByRule, Kind::plain, "PaymentGatewaysScreen"},
    {1, "/settings/tax-rates", kByRule, Kind::plain, "TaxRatesScreen"},
    {1, "/settings/discount-presets", kByRule, Kind::plain, "DiscountPresetsScreen"},
    {1, "/settings/accounting", kByRule, Kind::plain, "AccountingSettingsScreen"},
    {1, "/settings/fiscal", kByRule, Kind::plain, "FiscalSettingsScreen"},
    {1, "/settings/standard-measurements", kByRule, Kind::plain, "StandardMeasurementsScreen"},
    {1, "/settings/finish-types", kByRule, Kind::plain, "FinishTypesScreen"},
    {1, "/settings/drawing-line-styles", kByRule, Kind::plain, "DrawingLineStylesScreen"},
    {1, "/settings/account-types", kByRule, Kind::plain, "AccountTypesScreen"},
    {1, "/settings/calendar", kByRule, Kind::plain, "CalendarSettingsScreen"},
    {1, "/settings/activity-colors", kByRule, Kind::redirectOnly, "", "/settings/activity-types"},
    {1, "/settings/activity-types", kByRule, Kind::plain, "ActivityTypesSettingsScreen"},
    {1, "/settings/schedule-templates", kByRule, Kind::plain, "ScheduleTemplatesSettingsScreen"},
    {1, "/settings/work-hours", kByRule, Kind::plain, "WorkHoursSettingsScreen"},
    {1, "/settings/calendar-feed", kByRule, Kind::plain, "CalendarFeedScreen"},
    {1, "/settings/google-calendar", kByRule, Kind::plain, "GoogleCalendarSettingsScreen"},
    {1, "/settings/microsoft-calendar", kByRule, Kind::plain, "MicrosoftCalendarSettingsScreen"},
    // Inside the app frame: messages, templates, documents and workflow.
    {1, "/settings/email-template", kByRule, Kind::plain, "EmailTemplateSettingsScreen"},
    {1, "/settings/email-accounts", kByRule, Kind::plain, "MailAccountsSettingsScreen"},
    {1, "/settings/sms", kByRule, Kind::plain, "SmsSettingsScreen"},
    {1, "/settings/sms-templates", kByRule, Kind::plain, "SmsTemplatesScreen"},
    {1, "/settings/sms-templates/form", kByRule, Kind::plain, "SmsTemplateFormScreen"},
    {1, "/settings/workflow-email-templates", kByRule, Kind::plain, "WorkflowEmailTemplatesScreen"},
    {1, "/settings/workflow-email-templates/form", kByRule, Kind::plain, "WorkflowEmailTemplateFormScreen"},
    {1, "/settings/holiday-messages", kByRule, Kind::plain, "HolidayMessagesScreen"},
    {1, "/settings/whatsapp", kByRule, Kind::plain, "WhatsAppSettingsScreen"},
    {1, "/settings/contract-templates", kByRule, Kind::plain, "ContractTemplatesScreen"},
    {1, "/settings/contract-templates/form", kByRule, Kind::plain, "ContractTemplateFormScreen"},
    {1, "/settings/install-sign-off-templates", kByRule, Kind::plain, "InstallSignOffTemplatesScreen"},
    {1, "/settings/install-sign-off-templates/form", kByRule, Kind::plain, "InstallSignOffTemplateFormScreen"},
    {1, "/settings/quote-pdf", kByRule, Kind::plain, "QuotePdfCustomizerScreen"},
    {1, "/settings/document-templates", kByRule, Kind::plain, "DocumentTemplateListScreen"},
    {1, "/settings/document-template-editor", kByRule, Kind::plain, "QuotePdfCustomizerScreen"},
    {1, "/settings/invoice", kByRule, Kind::plain, "InvoiceSettingsScreen"},
    {1, "/settings/company-forms", kByRule, Kind::plain, "CompanyFormsSettingsScreen"},
    {1, "/settings/document-numbering", kByRule, Kind::plain, "DocumentNumberingSettingsScreen"},
    {1, "/settings/kanban-workflow-designer", kByRule, Kind::keyedWithQuery, "KanbanWorkflowDesignerScreen"},
    {1, "/settings/kanban-card-designer", kByRule, Kind::keyedWithQuery, "KanbanCardDesignerScreen"},
    // Inside the app frame: website, client portal and public screens.
    {1, "/settings/website", kByRule, Kind::plain, "WebsiteSettingsScreen"},
    {1, "/settings/client-portal", kByRule, Kind::plain, "ClientPortalSettingsScreen"},
    {1, "/settings/chat-widget", kByRule, Kind::plain, "ChatWidgetSettingsScreen"},
    {1, "/settings/lead-sources", kByRule, Kind::plain, "LeadSourcesScreen"},
    {1, "/settings/public-screens", kByRule, Kind::plain, "PublicScreensScreen"},
    {1, "/settings/public-screens/create", kByRule, Kind::plain, "CreatePublicScreenScreen"},
    {1, "/settings/public-screens/:id/edit", kByRule, Kind::plain, "CreatePublicScreenScreen"},
    {1, "/widget-embed", kByRule, Kind::plain, "WidgetEmbedScreen"},
    {1, "/materials-widget", kByRule, Kind::plain, "MaterialsWidgetScreen"},
    {1, "/quote-widget", kByRule, Kind::plain, "QuoteWidgetScreen"},
    {1, "/visualizer-settings", kByRule, Kind::plain, "VisualizerSettingsScreen"},
    // Inside the app frame: integrations and accounting sync.
    {1, "/settings/api", kByRule, Kind::plain, "ApiSettingsScreen"},
    {1, "/settings/ai-connections", kByRule, Kind::plain, "AiConnectionsScreen"},
    {1, "/settings/webhooks", kByRule, Kind::plain, "WebhooksSettingsScreen"},
    {1, "/settings/zapier-make", kByRule, Kind::plain, "ZapierMakeScreen"},
    {1, "/settings/xero", kByRule, Kind::plain, "XeroScreen"},
    {1, "/settings/omie", kNoName, Kind::plain, "BrazilAccountingScreen"},
    {1, "/settings/conta-azul", kNoName, Kind::plain, "BrazilAccountingScreen"},
    {1, "/rezev", kByRule, Kind::plain, "RezevConnectScreen"},
    {1, "/gohighlevel", kByRule, Kind::keyedWithQuery, "GoHighLevelConnectScreen"},
    {1, "/gohighlevel/settings", kByRule, Kind::plain, "GoHighLevelSettingsScreen"},
    {1, "/companycam", kByRule, Kind::keyedWithQuery, "CompanyCamConnectScreen"},
    {1, "/quickbooks", kByRule, Kind::keyedWithQuery, "QuickBooksConnectScreen"},
    {1, "/quickbooks/settings", kByRule, Kind::plain, "QuickBooksSettingsScreen"},
    {1, "/quickbooks/mappings", kByRule, Kind::plain, "QuickBooksMappingsScreen"},
    {1, "/quickbooks/tax-mapping", kByRule, Kind::plain, "QuickBooksTaxMappingScreen"},
    {1, "/quickbooks/browse", kByRule, Kind::plain, "QuickBooksBrowseScreen"},
    {1, "/quickbooks/sync-preview", kByRule, Kind::plain, "QuickBooksSyncPreviewScreen"},
    {1, "/quickbooks/sync-history", kByRule, Kind::plain, "QuickBooksSyncHistoryScreen"},
    {1, "/quickbooks/export-queue", kByRule, Kind::plain, "QuickBooksExportQueueScreen"},
    {1, "/quickbooks/financial-dashboard", kByRule, Kind::plain, "QuickBooksFinancialDashboardScreen"},
    {1, "/integrations/quickbooks/pending", kByRule, Kind::plain, "QuickBooksPendingChangesScreen"},
    {1, "/settings/quickbooks-desktop", kByRule, Kind::plain, "QuickBooksDesktopScreen"},
    // Inside the app frame: import tools.
    {1, "/csv-import", kByRule, Kind::plain, "CsvImportScreen"},
    {1, "/moraware-import", kByRule, Kind::plain, "MorawareImportScreen"},
    {1, "/calendar-import", kByRule, Kind::plain, "CalendarImportScreen"},
    {1, "/import-history", kByRule, Kind::plain, "ImportHistoryScreen"},

};

}  // namespace

std::span<const AppRouteRow> appOwnRouteRows() {
    return kAppRouteRows;
}

QString drawingPageKey(const RouteState& state) {
    const QString drawingId = state.queryParameter(QStringLiteral("drawingId")).value_or(QStringLiteral("new"));
    return QStringLiteral("drawing_") + state.pathParameter(QStringLiteral("projectId")) + u'_' + drawingId;
}

}  // namespace calvora
