#include "core/network/api_client.h"
#include "network_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

TEST(Multipart, FieldsThenFilesAsTheServerReadsThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.dxf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n");
    file.close();

    ScriptedHttpServer server;
    ApiClient api(clientFor(server));  // its default Content-Type is JSON; the form must win
    FormData form;
    form.addFile("drawing", MultipartFile::fromFile(path));
    form.addField("folder", "Orçamentos");
    form.addFile("logo", MultipartFile::fromBytes(QByteArray("\x89PNG", 4), "logo.png", "image/png"));
    form.addField("say \"hi\"\r\nX-Injected: 1", "v");

    awaitResponse(api.postFormData("/storage/upload", form));

    const ReceivedRequest& request = server.requests().first();
    const QByteArray contentType = request.header("Content-Type");
    EXPECT_TRUE(contentType.startsWith("multipart/form-data; boundary=")) << contentType.toStdString();
    const QList<MultipartPart> parts = parseMultipart(request.body, contentType);
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].header("Content-Disposition"), "form-data; name=\"folder\"");
    EXPECT_EQ(QString::fromUtf8(parts[0].body), "Orçamentos");
    EXPECT_EQ(parts[1].header("Content-Disposition"), "form-data; name=\"say %22hi%22%0D%0AX-Injected: 1\"");
    EXPECT_EQ(parts[1].headers.size(), 1);
    EXPECT_EQ(parts[2].header("Content-Disposition"), "form-data; name=\"drawing\"; filename=\"plan.dxf\"");
    EXPECT_EQ(parts[2].header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(parts[2].body, "0\nSECTION\n");
    EXPECT_EQ(parts[3].header("Content-Disposition"), "form-data; name=\"logo\"; filename=\"logo.png\"");
    EXPECT_EQ(parts[3].header("Content-Type"), "image/png");
    EXPECT_EQ(parts[3].body, QByteArray("\x89PNG", 4));
}

TEST(Multipart, AnUnreadableFileFailsBeforeAnythingIsSent) {
    ScriptedHttpServer server;
    auto client = clientFor(server);
    FormData form;
    form.addFile("file", MultipartFile::fromFile("/nonexistent/dir/photo.jpg"));
    const NetworkException error = awaitFailure(client->post("/storage/upload", {.data = form}));
    EXPECT_EQ(error.kind(), NetworkErrorKind::Unknown);
    EXPECT_TRUE(error.message().contains("photo.jpg"));
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
}  // namespace calvora::testing
