#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QUrl>

#include "core/constants/api_constants.h"

using namespace calvora;

namespace {

struct PathCase {
    const char* name;
    QString actual;
    const char* expected;
};

TEST(ApiConstants, BuildsPathsWithArgumentsInOrder) {
    const PathCase cases[] = {
        {"text id", ApiConstants::clientById(QStringLiteral("15")), "/clients/15"},
        {"number id", ApiConstants::clientById(15), "/clients/15"},
        {"integer media id", ApiConstants::companyMediaById(QStringLiteral("c9"), 7), "/companies/c9/media/7"},
        {"three arguments",
         ApiConstants::companyTeamMemberDayOverrideByDate(QStringLiteral("c1"), QStringLiteral("m2"),
                                                          QStringLiteral("2024-03-05")),
         "/companies/c1/team/m2/day-overrides/2024-03-05"},
        {"delivery replay", ApiConstants::webhookReplay(QStringLiteral("d4")), "/webhooks/deliveries/d4/replay"},
        {"activity audit underscore", ApiConstants::activityAuditLogs(QStringLiteral("a1")),
         "/scheduled_activities/a1/audit-logs"},
        {"activity files", ApiConstants::activityFileById(QStringLiteral("a1"), QStringLiteral("f2")),
         "/activities/a1/files/f2"},
        {"purchase order export", ApiConstants::orderExportQuickbooksPo(QStringLiteral("po3")),
         "/purchase-orders/po3/export-quickbooks-po"},
        {"order from quote", ApiConstants::orderFromQuote(QStringLiteral("q1")), "/orders/from-quote/q1"},
        {"material prices", ApiConstants::materialPricesAll(12), "/price-lists/material-prices/12"},
        {"floor plan", ApiConstants::facilityFloorPlanSatelliteBackground(3, QStringLiteral("p")),
         "/facilities/3/floor-plans/p/satellite-background"},
        {"trash restore", ApiConstants::trashRestore(QStringLiteral("projects"), 44), "/trash/projects/44/restore"},
        {"group participant", ApiConstants::removeGroupParticipant(8, QStringLiteral("u1")),
         "/conversations/8/participants/u1"},
        {"ticket attachment", ApiConstants::supportTicketAttachmentDownload(QStringLiteral("t"), QStringLiteral("a")),
         "/support/tickets/t/attachments/a/download"},
        {"requisition item", ApiConstants::purchaseRequisitionItemSupplier(QStringLiteral("r"), QStringLiteral("i")),
         "/purchase-requisitions/r/items/i/supplier"},
        {"session heartbeat", ApiConstants::sessionHeartbeat(QStringLiteral("s")), "/sessions/s/heartbeat"},
        {"negative number", ApiConstants::commissionById(-3), "/commissions/-3"},
        {"64-bit number", ApiConstants::pieceById(qint64(9007199254740993)), "/pieces/9007199254740993"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
}

TEST(ApiConstants, EncodesIdentifiersAsOneSegment) {
    const PathCase cases[] = {
        {"slash", ApiConstants::clientById(QStringLiteral("a/b")), "/clients/a%2Fb"},
        {"parent and slash", ApiConstants::projectById(QStringLiteral("../x")), "/projects/..%2Fx"},
        {"query and fragment", ApiConstants::quoteById(QStringLiteral("1?admin=1#f")), "/quotes/1%3Fadmin%3D1%23f"},
        {"percent", ApiConstants::drawingById(QStringLiteral("%2F")), "/drawings/%252F"},
        {"blank and plus", ApiConstants::invitationAccept(QStringLiteral("a b+c=")),
         "/invitations/a%20b%2Bc%3D/accept"},
        {"non-ASCII", ApiConstants::drawingLineStyleBySlug(QStringLiteral("linha-é")),
         "/drawing-line-styles/linha-%C3%A9"},
        {"unreserved kept", ApiConstants::shapeLibraryItemById(QStringLiteral("A-z_0.9~")),
         "/shape-library/items/A-z_0.9~"},
        {"parent segment", ApiConstants::projectFileById(QStringLiteral("1"), QStringLiteral("..")),
         "/projects/1/files/%252E%252E"},
        {"current segment", ApiConstants::clientById(QStringLiteral(".")), "/clients/%252E"},
        {"second argument", ApiConstants::projectMaterialStatus(QStringLiteral("p/1"), QStringLiteral("m/2")),
         "/projects/p%2F1/materials/m%2F2/status"},
        {"three dots kept", ApiConstants::clientById(QStringLiteral("...")), "/clients/..."},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
}

// Whatever the identifier, the URL the client sends stays under the endpoint: the
// decoded path keeps the prefix and the segment count after normalisation.
TEST(ApiConstants, HostileIdentifiersCannotLeaveTheEndpoint) {
    const QString base = QStringLiteral("http://127.0.0.1:8787/api/v1");
    const QStringList hostile = {QStringLiteral(".."),        QStringLiteral("."),      QStringLiteral("../../admin"),
                                 QStringLiteral("a/../../b"), QStringLiteral("%2E%2E"), QStringLiteral("x?y=1"),
                                 QStringLiteral("x#frag"),    QStringLiteral("\\..\\")};
    for (const QString& id : hostile) {
        const QUrl url(base + ApiConstants::projectFileById(QStringLiteral("7"), id));
        ASSERT_TRUE(url.isValid()) << id.toStdString();
        const QUrl normalised = url.adjusted(QUrl::NormalizePathSegments);
        const QString path = normalised.path(QUrl::FullyEncoded);
        EXPECT_TRUE(path.startsWith(QLatin1String("/api/v1/projects/7/files/")))
            << id.toStdString() << " -> " << path.toStdString();
        EXPECT_EQ(path.count(QLatin1Char('/')), 6) << id.toStdString();
        EXPECT_FALSE(normalised.hasQuery()) << id.toStdString();
        EXPECT_FALSE(normalised.hasFragment()) << id.toStdString();
        const QUrl resolved =
            QUrl(base + QLatin1Char('/')).resolved(QUrl(ApiConstants::projectFileById(QStringLiteral("7"), id).mid(1)));
        EXPECT_TRUE(resolved.path(QUrl::FullyEncoded).startsWith(QLatin1String("/api/v1/projects/7/files/")))
            << id.toStdString();
    }
}

}  // namespace
