#include "core/workload/transcription_service.h"

#include "core/async/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace calvora {
namespace {

struct RecordedPost {
    QString path;
    QList<MultipartFormField> fields;
};

BackendMultipartPost replying(Json reply, std::vector<RecordedPost>* log)
{
    return [reply, log](QString path, QList<MultipartFormField> fields) -> QCoro::Task<Json> {
        log->push_back({path, fields});
        co_return reply;
    };
}

TEST(TranscriptionService, PostsTheAudioAsAFileAndTheLanguageAsAField)
{
    std::vector<RecordedPost> log;
    TranscriptionService service(replying(Json::parse(R"({"data": {"text": "  hello \n"}})"), &log));

    EXPECT_EQ(runTask(service.transcribe(QByteArray("\x00\x01m4a", 5), QStringLiteral("pt"))), QStringLiteral("hello"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].path, QStringLiteral("/ai/transcriptions"));
    const QList<MultipartFormField> expected{
        {QStringLiteral("audio"), QByteArray("\x00\x01m4a", 5), QStringLiteral("audio"), QStringLiteral("audio/mp4")},
        {QStringLiteral("language"), QByteArray("pt"), std::nullopt, std::nullopt},
    };
    EXPECT_EQ(log[0].fields, expected);

    EXPECT_TRUE(runTask(service.transcribe(QByteArray("a"))).has_value());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].fields.size(), 1) << "no language field without a language";
}

TEST(TranscriptionService, NoTextOrAFailureGivesNothing)
{
    const char* const replies[] = {
        R"({"data": {"text": "   "}})", R"({"data": null})", R"({"data": {"text": 12}})",
        R"({"data": {}})",             R"([])",             R"({"text": "top level is not read"})",
    };
    for (const char* reply : replies) {
        std::vector<RecordedPost> log;
        TranscriptionService service(replying(Json::parse(reply), &log));
        EXPECT_EQ(runTask(service.transcribe(QByteArray("a"))), std::nullopt) << reply;
    }

    TranscriptionService failing([](QString, QList<MultipartFormField>) -> QCoro::Task<Json> {
        throw std::runtime_error("HTTP 500");
        co_return Json{};
    });
    EXPECT_EQ(runTask(failing.transcribe(QByteArray("a"))), std::nullopt);
    EXPECT_EQ(runTask(TranscriptionService(nullptr).transcribe(QByteArray("a"))), std::nullopt);
}

}  // namespace
}  // namespace calvora
