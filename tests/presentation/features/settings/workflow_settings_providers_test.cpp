// The job and CRM workflow settings holders: defaults without a company, loading through
// the settings repository, and the two different ways their saves fail.
#include <gtest/gtest.h>

#include "core/async/run_task.h"
#include "core/errors/app_exception.h"
#include "core/json/record.h"
#include "core/network/backend_http_client.h"
#include "core/network/http_client.h"
#include "core/network/scripted_http_server.h"
#include "core/state/providers.h"
#include "local_backend/local_backend_server.h"
#include "session/auth/auth_provider.h"
#include "presentation/features/settings/providers/workflow_settings_providers.h"
#include "support/qt_printers.h"

#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace calvora {
namespace {

using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

class FixedAuthNotifier : public AuthNotifier {
public:
    explicit FixedAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build() override { return initial_; }
    void set(AuthState next) { setState(std::move(next)); }

private:
    AuthState initial_;
};

AuthState sessionOf(std::optional<QString> companyId, AuthStatus status = AuthStatus::authenticated) {
    AuthState state = AuthState::signedOut();
    state.status = status;
    AuthUser user;
    user.id = QStringLiteral("7");
    user.email = QStringLiteral("ann@shop.test");
    user.name = QStringLiteral("Ann");
    if (companyId) {
        AuthCompany company;
        company.id = *companyId;
        user.company = company;
    }
    state.user = user;
    return state;
}

// A holder's state once it has settled (not loading).
template <typename P>
auto settledState(ProviderContainer& container, const P& provider) {
    detail::pumpUntil([&] { return !container.read(provider).isLoading(); }, RunTaskOptions{});
    return container.read(provider);
}

class WorkflowSettingsProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setHandler([this](const ReceivedRequest& request) {
            const QString key = QString::fromLatin1(request.method) + u' ' + request.path();
            const auto it = replies.find(key);
            return it == replies.end() ? ScriptedReply::json(404, {{"message", "Not found"}}) : it.value();
        });
    }

    void open(AuthState session) {
        ContainerOptions options;
        const QString base = server.baseUrl();
        options.overrides.push_back(httpClientProvider.overrideWith([base](Ref) {
            HttpClientOptions client;
            client.baseUrl = base;
            return std::make_shared<HttpClient>(client);
        }));
        options.overrides.push_back(
            authProvider.overrideWith([session] { return std::make_shared<FixedAuthNotifier>(session); }));
        container = std::make_unique<ProviderContainer>(std::move(options));
        // The holders are dropped when nothing listens; these keep them for the test.
        jobListener = container->listen(jobWorkflowSettingsProvider, [](const auto&, const auto&) {});
        crmListener = container->listen(crmWorkflowSettingsProvider, [](const auto&, const auto&) {});
    }

    QStringList seen() const {
        QStringList keys;
        for (const ReceivedRequest& request : server.requests()) {
            keys << QString::fromLatin1(request.method) + u' ' + request.path();
        }
        return keys;
    }

    ScriptedHttpServer server;
    QMap<QString, ScriptedReply> replies;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription jobListener;
    ProviderSubscription crmListener;
};

TEST_F(WorkflowSettingsProvidersTest, WithoutACompanyBothHoldTheirDefaultsAndAskNothing) {
    for (const AuthState& session :
         {AuthState::signedOut(), sessionOf(std::nullopt), sessionOf(QStringLiteral("5"), AuthStatus::loading)}) {
        SCOPED_TRACE(static_cast<int>(session.status));
        open(session);
        const auto job = settledState(*container, jobWorkflowSettingsProvider);
        ASSERT_TRUE(job.hasValue());
        EXPECT_EQ(job.value(), JobWorkflowSettings::defaults());
        const auto crm = settledState(*container, crmWorkflowSettingsProvider);
        ASSERT_TRUE(crm.hasValue());
        EXPECT_EQ(crm.value(), CrmWorkflowSettings::defaults());
        EXPECT_EQ(crm.value().automaticTransitions.size(), 28);

        // Saving without a company sends nothing and reports nothing.
        runTask(container->notifier(jobWorkflowSettingsProvider).save(JobWorkflowSettings{}));
        runTask(container->notifier(crmWorkflowSettingsProvider).save(CrmWorkflowSettings{}));
        EXPECT_TRUE(container->read(crmWorkflowSettingsProvider).hasValue());
    }
    EXPECT_EQ(seen(), QStringList());
}

TEST_F(WorkflowSettingsProvidersTest, LoadsTheCompanysSectionsAndFollowsACompanySwitch) {
    // The backend sends empty maps as JSON lists; the job reader takes them as empty maps.
    replies[QStringLiteral("GET /companies/5/settings/job-workflow")] =
        ScriptedReply::json(200, {{"data",
                                   {{"checklist_templates", Json::array()},
                                    {"auto_schedule_rules", Json::array()},
                                    {"checklist_category_order", {"fabrication", "other"}},
                                    {"checklist_settings", {{"show_default_items", true}}}}}});
    replies[QStringLiteral("GET /companies/5/settings/crm-workflow")] =
        ScriptedReply::json(200, {{"data", {{"hide_project_values", true}}}});
    // Company 6 never stored its CRM workflow: the built-in transitions stand in.
    replies[QStringLiteral("GET /companies/6/settings/job-workflow")] =
        ScriptedReply::json(200, {{"data", {{"checklist_category_order", {"template"}}}}});

    open(sessionOf(QStringLiteral("5")));
    const auto job = settledState(*container, jobWorkflowSettingsProvider);
    ASSERT_TRUE(job.hasValue()) << job.errorText().toStdString();
    EXPECT_EQ(job.value().checklistCategoryOrder,
              (QList<QString>{QStringLiteral("fabrication"), QStringLiteral("other")}));
    EXPECT_TRUE(job.value().checklistSettings.showDefaultItems);
    EXPECT_TRUE(job.value().checklistTemplates.isEmpty());
    EXPECT_EQ(job.value().autoScheduleRules, AutoScheduleRules{});
    const auto crm = settledState(*container, crmWorkflowSettingsProvider);
    ASSERT_TRUE(crm.hasValue()) << crm.errorText().toStdString();
    EXPECT_TRUE(crm.value().hideProjectValues);
    EXPECT_TRUE(crm.value().automaticTransitions.isEmpty()) << "only a 404 brings the built-in rules";

    static_cast<FixedAuthNotifier&>(container->notifier(authProvider)).set(sessionOf(QStringLiteral("6")));
    detail::pumpUntil([&] { return seen().size() == 4; }, RunTaskOptions{});
    EXPECT_EQ(settledState(*container, jobWorkflowSettingsProvider).value().checklistCategoryOrder,
              QList<QString>{QStringLiteral("template")});
    EXPECT_EQ(settledState(*container, crmWorkflowSettingsProvider).value(), CrmWorkflowSettings::defaults());
    EXPECT_EQ(seen().size(), 4);
}

TEST_F(WorkflowSettingsProvidersTest, AFailedLoadIsTheHoldersError) {
    replies[QStringLiteral("GET /companies/5/settings/crm-workflow")] = ScriptedReply::json(500, {{"message", "boom"}});
    // No job workflow route: a 404 is a failure for that section.
    open(sessionOf(QStringLiteral("5")));
    const auto job = settledState(*container, jobWorkflowSettingsProvider);
    ASSERT_TRUE(job.hasError());
    EXPECT_TRUE(job.errorText().startsWith(QStringLiteral("Failed to load job workflow settings: ")))
        << job.errorText().toStdString();
    const auto crm = settledState(*container, crmWorkflowSettingsProvider);
    ASSERT_TRUE(crm.hasError());
    EXPECT_TRUE(crm.errorText().startsWith(QStringLiteral("Failed to load CRM workflow settings: ")))
        << crm.errorText().toStdString();
}

TEST_F(WorkflowSettingsProvidersTest, JobSaveHoldsTheSavedRecordOrTheErrorAndNeverThrows) {
    const QString path = QStringLiteral("/companies/5/settings/job-workflow");
    replies[QStringLiteral("GET ") + path] = ScriptedReply::json(200, {{"data", Json::object()}});
    replies[QStringLiteral("PUT ") + path] = ScriptedReply::json(200, {{"data", {{"ignored", true}}}});
    open(sessionOf(QStringLiteral("5")));
    ASSERT_TRUE(settledState(*container, jobWorkflowSettingsProvider).hasValue());

    JobWorkflowSettings changed;
    changed.checklistCategoryOrder = {QStringLiteral("installation")};
    changed.autoScheduleRules.enabled = true;
    auto& notifier = container->notifier(jobWorkflowSettingsProvider);
    QCoro::Task<> saving = notifier.save(changed);
    EXPECT_TRUE(container->read(jobWorkflowSettingsProvider).isLoading());
    EXPECT_TRUE(container->read(jobWorkflowSettingsProvider).hasValue()) << "the earlier value stays shown";
    runTask(std::move(saving));
    EXPECT_EQ(container->read(jobWorkflowSettingsProvider).value(), changed);
    const ReceivedRequest& put = server.requests().last();
    EXPECT_EQ(put.method, QByteArray("PUT"));
    const Json body = Json::parse(put.body.toStdString());
    EXPECT_EQ(body, writeRecord(changed));
    EXPECT_EQ(body.size(), 9u);

    replies[QStringLiteral("PUT ") + path] = ScriptedReply::json(500, {{"message", "disk full"}});
    JobWorkflowSettings refused = changed;
    refused.checklistCategoryOrder = {QStringLiteral("other")};
    EXPECT_NO_THROW(runTask(notifier.save(refused)));
    const auto after = container->read(jobWorkflowSettingsProvider);
    ASSERT_TRUE(after.hasError());
    EXPECT_FALSE(after.isLoading());
    EXPECT_TRUE(after.errorText().startsWith(QStringLiteral("Failed to update job workflow settings: ")))
        << after.errorText().toStdString();
}

TEST_F(WorkflowSettingsProvidersTest, CrmSaveHoldsWhatWasSentOrPutsTheEarlierStateBackAndThrows) {
    const QString path = QStringLiteral("/companies/5/settings/crm-workflow");
    replies[QStringLiteral("GET ") + path] = ScriptedReply::json(200, {{"data", {{"account_first_projects", true}}}});
    replies[QStringLiteral("PUT ") + path] = ScriptedReply::json(200, {{"data", {{"hide_project_values", false}}}});
    open(sessionOf(QStringLiteral("5")));
    const CrmWorkflowSettings loaded = settledState(*container, crmWorkflowSettingsProvider).value();
    ASSERT_TRUE(loaded.accountFirstProjects);

    CrmWorkflowSettings changed = loaded;
    changed.hideProjectValues = true;
    changed.automaticTransitions.insert(QStringLiteral("quote_sent"),
                                        AutoTransitionRule{true, std::nullopt, QStringLiteral("quoted"), true});
    auto& notifier = container->notifier(crmWorkflowSettingsProvider);
    runTask(notifier.save(changed));
    EXPECT_EQ(container->read(crmWorkflowSettingsProvider).value(), changed) << "the reply is not read";
    EXPECT_EQ(Json::parse(server.requests().last().body.toStdString()), writeRecord(changed));

    replies[QStringLiteral("PUT ") + path] = ScriptedReply::json(422, {{"message", "no"}});
    CrmWorkflowSettings refused = changed;
    refused.discountNeverReducesTax = true;
    try {
        runTask(notifier.save(refused));
        FAIL() << "a failed save is thrown to the caller";
    } catch (const AppException& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Failed to update CRM workflow settings: ")))
            << error.message().toStdString();
    }
    const auto after = container->read(crmWorkflowSettingsProvider);
    EXPECT_FALSE(after.isLoading());
    EXPECT_FALSE(after.hasError());
    EXPECT_EQ(after.value(), changed);
}

// The whole way through the real client, repository and stand-in backend: what one holder
// saves, a fresh holder loads.
TEST(WorkflowSettingsOnTheStandInBackend, WhatIsSavedLoadsAgain) {
    QTemporaryDir dir;
    local_backend::LocalBackendOptions backendOptions;
    backendOptions.databasePath = dir.filePath(QStringLiteral("backend.db"));
    backendOptions.port = 0;
    backendOptions.passwordIterations = 1000;
    local_backend::LocalBackendServer backend(backendOptions);
    QString failure;
    ASSERT_TRUE(backend.start(&failure)) << failure.toStdString();

    HttpClientOptions plain;
    plain.baseUrl = backend.baseUrl();
    auto client = std::make_shared<HttpClient>(plain);
    RequestArgs registration;
    registration.data = RequestData(Json{{"name", "Ann"},
                                         {"email", "ann@shop.test"},
                                         {"password", "password-123"},
                                         {"password_confirmation", "password-123"},
                                         {"user_type", "fabricator"}});
    QCoro::Task<Response> registering = client->post(QStringLiteral("/auth/register"), std::move(registration));
    const QString token =
        QString::fromStdString(runTask(std::move(registering)).data["data"]["token"].get<std::string>());
    client->options().headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    RequestArgs company;
    company.data = RequestData(Json{{"name", "Stone"}});
    QCoro::Task<Response> creating = client->post(QStringLiteral("/companies"), std::move(company));
    runTask(std::move(creating));
    QCoro::Task<Response> reading = client->get(QStringLiteral("/auth/user"));
    const Json user = runTask(std::move(reading)).data;
    const QString companyId = QString::number(user["data"]["user"]["company"]["id"].get<qint64>());

    const auto containerFor = [&] {
        ContainerOptions options;
        options.overrides.push_back(httpClientProvider.overrideWith([client](Ref) { return client; }));
        const AuthState session = sessionOf(companyId);
        options.overrides.push_back(
            authProvider.overrideWith([session] { return std::make_shared<FixedAuthNotifier>(session); }));
        return std::make_unique<ProviderContainer>(std::move(options));
    };

    CrmWorkflowSettings crm = CrmWorkflowSettings::defaults();
    crm.restrictSalespersonPmRoles = true;
    JobWorkflowSettings job;
    job.checklistTemplates.insert(QStringLiteral("fabrication"), {QStringLiteral("Cut"), QStringLiteral("Polish")});
    job.autoScheduleRules = AutoScheduleRules{true, 5, 2};
    {
        auto first = containerFor();
        auto crmKeep = first->listen(crmWorkflowSettingsProvider, [](const auto&, const auto&) {});
        auto jobKeep = first->listen(jobWorkflowSettingsProvider, [](const auto&, const auto&) {});
        EXPECT_EQ(runTask(first->future(crmWorkflowSettingsProvider)), CrmWorkflowSettings::defaults())
            << "nothing stored yet: the built-in transitions";
        EXPECT_EQ(runTask(first->future(jobWorkflowSettingsProvider)), JobWorkflowSettings::defaults());
        runTask(first->notifier(crmWorkflowSettingsProvider).save(crm));
        runTask(first->notifier(jobWorkflowSettingsProvider).save(job));
        ASSERT_FALSE(first->read(jobWorkflowSettingsProvider).hasError())
            << first->read(jobWorkflowSettingsProvider).errorText().toStdString();
    }
    auto second = containerFor();
    EXPECT_EQ(runTask(second->future(crmWorkflowSettingsProvider)), crm);
    EXPECT_EQ(runTask(second->future(jobWorkflowSettingsProvider)), job);
}

}  // namespace
}  // namespace calvora
