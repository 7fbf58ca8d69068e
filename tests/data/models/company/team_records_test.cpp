#include "data/models/company/model_test_support.h"
#include "data/models/company/team_member.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using test::loadFixture;
using test::parsedJson;

TEST(TeamRecords, MembersInvitationsAndCompaniesReadAndRoundTrip) {
    const Json team = loadFixture("company", "team.json");
    const auto members = readValue<QList<TeamMember>>(team["members"]);
    ASSERT_EQ(members.size(), 2);

    const TeamMember& lead = members[0];
    EXPECT_EQ(lead.id, QStringLiteral("17"));
    EXPECT_EQ(lead.role, TeamRole::facilityManager);
    EXPECT_EQ(lead.clockReviewerId, QStringLiteral("5"));
    EXPECT_EQ(lead.commissionRateType, CommissionRateType::both);
    EXPECT_EQ(lead.commissionPercentage, 10.0);
    EXPECT_EQ(lead.requireClockPhoto, true);
    EXPECT_FALSE(lead.requireClockJustification.has_value());
    ASSERT_TRUE(lead.user);
    EXPECT_EQ(lead.user->id, QStringLiteral("9"));

    // Only "role": everything else at its default.
    const TeamMember& bare = members[1];
    EXPECT_EQ(bare.id, QStringLiteral("null"));
    EXPECT_EQ(bare.userId, QStringLiteral("null"));
    EXPECT_EQ(bare.role, TeamRole::sales);
    EXPECT_TRUE(bare.isActive);
    EXPECT_FALSE(bare.isBlocked);
    EXPECT_FALSE(bare.isPending);
    EXPECT_FALSE(bare.commissionEnabled);
    EXPECT_TRUE(bare.facilityIds.isEmpty());
    EXPECT_TRUE(bare.permissions.isNull());
    EXPECT_FALSE(bare.requireClockPhoto.has_value());
    EXPECT_FALSE(bare.clockReviewerId.has_value());

    for (const TeamMember& member : members) {
        const Json written = writeRecord(member);
        EXPECT_EQ(written.size(), 32u);
        EXPECT_EQ(test::writtenAndReadAgain(member), member);
    }
    EXPECT_EQ(writeRecord(lead)["role"], "facility_manager");
    EXPECT_TRUE(recordToString(lead).startsWith(QStringLiteral("TeamMember(id: 17, userId: 9, ")));

    const auto invitations = readValue<QList<TeamInvitation>>(team["invitations"]);
    ASSERT_EQ(invitations.size(), 1);
    EXPECT_EQ(invitations[0].role, QStringLiteral("estimator"));  // no built-in role: kept as text
    EXPECT_EQ(test::writtenAndReadAgain(invitations[0]), invitations[0]);

    const auto companies = readValue<QList<UserCompany>>(team["companies"]);
    ASSERT_EQ(companies.size(), 2);
    EXPECT_TRUE(companies[0].isCurrent);
    EXPECT_EQ(companies[0].id, QStringLiteral("42"));
    EXPECT_EQ(test::writtenAndReadAgain(companies[1]), companies[1]);
}

TEST(TeamRecords, ReadingFailures) {
    const char* failing[] = {
        R"({"role": "manager"})",  // unknown role
        R"({"id": 1})",            // role missing
        R"({"role": "sales", "commission_rate_type": "tiered"})",
        R"({"role": "sales", "permissions": []})",
        R"({"role": "sales", "facility_ids": [1]})",
        R"({"role": "sales", "is_active": "yes"})",
        R"({"role": "sales", "user": {"name": "x"}})",  // user without e-mail
        R"({"role": "sales", "blocked_at": "yesterday"})",
    };
    for (const char* json : failing) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(tryReadRecord<TeamMember>(parsedJson(json)));
    }
    EXPECT_FALSE(tryReadRecord<TeamInvitation>(parsedJson(R"({"email": "a@b", "role": "x"})")));  // no expires_at
    EXPECT_FALSE(tryReadRecord<UserCompany>(parsedJson(R"({"name": "a"})")));                     // no role
}

TEST(TeamRecords, InvitationResultWritesItsFourKeys) {
    InvitationResult result;
    result.type = InvitationType::invited;
    result.message = QStringLiteral("Invitation sent");
    TeamInvitation invitation;
    invitation.email = QStringLiteral("new@example.com");
    invitation.role = QStringLiteral("sales");
    invitation.expiresAt = DateTime::utc(2024, 4, 1);
    result.invitation = invitation;

    const Json written = writeRecord(result);
    EXPECT_EQ(written["type"], "invited");
    EXPECT_TRUE(written["member"].is_null());
    EXPECT_EQ(written["invitation"]["expires_at"], "2024-04-01T00:00:00.000Z");

    InvitationResult other = result;
    EXPECT_EQ(other, result);
    other.message = QStringLiteral("x");
    EXPECT_NE(other, result);
}

TEST(TeamRecords, LocationsReadAndAge) {
    const Json team = loadFixture("company", "team.json");
    const TeamMemberLocation fix = TeamMemberLocation::fromJson(team["locations"][0]);
    EXPECT_EQ(fix.userId, QStringLiteral("42"));
    EXPECT_EQ(fix.name, QStringLiteral("Rita Lima"));
    EXPECT_FALSE(fix.avatar.has_value());
    EXPECT_TRUE(fix.isFromActivityCheckIn());

    const TeamMemberLocation bare = TeamMemberLocation::fromJson(team["locations"][1]);
    EXPECT_EQ(bare.status(), LocationStatus::unknown);
    EXPECT_EQ(bare.timeSinceUpdate(), std::chrono::hours(24 * 9999));

    const DateTime located = *fix.locatedAt;
    const qint64 base = located.microsecondsSinceEpoch();
    const struct {
        qint64 secondsLater;
        LocationStatus status;
    } ages[] = {
        {4 * 60 + 59, LocationStatus::online}, {5 * 60, LocationStatus::idle}, {59 * 60 + 59, LocationStatus::idle},
        {60 * 60, LocationStatus::offline},    {-600, LocationStatus::online},
    };
    for (const auto& age : ages) {
        SCOPED_TRACE(age.secondsLater);
        const DateTime now = DateTime::fromMicrosecondsSinceEpochUtc(base + age.secondsLater * 1'000'000);
        EXPECT_EQ(fix.status(now), age.status);
    }

    EXPECT_FALSE(tryRead([] { return TeamMemberLocation::fromJson(parsedJson(R"({"latitude": 1})")); }));
    EXPECT_FALSE(
        tryRead([] { return TeamMemberLocation::fromJson(parsedJson(R"({"user_id": 1, "accuracy": "5"})")); }));
    EXPECT_FALSE(tryRead([] { return TeamMemberLocation::fromJson(parsedJson(R"({"user_id": 1.5})")); }));
    EXPECT_FALSE(tryRead([] { return TeamMemberLocation::fromJson(parsedJson(R"({"user_id": 1, "user": "x"})")); }));
}

}  // namespace
}  // namespace calvora
