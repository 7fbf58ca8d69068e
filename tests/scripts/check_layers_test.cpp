#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace {

struct IncludeCase {
    const char* file;    // the including file, under the source root
    const char* header;  // the included header, under the source root
    bool allowed;
};

// One including file and one header in a tree of their own.
class CheckLayersTest : public ::testing::TestWithParam<IncludeCase> {
protected:
    static void writeFile(const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The script's exit code on `root`, with its report in `output`.
    static int runCheck(const QString& root, QString& output) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        const QString script = qEnvironmentVariable("CALVORA_SOURCE_DIR") + QStringLiteral("/scripts/check_layers");
        check.start(QStringLiteral("python3"), {script, root});
        if (!check.waitForFinished(-1) || check.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        output = QString::fromUtf8(check.readAll());
        return check.exitCode();
    }
};

TEST_P(CheckLayersTest, AcceptsDownwardAndPublicIncludesOnly) {
    const IncludeCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeFile(root.filePath(QString::fromUtf8(c.header)), "#pragma once\n");
    writeFile(root.filePath(QString::fromUtf8(c.file)),
              QByteArray("#include <vector>\n#include \"") + c.header + "\"\n#include \"generated.moc\"\n");

    QString output;
    const int code = runCheck(root.path(), output);
    EXPECT_EQ(code, c.allowed ? 0 : 1) << output.toStdString();
    if (!c.allowed) {
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.header))) << output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, CheckLayersTest,
    ::testing::Values(
        IncludeCase{"core/a/x.cpp", "data/models/m.h", false},
        IncludeCase{"core/a/x.cpp", "session/auth/auth_provider.h", false},
        IncludeCase{"l10n/t.cpp", "presentation/common/v/v.h", false},
        IncludeCase{"data/models/m.cpp", "core/json/json.h", true},
        IncludeCase{"data/models/m.cpp", "session/auth/auth_provider.h", false},
        IncludeCase{"session/auth/a.cpp", "data/repositories/r.h", true},
        IncludeCase{"session/auth/a.cpp", "presentation/common/v/v.h", false},
        IncludeCase{"presentation/common/v/v.cpp", "presentation/features/f/providers/p.h", false},
        IncludeCase{"presentation/common/v/v.cpp", "app/routes/app_router.h", false},
        IncludeCase{"presentation/common/v/v.cpp", "presentation/common/w/w.h", true},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/g/providers/p.h", true},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/g/utils/u.h", true},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/g/widgets/w.h", true},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/g/screens/t.h", false},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/g/services/s.h", false},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/g/g_texts.h", false},
        IncludeCase{"presentation/features/f/screens/s.cpp", "presentation/features/f/f_texts.h", true},
        IncludeCase{"presentation/features/f/screens/s.cpp", "app/app.h", false},
        IncludeCase{"app/startup/s.cpp", "presentation/features/f/screens/s.h", true},
        IncludeCase{"app/app.cpp", "core/router/router.h", true},
        IncludeCase{"core/services/n.cpp", "platform/push_messaging.h", true},
        IncludeCase{"platform/firebase_service.cpp", "presentation/common/v/v.h", false},
        IncludeCase{"platform/views/d.cpp", "presentation/common/v/v.h", true},
        IncludeCase{"core/update/u.cpp", "platform/views/d.h", false}));

}  // namespace
