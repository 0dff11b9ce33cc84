#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

CommandLine CommandLine::parse(const QStringList& arguments, const QString& startDir) {
    QCommandLineParser parser;
    // "-platform" is one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("日本語のリッチテキストエディタです。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この使い方を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示します。"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("ファイル"),
        QStringLiteral("開く文書です。二つ以上あるときは最初の一つを開きます。"),
        QStringLiteral("[ファイル...]"));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = Action::Error;
        line.message = parser.errorText() + QStringLiteral("\n使い方は --help で表示します。\n");
    } else if (parser.isSet(help)) {
        line.action = Action::Help;
        line.message = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = Action::Version;
        line.message = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                     QCoreApplication::applicationVersion());
    } else if (!parser.positionalArguments().isEmpty()) {
        // Like a drop of several files: the first one opens.
        line.file =
            QDir::cleanPath(QDir(startDir).absoluteFilePath(parser.positionalArguments().first()));
    }
    return line;
}

CommandLine CommandLine::read(int& argc, char** argv) {
    QCoreApplication terminal(argc, argv);
    // The usage's headings and Qt's error texts in Japanese, as in the windows.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }
    return parse(QCoreApplication::arguments(), QDir::currentPath());
}

int CommandLine::answer() const {
    const bool failed = action == Action::Error;
    std::fputs(message.toLocal8Bit().constData(), failed ? stderr : stdout);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
