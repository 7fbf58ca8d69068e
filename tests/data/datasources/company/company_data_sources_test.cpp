// The company, team, department and access-request data sources on a scripted server:
// what each request carries and how each reply shape is read.

#include "core/async/run_task.h"
#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "data/datasources/company/access_request_data_source.h"
#include "data/datasources/company/department_datasource.h"
#include "data/repositories/company/company_repository.h"
#include "data/repositories/company/team_repository.h"
#include "scripted_http_server.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

namespace calvora::company_source_testing {

using calvora::testing::parseMultipart;
using calvora::testing::ReceivedRequest;
using calvora::testing::ScriptedHttpServer;
using calvora::testing::ScriptedReply;

// One text field or file part of a multipart request.
struct FormPart {
    QString name;
    QString fileName;  // empty for a text field
    QString contentType;
    QByteArray value;
    bool operator==(const FormPart&) const = default;
};

void PrintTo(const FormPart& part, std::ostream* os) {
    *os << part.name.toStdString() << "=" << part.value.toStdString() << " (" << part.fileName.toStdString() << ")";
}

class CompanySourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setHandler([this](const ReceivedRequest& request) {
            const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path();
            return replies.value(key, ScriptedReply::json(404, Json{{"message", "Not scripted"}}));
        });
        HttpClientOptions options;
        options.baseUrl = server.baseUrl();
        options.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
        api = std::make_shared<ApiClient>(std::make_shared<HttpClient>(options));
        companies = std::make_shared<CompanyDataSource>(api);
        team = std::make_shared<TeamDataSource>(api);
    }

    void reply(const QString& key, const Json& body, int status = 200) {
        replies[key] = ScriptedReply::json(status, body);
    }
    template <typename T>
    T run(QCoro::Task<T> task) {
        return runTask(std::move(task));
    }
    const ReceivedRequest& last() const { return server.requests().last(); }
    Json lastBody() const { return Json::parse(last().body.constBegin(), last().body.constEnd()); }
    QList<FormPart> lastForm() const {
        QList<FormPart> parts;
        for (const auto& part : parseMultipart(last().body, last().header("Content-Type"))) {
            const QString disposition = QString::fromUtf8(part.header("Content-Disposition"));
            const auto name = QRegularExpression(QStringLiteral("name=\"([^\"]*)\"")).match(disposition);
            const auto file = QRegularExpression(QStringLiteral("filename=\"([^\"]*)\"")).match(disposition);
            parts.append({name.captured(1), file.hasMatch() ? file.captured(1) : QString(),
                          QString::fromUtf8(part.header("Content-Type")), part.body});
        }
        return parts;
    }
    template <typename E = AppException, typename T>
    QString failureOf(QCoro::Task<T> task) {
        try {
            runTask(std::move(task));
        } catch (const E& error) {
            return error.message();
        }
        return QStringLiteral("<no failure>");
    }

    ScriptedHttpServer server;
    QMap<QString, ScriptedReply> replies;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<CompanyDataSource> companies;
    std::shared_ptr<TeamDataSource> team;
};

const Json kCompanyObject = {{"id", 9},
                             {"name", "Granite Co"},
                             {"seam_cost", " 12.5 "},
                             {"rating_count", "7"},
                             {"waste_factor_percentage", "lots"},
                             {"default_markup_percentage", 30}};

TEST_F(CompanySourcesTest, CompanyRepliesReadAlikeInEveryWrapping) {
    const Json shapes[] = {Json{{"data", kCompanyObject}}, Json{{"company", kCompanyObject}}, kCompanyObject,
                           Json{{"company", nullptr}, {"data", kCompanyObject}}};
    for (const Json& shape : shapes) {
        reply(QStringLiteral("GET /companies/9"), shape);
        const Company company = run(companies->getCompany(QStringLiteral("9")));
        EXPECT_EQ(company.name, QStringLiteral("Granite Co")) << shape.dump();
        EXPECT_EQ(company.seamCost, 12.5);
        EXPECT_EQ(company.ratingCount, 7);
        EXPECT_EQ(company.wasteFactorPercentage, 0.0);  // unreadable text counts as none
        EXPECT_EQ(company.defaultMarkupPercentage, 30.0);
    }
    Json withLogo = kCompanyObject;
    withLogo["logo"] = "old.png";
    withLogo["logo_url"] = "https://cdn.test/new.png";
    EXPECT_EQ(CompanyDataSource::parseCompanyResponse(withLogo).logo, QStringLiteral("https://cdn.test/new.png"));
    withLogo["logo_url"] = "";
    EXPECT_EQ(CompanyDataSource::parseCompanyResponse(withLogo).logo, QStringLiteral("old.png"));

    for (const Json& wrong : {Json::array({kCompanyObject}), Json{{"data", Json::array()}}, Json("text")}) {
        reply(QStringLiteral("GET /companies/9"), wrong);
        EXPECT_EQ(failureOf(companies->getCompany(QStringLiteral("9"))),
                  QStringLiteral("Invalid company response format"))
            << wrong.dump();
    }
}

TEST_F(CompanySourcesTest, UpdatesGoAsJsonUnlessLogosTravel) {
    reply(QStringLiteral("PUT /companies/9"), Json{{"data", kCompanyObject}});
    reply(QStringLiteral("POST /companies/9"), Json{{"data", kCompanyObject}});
    reply(QStringLiteral("POST /companies"), Json{{"data", kCompanyObject}}, 201);
    const Json data = {{"name", "Granite Co"},
                       {"is_verified", true},
                       {"note", nullptr},
                       {"hours", {{"mon", {{"open", true}}}}},
                       {"tags", {"kitchen", "bath"}},
                       {"areas", Json::array({Json{{"n", 1}}})},
                       {"rate", 2.5}};

    run(companies->updateCompany(QStringLiteral("9"), data));
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(lastBody(), data);  // booleans stay JSON booleans

    run(companies->updateCompany(QStringLiteral("9"), data, {.removeDashboardLogo = true}));
    EXPECT_EQ(last().method, "POST");
    const QList<FormPart> expected = {
        {"name", {}, {}, "Granite Co"},         {"is_verified", {}, {}, "1"}, {"note", {}, {}, ""},
        {"hours[mon][open]", {}, {}, "true"},   {"tags", {}, {}, "kitchen"},  {"tags", {}, {}, "bath"},
        {"areas[0][n]", {}, {}, "1"},           {"rate", {}, {}, "2.5"},      {"_method", {}, {}, "PUT"},
        {"remove_dashboard_logo", {}, {}, "1"},
    };
    EXPECT_EQ(lastForm(), expected);

    run(companies->updateCompany(QStringLiteral("9"), Json{{"name", "G"}},
                                 {.logoBytes = QByteArray("jpg"),
                                  .dashboardLogoBytes = QByteArray("pdf"),
                                  .dashboardLogoFileName = QStringLiteral("BRAND.PDF")}));
    const QList<FormPart> withFiles = lastForm();
    ASSERT_EQ(withFiles.size(), 4);
    EXPECT_EQ(withFiles[2], (FormPart{"logo", "logo.jpg", "image/jpeg", "jpg"}));
    EXPECT_EQ(withFiles[3], (FormPart{"dashboard_logo", "BRAND.PDF", "application/pdf", "pdf"}));

    run(companies->createCompany(Json{{"name", "G"}, {"active", false}}, QByteArray("png"),
                                 QStringLiteral("mark.webp")));
    const QList<FormPart> created = lastForm();
    ASSERT_EQ(created.size(), 3);
    EXPECT_EQ(created[1], (FormPart{"active", {}, {}, "0"}));
    EXPECT_EQ(created[2].contentType, QStringLiteral("image/webp"));
}

TEST_F(CompanySourcesTest, ContentTypesFollowTheExtension) {
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("a.JPEG"), QStringLiteral("image/jpeg")},
        {QStringLiteral("x.tar.gif"), QStringLiteral("image/gif")},
        {QStringLiteral("sheet.xlsx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("notes.txt"), QStringLiteral("text/plain")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},  // no dot: the whole name
        {QStringLiteral("archive.zip"), QStringLiteral("application/octet-stream")},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(contentTypeForFileName(name), type) << name.toStdString();
    }
}

TEST_F(CompanySourcesTest, ListsFilesMediaAndSubdomainsReadTheirShapes) {
    reply(QStringLiteral("GET /companies/nearby"), Json{{"companies", {kCompanyObject}}});
    EXPECT_EQ(run(companies->getNearbyCompanies(-23.5, -46.6, 10)).size(), 1);
    EXPECT_EQ(last().queryItems().size(), 3);
    reply(QStringLiteral("GET /companies/nearby"), Json{{"data", {{"id", 1}}}});
    EXPECT_TRUE(run(companies->getNearbyCompanies(0, 0, 1)).isEmpty());

    reply(QStringLiteral("GET /companies/9/files"), Json{{"success", false}});
    EXPECT_EQ(failureOf(companies->getFiles(QStringLiteral("9"))), QStringLiteral("Invalid files response format"));
    reply(QStringLiteral("GET /companies/9/files"), Json{{"success", true}, {"data", {{"total_files", 3}}}});
    EXPECT_EQ(run(companies->getFiles(QStringLiteral("9"))).totalFiles, 3);

    replies[QStringLiteral("DELETE /companies/9/media/5")] = ScriptedReply::raw(200, {}, {});
    run(companies->deleteMedia(QStringLiteral("9"), 5));
    reply(QStringLiteral("DELETE /companies/9/media/5"), Json{{"success", false}, {"message", "In use"}});
    EXPECT_EQ(failureOf(companies->deleteMedia(QStringLiteral("9"), 5)), QStringLiteral("In use"));
    reply(QStringLiteral("POST /companies/9/media"), Json{{"success", false}});
    EXPECT_EQ(
        failureOf(companies->uploadMedia(QStringLiteral("9"), QStringLiteral("site"), "b", QStringLiteral("a.png"))),
        QStringLiteral("Upload failed"));
    reply(QStringLiteral("POST /companies/9/media"), Json{{"success", true}, {"data", {{"media", {{"url", "u"}}}}}});
    EXPECT_EQ(run(companies->uploadMedia(QStringLiteral("9"), QStringLiteral("site"), "b", QStringLiteral("a.png"))),
              (Json{{"url", "u"}}));
    EXPECT_EQ(lastForm().first(), (FormPart{"collection", {}, {}, "site"}));

    reply(QStringLiteral("POST /companies/check-subdomain"),
          Json{{"success", true}, {"data", {{"available", false}, {"error", "reserved"}, {"suggestions", {"g2"}}}}});
    const SubdomainCheckResult checked = run(companies->checkSubdomain(QStringLiteral("Granite Co")));
    EXPECT_TRUE(checked.isReserved());
    EXPECT_EQ(checked.suggestions, QList<QString>{QStringLiteral("g2")});
    EXPECT_EQ(lastBody(), (Json{{"company_name", "Granite Co"}}));
}

TEST_F(CompanySourcesTest, ThePermissionCatalogueIsKeptUntilARoleChanges) {
    CompanyRepository repository(companies);
    reply(QStringLiteral("GET /permissions/catalog"), Json::object());  // no "data": an empty catalogue
    EXPECT_TRUE(run(repository.getPermissionCatalog(QStringLiteral("9"))).groups.isEmpty());
    reply(QStringLiteral("GET /permissions/catalog"),
          Json{{"data", {{"groups", {{{"key", "projects"}, {"label", "Projects"}, {"permissions", Json::array()}}}}}}});
    run(repository.getPermissionCatalog(QStringLiteral("9")));
    EXPECT_EQ(server.requests().size(), 1) << "the empty catalogue is cached like any other";
    EXPECT_EQ(server.requests().first().queryItems().first().second, QStringLiteral("9"));

    reply(QStringLiteral("POST /companies/9/roles"), Json{{"message", "no data"}}, 200);
    EXPECT_EQ(failureOf(repository.createCustomRole(QStringLiteral("9"), QStringLiteral("Cutter"), QString(),
                                                    Json::object(), Json::object())),
              QStringLiteral("Invalid response format"));
    EXPECT_TRUE(repository.hasCachedPermissionCatalog()) << "a failed change keeps the cache";
    reply(QStringLiteral("POST /companies/9/roles"), Json{{"data", {{"id", 3}}}}, 201);
    run(repository.createCustomRole(QStringLiteral("9"), QStringLiteral("Cutter"), QString(), Json{{"a.b", true}},
                                    Json{{"color", "#fff"}}));
    EXPECT_EQ(lastBody(), (Json{{"name", "Cutter"},
                                {"description", ""},
                                {"permissions_map", {{"a.b", true}}},
                                {"metadata", {{"color", "#fff"}}}}));
    EXPECT_FALSE(repository.hasCachedPermissionCatalog());
    EXPECT_EQ(run(repository.getPermissionCatalog()).groups.size(), 1);
}

// Custom roles are a company's own: one company's catalogue is never served for another,
// nor to whoever signs in next.
TEST_F(CompanySourcesTest, ThePermissionCatalogueIsKeptPerCompanyAndDroppedWithTheUserScope) {
    server.setHandler([](const ReceivedRequest& request) {
        const QString company =
            request.queryItems().isEmpty() ? QStringLiteral("own") : request.queryItems().first().second;
        return ScriptedReply::json(200, Json{{"data",
                                              {{"groups",
                                                {{{"key", "roles-of-" + company.toStdString()},
                                                  {"label", "Roles"},
                                                  {"permissions", Json::array()}}}}}}});
    });
    auto groupOf = [](const PermissionCatalog& catalog) {
        return catalog.groups.isEmpty() ? QString() : catalog.groups.first().key;
    };
    CompanyRepository repository(companies);
    struct Case {
        std::optional<QString> company;
        QString group;
        qsizetype requestsAfter;
    };
    const QList<Case> cases = {
        {QStringLiteral("A"), QStringLiteral("roles-of-A"), 1}, {QStringLiteral("B"), QStringLiteral("roles-of-B"), 2},
        {QStringLiteral("A"), QStringLiteral("roles-of-A"), 2}, {QStringLiteral("B"), QStringLiteral("roles-of-B"), 2},
        {std::nullopt, QStringLiteral("roles-of-own"), 3},      {QStringLiteral("A"), QStringLiteral("roles-of-A"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company.value_or(QStringLiteral("<session's>")).toStdString());
        EXPECT_EQ(groupOf(run(repository.getPermissionCatalog(c.company))), c.group);
        EXPECT_EQ(server.requests().size(), c.requestsAfter);
    }

    // The repository as the screens read it: a reset of the user-scoped state (sign-out,
    // then someone else signs in) leaves no catalogue behind.
    ProviderContainer container({.overrides = {companyDataSourceProvider.overrideWithValue(companies)}});
    run(container.read(companyRepositoryProvider)->getPermissionCatalog(QStringLiteral("A")));
    run(container.read(companyRepositoryProvider)->getPermissionCatalog(QStringLiteral("A")));
    EXPECT_EQ(server.requests().size(), 4);
    container.resetScope(userScope);
    EXPECT_FALSE(container.read(companyRepositoryProvider)->hasCachedPermissionCatalog());
    run(container.read(companyRepositoryProvider)->getPermissionCatalog(QStringLiteral("A")));
    EXPECT_EQ(server.requests().size(), 5);
}

TEST_F(CompanySourcesTest, InvitationRepliesAndBodies) {
    const Json member = {{"id", 5}, {"user_id", 8}, {"company_id", 9}, {"role", "sales"}};
    const Json invitation = {{"id", 2},
                             {"company_id", 9},
                             {"email", "cy@shop.test"},
                             {"role", "member"},
                             {"expires_at", "2031-01-01T00:00:00Z"}};
    struct Case {
        Json reply;
        InvitationType type;
        QString message;
        bool hasMember, hasInvitation;
    };
    const QList<Case> cases = {
        {Json{{"success", true},
              {"message", "Outer"},
              {"data", {{"type", "invited"}, {"invitation", invitation}, {"message", "Inner"}}}},
         InvitationType::invited, QStringLiteral("Outer"), false, true},
        {Json{{"success", true}, {"data", {{"type", "invited"}, {"invitation", invitation}, {"message", "Inner"}}}},
         InvitationType::invited, QStringLiteral("Inner"), false, true},
        {Json{{"type", "added"}, {"member", member}}, InvitationType::added, QString(), true, false},
        {member, InvitationType::added, QStringLiteral("Team member added"), true, false},
    };
    for (const Case& c : cases) {
        reply(QStringLiteral("POST /companies/9/team"), c.reply);
        const InvitationResult result =
            run(team->inviteTeamMember(QStringLiteral("9"), QStringLiteral("cy@shop.test"), QStringLiteral("member")));
        EXPECT_EQ(result.type, c.type) << c.reply.dump();
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(bool(result.member), c.hasMember);
        EXPECT_EQ(bool(result.invitation), c.hasInvitation);
    }
    EXPECT_EQ(lastBody(), (Json{{"email", "cy@shop.test"},
                                {"role", "member"},
                                {"permissions", Json::object()},
                                {"facility_ids", Json::array()}}));
    run(team->inviteTeamMember(
        QStringLiteral("9"), QStringLiteral("cy@shop.test"), QStringLiteral("member"),
        {.facilityId = QStringLiteral("4"), .departmentId = QStringLiteral("2"), .timeClockOnly = true}));
    EXPECT_EQ(lastBody()["facility_id"], "4");
    EXPECT_EQ(lastBody()["department_id"], "2");
    EXPECT_EQ(lastBody()["time_clock_only"], true);

    reply(QStringLiteral("POST /companies/9/team"), Json("no"));
    EXPECT_EQ(failureOf(team->inviteTeamMember(QStringLiteral("9"), QStringLiteral("a@b.c"), QStringLiteral("member"))),
              QStringLiteral("Invalid invitation response format"));
}

TEST_F(CompanySourcesTest, MemberUpdatesAndTheirTwoVariants) {
    const Json member = {{"id", 5}, {"user_id", 8}, {"company_id", 9}, {"role", "admin"}};
    reply(QStringLiteral("PUT /companies/9/team/5"), Json{{"success", true}, {"data", {{"member", member}}}});
    TeamRepository repository(team);

    run(repository.updateTeamMember(
        QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("admin"),
        {.facilityId = QStringLiteral("3"), .clearFacility = true, .requireClockPhoto = true, .timeClockOnly = false}));
    EXPECT_EQ(lastBody(), (Json{{"role", "admin"},
                                {"facility_id", nullptr},
                                {"require_clock_photo", true},
                                {"require_clock_justification", nullptr},
                                {"time_clock_only", false}}));

    const TeamMember updated = run(repository.updateMemberWorkHours(QStringLiteral("9"), QStringLiteral("5"),
                                                                    QStringLiteral("admin"), std::nullopt));
    EXPECT_EQ(updated.role, TeamRole::admin);
    EXPECT_EQ(lastBody(), (Json{{"role", "admin"}, {"work_hours", nullptr}}));

    const Json full = TeamDataSource::memberUpdateBody(std::nullopt, Json{{"mon", 1}}, false,
                                                       {.permissions = Json{{"x", true}},
                                                        .name = QStringLiteral("Bo"),
                                                        .adoptExistingUser = true,
                                                        .facilityIds = QList<QString>{QStringLiteral("1")},
                                                        .departmentId = QStringLiteral("2"),
                                                        .clearDepartment = true,
                                                        .clockReviewerId = QStringLiteral("7")});
    EXPECT_EQ(full, (Json{{"role", nullptr},
                          {"permissions", {{"x", true}}},
                          {"name", "Bo"},
                          {"adopt_existing_user", true},
                          {"facility_ids", {"1"}},
                          {"department_id", nullptr},
                          {"work_hours", {{"mon", 1}}},
                          {"clock_reviewer_id", "7"}}));

    for (const Json& wrong : {Json("x"), Json{{"member", "x"}}}) {
        reply(QStringLiteral("PUT /companies/9/team/5"), wrong);
        EXPECT_EQ(failureOf(repository.updateMemberWorkHours(QStringLiteral("9"), QStringLiteral("5"), std::nullopt,
                                                             Json::object())),
                  QStringLiteral("Invalid team member response format"));
    }
}

TEST_F(CompanySourcesTest, TeamListsCountsAndDayOverrides) {
    const Json member = {{"id", 5}, {"user_id", 8}, {"company_id", 9}, {"role", "sales"}};
    reply(QStringLiteral("GET /companies/9/team"), Json{{"members", {member, member}}});
    EXPECT_EQ(run(team->getTeamMembers(QStringLiteral("9"))).size(), 2);
    reply(QStringLiteral("GET /companies/9/team"), Json{{"data", {{"members", {member}}}}});
    EXPECT_TRUE(run(team->getTeamMembers(QStringLiteral("9"))).isEmpty());
    reply(QStringLiteral("GET /user/companies"),
          Json{{"success", true},
               {"data", {{"companies", {{{"id", 9}, {"name", "Stone"}, {"role", "owner"}, {"is_current", true}}}}}}});
    EXPECT_TRUE(run(team->getUserCompanies()).first().isCurrent);

    reply(QStringLiteral("POST /companies/9/team/5/apply-permissions-to-department"),
          Json{{"data", {{"updated", 3.0}}}});
    EXPECT_EQ(run(team->applyPermissionsToDepartment(QStringLiteral("9"), QStringLiteral("5"))), 3);
    reply(QStringLiteral("POST /companies/9/team/5/apply-permissions-to-department"), Json::object());
    EXPECT_EQ(run(team->applyPermissionsToDepartment(QStringLiteral("9"), QStringLiteral("5"))), 0);

    Json week = Json::array();
    for (int day = 1; day <= 7; ++day) {
        week.push_back(Json{{"id", day},
                            {"team_member_id", 5},
                            {"date", QStringLiteral("2030-06-%1").arg(day, 2, 10, QLatin1Char('0')).toStdString()},
                            {"enabled", false}});
    }
    reply(QStringLiteral("POST /companies/9/team/5/day-overrides/bulk"), Json{{"success", true}, {"data", week}});
    const QList<MemberDayOverride> written = run(
        team->bulkUpsertDayOverride(QStringLiteral("9"), QStringLiteral("5"), QDate(2030, 6, 1), QDate(2030, 6, 7)));
    ASSERT_EQ(written.size(), 7);
    EXPECT_EQ(written.last().date, QDate(2030, 6, 7));
    EXPECT_FALSE(written.first().enabled);
    EXPECT_EQ(lastBody(), (Json{{"start_date", "2030-06-01"}, {"end_date", "2030-06-07"}, {"enabled", false}}));

    reply(QStringLiteral("POST /companies/9/team/5/day-overrides"),
          Json{{"data", {{"override", {{"id", 9}, {"date", "2030-06-03"}, {"start", "10:00"}}}}}});
    const MemberDayOverride one =
        run(team->upsertDayOverride(QStringLiteral("9"), QStringLiteral("5"), QDate(2030, 6, 3), true));
    EXPECT_EQ(one.start, QStringLiteral("10:00"));
    EXPECT_TRUE(one.enabled);
    EXPECT_EQ(lastBody(), (Json{{"date", "2030-06-03"}, {"enabled", true}}));

    reply(QStringLiteral("GET /companies/9/team/day-overrides"), Json{{"data", {{"not", "a list"}}}});
    EXPECT_EQ(failureOf(team->getDayOverrides(QStringLiteral("9"), QDate(2030, 6, 1), QDate(2030, 6, 7))),
              QStringLiteral("Invalid day override response format"));
    reply(QStringLiteral("GET /companies/9/team/day-overrides"), Json{{"data", {{{"date", "2030-13-01"}}}}});
    EXPECT_THROW(run(team->getDayOverrides(QStringLiteral("9"), QDate(2030, 6, 1), QDate(2030, 6, 7))), JsonReadError);
}

TEST_F(CompanySourcesTest, DepartmentsAndAccessRequests) {
    DepartmentDatasource departments(api);
    AccessRequestDataSource access(api);
    const Json department = {{"id", 4}, {"name", "Shop"}, {"color", "#FF0000"}};
    reply(QStringLiteral("POST /departments"), Json{{"success", true}, {"data", department}}, 201);
    reply(QStringLiteral("PUT /departments/4"), Json{{"success", true}, {"data", department}});

    run(departments.createDepartment({.name = QStringLiteral("Shop"), .color = QStringLiteral("#FF0000")}));
    EXPECT_EQ(lastBody(), (Json{{"name", "Shop"},
                                {"color", "#FF0000"},
                                {"require_clock_photo", nullptr},
                                {"require_clock_justification", nullptr}}));
    const Department updated = run(departments.updateDepartment(
        QStringLiteral("4"), {.name = QStringLiteral("Shop"),
                              .color = QStringLiteral("#FF0000"),
                              .activityTypes = QList<QString>{QStringLiteral("install")}}));
    EXPECT_EQ(updated.name, QStringLiteral("Shop"));
    EXPECT_EQ(lastBody(), (Json{{"name", "Shop"},
                                {"color", "#FF0000"},
                                {"activity_types", {"install"}},
                                {"member_ids", Json::array()},
                                {"role_ids", Json::array()},
                                {"require_clock_photo", nullptr},
                                {"require_clock_justification", nullptr},
                                {"show_in_filters", nullptr}}));
    reply(QStringLiteral("GET /departments"), Json{{"data", {{"id", 4}}}});
    EXPECT_EQ(failureOf(departments.getDepartments()), QStringLiteral("Invalid departments response format"));

    reply(QStringLiteral("POST /access-requests"), Json{{"message", "Sent to your administrators."}});
    EXPECT_EQ(run(access.requestAccess(QString())), QStringLiteral("Sent to your administrators."));
    EXPECT_EQ(lastBody(), Json::object());
    replies[QStringLiteral("POST /access-requests")] = ScriptedReply::raw(200, {}, {});
    EXPECT_EQ(run(access.requestAccess(QStringLiteral("projects.view"))), std::nullopt);
    EXPECT_EQ(lastBody(), (Json{{"permission", "projects.view"}}));

    reply(QStringLiteral("POST /access-requests/a b/decide"), Json{{"message", "Request declined."}});
    EXPECT_EQ(run(access.decide(QStringLiteral("a b"), false)), QStringLiteral("Request declined."));
    EXPECT_EQ(lastBody(), (Json{{"approve", false}}));
    EXPECT_TRUE(last().target.contains("a%20b"));
}

}  // namespace calvora::company_source_testing
