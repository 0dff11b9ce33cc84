#include "editor/surface/JapaneseFonts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The main of every test binary that shows windows: one application object for all its tests.
int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(resources);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The program reads and writes setting.ini in the folder it starts in: the tests start in a
    // fresh one of their own, never in the build tree.
    QTemporaryDir home;
    QDir::setCurrent(home.path());
    InstallJapaneseFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
