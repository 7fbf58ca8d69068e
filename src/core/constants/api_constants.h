#pragma once

#include <QString>
#include <QtGlobal>

#include <concepts>

namespace calvora {

// An identifier to be placed in an endpoint path: text or a whole number. Numbers are
// written in decimal; text is percent-encoded as one path segment (see pathSegment).
class ApiPathId {
public:
    ApiPathId(const QString& text) : m_text(text), m_isNumber(false) {}
    ApiPathId(const char* text) : m_text(QString::fromUtf8(text)), m_isNumber(false) {}
    // Whole numbers only: a bool or a character is not an identifier.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>) ApiPathId(T number)
        : m_text(QString::number(number)), m_isNumber(true) {}

    // The identifier as written in the path.
    QString segment() const;
    // The identifier as given (a number in decimal).
    QString text() const { return m_text; }
    bool isNumber() const { return m_isNumber; }

private:
    QString m_text;
    bool m_isNumber;
};

// One identifier as one path segment. Everything outside the unreserved characters
// (letters, digits, "-", ".", "_", "~") is percent-encoded, so an identifier holding "/",
// "?", "#" or "%" cannot reach another endpoint or add a query. The segments "." and ".."
// would still be read as "this" and "up" after the URL is normalised (a decoded "%2E" is a
// dot again), so they are escaped twice and reach the backend as the literal text "%2E" —
// an identifier that names nothing, answered with "not found".
QString pathSegment(const QString& identifier);

// The backend endpoint paths that carry an identifier, relative to the API base URL
// (which ends in "/api/v1"). Paths without an identifier are written where they are used;
// query parameters are passed to the HTTP client separately, never built in here.
//
// The paths are already encoded: join them to the base URL as text (QUrl(base + path)
// or QUrl::setPath(path, QUrl::TolerantMode)), not through a decoding setter.
class ApiConstants {
public:
    ApiConstants() = delete;

    // Application sessions
    static QString sessionHeartbeat(const QString& appSessionId);
    static QString sessionEnd(const QString& appSessionId);

    // Projects
    static QString projectById(const QString& projectId);
    static QString projectSummary(const QString& projectId);
    static QString projectDetailsBundle(const QString& projectId);
    static QString projectAddNote(const QString& projectId);
    static QString projectUpdateStage(const QString& projectId);
    static QString projectSkipStageRequirement(const QString& projectId);
    static QString projectGenerateCode(const QString& projectId);
    static QString projectJobHeaderPdf(const QString& projectId);
    static QString projectReorder(const ApiPathId& projectId);
    static QString projectDiscardIfEmpty(const QString& projectId);
    static QString projectAuditLogs(const QString& projectId);
    static QString projectPhases(const QString& projectId);
    static QString phaseById(const ApiPathId& phaseId);
    static QString projectQuotedAreas(const QString& projectId);

    // Drawings, drawing sessions and drawing resources
    static QString projectDrawings(const QString& projectId);
    static QString projectDrawingsBlank(const QString& projectId);
    static QString drawingById(const ApiPathId& drawingId);
    static QString drawingDuplicate(const ApiPathId& drawingId);
    static QString drawingRename(const ApiPathId& drawingId);
    static QString drawingSetPrimary(const ApiPathId& drawingId);
    static QString drawingMergeInto(const ApiPathId& drawingId);
    static QString drawingPriceVisibility(const ApiPathId& drawingId);
    static QString drawingSessionStatus(const QString& projectId);
    static QString drawingSessionStart(const QString& projectId);
    static QString drawingSessionHeartbeat(const QString& projectId);
    static QString drawingSessionEnd(const QString& projectId);
    static QString drawingSessionRequestAccess(const QString& projectId);
    static QString drawingSessionRespondAccess(const QString& projectId);
    static QString visualizerPhotoSessionById(const ApiPathId& photoSessionId);
    static QString shapeLibraryItemById(const QString& itemId);
    static QString shapeLibraryFolderById(const ApiPathId& folderId);
    static QString drawingLineStyleBySlug(const QString& slug);
    static QString drawingLineStyleReset(const QString& slug);

    // Project materials, stock and procurement
    static QString projectMaterials(const QString& projectId);
    static QString projectMaterialById(const QString& projectId, const ApiPathId& materialId);
    static QString projectMaterialStatus(const QString& projectId, const ApiPathId& materialId);
    static QString projectInventoryFiles(const QString& projectId);
    static QString projectInventoryItems(const QString& projectId);
    static QString projectInventoryItemById(const QString& projectId, const QString& itemId);
    static QString orderInventoryMatches(const QString& projectId);
    static QString procureMaterials(const QString& projectId);
    static QString procurementPlan(const QString& projectId);
    static QString orderFulfillmentCut(const QString& projectId, const ApiPathId& fulfillmentId);
    static QString projectRemnants(const QString& projectId);

    // Files and folders
    static QString projectFiles(const ApiPathId& projectId);
    static QString projectFileById(const QString& projectId, const QString& fileId);
    static QString projectFileShareLink(const QString& projectId, const QString& fileId);
    static QString projectFolders(const QString& projectId);
    static QString projectFolderById(const QString& projectId, const ApiPathId& folderId);
    static QString projectActivityFolder(const QString& projectId);
    static QString activityRootFolder(const QString& activityId);
    static QString activityFiles(const QString& activityId);
    static QString activityFileById(const QString& activityId, const QString& fileId);
    static QString activityFolders(const QString& activityId);
    static QString activityFolderById(const QString& activityId, const ApiPathId& folderId);
    static QString accountFiles(const QString& accountId);
    static QString accountFileById(const QString& accountId, const QString& fileId);
    static QString accountFolders(const QString& accountId);
    static QString accountFolderById(const QString& accountId, const ApiPathId& folderId);
    static QString clientDocuments(const ApiPathId& clientId);
    static QString clientDocumentById(const QString& clientId, const QString& documentId);
    static QString clientDocumentFolders(const QString& clientId);
    static QString clientDocumentFolderById(const QString& clientId, const ApiPathId& folderId);
    static QString pieceFiles(const QString& pieceId);
    static QString pieceFileById(const QString& pieceId, const QString& fileId);
    static QString supplierFiles(const QString& supplierId);
    static QString supplierFileById(const QString& supplierId, const QString& fileId);
    static QString supplierFolders(const QString& supplierId);
    static QString supplierFolderById(const QString& supplierId, const ApiPathId& folderId);
    static QString clientStorage(const QString& clientId);
    static QString companyFiles(const QString& companyId);

    // Clients, accounts, leads, reviews and reminders
    static QString clientById(const ApiPathId& clientId);
    static QString clientAuditLogs(const QString& clientId);
    static QString clientPoRequired(const QString& clientId);
    static QString clientCreditLimit(const QString& clientId);
    static QString clientPortalAccess(const QString& clientId);
    static QString clientGenerateMagicLink(const QString& clientId);
    static QString clientSendMagicLinkEmail(const QString& clientId);
    static QString clientLock(const QString& clientId);
    static QString clientUnlock(const QString& clientId);
    static QString clientDeactivate(const QString& clientId);
    static QString clientReactivate(const QString& clientId);
    static QString accountById(const ApiPathId& accountId);
    static QString accountContacts(const QString& accountId);
    static QString accountContactById(const QString& accountId, const QString& contactId);
    static QString accountTypeById(const QString& accountTypeId);
    static QString leadSourceById(const QString& leadSourceId);
    static QString leadSourceSample(const QString& leadSourceId);
    static QString leadSourceRegenerateToken(const QString& leadSourceId);
    static QString clientReviewById(const QString& reviewId);
    static QString clientReviewApprove(const QString& reviewId);
    static QString clientReviewReject(const QString& reviewId);
    static QString clientReviewToggleFeatured(const QString& reviewId);
    static QString companyReviews(const QString& companyId);
    static QString reminderById(const QString& reminderId);
    static QString reminderCancel(const QString& reminderId);
    static QString reminderReschedule(const QString& reminderId);

    // Quotes and orders
    static QString quoteById(const ApiPathId& quoteId);
    static QString quoteApprovalHistory(const QString& quoteId);
    static QString quoteSubmitForApproval(const QString& quoteId);
    static QString quoteApprove(const QString& quoteId);
    static QString quoteReject(const QString& quoteId);
    static QString quoteMarkAccepted(const QString& quoteId);
    static QString quoteCancelAcceptance(const QString& quoteId);
    static QString quoteSend(const ApiPathId& quoteId);
    static QString quoteEmailPreview(const ApiPathId& quoteId);
    static QString quoteShareLink(const QString& quoteId);
    static QString quoteSharePdf(const ApiPathId& quoteId);
    static QString quoteFollowUps(const QString& quoteId);
    static QString quoteDepositRequest(const QString& quoteId);
    static QString quoteDepositRequestPreview(const QString& quoteId);
    static QString quoteRecordDeposit(const ApiPathId& quoteId);
    static QString orderFromQuote(const QString& quoteId);
    static QString orderById(const QString& orderId);
    static QString orderRecordPayment(const QString& orderId);
    static QString orderCancel(const QString& orderId);
    static QString orderExportQuickbooks(const QString& orderId);
    static QString orderRetryQuickbooks(const QString& orderId);
    static QString orderDisableQuickbooks(const QString& orderId);

    // Invoices, payments, commissions and vendor bills
    static QString invoiceSharePdf(const QString& invoiceId);
    static QString paymentGatewayById(const QString& gatewayId);
    static QString paymentGatewayTest(const QString& gatewayId);
    static QString commissionById(const ApiPathId& commissionId);
    static QString commissionApprove(const QString& commissionId);
    static QString commissionCancel(const QString& commissionId);
    static QString commissionMarkPaid(const QString& commissionId);
    static QString vendorBillById(const QString& vendorBillId);
    static QString vendorBillApprove(const QString& vendorBillId);
    static QString vendorBillRecordPayment(const QString& vendorBillId);
    static QString vendorBillExportQuickbooks(const QString& vendorBillId);

    // Inventory, pieces, holds and labels
    static QString inventoryById(const QString& inventoryItemId);
    static QString inventoryAdjustments(const QString& inventoryItemId);
    static QString inventoryPurchaseOrders(const QString& inventoryItemId);
    static QString inventoryDuplicate(const QString& inventoryItemId);
    static QString inventorySplit(const QString& inventoryItemId);
    static QString companyPieces(const QString& companyId);
    static QString pieceById(const ApiPathId& pieceId);
    static QString pieceImages(const QString& pieceId);
    static QString pieceImageById(const QString& pieceId, const ApiPathId& imageId);
    static QString pieceHoldById(const QString& holdId);
    static QString pieceHoldExtend(const QString& holdId);
    static QString pieceHoldRelease(const QString& holdId);
    static QString labelGenerate(const QString& pieceId);
    static QString labelTemplate(const ApiPathId& templateId);

    // Materials, prices and reference data
    static QString materialById(const ApiPathId& materialId);
    static QString materialImage(const ApiPathId& materialId);
    static QString materialTierPrices(const ApiPathId& materialId);
    static QString materialPricesAll(const ApiPathId& materialId);
    static QString servicePriceById(const QString& servicePriceId);
    static QString pricingTierById(const QString& pricingTierId);
    static QString finishTypeById(const QString& finishTypeId);
    static QString standardThicknessById(const QString& thicknessId);
    static QString standardSlabSizeById(const QString& slabSizeId);

    // Suppliers, purchasing and the supply marketplace
    static QString supplierById(const ApiPathId& supplierId);
    static QString supplierContacts(const QString& supplierId);
    static QString supplierContactById(const QString& supplierId, const QString& contactId);
    static QString purchaseRequisitionById(const QString& requisitionId);
    static QString purchaseRequisitionSubmit(const QString& requisitionId);
    static QString purchaseRequisitionApprove(const QString& requisitionId);
    static QString purchaseRequisitionReject(const QString& requisitionId);
    static QString purchaseRequisitionConvertToPo(const QString& requisitionId);
    static QString purchaseRequisitionItemSupplier(const QString& requisitionId, const QString& itemId);
    static QString purchaseOrderById(const ApiPathId& purchaseOrderId);
    static QString purchaseOrderConfirm(const ApiPathId& purchaseOrderId);
    static QString purchaseOrderSend(const ApiPathId& purchaseOrderId);
    static QString purchaseOrderSendEmail(const ApiPathId& purchaseOrderId);
    static QString purchaseOrderEmailPreview(const QString& purchaseOrderId);
    static QString purchaseOrderEmailLogs(const ApiPathId& purchaseOrderId);
    static QString purchaseOrderPdf(const QString& purchaseOrderId);
    static QString purchaseOrderReceive(const ApiPathId& purchaseOrderId);
    static QString purchaseOrderReceivingHistory(const ApiPathId& purchaseOrderId);
    static QString orderExportQuickbooksPo(const QString& purchaseOrderId);
    static QString supplyProductById(const QString& productId);
    static QString supplyOrderById(const QString& supplyOrderId);
    static QString supplyOrderStatus(const QString& supplyOrderId);
    static QString supplyOrderCancel(const QString& supplyOrderId);

    // Facilities
    static QString facilityById(const QString& facilityId);
    static QString facilityToggleActive(const QString& facilityId);
    static QString facilitySetMain(const QString& facilityId);
    static QString facilityServiceAreas(const QString& facilityId);
    static QString facilityServiceAreaById(const QString& facilityId, const ApiPathId& serviceAreaId);
    static QString facilityFloorPlans(const QString& facilityId);
    static QString facilityFloorPlanById(const ApiPathId& facilityId, const ApiPathId& floorPlanId);
    static QString facilityFloorPlanSatelliteBackground(const ApiPathId& facilityId, const ApiPathId& floorPlanId);

    // Company, settings and document templates
    static QString companyById(const ApiPathId& companyId);
    static QString companyMedia(const QString& companyId);
    static QString companyMediaById(const QString& companyId, qint64 mediaId);
    static QString companyRequestDeletion(const QString& companyId);
    static QString companyCancelDeletion(const QString& companyId);
    static QString companyPortalPreviewToken(const QString& companyId);
    static QString companyWebsiteSettings(const QString& companyId);
    static QString emailTemplateSettings(const QString& companyId);
    static QString smsSettings(const QString& companyId);
    static QString companyDocumentTemplates(const QString& companyId);
    static QString companyDocumentTemplate(const QString& companyId, const ApiPathId& templateId);
    static QString companyDocumentTemplateDefault(const QString& companyId, const ApiPathId& templateId);

    // Team, invitations, roles and departments
    static QString companyTeam(const QString& companyId);
    static QString companyTeamMember(const QString& companyId, const QString& memberId);
    static QString companyTeamCreateWithUser(const QString& companyId);
    static QString companyTeamTransferOwnership(const QString& companyId, const QString& memberId);
    static QString companyTeamMemberBlock(const QString& companyId, const QString& memberId);
    static QString companyTeamMemberUnblock(const QString& companyId, const QString& memberId);
    static QString companyTeamMemberApplyPermissionsToDepartment(const QString& companyId, const QString& memberId);
    static QString companyTeamDayOverrides(const QString& companyId);
    static QString companyTeamMemberDayOverrides(const QString& companyId, const QString& memberId);
    static QString companyTeamMemberDayOverridesBulk(const QString& companyId, const QString& memberId);
    static QString companyTeamMemberDayOverrideByDate(const QString& companyId, const QString& memberId,
                                                      const QString& date);
    static QString companyInvitations(const QString& companyId);
    static QString companyInvitationById(const QString& companyId, const QString& invitationId);
    static QString companyInvitationResend(const QString& companyId, const QString& invitationId);
    static QString invitationAccept(const QString& invitationToken);
    static QString companyRoles(const QString& companyId);
    static QString companyRoleById(const QString& companyId, const QString& roleId);
    static QString duplicateRole(const QString& companyId, const QString& roleId);
    static QString departmentById(const QString& departmentId);

    // Scheduling and time tracking
    static QString activityAuditLogs(const QString& activityId);
    static QString timeEntryUpdate(const ApiPathId& timeEntryId);
    static QString timeEntryReview(const QString& timeEntryId);

    // Conversations, mail, e-mail logs and notifications
    static QString conversationMessages(const QString& conversationId);
    static QString archiveConversation(const ApiPathId& conversationId);
    static QString unarchiveConversation(const ApiPathId& conversationId);
    static QString addGroupParticipant(const ApiPathId& conversationId);
    static QString removeGroupParticipant(const ApiPathId& conversationId, const QString& userId);
    static QString updateGroupConversation(const ApiPathId& conversationId);
    static QString mailAccount(const QString& mailAccountId);
    static QString mailAccountSync(const ApiPathId& mailAccountId);
    static QString mailAccountShares(const QString& mailAccountId);
    static QString mailThread(const ApiPathId& threadId);
    static QString mailMessage(const QString& messageId);
    static QString mailAttachment(const ApiPathId& attachmentId);
    static QString mailAttachmentSave(const ApiPathId& attachmentId);
    static QString emailLogDetail(const QString& emailLogId);
    static QString resendEmailLog(const ApiPathId& emailLogId);
    static QString notificationById(const ApiPathId& notificationId);
    static QString markNotificationAsRead(const ApiPathId& notificationId);

    // Support and changelog
    static QString supportTicketById(const QString& ticketId);
    static QString supportTicketMessages(const QString& ticketId);
    static QString supportTicketRate(const QString& ticketId);
    static QString supportTicketReopen(const QString& ticketId);
    static QString supportTicketResolve(const QString& ticketId);
    static QString supportTicketAttachmentDownload(const QString& ticketId, const QString& attachmentId);
    static QString supportChatReset(const ApiPathId& chatSessionId);
    static QString supportChatActionConfirm(const QString& actionId);
    static QString supportChatActionCancel(const QString& actionId);
    static QString changelogInteractionComment(const QString& interactionId);
    static QString changelogInteractionReaction(const QString& interactionId);

    // Integrations and developer access
    static QString webhookById(const QString& webhookId);
    static QString webhookTest(const QString& webhookId);
    static QString webhookRotateSecret(const QString& webhookId);
    static QString webhookDeliveries(const QString& webhookId);
    static QString webhookReplay(const QString& deliveryId);
    static QString apiTokenById(const QString& apiTokenId);
    static QString apiTokenRevoke(const QString& apiTokenId);
    static QString mcpConnectionById(const QString& connectionId);
    static QString publicScreenById(const QString& screenId);
    static QString publicScreenRegenerateToken(const QString& screenId);
    static QString widgetBlockById(const QString& blockId);

    // Administration, trash, imports and favourites
    static QString adminCompanyDetail(const QString& companyId);
    static QString adminImpersonate(const ApiPathId& userId);
    static QString trashList(const QString& entityType);
    static QString trashDeleters(const QString& entityType);
    static QString trashRestore(const QString& entityType, const ApiPathId& itemId);
    static QString importBatchRevert(const QString& batchId);
    static QString favoriteById(const QString& favoriteId);
};

}  // namespace calvora
