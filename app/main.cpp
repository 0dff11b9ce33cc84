#include "app/CommandLine.h"
#include "app/frmEditor.h"
#include "editor/EditorServices.h"
#include "editor/surface/CancelledCompositionReset.h"
#include "editor/surface/JapaneseFonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(resources);
    QApplication::setApplicationName(QStringLiteral("ふみっこ"));
    QApplication::setApplicationVersion(QStringLiteral(FUMIKKO_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("jp.example.fumikko"));
    const CommandLine line = CommandLine::read(argc, argv);
    if (line.action != CommandLine::Action::Run) {
        return line.answer();
    }
    QApplication app(argc, argv);

    // Qt's own dialogs and buttons in Japanese.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }

    InstallJapaneseFontSubstitutions();

    // A composition the user cancelled must not come back at the next focus change or Return.
    CancelledCompositionReset compositionReset;
    app.installEventFilter(&compositionReset);

    frmEditor window(EditorServices::Real());
    window.show();
    // A document named on the command line opens once the window is up.
    if (!line.file.isEmpty()) {
        QTimer::singleShot(0, &window, [&] { window.OpenFromCommandLine(line.file); });
    }
    return app.exec();
}
