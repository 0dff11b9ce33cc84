/*
 * Exercises frmEditor's Open, Save As, New and file-drop handling through scripted dialogs and
 * message boxes. It checks the editor text, DocPath, the status bar's Path and Encoding panels,
 * and the bytes on disk. The fixture builds one shown window per test over FakeServices. Its
 * helpers queue a file choice on the window's dialog and then trigger a menu command by object
 * name, so each choice must be queued before the trigger that uses it. Message boxes give whatever
 * answerNext queued; without a queued answer the tests expect a refusal, which the comments call
 * No or a cancel. Every file lives in a temporary folder.
 */
#include "app/DocumentFiles.h"
#include "app/MainStatusBar.h"
#include "app/frmEditor.h"
#include "editor/formats/TextCodec.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FakeServices.h"
#include "tests/support/FileBytes.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class DocumentFilesTest : public testing::Test {
protected:
    DocumentFilesTest()
        : window(fakes.services()) {
        window.show();
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    FakeCommonDialog& dialog() { return fakes.dialog(&window); }
    void trigger(const char* name) { TriggerCommand(&window, name); }
    // Queues the path first; mnuOpen then takes it from the dialog.
    void open(const QString& file) {
        dialog().chooseFile(file);
        trigger("mnuOpen");
    }
    // mnuSave shows the save dialog every time in these tests, so this helper is how Save As is
    // reached.
    void saveAs(const QString& file) {
        dialog().chooseFile(file);
        trigger("mnuSave");
    }
    QString panel1() const { return window.StatusBar1->panelText(MainStatusBar::Panel::Path); }
    RichTextBox& area() { return *window.RitEditor; }

    QTemporaryDir folder;
    FakeServices fakes;
    // Declared after fakes, because the constructor's initialiser passes fakes.services() to the
    // window; being last, the window is also destroyed first.
    frmEditor window;
};

} // namespace

// Only the last three characters count, compared without regard to case: notes_rtf is RTF, while
// a.rtf.txt and the two-character rt are not.
TEST(DocumentKind, isDecidedByTheLastThreeCharactersOfTheName) {
    const std::pair<const char*, RichTextBox::FileKind> names[] = {
        {"A.RTF", RichTextBox::FileKind::Rtf},      {"a.rtf", RichTextBox::FileKind::Rtf},
        {"notes_rtf", RichTextBox::FileKind::Rtf},  {"a.Rtf", RichTextBox::FileKind::Rtf},
        {"a.htm", RichTextBox::FileKind::Text},     {"setting.ini", RichTextBox::FileKind::Text},
        {"a.txt", RichTextBox::FileKind::Text},     {"README", RichTextBox::FileKind::Text},
        {"a.rtf.txt", RichTextBox::FileKind::Text}, {"rt", RichTextBox::FileKind::Text},
    };
    for (const auto& [name, kind] : names) {
        EXPECT_EQ(DocumentFiles::KindOf(QLatin1String(name)), kind) << name;
    }
}

TEST_F(DocumentFilesTest, textSavedInCodePage932WithCrLfAndReadBack) {
    area().setText(QStringLiteral("～－∥￢①㈱髙\r\nabc"));
    saveAs(path("memo")); // no extension: plain text under exactly that name
    // The expected bytes are the code page 932 form of the first line, followed by CR LF and abc.
    EXPECT_EQ(ReadBytes(path("memo")),
              QByteArray("\x81\x60\x81\x7C\x81\x61\x81\xCA\x87\x40\x87\x8A\xFB\xFC\r\nabc"));
    EXPECT_EQ(panel1(), path("memo"));
    EXPECT_EQ(window.StatusBar1->panelToolTip(MainStatusBar::Panel::Path), path("memo"));

    // The file mixes LF, a lone CR and CR LF; each comes back as CR LF, and the last two bytes
    // read as one character.
    WriteBytes(path("breaks.txt"), QByteArray("one\ntwo\rthree\r\n\x81\x60"));
    open(path("breaks.txt"));
    EXPECT_EQ(area().Text(), QStringLiteral("one\r\ntwo\r\nthree\r\n～"));
    EXPECT_EQ(window.DocPath(), path("breaks.txt"));
    EXPECT_EQ(panel1(), path("breaks.txt"));
    // 18 is 3 + 3 + 5 + 1 visible characters plus three CR LF pairs at two each, so the count
    // follows Text() as it stands.
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::CharacterCount),
              QStringLiteral("文字数: 18"));
}

// Nothing is chosen for the dialog's file type; the .RTF ending in capitals is enough to make the
// save RTF.
TEST_F(DocumentFilesTest, rtfByNameKeepsFormattingWhateverTypeTheDialogShows) {
    area().setText(QStringLiteral("red and plain"));
    area().setSelStart(0);
    area().setSelLength(3);
    // Colours are written 0xBBGGRR, so 0x0000FF is the colour that is checked against Qt::red
    // after reopening.
    area().setSelColor(0x0000FF);
    saveAs(path("Colours.RTF"));
    ASSERT_TRUE(ReadBytes(path("Colours.RTF")).startsWith("{\\rtf1"));

    trigger("mnuDeleteAll");
    fakes.messages().answerNext(MessageBox::Answer::Yes); // the emptied document may go
    open(path("Colours.RTF"));
    EXPECT_EQ(area().Text(), QStringLiteral("red and plain"));
    QTextCursor cursor(area().document());
    // Position 1 puts the cursor after the first character, so charFormat reports that character's
    // format.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
}

TEST_F(DocumentFilesTest, failedOpenKeepsDocumentAndPathAndSaysWhy) {
    WriteBytes(path("good.txt"), QByteArray("kept"));
    open(path("good.txt"));
    // Bytes that open no RTF group, under an .rtf name, so the RTF reader has to refuse them.
    WriteBytes(path("fake.rtf"), QByteArray("this is not rtf at all"));

    // A device and a pipe would never end or never start: they are refused before any reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
    // Five kinds of failure: content that is not RTF, no file, a folder, a FIFO and a character
    // device. Each must leave the text, path, panel and arrow cursor unchanged and show one notice
    // naming the target.
    const QString targets[] = {path("fake.rtf"), path("missing.txt"), folder.path(),
                               path("pipe.txt"), QStringLiteral("/dev/zero")};
    for (const QString& target : targets) {
        // Cleared for each target, so each open is judged by its own single message.
        fakes.messages().clear();
        open(target);
        EXPECT_EQ(area().Text(), QStringLiteral("kept")) << target.toStdString();
        EXPECT_EQ(window.DocPath(), path("good.txt"));
        EXPECT_EQ(panel1(), path("good.txt"));
        // The arrow cursor is back on the failing path too, not only after a successful open.
        EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
        ASSERT_EQ(fakes.messages().shown().size(), 1);
        EXPECT_EQ(fakes.messages().shown().first().title, QStringLiteral("確認"));
        EXPECT_EQ(fakes.messages().shown().first().kind, MessageBox::Kind::Notice);
        EXPECT_TRUE(fakes.messages().shown().first().prompt.contains(target));
    }
}

TEST_F(DocumentFilesTest, binaryFileOpensAsTextWithoutHarm) {
    QByteArray bytes;
    // 37 is odd, so i * 37 + 11 runs through all 256 byte values in every 256 steps, which puts
    // invalid sequences all through the text.
    for (int i = 0; i < 4096; ++i) {
        bytes.append(char((i * 37 + 11) & 0xFF));
    }
    bytes.append("\r\n\x82"); // a lead byte alone at the end
    WriteBytes(path("blob.bin"), bytes);
    open(path("blob.bin"));
    EXPECT_EQ(window.DocPath(), path("blob.bin"));
    // The lone lead byte at the end becomes one replacement character instead of being dropped.
    EXPECT_TRUE(area().Text().endsWith(QChar::ReplacementCharacter));
    // TextLength has to agree with Text().size() even for text decoded from arbitrary bytes.
    EXPECT_EQ(area().TextLength(), area().Text().size());
}

TEST_F(DocumentFilesTest, failedSaveSaysSoAndLeavesTheOldFile) {
    // A plain file named blocker makes blocker/inside.txt impossible to create, so the write
    // fails.
    WriteBytes(path("blocker"), QByteArray("a file, not a folder"));
    area().setText(QStringLiteral("new text"));
    const QString before = panel1();
    saveAs(path("blocker/inside.txt"));
    // The Path panel keeps its old value; the blocking file's bytes are checked below to be
    // untouched.
    EXPECT_EQ(panel1(), before);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_TRUE(
        fakes.messages().shown().first().prompt.contains(QStringLiteral("保存されませんでした")));
    EXPECT_EQ(ReadBytes(path("blocker")), QByteArray("a file, not a folder"));
}

TEST_F(DocumentFilesTest, textThatCodePage932CannotHoldIsSavedOnlyAfterOk) {
    // Some of these characters have no code page 932 form, and the prompt starts with how many
    // there are.
    area().setText(QStringLiteral("𠮷野家♥😀"));
    saveAs(path("lost.txt")); // the confirmation is cancelled
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_EQ(fakes.messages().shown().first().kind, MessageBox::Kind::Confirmation);
    EXPECT_EQ(fakes.messages().shown().first().title, QStringLiteral("確認"));
    EXPECT_TRUE(fakes.messages().shown().first().prompt.startsWith(QStringLiteral("3 文字")));
    EXPECT_FALSE(QFile::exists(path("lost.txt")));

    fakes.messages().answerNext(MessageBox::Answer::Ok);
    // After Ok the file is written anyway; the expected bytes are what code page 932 makes of this
    // text.
    saveAs(path("lost.txt"));
    EXPECT_EQ(ReadBytes(path("lost.txt")), QByteArray("?\x96\xec\x89\xc6??"));

    saveAs(path("kept.rtf")); // RTF holds every character: no question
    // Still two: the cancelled and the accepted text saves asked once each, and the RTF save asked
    // nothing.
    EXPECT_EQ(fakes.messages().shown().size(), 2);
}

TEST_F(DocumentFilesTest, newAlwaysAsksAndNoLeavesEverything) {
    WriteBytes(path("a.txt"), QByteArray("text"));
    open(path("a.txt"));
    trigger("mnuNew"); // answered No
    EXPECT_EQ(area().Text(), QStringLiteral("text"));
    EXPECT_EQ(window.DocPath(), path("a.txt"));
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    // The question comes even though the text is unchanged since it was opened.
    EXPECT_EQ(fakes.messages().shown().first().prompt, QStringLiteral("新規作成しますか？"));
    EXPECT_EQ(fakes.messages().shown().first().title, QStringLiteral("新規作成"));

    fakes.messages().answerNext(MessageBox::Answer::Yes);
    trigger("mnuNew");
    EXPECT_EQ(area().Text(), QString());
    EXPECT_EQ(panel1(), QStringLiteral("(無題)"));
    EXPECT_EQ(window.StatusBar1->panelToolTip(MainStatusBar::Panel::Path),
              QStringLiteral("(無題)"));
    EXPECT_EQ(window.DocPath(), QString());
    // New also clears the dialog's FileName, so the next Open or Save starts with no name.
    EXPECT_EQ(dialog().FileName, QString());

    fakes.messages().answerNext(MessageBox::Answer::Yes);
    trigger("mnuNew"); // also asked for an empty document
    // Three prompts: the refused New and two accepted ones, the last over empty text.
    EXPECT_EQ(fakes.messages().shown().size(), 3);
}

TEST_F(DocumentFilesTest, cancelledDialogsChangeNothing) {
    area().setText(QStringLiteral("stay"));
    // A wait cursor set beforehand must turn back into an arrow even when Open is cancelled.
    window.setCursor(Qt::WaitCursor);
    dialog().cancelNext();
    trigger("mnuOpen");
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    dialog().cancelNext();
    trigger("mnuSave");
    EXPECT_EQ(area().Text(), QStringLiteral("stay"));
    EXPECT_EQ(panel1(), QStringLiteral("(無題)"));
    EXPECT_EQ(window.DocPath(), QString());
}

TEST_F(DocumentFilesTest, saveAsKeepsTheOpenedPathAndTheDialogRemembersTheSavedName) {
    WriteBytes(path("a.txt"), QByteArray("alpha"));
    open(path("a.txt"));
    saveAs(path("b.txt"));
    // Save As writes b.txt, but DocPath keeps a.txt, the file last opened, while the Path panel
    // shows b.txt.
    EXPECT_EQ(window.DocPath(), path("a.txt"));
    EXPECT_EQ(panel1(), path("b.txt"));

    dialog().cancelNext();
    trigger("mnuOpen");
    const auto& last = dialog().calls().last();
    EXPECT_EQ(last.method, QStringLiteral("ShowOpen"));
    // The Open dialog is offered the name last saved.
    EXPECT_EQ(last.fileName, path("b.txt"));
    EXPECT_EQ(last.title, QStringLiteral("開く"));
    EXPECT_EQ(last.flags, 2048);
    EXPECT_EQ(last.filter, DocumentFiles::Filter);
    // calls()[1] is the Save As dialog; index 0 was the first Open.
    EXPECT_EQ(dialog().calls()[1].title, QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(dialog().calls()[1].flags, 6);
}

TEST_F(DocumentFilesTest, dropOpensTheFirstFileAndIgnoresDropsWithoutFiles) {
    WriteBytes(path("1.txt"), QByteArray("first"));
    WriteBytes(path("2.txt"), QByteArray("second"));
    // 3.txt is never created; only the first path is opened, so the later ones cause no message,
    // as the empty list below confirms.
    emit area().DropFiles({path("1.txt"), path("2.txt"), path("3.txt")});
    EXPECT_EQ(area().Text(), QStringLiteral("first"));
    EXPECT_EQ(window.DocPath(), path("1.txt"));

    // An empty list opens nothing and shows nothing.
    emit area().DropFiles({});
    EXPECT_EQ(area().Text(), QStringLiteral("first"));
    EXPECT_TRUE(fakes.messages().shown().isEmpty());

    // A folder is refused with one notice, as Open refuses it.
    emit area().DropFiles({folder.path()});
    EXPECT_EQ(area().Text(), QStringLiteral("first"));
    EXPECT_EQ(fakes.messages().shown().size(), 1);

    // A FIFO named .rtf is refused like the one Open meets, and the document and path stay as they
    // were.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.rtf")).constData(), 0600), 0);
    emit area().DropFiles({path("pipe.rtf")});
    EXPECT_EQ(area().Text(), QStringLiteral("first"));
    EXPECT_EQ(window.DocPath(), path("1.txt"));
    EXPECT_EQ(fakes.messages().shown().size(), 2);
}

TEST_F(DocumentFilesTest, aTextFileIsSavedAgainInTheEncodingAndLineBreaksItCameIn) {
    const QString text = QStringLiteral("見出し😀\n本文 ｶﾅ①\n");
    QByteArray utf16le("\xFF\xFE");
    // Builds UTF-16 LE by hand: the mark FF FE, then each UTF-16 unit low byte first, after LF has
    // become CR LF; the emoji's two surrogate units each go in this way.
    for (QChar c : QString(text).replace(QLatin1String("\n"), QLatin1String("\r\n"))) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
    }
    const struct {
        const char* name;
        QByteArray bytes;
        const char* shown;
    } rows[] = {
        {"utf8-lf.txt", text.toUtf8(), "UTF-8 LF"},
        {"utf8-bom.txt", "\xEF\xBB\xBF" + text.toUtf8(), "UTF-8 BOM LF"},
        {"utf16.txt", utf16le, "UTF-16LE CRLF"},
        {"sjis-lf.txt", EncodeCp932(QStringLiteral("見出し\n本文 ｶﾅ①\n")), "Shift_JIS LF"},
    };
    // Each row opens a file, checks that the Encoding panel names what was detected, then saves
    // over the file with the dialog's own proposals and expects the same bytes.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(path(row.name), row.bytes);
        open(path(row.name));
        EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding),
                  QLatin1String(row.shown));
        dialog().acceptNext(); // Enter on the dialog's own proposals: the name and the encoding
        trigger("mnuSave");
        EXPECT_EQ(ReadBytes(path(row.name)), row.bytes);
        // No loss question for any row, including Shift_JIS, whose text fits code page 932.
        EXPECT_TRUE(fakes.messages().shown().isEmpty());
    }
}

TEST_F(DocumentFilesTest, theSaveDialogStartsOnTheDocumentsEncodingAndTakesAnother) {
    WriteBytes(path("in.txt"), QStringLiteral("かな\nabc").toUtf8());
    open(path("in.txt"));
    dialog().chooseFile(path("out.txt"), {3, 0}); // UTF-16 LE with its mark, CR LF
    trigger("mnuSave");
    // saveChoices records what the dialog was offered: the encoding list and the line-break list,
    // each starting at the opened file's UTF-8 and LF.
    const auto& choices = dialog().calls().last().saveChoices;
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].Items[choices[0].Index], QStringLiteral("UTF-8"));
    EXPECT_EQ(choices[1].Items[choices[1].Index], QStringLiteral("LF"));
    // The length is given as 16 so that the zero bytes in the literal are kept.
    EXPECT_EQ(ReadBytes(path("out.txt")),
              QByteArray("\xFF\xFE\x4B\x30\x6A\x30\r\0\n\0a\0b\0c\0", 16));
    // The panel now shows the encoding and line breaks just saved with.
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding),
              QStringLiteral("UTF-16LE CRLF"));

    // UTF-8 holds every character: no question, where code page 932 asks.
    area().setText(QStringLiteral("𠮷"));
    // Encoding index 1 writes UTF-8 with no question, while index 0 below asks, as a code page 932
    // save does.
    dialog().chooseFile(path("wide.txt"), {1, 1});
    trigger("mnuSave");
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
    EXPECT_EQ(ReadBytes(path("wide.txt")), QStringLiteral("𠮷").toUtf8());
    dialog().chooseFile(path("narrow.txt"), {0, 0});
    trigger("mnuSave");
    EXPECT_EQ(fakes.messages().shown().size(), 1);
}

TEST_F(DocumentFilesTest, newAndAnRtfFileBringBackCodePage932WithCrLf) {
    WriteBytes(path("in.txt"), QStringLiteral("かな\n").toUtf8());
    WriteBytes(path("in.rtf"), "{\\rtf1\\ansi x\\par}");
    const QString base = QStringLiteral("Shift_JIS CRLF");
    // A new window starts on Shift_JIS CRLF before anything is opened.
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding), base);
    // Runs twice, once resetting by opening an RTF file and once by New; each run first opens a
    // UTF-8 LF text, so the reset can be seen.
    for (const char* reset : {"rtf", "new"}) {
        open(path("in.txt"));
        ASSERT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding),
                  QStringLiteral("UTF-8 LF"));
        if (QLatin1String(reset) == QLatin1String("rtf")) {
            open(path("in.rtf"));
        } else {
            fakes.messages().answerNext(MessageBox::Answer::Yes);
            trigger("mnuNew");
        }
        EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding), base) << reset;
        // The area's own encoding must agree with the panel, not only its label.
        EXPECT_EQ(area().textEncoding().name(), base) << reset;
    }
}

// setting.ini ends in ini, so it is read as text; the UTF-8 mark is detected and is not part of
// Text().
TEST_F(DocumentFilesTest, theProgramsOwnSettingsFileWithAUtf8MarkOpensRight) {
    WriteBytes(path("setting.ini"), "\xEF\xBB\xBF[Teikei]\r\nBName1=ご挨拶😀\r\n");
    open(path("setting.ini"));
    EXPECT_EQ(area().Text(), QStringLiteral("[Teikei]\r\nBName1=ご挨拶😀\r\n"));
    EXPECT_EQ(window.StatusBar1->panelText(MainStatusBar::Panel::Encoding),
              QStringLiteral("UTF-8 BOM CRLF"));
}

// A file whose pictures and table the area could not hold: Save As to RTF asks first, naming
// them, and Cancel writes nothing; once saved, or after New, the document is asked about no more.
TEST_F(DocumentFilesTest, savingAnRtfFileWithoutItsPicturesAndTablesIsAskedFirst) {
    // Three \pict groups appear, but the prompt counts two pictures, so one copy from the shppict
    // and nonshppict pair goes uncounted; the \trowd row is the one table.
    WriteBytes(path("report.rtf"),
               R"({\rtf1\ansi {\pict\pngblip 00}a\par{\*\shppict{\pict 00}}{\nonshppict{\pict 00}})"
               R"(\trowd\cellx100 x\cell\row\pard b\par})");
    WriteBytes(path("plain.rtf"), R"({\rtf1\ansi {\b plain}\par})");
    open(path("plain.rtf"));
    // A file that loses nothing is saved without any question.
    saveAs(path("plain-again.rtf"));
    EXPECT_TRUE(fakes.messages().shown().isEmpty()) << "nothing left out, nothing asked";

    open(path("report.rtf"));
    saveAs(path("out.rtf")); // the question is cancelled
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    const auto& question = fakes.messages().shown().first();
    EXPECT_EQ(question.prompt,
              QStringLiteral("この文書の画像 2 個・表 1 個は保存されません。保存しますか？"));
    EXPECT_EQ(question.kind, MessageBox::Kind::Confirmation);
    EXPECT_EQ(question.title, QStringLiteral("確認"));
    // The cancelled question leaves no out.rtf behind.
    EXPECT_FALSE(QFile::exists(path("out.rtf")));

    fakes.messages().answerNext(MessageBox::Answer::Ok);
    saveAs(path("out.rtf"));
    EXPECT_TRUE(QFile::exists(path("out.rtf")));
    // After one confirmed save the document no longer carries anything that could be lost.
    saveAs(path("out2.rtf"));
    EXPECT_EQ(fakes.messages().shown().size(), 2) << "saved once, not asked again";

    open(path("report.rtf"));
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    trigger("mnuNew");
    // Typed text gives the new document something to write, and still no question about the
    // earlier file's pictures.
    area().setSelText(QStringLiteral("typed after New"));
    saveAs(path("new.rtf"));
    EXPECT_EQ(fakes.messages().shown().size(), 3) << "only New's own question";
    EXPECT_TRUE(QFile::exists(path("new.rtf")));
}
