#include "core/workload/transcription_service.h"
#include "core/workload/transcription_service_provider.h"

#include "core/async/run_task.h"
#include "core/network/scripted_http_server.h"

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

std::shared_ptr<ApiClient> apiFor(const ScriptedHttpServer& server) {
    HttpClientOptions options = backendHttpClientOptions();
    options.baseUrl = server.baseUrl() + QStringLiteral("/api/v1");
    options.connectTimeout = 5s;
    options.receiveTimeout = 5s;
    return std::make_shared<ApiClient>(std::make_shared<HttpClient>(options));
}

TEST(TranscriptionService, PostsTheAudioAsAFileAndTheLanguageAsAField) {
    ScriptedHttpServer server([](const ReceivedRequest&) {
        return ScriptedReply::json(200, Json::parse(R"({"data": {"text": "  hello \n"}})"));
    });
    TranscriptionService service(apiFor(server));
    const QByteArray audio("\x00\x01m4a\xff", 6);

    EXPECT_EQ(runTask(service.transcribe(audio, QStringLiteral("pt"))), QStringLiteral("hello"));
    ASSERT_EQ(server.requests().size(), 1);
    const ReceivedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path(), QStringLiteral("/api/v1/ai/transcriptions"));
    const QList<testing::MultipartPart> parts = testing::parseMultipart(request.body, request.header("Content-Type"));
    ASSERT_EQ(parts.size(), 2);
    // Text fields come first in the body, files after them.
    EXPECT_TRUE(parts[0].header("Content-Disposition").contains("name=\"language\""));
    EXPECT_EQ(parts[0].body, QByteArray("pt"));
    EXPECT_TRUE(parts[1].header("Content-Disposition").contains("name=\"audio\""));
    EXPECT_TRUE(parts[1].header("Content-Disposition").contains("filename=\"audio\""));
    EXPECT_EQ(parts[1].header("Content-Type"), QByteArray("audio/mp4"));
    EXPECT_EQ(parts[1].body, audio);

    EXPECT_TRUE(runTask(service.transcribe(QByteArray("a"))).has_value());
    ASSERT_EQ(server.requests().size(), 2);
    const ReceivedRequest& second = server.requests().last();
    EXPECT_EQ(testing::parseMultipart(second.body, second.header("Content-Type")).size(), 1)
        << "no language field without a language";
}

TEST(TranscriptionService, TheProviderBuildsTheServiceOnTheBackendClient) {
    ScriptedHttpServer server([](const ReceivedRequest&) {
        return ScriptedReply::json(200, Json::parse(R"({"data": {"text": "from the provider"}})"));
    });
    ProviderContainer container({.overrides = {apiClientProvider.overrideWithValue(apiFor(server))}});
    const std::shared_ptr<TranscriptionService> service = container.read(transcriptionServiceProvider);
    ASSERT_TRUE(service);
    EXPECT_EQ(container.read(transcriptionServiceProvider), service) << "one service per container";
    EXPECT_EQ(runTask(service->transcribe(QByteArray("a"))), QStringLiteral("from the provider"));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(TranscriptionService, NoTextOrAFailureGivesNothing) {
    const std::vector<std::pair<ScriptedReply, const char*>> replies{
        {ScriptedReply::json(200, Json::parse(R"({"data": {"text": "   "}})")), "blank text"},
        {ScriptedReply::json(200, Json::parse(R"({"data": null})")), "null data"},
        {ScriptedReply::json(200, Json::parse(R"({"data": {"text": 12}})")), "text not text"},
        {ScriptedReply::json(200, Json::parse(R"({"data": {}})")), "no text"},
        {ScriptedReply::json(200, Json::array()), "a list"},
        {ScriptedReply::json(200, Json::parse(R"({"text": "top level is not read"})")), "text outside data"},
        {ScriptedReply::raw(200, "not json at all", "text/plain"), "not JSON"},
        {ScriptedReply::json(422, Json::parse(R"({"message": "audio too long"})")), "rejected"},
        {ScriptedReply::json(500, Json::object()), "server error"},
        {ScriptedReply::close(), "connection dropped"},
    };
    for (const auto& [reply, label] : replies) {
        ScriptedHttpServer server([reply = reply](const ReceivedRequest&) { return reply; });
        TranscriptionService service(apiFor(server));
        EXPECT_EQ(runTask(service.transcribe(QByteArray("a"))), std::nullopt) << label;
    }
    EXPECT_EQ(runTask(TranscriptionService(nullptr).transcribe(QByteArray("a"))), std::nullopt);
}

}  // namespace
}  // namespace calvora
