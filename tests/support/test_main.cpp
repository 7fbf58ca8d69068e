#include <QApplication>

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
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
