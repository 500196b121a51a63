/*
 * Creates the Qt application object (QApplication in GUI test builds, QCoreApplication otherwise)
 * and then runs every GoogleTest test.
 */
#include <gtest/gtest.h>

#include <QtGlobal>

#ifdef TCERN_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    // Test discovery runs the binaries outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
