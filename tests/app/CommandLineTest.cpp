/*
 * Checks how CommandLine::parse turns the program's arguments and a start folder into an action, a
 * file path and a terminal message, and how frmEditor::OpenFromCommandLine then opens that path in
 * a window that has just been shown. The first test runs a table of argument lists through parse
 * alone. ProgramIdentity sets the application name and version while the test runs, so the version
 * answer has known text to match. The second test writes an RTF file and a code page 932 text file
 * into a temporary folder. It parses each row, opens the result, and checks the editor text,
 * DocPath, the Path panel and the messages shown.
 */
#include "app/CommandLine.h"
#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program's name and version as main() sets them, for the version's answer.
class ProgramIdentity {
public:
    // Keeps the current name and version before replacing them, so that the destructor can put
    // them back for later tests.
    ProgramIdentity()
        : name_(QCoreApplication::applicationName())
        , version_(QCoreApplication::applicationVersion()) {
        QCoreApplication::setApplicationName(QStringLiteral("ふみっこ"));
        QCoreApplication::setApplicationVersion(QStringLiteral("9.87"));
    }
    ~ProgramIdentity() {
        QCoreApplication::setApplicationName(name_);
        QCoreApplication::setApplicationVersion(version_);
    }

private:
    QString name_;
    QString version_;
};

// Relative arguments are joined to this folder. The dotted row climbs to its parent and drops
// "./", so parse gives a normalised absolute path.
const QString StartDir = QStringLiteral("/home/hanako/文書");

} // namespace

TEST(CommandLine, readsTheDocumentAndTheTerminalOptions) {
    // Held for the whole loop, so the --version and -v rows read the name and version set here.
    const ProgramIdentity identity;
    using Action = CommandLine::Action;
    struct Row {
        const char* name;
        QStringList arguments;
        Action action;
        QString file;
        QStringList said; // pieces of the terminal's answer
    };
    // Rules these rows pin down: only the first file is kept; "--" ends option reading, so a name
    // starting with a dash is a file; -h after a file still gives Help with an empty file; an
    // unknown option gives Error naming it and pointing to --help, even with a file after it.
    const Row rows[] = {
        {"no argument", {}, Action::Run, {}, {}},
        {"one RTF",
         {QStringLiteral("/tmp/手紙.rtf")},
         Action::Run,
         QStringLiteral("/tmp/手紙.rtf"),
         {}},
        {"one text",
         {QStringLiteral("/tmp/memo.txt")},
         Action::Run,
         QStringLiteral("/tmp/memo.txt"),
         {}},
        {"two files open the first",
         {QStringLiteral("/tmp/first.txt"), QStringLiteral("/tmp/second.rtf")},
         Action::Run,
         QStringLiteral("/tmp/first.txt"),
         {}},
        {"relative path from the start folder",
         {QStringLiteral("memo.txt")},
         Action::Run,
         StartDir + QStringLiteral("/memo.txt"),
         {}},
        {"relative path with dots",
         {QStringLiteral("../共有/./a.rtf")},
         Action::Run,
         QStringLiteral("/home/hanako/共有/a.rtf"),
         {}},
        {"name with a leading dash after --",
         {QStringLiteral("--"), QStringLiteral("-x.txt")},
         Action::Run,
         StartDir + QStringLiteral("/-x.txt"),
         {}},
        {"--version",
         {QStringLiteral("--version")},
         Action::Version,
         {},
         {QStringLiteral("ふみっこ 9.87\n")}},
        {"-v", {QStringLiteral("-v")}, Action::Version, {}, {QStringLiteral("ふみっこ 9.87\n")}},
        {"--help",
         {QStringLiteral("--help")},
         Action::Help,
         {},
         {QStringLiteral("--version"), QStringLiteral("[ファイル...]")}},
        {"-h after a file",
         {QStringLiteral("a.txt"), QStringLiteral("-h")},
         Action::Help,
         {},
         {QStringLiteral("--help")}},
        {"unknown option",
         {QStringLiteral("--bogus"), QStringLiteral("a.txt")},
         Action::Error,
         {},
         {QStringLiteral("bogus"), QStringLiteral("--help")}},
    };
    for (const Row& row : rows) {
        // The program's name comes first, as argv[0] would, so parse has to skip it; the empty row
        // is just that name.
        const CommandLine line =
            CommandLine::parse(QStringList{QStringLiteral("fumikko")} + row.arguments, StartDir);
        EXPECT_EQ(line.action, row.action) << row.name;
        EXPECT_EQ(line.file, row.file) << row.name;
        // Rows that expect no answer also require an empty message, so a plain Run prints nothing.
        if (row.said.isEmpty()) {
            EXPECT_TRUE(line.message.isEmpty()) << row.name;
        }
        // Pieces are matched by containment, so the help and error wording may change as long as
        // they mention these strings.
        for (const QString& piece : row.said) {
            EXPECT_TRUE(line.message.contains(piece))
                << row.name << ": " << line.message.toStdString();
        }
    }
}

// The document named on the command line goes the way of Open into a freshly started window.
TEST(CommandLine, opensTheFirstDocumentInTheStartedWindowOrSaysWhichFailed) {
    // The temporary folder and both files in it are removed when the test ends.
    QTemporaryDir folder;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // A minimal RTF group whose bold run and plain run read back together as the single line "Bold
    // text".
    write("letter.rtf", "{\\rtf1\\ansi {\\b Bold} text}");
    write("memo.txt", "\x82\xa0\x82\xa2"); // あい in code page 932

    struct Row {
        const char* name;
        QStringList arguments;
        QString startDir;
        QString text;
        QString docPath;
    };
    const QString rtf = folder.filePath(QStringLiteral("letter.rtf"));
    const QString text = folder.filePath(QStringLiteral("memo.txt"));
    // The missing row resolves a relative name against the temporary folder, so the notice must
    // carry that full path.
    const Row rows[] = {
        {"RTF by its full path", {rtf}, QStringLiteral("/"), QStringLiteral("Bold text"), rtf},
        {"text from the start folder",
         {QStringLiteral("memo.txt")},
         folder.path(),
         QStringLiteral("あい"),
         text},
        {"two files: the first", {text, rtf}, QStringLiteral("/"), QStringLiteral("あい"), text},
        {"missing file", {QStringLiteral("missing.txt")}, folder.path(), {}, {}},
    };
    for (const Row& row : rows) {
        const CommandLine line = CommandLine::parse(
            QStringList{QStringLiteral("fumikko")} + row.arguments, row.startDir);
        // A new FakeServices and window for each row, so the message list and the dialog calls
        // start empty in every case.
        FakeServices fakes;
        frmEditor window(fakes.services());
        window.show();
        window.OpenFromCommandLine(line.file);

        // For the missing file the window stays untitled and empty: the expected text and path are
        // both empty strings.
        EXPECT_EQ(window.RitEditor->Text(), row.text) << row.name;
        EXPECT_EQ(window.DocPath(), row.docPath) << row.name;
        const QString panel = window.StatusBar1->panelText(MainStatusBar::Panel::Path);
        if (row.docPath.isEmpty()) {
            EXPECT_EQ(panel, QStringLiteral("(無題)")) << row.name;
            // Exactly one message: the failed open reports once and nothing else complains.
            ASSERT_EQ(fakes.messages().shown().size(), 1) << row.name;
            EXPECT_TRUE(fakes.messages().shown().first().prompt.contains(
                folder.filePath(QStringLiteral("missing.txt"))));
        } else {
            EXPECT_EQ(panel, row.docPath) << row.name;
            EXPECT_TRUE(fakes.messages().shown().isEmpty()) << row.name;
            // Save As proposes the file the command line opened.
            fakes.dialog(&window).cancelNext();
            TriggerCommand(&window, "mnuSave");
            EXPECT_EQ(fakes.dialog(&window).calls().last().fileName, row.docPath) << row.name;
        }
    }
}
