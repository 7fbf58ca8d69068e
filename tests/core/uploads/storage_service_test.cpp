#include "core/uploads/storage_service.h"

#include "core/async/run_task.h"
#include "core/network/scripted_http_server.h"
#include "core/storage/secure_storage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using testing::MultipartPart;
using testing::ReceivedRequest;
using testing::ScriptedHttpServer;
using testing::ScriptedReply;

std::shared_ptr<SecureStorage> memoryStore(const char* token = nullptr) {
    auto store = std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
    if (token) {
        runTask(store->write(QStringLiteral("auth_token"), QString::fromLatin1(token)));
    }
    return store;
}

StorageService serviceFor(const ScriptedHttpServer& server, std::shared_ptr<SecureStorage> store = memoryStore()) {
    return StorageService(StorageServiceOptions{.baseUrl = server.baseUrl() + QStringLiteral("/api/v1"),
                                                .secureStorage = std::move(store),
                                                .connectTimeout = 5s,
                                                .sendTimeout = 5s,
                                                .receiveTimeout = 5s});
}

ScriptedReply jsonReply(int status, const char* body) {
    return ScriptedReply::json(status, Json::parse(body));
}

QList<MultipartPart> partsOf(const ReceivedRequest& request) {
    return testing::parseMultipart(request.body, request.header("Content-Type"));
}

// The part whose Content-Disposition names it `name`.
std::optional<MultipartPart> partNamed(const ReceivedRequest& request, const char* name) {
    const QByteArray needle = QByteArray("name=\"") + name + '"';
    for (const MultipartPart& part : partsOf(request)) {
        if (part.header("Content-Disposition").contains(needle)) {
            return part;
        }
    }
    return std::nullopt;
}

// Runs an upload to its end and gives the failure's message, or "" when it succeeded.
QString failureOf(QCoro::Task<QString> upload) {
    try {
        runTask(std::move(upload), {.timeLimit = 10s});
    } catch (const UploadError& error) {
        return error.message();
    }
    return {};
}

TEST(StorageService, BytesGoAsOneMultipartRequestWithTheSessionToken) {
    ScriptedHttpServer server(
        [](const ReceivedRequest&) { return jsonReply(200, R"({"data": {"url": "https://cdn.example/logo.png"}})"); });
    StorageService service = serviceFor(server, memoryStore("tok-123"));
    const QByteArray bytes("\x89PNG\x00\x01", 6);

    EXPECT_EQ(runTask(service.uploadBytes(bytes, QStringLiteral("logo.png"), QStringLiteral("company_logos"),
                                          QStringLiteral("image/png"))),
              QStringLiteral("https://cdn.example/logo.png"));
    ASSERT_EQ(server.requests().size(), 1);
    const ReceivedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path(), QStringLiteral("/api/v1/storage/upload"));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok-123"));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data"));
    ASSERT_EQ(partsOf(request).size(), 2);
    EXPECT_EQ(partNamed(request, "folder")->body, QByteArray("company_logos"));
    const MultipartPart file = *partNamed(request, "file");
    EXPECT_TRUE(file.header("Content-Disposition").contains("filename=\"logo.png\""));
    EXPECT_EQ(file.header("Content-Type"), QByteArray("image/png"));
    EXPECT_EQ(file.body, bytes);

    // Without a stored token no Authorization header is sent; without a type, octet-stream.
    StorageService anonymous = serviceFor(server);
    runTask(anonymous.uploadBytes(QByteArray("x"), QStringLiteral("a.bin"), QStringLiteral("misc")));
    const ReceivedRequest& second = server.requests().last();
    EXPECT_TRUE(second.header("Authorization").isEmpty());
    EXPECT_EQ(partNamed(second, "file")->header("Content-Type"), QByteArray("application/octet-stream"));
}

TEST(StorageService, StoredPlaceIsReadFromDataOrTheTopLevel) {
    struct Case {
        int status;
        const char* body;
        const char* url;  // nullptr: the upload fails
    };
    const Case cases[] = {
        {200, R"({"data": {"url": "https://a/1"}})", "https://a/1"},
        {200, R"({"url": "https://a/2"})", "https://a/2"},
        {201, R"({"data": {"url": "https://a/3"}})", "https://a/3"},
        {200, R"({"data": {"path": "p"}, "url": "https://a/4"})", "https://a/4"},
        {200, R"({"data": {}})", nullptr},
        {200, R"({"data": {"url": 5}})", nullptr},
        {200, R"(["https://a/5"])", nullptr},
        {202, R"({"data": {"url": "https://a/6"}})", nullptr},
    };
    for (const Case& c : cases) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return jsonReply(c.status, c.body); });
        StorageService service = serviceFor(server);
        const QString failure =
            failureOf(service.uploadBytes(QByteArray("x"), QStringLiteral("x.png"), QStringLiteral("f")));
        if (c.url) {
            EXPECT_TRUE(failure.isEmpty()) << c.body;
            EXPECT_EQ(runTask(service.uploadBytes(QByteArray("x"), QStringLiteral("x.png"), QStringLiteral("f"))),
                      QString::fromLatin1(c.url));
        } else {
            EXPECT_FALSE(failure.isEmpty()) << c.body;
        }
    }
}

TEST(StorageService, RefusalsCarryStatusAndBodyInTheirMessages) {
    ScriptedHttpServer server([](const ReceivedRequest& request) {
        return request.header("Authorization").isEmpty() ? ScriptedReply::raw(500, "boom", "text/plain")
                                                         : jsonReply(422, R"({"message":"too big"})");
    });
    EXPECT_EQ(failureOf(serviceFor(server).uploadBytes(QByteArray("x"), QStringLiteral("a"), QStringLiteral("f"))),
              QStringLiteral("Erro no upload: 500 - boom"));
    EXPECT_EQ(failureOf(serviceFor(server, memoryStore("t"))
                            .uploadBytesReturningPath(QByteArray("x"), QStringLiteral("image/jpeg"),
                                                      QStringLiteral("c.jpg"))),
              QStringLiteral("Upload failed: 422 - {\"message\":\"too big\"}"));
    EXPECT_EQ(server.requests().size(), 2) << "a refused upload is not sent again";
}

TEST(StorageService, PathUploadsGoToCheckPhotosAndNeedAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"data": {"path": "checks/1.jpg"}})", "checks/1.jpg"},
        {R"({"path": "checks/2.jpg"})", "checks/2.jpg"},
        {R"({"data": {"path": ""}})", nullptr},
        {R"({"data": {"url": "https://a/1"}})", nullptr},
    };
    for (const auto& [body, path] : cases) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return jsonReply(200, body); });
        StorageService service = serviceFor(server);
        if (path) {
            EXPECT_EQ(runTask(service.uploadBytesReturningPath(QByteArray("x"), QStringLiteral("image/jpeg"),
                                                               QStringLiteral("c.jpg"))),
                      QString::fromLatin1(path));
            const ReceivedRequest& request = server.requests().first();
            EXPECT_EQ(partNamed(request, "folder")->body, QByteArray("check_photos"));
            EXPECT_EQ(partNamed(request, "file")->header("Content-Type"), QByteArray("image/jpeg"));
        } else {
            EXPECT_EQ(failureOf(service.uploadBytesReturningPath(QByteArray("x"), QStringLiteral("image/jpeg"),
                                                                 QStringLiteral("c.jpg"))),
                      QStringLiteral("Upload response has no path"))
                << body;
        }
    }
}

TEST(StorageService, FilesTakeTheirTypeFromTheExtensionAndSendTheirOptions) {
    QTemporaryDir dir;
    const auto writeFile = [&](const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content of ");
        file.write(name);
        return path;
    };
    ScriptedHttpServer server([](const ReceivedRequest&) { return jsonReply(201, R"({"url": "https://a/f"})"); });
    StorageService service = serviceFor(server);

    const std::pair<const char*, const char*> cases[] = {
        {"photo.JPG", "image/jpeg"},
        {"notes.txt", "application/octet-stream"},
        {"sheet.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"clip.mov", "video/quicktime"},
        {"noextension", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(
            runTask(service.uploadFile(writeFile(name), QStringLiteral("upload.bin"), Json{{"purpose", "avatar"}})),
            QStringLiteral("https://a/f"));
        const ReceivedRequest& request = server.requests().last();
        const MultipartPart file = *partNamed(request, "file");
        EXPECT_EQ(file.header("Content-Type"), QByteArray(type)) << name;
        EXPECT_TRUE(file.header("Content-Disposition").contains("filename=\"upload.bin\""));
        EXPECT_EQ(file.body, QByteArray("content of ") + name);
        EXPECT_EQ(partNamed(request, "folder")->body, QByteArray("user_profiles"));
        EXPECT_EQ(Json::parse(partNamed(request, "metadata")->body.toStdString()), (Json{{"purpose", "avatar"}}));
    }

    runTask(service.uploadImage(QStringLiteral("me.png"), writeFile("me.png")));
    const ReceivedRequest& image = server.requests().last();
    EXPECT_EQ(Json::parse(partNamed(image, "metadata")->body.toStdString()),
              Json::parse(R"({"maxWidth": "512", "maxHeight": "512", "quality": "85"})"));
    EXPECT_EQ(partNamed(image, "file")->header("Content-Type"), QByteArray("image/png"));
}

TEST(StorageService, TransportFailuresReachTheCallerWithoutRetriesOfItsOwn) {
    struct Case {
        const char* label;
        bool readsBodies;
        ScriptedReply reply;
        StorageServiceOptions limits;
        const char* expected;  // the error family's text for that failure
        int attempts;          // Qt's transport itself resends once over a connection closed unanswered
    };
    const Case cases[] = {
        {"never answers",
         true,
         ScriptedReply::stall(),
         {.receiveTimeout = 300ms},
         "The server is taking too long to respond. Please try again.",
         1},
        {"never takes the body",
         false,
         ScriptedReply::stall(),
         {.sendTimeout = 300ms},
         "Connection timeout. Please check your internet.",
         1},
        {"drops the connection", true, ScriptedReply::close(), {}, "No internet connection", 2},
    };
    for (const Case& c : cases) {
        ScriptedHttpServer server([&](const ReceivedRequest&) { return c.reply; });
        server.setReadsBodies(c.readsBodies);
        int attempts = 0;
        server.setOnHeaders([&](const ReceivedRequest&) { ++attempts; });
        StorageServiceOptions options = c.limits;
        options.baseUrl = server.baseUrl() + QStringLiteral("/api/v1");
        options.secureStorage = memoryStore();
        const StorageService service(options);
        try {
            runTask(
                service.uploadBytes(QByteArray(16 * 1024 * 1024, 'b'), QStringLiteral("big.bin"), QStringLiteral("f")),
                {.timeLimit = 10s});
            ADD_FAILURE() << c.label << ": the upload succeeded";
        } catch (const UploadError& error) {
            ADD_FAILURE() << c.label << ": " << error.message().toStdString();
        } catch (const AppException& error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(c.expected)) << c.label;
        }
        EXPECT_EQ(attempts, c.attempts) << c.label;
    }
}

TEST(StorageService, UploadsWithoutLimitsOfTheirOwnUseTheMultipartLimits) {
    const StorageServiceOptions defaults;
    EXPECT_EQ(defaults.connectTimeout, HttpTimeout(30s));
    EXPECT_EQ(defaults.sendTimeout, HttpTimeout(180s));
    EXPECT_EQ(defaults.receiveTimeout, HttpTimeout(60s));
}

}  // namespace
}  // namespace calvora
