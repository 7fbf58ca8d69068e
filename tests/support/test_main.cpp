#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Discovery (--gtest_list_tests) needs no display; everything else gets one.
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Where tests find the tree's files and the built programs.
    if (qEnvironmentVariableIsEmpty("CALVORA_SOURCE_DIR")) {
        qputenv("CALVORA_SOURCE_DIR", CALVORA_TEST_SOURCE_DIR);
    }
    if (qEnvironmentVariableIsEmpty("CALVORA_BINARY_DIR")) {
        qputenv("CALVORA_BINARY_DIR", CALVORA_TEST_BINARY_DIR);
    }
    // A store opened at its default place (the device's preference store when a test does
    // not replace it) lives in this run's own directory, never in the developer's files.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
