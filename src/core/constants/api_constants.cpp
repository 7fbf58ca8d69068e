#include "core/constants/api_constants.h"

#include <QByteArray>
#include <QUrl>

namespace calvora {

QString pathSegment(const QString& identifier) {
    if (identifier == QLatin1String(".") || identifier == QLatin1String("..")) {
        QString escaped;
        for (qsizetype i = 0; i < identifier.size(); ++i)
            escaped += QStringLiteral("%252E");
        return escaped;
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

QString ApiPathId::segment() const {
    return m_isNumber ? m_text : pathSegment(m_text);
}

// Application sessions

QString ApiConstants::sessionHeartbeat(const QString& appSessionId) {
    return QStringLiteral("/sessions/") + pathSegment(appSessionId) + QStringLiteral("/heartbeat");
}

QString ApiConstants::sessionEnd(const QString& appSessionId) {
    return QStringLiteral("/sessions/") + pathSegment(appSessionId) + QStringLiteral("/end");
}

// Projects

QString ApiConstants::projectById(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId);
}

QString ApiConstants::projectSummary(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/summary");
}

QString ApiConstants::projectDetailsBundle(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/details-bundle");
}

QString ApiConstants::projectAddNote(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/notes");
}

QString ApiConstants::projectUpdateStage(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/stage");
}

QString ApiConstants::projectSkipStageRequirement(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/stage-requirements/skip");
}

QString ApiConstants::projectGenerateCode(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/generate-code");
}

QString ApiConstants::projectJobHeaderPdf(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/job-header-pdf");
}

QString ApiConstants::projectReorder(const ApiPathId& projectId) {
    return QStringLiteral("/projects/") + projectId.segment() + QStringLiteral("/reorder");
}

QString ApiConstants::projectDiscardIfEmpty(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/discard-if-empty");
}

QString ApiConstants::projectAuditLogs(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/audit-logs");
}

QString ApiConstants::projectPhases(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/phases");
}

QString ApiConstants::phaseById(const ApiPathId& phaseId) {
    return QStringLiteral("/phases/") + phaseId.segment();
}

QString ApiConstants::projectQuotedAreas(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/quoted-areas");
}

// Drawings, drawing sessions and drawing resources

QString ApiConstants::projectDrawings(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawings");
}

QString ApiConstants::projectDrawingsBlank(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawings/blank");
}

QString ApiConstants::drawingById(const ApiPathId& drawingId) {
    return QStringLiteral("/drawings/") + drawingId.segment();
}

QString ApiConstants::drawingDuplicate(const ApiPathId& drawingId) {
    return QStringLiteral("/drawings/") + drawingId.segment() + QStringLiteral("/duplicate");
}

QString ApiConstants::drawingRename(const ApiPathId& drawingId) {
    return QStringLiteral("/drawings/") + drawingId.segment() + QStringLiteral("/rename");
}

QString ApiConstants::drawingSetPrimary(const ApiPathId& drawingId) {
    return QStringLiteral("/drawings/") + drawingId.segment() + QStringLiteral("/set-primary");
}

QString ApiConstants::drawingMergeInto(const ApiPathId& drawingId) {
    return QStringLiteral("/drawings/") + drawingId.segment() + QStringLiteral("/merge-into");
}

QString ApiConstants::drawingPriceVisibility(const ApiPathId& drawingId) {
    return QStringLiteral("/drawings/") + drawingId.segment() + QStringLiteral("/price-visibility");
}

QString ApiConstants::drawingSessionStatus(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawing-session");
}

QString ApiConstants::drawingSessionStart(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawing-session/start");
}

QString ApiConstants::drawingSessionHeartbeat(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawing-session/heartbeat");
}

QString ApiConstants::drawingSessionEnd(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawing-session/end");
}

QString ApiConstants::drawingSessionRequestAccess(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawing-session/request-access");
}

QString ApiConstants::drawingSessionRespondAccess(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/drawing-session/respond-access");
}

QString ApiConstants::visualizerPhotoSessionById(const ApiPathId& photoSessionId) {
    return QStringLiteral("/visualizer/photo-sessions/") + photoSessionId.segment();
}

QString ApiConstants::shapeLibraryItemById(const QString& itemId) {
    return QStringLiteral("/shape-library/items/") + pathSegment(itemId);
}

QString ApiConstants::shapeLibraryFolderById(const ApiPathId& folderId) {
    return QStringLiteral("/shape-library/folders/") + folderId.segment();
}

QString ApiConstants::drawingLineStyleBySlug(const QString& slug) {
    return QStringLiteral("/drawing-line-styles/") + pathSegment(slug);
}

QString ApiConstants::drawingLineStyleReset(const QString& slug) {
    return QStringLiteral("/drawing-line-styles/") + pathSegment(slug) + QStringLiteral("/reset");
}

// Project materials, stock and procurement

QString ApiConstants::projectMaterials(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/materials");
}

QString ApiConstants::projectMaterialById(const QString& projectId, const ApiPathId& materialId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/materials/") + materialId.segment();
}

QString ApiConstants::projectMaterialStatus(const QString& projectId, const ApiPathId& materialId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/materials/") +
           materialId.segment() + QStringLiteral("/status");
}

QString ApiConstants::projectInventoryFiles(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/inventory-files");
}

QString ApiConstants::projectInventoryItems(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/inventory-items");
}

QString ApiConstants::projectInventoryItemById(const QString& projectId, const QString& itemId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/inventory-items/") +
           pathSegment(itemId);
}

QString ApiConstants::orderInventoryMatches(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/inventory-matches");
}

QString ApiConstants::procureMaterials(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/procure-materials");
}

QString ApiConstants::procurementPlan(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/procurement-plan");
}

QString ApiConstants::orderFulfillmentCut(const QString& projectId, const ApiPathId& fulfillmentId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/fulfillments/") +
           fulfillmentId.segment() + QStringLiteral("/cut");
}

QString ApiConstants::projectRemnants(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/remnants");
}

// Files and folders

QString ApiConstants::projectFiles(const ApiPathId& projectId) {
    return QStringLiteral("/projects/") + projectId.segment() + QStringLiteral("/files");
}

QString ApiConstants::projectFileById(const QString& projectId, const QString& fileId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/files/") + pathSegment(fileId);
}

QString ApiConstants::projectFileShareLink(const QString& projectId, const QString& fileId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/files/") + pathSegment(fileId) +
           QStringLiteral("/share-link");
}

QString ApiConstants::projectFolders(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/folders");
}

QString ApiConstants::projectFolderById(const QString& projectId, const ApiPathId& folderId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/folders/") + folderId.segment();
}

QString ApiConstants::projectActivityFolder(const QString& projectId) {
    return QStringLiteral("/projects/") + pathSegment(projectId) + QStringLiteral("/activity-folder");
}

QString ApiConstants::activityRootFolder(const QString& activityId) {
    return QStringLiteral("/activities/") + pathSegment(activityId) + QStringLiteral("/root-folder");
}

QString ApiConstants::activityFiles(const QString& activityId) {
    return QStringLiteral("/activities/") + pathSegment(activityId) + QStringLiteral("/files");
}

QString ApiConstants::activityFileById(const QString& activityId, const QString& fileId) {
    return QStringLiteral("/activities/") + pathSegment(activityId) + QStringLiteral("/files/") + pathSegment(fileId);
}

QString ApiConstants::activityFolders(const QString& activityId) {
    return QStringLiteral("/activities/") + pathSegment(activityId) + QStringLiteral("/folders");
}

QString ApiConstants::activityFolderById(const QString& activityId, const ApiPathId& folderId) {
    return QStringLiteral("/activities/") + pathSegment(activityId) + QStringLiteral("/folders/") + folderId.segment();
}

QString ApiConstants::accountFiles(const QString& accountId) {
    return QStringLiteral("/accounts/") + pathSegment(accountId) + QStringLiteral("/files");
}

QString ApiConstants::accountFileById(const QString& accountId, const QString& fileId) {
    return QStringLiteral("/accounts/") + pathSegment(accountId) + QStringLiteral("/files/") + pathSegment(fileId);
}

QString ApiConstants::accountFolders(const QString& accountId) {
    return QStringLiteral("/accounts/") + pathSegment(accountId) + QStringLiteral("/folders");
}

QString ApiConstants::accountFolderById(const QString& accountId, const ApiPathId& folderId) {
    return QStringLiteral("/accounts/") + pathSegment(accountId) + QStringLiteral("/folders/") + folderId.segment();
}

QString ApiConstants::clientDocuments(const ApiPathId& clientId) {
    return QStringLiteral("/clients/") + clientId.segment() + QStringLiteral("/documents");
}

QString ApiConstants::clientDocumentById(const QString& clientId, const QString& documentId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/documents/") +
           pathSegment(documentId);
}

QString ApiConstants::clientDocumentFolders(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/document-folders");
}

QString ApiConstants::clientDocumentFolderById(const QString& clientId, const ApiPathId& folderId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/document-folders/") +
           folderId.segment();
}

QString ApiConstants::pieceFiles(const QString& pieceId) {
    return QStringLiteral("/pieces/") + pathSegment(pieceId) + QStringLiteral("/files");
}

QString ApiConstants::pieceFileById(const QString& pieceId, const QString& fileId) {
    return QStringLiteral("/pieces/") + pathSegment(pieceId) + QStringLiteral("/files/") + pathSegment(fileId);
}

QString ApiConstants::supplierFiles(const QString& supplierId) {
    return QStringLiteral("/suppliers/") + pathSegment(supplierId) + QStringLiteral("/files");
}

QString ApiConstants::supplierFileById(const QString& supplierId, const QString& fileId) {
    return QStringLiteral("/suppliers/") + pathSegment(supplierId) + QStringLiteral("/files/") + pathSegment(fileId);
}

QString ApiConstants::supplierFolders(const QString& supplierId) {
    return QStringLiteral("/suppliers/") + pathSegment(supplierId) + QStringLiteral("/folders");
}

QString ApiConstants::supplierFolderById(const QString& supplierId, const ApiPathId& folderId) {
    return QStringLiteral("/suppliers/") + pathSegment(supplierId) + QStringLiteral("/folders/") + folderId.segment();
}

QString ApiConstants::clientStorage(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/storage");
}

QString ApiConstants::companyFiles(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/files");
}

// Clients, accounts, leads, reviews and reminders

QString ApiConstants::clientById(const ApiPathId& clientId) {
    return QStringLiteral("/clients/") + clientId.segment();
}

QString ApiConstants::clientAuditLogs(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/audit-logs");
}

QString ApiConstants::clientPoRequired(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/po-required");
}

QString ApiConstants::clientCreditLimit(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/credit-limit");
}

QString ApiConstants::clientPortalAccess(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/portal-access");
}

QString ApiConstants::clientGenerateMagicLink(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/generate-magic-link");
}

QString ApiConstants::clientSendMagicLinkEmail(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/send-magic-link-email");
}

QString ApiConstants::clientLock(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/lock");
}

QString ApiConstants::clientUnlock(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/unlock");
}

QString ApiConstants::clientDeactivate(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/deactivate");
}

QString ApiConstants::clientReactivate(const QString& clientId) {
    return QStringLiteral("/clients/") + pathSegment(clientId) + QStringLiteral("/reactivate");
}

QString ApiConstants::accountById(const ApiPathId& accountId) {
    return QStringLiteral("/accounts/") + accountId.segment();
}

QString ApiConstants::accountContacts(const QString& accountId) {
    return QStringLiteral("/accounts/") + pathSegment(accountId) + QStringLiteral("/contacts");
}

QString ApiConstants::accountContactById(const QString& accountId, const QString& contactId) {
    return QStringLiteral("/accounts/") + pathSegment(accountId) + QStringLiteral("/contacts/") +
           pathSegment(contactId);
}

QString ApiConstants::accountTypeById(const QString& accountTypeId) {
    return QStringLiteral("/account-types/") + pathSegment(accountTypeId);
}

QString ApiConstants::leadSourceById(const QString& leadSourceId) {
    return QStringLiteral("/lead-sources/") + pathSegment(leadSourceId);
}

QString ApiConstants::leadSourceSample(const QString& leadSourceId) {
    return QStringLiteral("/lead-sources/") + pathSegment(leadSourceId) + QStringLiteral("/last-payload");
}

QString ApiConstants::leadSourceRegenerateToken(const QString& leadSourceId) {
    return QStringLiteral("/lead-sources/") + pathSegment(leadSourceId) + QStringLiteral("/regenerate-token");
}

QString ApiConstants::clientReviewById(const QString& reviewId) {
    return QStringLiteral("/client-reviews/") + pathSegment(reviewId);
}

QString ApiConstants::clientReviewApprove(const QString& reviewId) {
    return QStringLiteral("/client-reviews/") + pathSegment(reviewId) + QStringLiteral("/approve");
}

QString ApiConstants::clientReviewReject(const QString& reviewId) {
    return QStringLiteral("/client-reviews/") + pathSegment(reviewId) + QStringLiteral("/reject");
}

QString ApiConstants::clientReviewToggleFeatured(const QString& reviewId) {
    return QStringLiteral("/client-reviews/") + pathSegment(reviewId) + QStringLiteral("/toggle-featured");
}

QString ApiConstants::companyReviews(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/reviews");
}

QString ApiConstants::reminderById(const QString& reminderId) {
    return QStringLiteral("/reminders/") + pathSegment(reminderId);
}

QString ApiConstants::reminderCancel(const QString& reminderId) {
    return QStringLiteral("/reminders/") + pathSegment(reminderId) + QStringLiteral("/cancel");
}

QString ApiConstants::reminderReschedule(const QString& reminderId) {
    return QStringLiteral("/reminders/") + pathSegment(reminderId) + QStringLiteral("/reschedule");
}

// Quotes and orders

QString ApiConstants::quoteById(const ApiPathId& quoteId) {
    return QStringLiteral("/quotes/") + quoteId.segment();
}

QString ApiConstants::quoteApprovalHistory(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/approval-history");
}

QString ApiConstants::quoteSubmitForApproval(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/submit-for-approval");
}

QString ApiConstants::quoteApprove(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/approve");
}

QString ApiConstants::quoteReject(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/reject");
}

QString ApiConstants::quoteMarkAccepted(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/mark-accepted");
}

QString ApiConstants::quoteCancelAcceptance(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/cancel-acceptance");
}

QString ApiConstants::quoteSend(const ApiPathId& quoteId) {
    return QStringLiteral("/quotes/") + quoteId.segment() + QStringLiteral("/send");
}

QString ApiConstants::quoteEmailPreview(const ApiPathId& quoteId) {
    return QStringLiteral("/quotes/") + quoteId.segment() + QStringLiteral("/email-preview");
}

QString ApiConstants::quoteShareLink(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/share-link");
}

QString ApiConstants::quoteSharePdf(const ApiPathId& quoteId) {
    return QStringLiteral("/quotes/") + quoteId.segment() + QStringLiteral("/share-pdf");
}

QString ApiConstants::quoteFollowUps(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/follow-ups");
}

QString ApiConstants::quoteDepositRequest(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/deposit-request");
}

QString ApiConstants::quoteDepositRequestPreview(const QString& quoteId) {
    return QStringLiteral("/quotes/") + pathSegment(quoteId) + QStringLiteral("/deposit-request-preview");
}

QString ApiConstants::quoteRecordDeposit(const ApiPathId& quoteId) {
    return QStringLiteral("/quotes/") + quoteId.segment() + QStringLiteral("/record-deposit");
}

QString ApiConstants::orderFromQuote(const QString& quoteId) {
    return QStringLiteral("/orders/from-quote/") + pathSegment(quoteId);
}

QString ApiConstants::orderById(const QString& orderId) {
    return QStringLiteral("/orders/") + pathSegment(orderId);
}

QString ApiConstants::orderRecordPayment(const QString& orderId) {
    return QStringLiteral("/orders/") + pathSegment(orderId) + QStringLiteral("/record-payment");
}

QString ApiConstants::orderCancel(const QString& orderId) {
    return QStringLiteral("/orders/") + pathSegment(orderId) + QStringLiteral("/cancel");
}

QString ApiConstants::orderExportQuickbooks(const QString& orderId) {
    return QStringLiteral("/orders/") + pathSegment(orderId) + QStringLiteral("/export-quickbooks");
}

QString ApiConstants::orderRetryQuickbooks(const QString& orderId) {
    return QStringLiteral("/orders/") + pathSegment(orderId) + QStringLiteral("/retry-quickbooks");
}

QString ApiConstants::orderDisableQuickbooks(const QString& orderId) {
    return QStringLiteral("/orders/") + pathSegment(orderId) + QStringLiteral("/disable-quickbooks");
}

// Invoices, payments, commissions and vendor bills

QString ApiConstants::invoiceSharePdf(const QString& invoiceId) {
    return QStringLiteral("/invoices/") + pathSegment(invoiceId) + QStringLiteral("/share-pdf");
}

QString ApiConstants::paymentGatewayById(const QString& gatewayId) {
    return QStringLiteral("/payment-gateways/") + pathSegment(gatewayId);
}

QString ApiConstants::paymentGatewayTest(const QString& gatewayId) {
    return QStringLiteral("/payment-gateways/") + pathSegment(gatewayId) + QStringLiteral("/test");
}

QString ApiConstants::commissionById(const ApiPathId& commissionId) {
    return QStringLiteral("/commissions/") + commissionId.segment();
}

QString ApiConstants::commissionApprove(const QString& commissionId) {
    return QStringLiteral("/commissions/") + pathSegment(commissionId) + QStringLiteral("/approve");
}

QString ApiConstants::commissionCancel(const QString& commissionId) {
    return QStringLiteral("/commissions/") + pathSegment(commissionId) + QStringLiteral("/cancel");
}

QString ApiConstants::commissionMarkPaid(const QString& commissionId) {
    return QStringLiteral("/commissions/") + pathSegment(commissionId) + QStringLiteral("/mark-paid");
}

QString ApiConstants::vendorBillById(const QString& vendorBillId) {
    return QStringLiteral("/vendor-bills/") + pathSegment(vendorBillId);
}

QString ApiConstants::vendorBillApprove(const QString& vendorBillId) {
    return QStringLiteral("/vendor-bills/") + pathSegment(vendorBillId) + QStringLiteral("/approve");
}

QString ApiConstants::vendorBillRecordPayment(const QString& vendorBillId) {
    return QStringLiteral("/vendor-bills/") + pathSegment(vendorBillId) + QStringLiteral("/record-payment");
}

QString ApiConstants::vendorBillExportQuickbooks(const QString& vendorBillId) {
    return QStringLiteral("/vendor-bills/") + pathSegment(vendorBillId) + QStringLiteral("/export-quickbooks");
}

// Inventory, pieces, holds and labels

QString ApiConstants::inventoryById(const QString& inventoryItemId) {
    return QStringLiteral("/inventory/") + pathSegment(inventoryItemId);
}

QString ApiConstants::inventoryAdjustments(const QString& inventoryItemId) {
    return QStringLiteral("/inventory/") + pathSegment(inventoryItemId) + QStringLiteral("/adjustments");
}

QString ApiConstants::inventoryPurchaseOrders(const QString& inventoryItemId) {
    return QStringLiteral("/inventory/") + pathSegment(inventoryItemId) + QStringLiteral("/purchase-orders");
}

QString ApiConstants::inventoryDuplicate(const QString& inventoryItemId) {
    return QStringLiteral("/inventory/") + pathSegment(inventoryItemId) + QStringLiteral("/duplicate");
}

QString ApiConstants::inventorySplit(const QString& inventoryItemId) {
    return QStringLiteral("/inventory/") + pathSegment(inventoryItemId) + QStringLiteral("/split");
}

QString ApiConstants::companyPieces(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/pieces");
}

QString ApiConstants::pieceById(const ApiPathId& pieceId) {
    return QStringLiteral("/pieces/") + pieceId.segment();
}

QString ApiConstants::pieceImages(const QString& pieceId) {
    return QStringLiteral("/pieces/") + pathSegment(pieceId) + QStringLiteral("/images");
}

QString ApiConstants::pieceImageById(const QString& pieceId, const ApiPathId& imageId) {
    return QStringLiteral("/pieces/") + pathSegment(pieceId) + QStringLiteral("/images/") + imageId.segment();
}

QString ApiConstants::pieceHoldById(const QString& holdId) {
    return QStringLiteral("/piece-holds/") + pathSegment(holdId);
}

QString ApiConstants::pieceHoldExtend(const QString& holdId) {
    return QStringLiteral("/piece-holds/") + pathSegment(holdId) + QStringLiteral("/extend");
}

QString ApiConstants::pieceHoldRelease(const QString& holdId) {
    return QStringLiteral("/piece-holds/") + pathSegment(holdId) + QStringLiteral("/release");
}

QString ApiConstants::labelGenerate(const QString& pieceId) {
    return QStringLiteral("/pieces/") + pathSegment(pieceId) + QStringLiteral("/label");
}

QString ApiConstants::labelTemplate(const ApiPathId& templateId) {
    return QStringLiteral("/labels/templates/") + templateId.segment();
}

// Materials, prices and reference data

QString ApiConstants::materialById(const ApiPathId& materialId) {
    return QStringLiteral("/materials/") + materialId.segment();
}

QString ApiConstants::materialImage(const ApiPathId& materialId) {
    return QStringLiteral("/materials/") + materialId.segment() + QStringLiteral("/image");
}

QString ApiConstants::materialTierPrices(const ApiPathId& materialId) {
    return QStringLiteral("/materials/") + materialId.segment() + QStringLiteral("/tier-prices");
}

QString ApiConstants::materialPricesAll(const ApiPathId& materialId) {
    return QStringLiteral("/price-lists/material-prices/") + materialId.segment();
}

QString ApiConstants::servicePriceById(const QString& servicePriceId) {
    return QStringLiteral("/service-prices/") + pathSegment(servicePriceId);
}

QString ApiConstants::pricingTierById(const QString& pricingTierId) {
    return QStringLiteral("/pricing-tiers/") + pathSegment(pricingTierId);
}

QString ApiConstants::finishTypeById(const QString& finishTypeId) {
    return QStringLiteral("/finish-types/") + pathSegment(finishTypeId);
}

QString ApiConstants::standardThicknessById(const QString& thicknessId) {
    return QStringLiteral("/standard-thicknesses/") + pathSegment(thicknessId);
}

QString ApiConstants::standardSlabSizeById(const QString& slabSizeId) {
    return QStringLiteral("/standard-slab-sizes/") + pathSegment(slabSizeId);
}

// Suppliers, purchasing and the supply marketplace

QString ApiConstants::supplierById(const ApiPathId& supplierId) {
    return QStringLiteral("/suppliers/") + supplierId.segment();
}

QString ApiConstants::supplierContacts(const QString& supplierId) {
    return QStringLiteral("/suppliers/") + pathSegment(supplierId) + QStringLiteral("/contacts");
}

QString ApiConstants::supplierContactById(const QString& supplierId, const QString& contactId) {
    return QStringLiteral("/suppliers/") + pathSegment(supplierId) + QStringLiteral("/contacts/") +
           pathSegment(contactId);
}

QString ApiConstants::purchaseRequisitionById(const QString& requisitionId) {
    return QStringLiteral("/purchase-requisitions/") + pathSegment(requisitionId);
}

QString ApiConstants::purchaseRequisitionSubmit(const QString& requisitionId) {
    return QStringLiteral("/purchase-requisitions/") + pathSegment(requisitionId) + QStringLiteral("/submit");
}

QString ApiConstants::purchaseRequisitionApprove(const QString& requisitionId) {
    return QStringLiteral("/purchase-requisitions/") + pathSegment(requisitionId) + QStringLiteral("/approve");
}

QString ApiConstants::purchaseRequisitionReject(const QString& requisitionId) {
    return QStringLiteral("/purchase-requisitions/") + pathSegment(requisitionId) + QStringLiteral("/reject");
}

QString ApiConstants::purchaseRequisitionConvertToPo(const QString& requisitionId) {
    return QStringLiteral("/purchase-requisitions/") + pathSegment(requisitionId) + QStringLiteral("/convert-to-po");
}

QString ApiConstants::purchaseRequisitionItemSupplier(const QString& requisitionId, const QString& itemId) {
    return QStringLiteral("/purchase-requisitions/") + pathSegment(requisitionId) + QStringLiteral("/items/") +
           pathSegment(itemId) + QStringLiteral("/supplier");
}

QString ApiConstants::purchaseOrderById(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment();
}

QString ApiConstants::purchaseOrderConfirm(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment() + QStringLiteral("/confirm");
}

QString ApiConstants::purchaseOrderSend(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment() + QStringLiteral("/send");
}

QString ApiConstants::purchaseOrderSendEmail(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment() + QStringLiteral("/send-email");
}

QString ApiConstants::purchaseOrderEmailPreview(const QString& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + pathSegment(purchaseOrderId) + QStringLiteral("/email-preview");
}

QString ApiConstants::purchaseOrderEmailLogs(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment() + QStringLiteral("/email-logs");
}

QString ApiConstants::purchaseOrderPdf(const QString& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + pathSegment(purchaseOrderId) + QStringLiteral("/pdf");
}

QString ApiConstants::purchaseOrderReceive(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment() + QStringLiteral("/receive");
}

QString ApiConstants::purchaseOrderReceivingHistory(const ApiPathId& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + purchaseOrderId.segment() + QStringLiteral("/receiving-history");
}

QString ApiConstants::orderExportQuickbooksPo(const QString& purchaseOrderId) {
    return QStringLiteral("/purchase-orders/") + pathSegment(purchaseOrderId) + QStringLiteral("/export-quickbooks-po");
}

QString ApiConstants::supplyProductById(const QString& productId) {
    return QStringLiteral("/marketplace/products/") + pathSegment(productId);
}

QString ApiConstants::supplyOrderById(const QString& supplyOrderId) {
    return QStringLiteral("/marketplace/orders/") + pathSegment(supplyOrderId);
}

QString ApiConstants::supplyOrderStatus(const QString& supplyOrderId) {
    return QStringLiteral("/marketplace/orders/") + pathSegment(supplyOrderId) + QStringLiteral("/status");
}

QString ApiConstants::supplyOrderCancel(const QString& supplyOrderId) {
    return QStringLiteral("/marketplace/orders/") + pathSegment(supplyOrderId) + QStringLiteral("/cancel");
}

// Facilities

QString ApiConstants::facilityById(const QString& facilityId) {
    return QStringLiteral("/facilities/") + pathSegment(facilityId);
}

QString ApiConstants::facilityToggleActive(const QString& facilityId) {
    return QStringLiteral("/facilities/") + pathSegment(facilityId) + QStringLiteral("/toggle-active");
}

QString ApiConstants::facilitySetMain(const QString& facilityId) {
    return QStringLiteral("/facilities/") + pathSegment(facilityId) + QStringLiteral("/set-main");
}

QString ApiConstants::facilityServiceAreas(const QString& facilityId) {
    return QStringLiteral("/facilities/") + pathSegment(facilityId) + QStringLiteral("/service-areas");
}

QString ApiConstants::facilityServiceAreaById(const QString& facilityId, const ApiPathId& serviceAreaId) {
    return QStringLiteral("/facilities/") + pathSegment(facilityId) + QStringLiteral("/service-areas/") +
           serviceAreaId.segment();
}

QString ApiConstants::facilityFloorPlans(const QString& facilityId) {
    return QStringLiteral("/facilities/") + pathSegment(facilityId) + QStringLiteral("/floor-plans");
}

QString ApiConstants::facilityFloorPlanById(const ApiPathId& facilityId, const ApiPathId& floorPlanId) {
    return QStringLiteral("/facilities/") + facilityId.segment() + QStringLiteral("/floor-plans/") +
           floorPlanId.segment();
}

QString ApiConstants::facilityFloorPlanSatelliteBackground(const ApiPathId& facilityId, const ApiPathId& floorPlanId) {
    return QStringLiteral("/facilities/") + facilityId.segment() + QStringLiteral("/floor-plans/") +
           floorPlanId.segment() + QStringLiteral("/satellite-background");
}

// Company, settings and document templates

QString ApiConstants::companyById(const ApiPathId& companyId) {
    return QStringLiteral("/companies/") + companyId.segment();
}

QString ApiConstants::companyMedia(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/media");
}

QString ApiConstants::companyMediaById(const QString& companyId, qint64 mediaId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/media/") +
           QString::number(mediaId);
}

QString ApiConstants::companyRequestDeletion(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/request-deletion");
}

QString ApiConstants::companyCancelDeletion(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/cancel-deletion");
}

QString ApiConstants::companyPortalPreviewToken(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/portal-preview-token");
}

QString ApiConstants::companyWebsiteSettings(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/website-settings");
}

QString ApiConstants::emailTemplateSettings(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/settings/email-template");
}

QString ApiConstants::smsSettings(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/settings/sms");
}

QString ApiConstants::companyDocumentTemplates(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/document-templates");
}

QString ApiConstants::companyDocumentTemplate(const QString& companyId, const ApiPathId& templateId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/document-templates/") +
           templateId.segment();
}

QString ApiConstants::companyDocumentTemplateDefault(const QString& companyId, const ApiPathId& templateId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/document-templates/") +
           templateId.segment() + QStringLiteral("/default");
}

// Team, invitations, roles and departments

QString ApiConstants::companyTeam(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team");
}

QString ApiConstants::companyTeamMember(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId);
}

QString ApiConstants::companyTeamCreateWithUser(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/create-with-user");
}

QString ApiConstants::companyTeamTransferOwnership(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/transfer-ownership");
}

QString ApiConstants::companyTeamMemberBlock(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/block");
}

QString ApiConstants::companyTeamMemberUnblock(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/unblock");
}

QString ApiConstants::companyTeamMemberApplyPermissionsToDepartment(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/apply-permissions-to-department");
}

QString ApiConstants::companyTeamDayOverrides(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/day-overrides");
}

QString ApiConstants::companyTeamMemberDayOverrides(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/day-overrides");
}

QString ApiConstants::companyTeamMemberDayOverridesBulk(const QString& companyId, const QString& memberId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/day-overrides/bulk");
}

QString ApiConstants::companyTeamMemberDayOverrideByDate(const QString& companyId, const QString& memberId,
                                                         const QString& date) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/team/") + pathSegment(memberId) +
           QStringLiteral("/day-overrides/") + pathSegment(date);
}

QString ApiConstants::companyInvitations(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/invitations");
}

QString ApiConstants::companyInvitationById(const QString& companyId, const QString& invitationId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/invitations/") +
           pathSegment(invitationId);
}

QString ApiConstants::companyInvitationResend(const QString& companyId, const QString& invitationId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/invitations/") +
           pathSegment(invitationId) + QStringLiteral("/resend");
}

QString ApiConstants::invitationAccept(const QString& invitationToken) {
    return QStringLiteral("/invitations/") + pathSegment(invitationToken) + QStringLiteral("/accept");
}

QString ApiConstants::companyRoles(const QString& companyId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/roles");
}

QString ApiConstants::companyRoleById(const QString& companyId, const QString& roleId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/roles/") + pathSegment(roleId);
}

QString ApiConstants::duplicateRole(const QString& companyId, const QString& roleId) {
    return QStringLiteral("/companies/") + pathSegment(companyId) + QStringLiteral("/roles/") + pathSegment(roleId) +
           QStringLiteral("/duplicate");
}

QString ApiConstants::departmentById(const QString& departmentId) {
    return QStringLiteral("/departments/") + pathSegment(departmentId);
}

// Scheduling and time tracking

QString ApiConstants::activityAuditLogs(const QString& activityId) {
    return QStringLiteral("/scheduled_activities/") + pathSegment(activityId) + QStringLiteral("/audit-logs");
}

QString ApiConstants::timeEntryUpdate(const ApiPathId& timeEntryId) {
    return QStringLiteral("/time-entries/") + timeEntryId.segment();
}

QString ApiConstants::timeEntryReview(const QString& timeEntryId) {
    return QStringLiteral("/time-entries/") + pathSegment(timeEntryId) + QStringLiteral("/review");
}

// Conversations, mail, e-mail logs and notifications

QString ApiConstants::conversationMessages(const QString& conversationId) {
    return QStringLiteral("/conversations/") + pathSegment(conversationId) + QStringLiteral("/messages");
}

QString ApiConstants::archiveConversation(const ApiPathId& conversationId) {
    return QStringLiteral("/conversations/") + conversationId.segment() + QStringLiteral("/archive");
}

QString ApiConstants::unarchiveConversation(const ApiPathId& conversationId) {
    return QStringLiteral("/conversations/") + conversationId.segment() + QStringLiteral("/unarchive");
}

QString ApiConstants::addGroupParticipant(const ApiPathId& conversationId) {
    return QStringLiteral("/conversations/") + conversationId.segment() + QStringLiteral("/participants");
}

QString ApiConstants::removeGroupParticipant(const ApiPathId& conversationId, const QString& userId) {
    return QStringLiteral("/conversations/") + conversationId.segment() + QStringLiteral("/participants/") +
           pathSegment(userId);
}

QString ApiConstants::updateGroupConversation(const ApiPathId& conversationId) {
    return QStringLiteral("/conversations/") + conversationId.segment() + QStringLiteral("/group");
}

QString ApiConstants::mailAccount(const QString& mailAccountId) {
    return QStringLiteral("/mail/accounts/") + pathSegment(mailAccountId);
}

QString ApiConstants::mailAccountSync(const ApiPathId& mailAccountId) {
    return QStringLiteral("/mail/accounts/") + mailAccountId.segment() + QStringLiteral("/sync");
}

QString ApiConstants::mailAccountShares(const QString& mailAccountId) {
    return QStringLiteral("/mail/accounts/") + pathSegment(mailAccountId) + QStringLiteral("/shares");
}

QString ApiConstants::mailThread(const ApiPathId& threadId) {
    return QStringLiteral("/mail/threads/") + threadId.segment();
}

QString ApiConstants::mailMessage(const QString& messageId) {
    return QStringLiteral("/mail/messages/") + pathSegment(messageId);
}

QString ApiConstants::mailAttachment(const ApiPathId& attachmentId) {
    return QStringLiteral("/mail/attachments/") + attachmentId.segment();
}

QString ApiConstants::mailAttachmentSave(const ApiPathId& attachmentId) {
    return QStringLiteral("/mail/attachments/") + attachmentId.segment() + QStringLiteral("/save-to-project");
}

QString ApiConstants::emailLogDetail(const QString& emailLogId) {
    return QStringLiteral("/email-logs/") + pathSegment(emailLogId);
}

QString ApiConstants::resendEmailLog(const ApiPathId& emailLogId) {
    return QStringLiteral("/email-logs/") + emailLogId.segment() + QStringLiteral("/resend");
}

QString ApiConstants::notificationById(const ApiPathId& notificationId) {
    return QStringLiteral("/notifications/") + notificationId.segment();
}

QString ApiConstants::markNotificationAsRead(const ApiPathId& notificationId) {
    return QStringLiteral("/notifications/") + notificationId.segment() + QStringLiteral("/read");
}

// Support and changelog

QString ApiConstants::supportTicketById(const QString& ticketId) {
    return QStringLiteral("/support/tickets/") + pathSegment(ticketId);
}

QString ApiConstants::supportTicketMessages(const QString& ticketId) {
    return QStringLiteral("/support/tickets/") + pathSegment(ticketId) + QStringLiteral("/messages");
}

QString ApiConstants::supportTicketRate(const QString& ticketId) {
    return QStringLiteral("/support/tickets/") + pathSegment(ticketId) + QStringLiteral("/rate");
}

QString ApiConstants::supportTicketReopen(const QString& ticketId) {
    return QStringLiteral("/support/tickets/") + pathSegment(ticketId) + QStringLiteral("/reopen");
}

QString ApiConstants::supportTicketResolve(const QString& ticketId) {
    return QStringLiteral("/support/tickets/") + pathSegment(ticketId) + QStringLiteral("/resolve");
}

QString ApiConstants::supportTicketAttachmentDownload(const QString& ticketId, const QString& attachmentId) {
    return QStringLiteral("/support/tickets/") + pathSegment(ticketId) + QStringLiteral("/attachments/") +
           pathSegment(attachmentId) + QStringLiteral("/download");
}

QString ApiConstants::supportChatReset(const ApiPathId& chatSessionId) {
    return QStringLiteral("/support/chat/sessions/") + chatSessionId.segment() + QStringLiteral("/reset");
}

QString ApiConstants::supportChatActionConfirm(const QString& actionId) {
    return QStringLiteral("/support/chat/actions/") + pathSegment(actionId) + QStringLiteral("/confirm");
}

QString ApiConstants::supportChatActionCancel(const QString& actionId) {
    return QStringLiteral("/support/chat/actions/") + pathSegment(actionId) + QStringLiteral("/cancel");
}

QString ApiConstants::changelogInteractionComment(const QString& interactionId) {
    return QStringLiteral("/changelog/interactions/") + pathSegment(interactionId) + QStringLiteral("/comment");
}

QString ApiConstants::changelogInteractionReaction(const QString& interactionId) {
    return QStringLiteral("/changelog/interactions/") + pathSegment(interactionId) + QStringLiteral("/reaction");
}

// Integrations and developer access

QString ApiConstants::webhookById(const QString& webhookId) {
    return QStringLiteral("/webhooks/") + pathSegment(webhookId);
}

QString ApiConstants::webhookTest(const QString& webhookId) {
    return QStringLiteral("/webhooks/") + pathSegment(webhookId) + QStringLiteral("/test");
}

QString ApiConstants::webhookRotateSecret(const QString& webhookId) {
    return QStringLiteral("/webhooks/") + pathSegment(webhookId) + QStringLiteral("/rotate-secret");
}

QString ApiConstants::webhookDeliveries(const QString& webhookId) {
    return QStringLiteral("/webhooks/") + pathSegment(webhookId) + QStringLiteral("/deliveries");
}

QString ApiConstants::webhookReplay(const QString& deliveryId) {
    return QStringLiteral("/webhooks/deliveries/") + pathSegment(deliveryId) + QStringLiteral("/replay");
}

QString ApiConstants::apiTokenById(const QString& apiTokenId) {
    return QStringLiteral("/api-tokens/") + pathSegment(apiTokenId);
}

QString ApiConstants::apiTokenRevoke(const QString& apiTokenId) {
    return QStringLiteral("/api-tokens/") + pathSegment(apiTokenId) + QStringLiteral("/revoke");
}

QString ApiConstants::mcpConnectionById(const QString& connectionId) {
    return QStringLiteral("/mcp-connections/") + pathSegment(connectionId);
}

QString ApiConstants::publicScreenById(const QString& screenId) {
    return QStringLiteral("/public-screens/") + pathSegment(screenId);
}

QString ApiConstants::publicScreenRegenerateToken(const QString& screenId) {
    return QStringLiteral("/public-screens/") + pathSegment(screenId) + QStringLiteral("/regenerate-token");
}

QString ApiConstants::widgetBlockById(const QString& blockId) {
    return QStringLiteral("/widget-blocks/") + pathSegment(blockId);
}

// Administration, trash, imports and favourites

QString ApiConstants::adminCompanyDetail(const QString& companyId) {
    return QStringLiteral("/admin/companies/") + pathSegment(companyId);
}

QString ApiConstants::adminImpersonate(const ApiPathId& userId) {
    return QStringLiteral("/admin/users/") + userId.segment() + QStringLiteral("/impersonate");
}

QString ApiConstants::trashList(const QString& entityType) {
    return QStringLiteral("/trash/") + pathSegment(entityType);
}

QString ApiConstants::trashDeleters(const QString& entityType) {
    return QStringLiteral("/trash/") + pathSegment(entityType) + QStringLiteral("/deleters");
}

QString ApiConstants::trashRestore(const QString& entityType, const ApiPathId& itemId) {
    return QStringLiteral("/trash/") + pathSegment(entityType) + QStringLiteral("/") + itemId.segment() +
           QStringLiteral("/restore");
}

QString ApiConstants::importBatchRevert(const QString& batchId) {
    return QStringLiteral("/import-batches/") + pathSegment(batchId) + QStringLiteral("/revert");
}

QString ApiConstants::favoriteById(const QString& favoriteId) {
    return QStringLiteral("/favorites/") + pathSegment(favoriteId);
}

}  // namespace calvora
