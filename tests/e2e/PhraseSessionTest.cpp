#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "phrases/PhraseTable.h"
#include "phrases/ui/frmHtml.h"
#include "phrases/ui/frmTeikei.h"
#include "tests/support/FakeServices.h"
#include "tests/support/FileBytes.h"
#include "tests/support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The section line and the entries of a settings file the program creates, in code page 932,
// with the given bytes as the values of slot 1.
QByteArray createdFile(const QByteArray& bName1, const QByteArray& linput1) {
    QByteArray file = "\x5B\x92\xE8\x8C\x60\x95\xB6\x93\x6F\x98\x5E\x5D\r\nBName1=" + bName1 +
                      "\r\nLinput1=" + linput1 + "\r\n";
    for (int slot = 2; slot <= 9; ++slot) {
        file +=
            "BName" + QByteArray::number(slot) + "=\r\nLinput" + QByteArray::number(slot) + "=\r\n";
    }
    return file;
}

const QString Greeting = QStringLiteral("よろしくお願いします。");
const QByteArray GreetingBytes("\x82\xE6\x82\xEB\x82\xB5\x82\xAD\x82\xA8\x8A\xE8\x82\xA2\x82\xB5"
                               "\x82\xDC\x82\xB7\x81\x42");

void clickTab(QTabWidget* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

QStringList phraseCaptions(const frmHtml* palette) {
    QStringList captions;
    for (int index = 1; index <= 9; ++index) {
        captions << palette->RButton[index]->text();
    }
    return captions;
}

// Each test starts the program in a fresh, empty directory made current, as a user starting it
// from there, with the empty phrase table of a new process. The directory of the test run is
// current again afterwards.
class PhraseSession : public testing::Test {
protected:
    PhraseSession()
        : previous_(QDir::currentPath()) {
        QDir::setCurrent(dir_.path());
        PhraseTable::program() = PhraseTable();
    }
    ~PhraseSession() override {
        QDir::setCurrent(previous_);
        PhraseTable::program() = PhraseTable();
    }

    QString ini() const { return dir_.filePath(QStringLiteral("setting.ini")); }

    static void activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    static std::unique_ptr<frmEditor> start(FakeServices& fakes) {
        auto window = std::make_unique<frmEditor>(fakes.services());
        window->show();
        activate(window.get());
        window->RitEditor->setFocus();
        return window;
    }

    // The exit question answered as given, asked through F4 in the active main window.
    static void exit(frmEditor& window, FakeServices& fakes, MessageBox::Answer answer) {
        activate(&window);
        fakes.messages().answerNext(answer);
        QTest::keyClick(window.RitEditor, Qt::Key_F4);
    }

    static frmHtml* palette(const frmEditor& window) { return window.findChild<frmHtml*>(); }
    static frmTeikei* registration(const frmEditor& window) {
        return window.findChild<frmTeikei*>();
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace

// A user starts the program in an empty folder, registers a phrase from the palette, inserts it,
// leaves with Yes, starts again there and finds the phrase back.
TEST_F(PhraseSession, aRegisteredPhraseIsInsertedAndComesBackAfterARestart) {
    {
        FakeServices fakes;
        const auto window = start(fakes);
        ASSERT_TRUE(palette(*window) && registration(*window)); // made hidden at start-up
        EXPECT_FALSE(palette(*window)->isVisible());
        EXPECT_FALSE(registration(*window)->isVisible());

        QTest::keyClick(window->RitEditor, Qt::Key_F9);
        frmHtml* tags = palette(*window);
        ASSERT_TRUE(QTest::qWaitFor([tags] { return QApplication::activeWindow() == tags; }));
        EXPECT_EQ(phraseCaptions(tags), QStringList(9, QString())); // no file: empty names
        clickTab(tags->SSTab1, 1);
        QTest::mouseClick(tags->Command1, Qt::LeftButton);
        frmTeikei* form = registration(*window);
        ASSERT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
        EXPECT_TRUE(form->isModal());
        QWidget* name = QApplication::focusWidget();
        ASSERT_EQ(name->objectName(), QStringLiteral("BName_1"));
        CommitThroughInputMethod(name, QStringLiteral("挨拶"));
        QTest::keyClick(name, Qt::Key_Tab);
        QWidget* text = QApplication::focusWidget();
        ASSERT_EQ(text->objectName(), QStringLiteral("InputName_1"));
        CommitThroughInputMethod(text, Greeting);
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(registration(*window), nullptr);
        EXPECT_EQ(tags->RButton[1]->text(), QStringLiteral("挨拶"));
        EXPECT_FALSE(QFileInfo::exists(ini())); // written only at the exit

        window->RitEditor->setText(QStringLiteral("拝啓"));
        window->RitEditor->setSelStart(2);
        QTest::mouseClick(tags->RButton[1], Qt::LeftButton);
        EXPECT_EQ(window->RitEditor->Text(), QStringLiteral("拝啓") + Greeting);

        exit(*window, fakes, MessageBox::Answer::Yes);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(fakes.messages().shown().size(), 1); // the question only: the file was written
        EXPECT_EQ(ReadBytes(ini()), createdFile("\x88\xA5\x8E\x41", GreetingBytes));
    }

    PhraseTable::program() = PhraseTable(); // a new process
    FakeServices fakes;
    const auto window = start(fakes);
    EXPECT_EQ(registration(*window)->BName[1]->text(), QStringLiteral("挨拶"));
    EXPECT_EQ(registration(*window)->InputName[1]->text(), Greeting);
    QTest::keyClick(window->RitEditor, Qt::Key_F9);
    frmHtml* tags = palette(*window);
    EXPECT_EQ(tags->RButton[1]->text(), QStringLiteral("挨拶"));
    clickTab(tags->SSTab1, 1);
    QTest::mouseClick(tags->RButton[1], Qt::LeftButton);
    EXPECT_EQ(window->RitEditor->Text(), Greeting);
}

TEST_F(PhraseSession, aHandMadeFileIsReadAndKeepsItsOtherLinesAtTheExit) {
    const QByteArray other("; phrases of my own\r\n[Other]\r\nBName1=not a phrase\r\n");
    WriteBytes(ini(), other + "[\x92\xE8\x8C\x60\x95\xB6\x93\x6F\x98\x5E\x5D]\r\n"
                              " bname2 = \"  \x82\xA8\x97\xE7  \" \r\n"
                              "LINPUT2=\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4\r\n");
    FakeServices fakes;
    const auto window = start(fakes);
    EXPECT_EQ(window->PName, QDir::currentPath());
    EXPECT_EQ(phraseCaptions(palette(*window)),
              (QStringList{"", "  お礼  ", "", "", "", "", "", "", ""}));
    EXPECT_EQ(registration(*window)->BName[2]->text(), QStringLiteral("  お礼  "));
    EXPECT_EQ(registration(*window)->InputName[2]->text(), QStringLiteral("ありがとう"));

    exit(*window, fakes, MessageBox::Answer::Yes);
    const QByteArray written = ReadBytes(ini());
    EXPECT_TRUE(written.startsWith(other + "[\x92\xE8\x8C\x60\x95\xB6\x93\x6F\x98\x5E\x5D]\r\n"
                                           "BName2=\"  \x82\xA8\x97\xE7  \"\r\n"
                                           "Linput2=\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4\r\n"
                                           "BName1=\r\nLinput1=\r\nBName3=\r\n"))
        << written.toStdString();
    EXPECT_EQ(written.count("\r\n"), 3 + 19);
}

TEST_F(PhraseSession, theFileIsWrittenOnlyAtAConfirmedExitAndInTheStartDirectory) {
    FakeServices fakes;
    const auto window = start(fakes);
    const QString startDirectory = QDir::currentPath();
    QTemporaryDir elsewhere; // where an open dialog might have left the current directory
    QDir::setCurrent(elsewhere.path());

    exit(*window, fakes, MessageBox::Answer::No);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFileInfo::exists(ini()));

    exit(*window, fakes, MessageBox::Answer::Yes);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadBytes(QDir(startDirectory).filePath(QStringLiteral("setting.ini"))),
              createdFile("", ""));
    EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("setting.ini"))));
}

TEST_F(PhraseSession, aFileThatCannotBeWrittenIsNamedAndTheExitGoesOn) {
    struct Row {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const QByteArray before = createdFile("\x88\xA5\x8E\x41", "");
    const Row rows[] = {
        {"read-only file",
         [&](const QString& path) {
             WriteBytes(path, before);
             QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         "読み取り専用のファイルです。"},
        {"a folder in its place", [](const QString& path) { QDir().mkdir(path); },
         "通常のファイルではありません。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        const QString path = QDir(dir.path()).filePath(QStringLiteral("setting.ini"));
        row.make(path);
        FakeServices fakes;
        const auto window = start(fakes);
        PhraseTable::program().setLinput(1, QStringLiteral("失われない？"));

        exit(*window, fakes, MessageBox::Answer::Yes);
        EXPECT_FALSE(window->isVisible());
        ASSERT_EQ(fakes.messages().shown().size(), 2);
        const auto& notice = fakes.messages().shown().last();
        EXPECT_EQ(notice.title, QStringLiteral("確認"));
        EXPECT_EQ(notice.kind, MessageBox::Kind::Notice);
        EXPECT_TRUE(notice.prompt.contains(path)) << notice.prompt.toStdString();
        EXPECT_TRUE(notice.prompt.contains(QString::fromUtf8(row.reason)))
            << notice.prompt.toStdString();
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(ReadBytes(path), before);
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}
