#include "app/frmEditor.h"
#include "editor/EditorServices.h"
#include "editor/surface/CancelledCompositionReset.h"
#include "editor/surface/JapaneseFonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ふみっこ"));
    QApplication::setApplicationVersion(QStringLiteral("2.25"));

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
    return app.exec();
}
