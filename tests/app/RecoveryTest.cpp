#include "app/MainStatusBar.h"
#include "app/RecoveryStore.h"
#include "app/frmEditor.h"
#include "editor/surface/RichTextBox.h"
#include "phrases/PhraseTable.h"
#include "tests/support/FakeServices.h"
#include "tests/support/UserInput.h"

#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using Panel = MainStatusBar::Panel;

const QString Unsaved = QStringLiteral("変更が保存されていません。");

QStringList snapshotsIn(const QString& folder) {
    QStringList found;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::exists(QDir(entry.absoluteFilePath()).filePath("snapshot.fumikko"))) {
            found << entry.fileName();
        }
    }
    return found;
}

// Leaves in folder what a program killed after its last snapshot leaves: its subfolder with the
// snapshot, and a lock whose owner is gone (a child process that ends without cleaning up).
void leaveSnapshotOfADeadRun(const QString& folder, const RecoverySnapshot& snapshot) {
    EXPECT_EXIT(
        {
            RecoveryStore store(folder);
            if (!store.open() || !RecoveryStore::writeFile(store.ownFile(), snapshot).isEmpty()) {
                std::_Exit(1);
            }
            std::_Exit(0); // no destructor: as a kill leaves it
        },
        testing::ExitedWithCode(0), "");
}

class RecoveryTest : public testing::Test {
protected:
    RecoveryTest() { PhraseTable::program() = PhraseTable(); }
    ~RecoveryTest() override { PhraseTable::program() = PhraseTable(); }

    std::unique_ptr<frmEditor> start() {
        auto window = std::make_unique<frmEditor>(fakes.services());
        window->show();
        return window;
    }

    // Waits for what the program does a short while after typing stops.
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

    QTemporaryDir folder;
    FakeServices fakes;
};

} // namespace

TEST_F(RecoveryTest, questionsBeforeLosingUnsavedChanges) {
    const QString file = folder.filePath("other.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("other");
    out.close();
    for (const char* command : {"mnuOpen", "drop", "mnuNew", "exit"}) {
        for (const bool changed : {false, true}) {
            for (const auto answer : {MessageBox::Answer::Yes, MessageBox::Answer::No}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(command))
                                 .arg(changed ? "changed" : "unchanged")
                                 .arg(answer == MessageBox::Answer::Yes ? "Yes" : "No")
                                 .toStdString());
                FakeServices fakes;
                frmEditor window(fakes.services());
                window.show();
                QTest::keyClicks(window.RitEditor, QStringLiteral("typed"));
                if (!changed) {
                    // Undone back to the state the document started in: nothing unsaved.
                    for (int i = 0; i < 5; ++i) {
                        QTest::keyClick(window.RitEditor, Qt::Key_Z, Qt::ControlModifier);
                    }
                }
                EXPECT_EQ(window.StatusBar1->panelText(Panel::Modified),
                          changed ? QStringLiteral("変更あり") : QString());
                const QString before = window.RitEditor->Text();
                fakes.messages().answerNext(answer);
                fakes.dialog(&window).chooseFile(file);
                const QString name = QLatin1String(command);
                if (name == QLatin1String("drop")) {
                    QMimeData data;
                    data.setUrls({QUrl::fromLocalFile(file)});
                    QWidget* target = window.RitEditor->viewport();
                    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                          Qt::NoModifier);
                    QCoreApplication::sendEvent(target, &enter);
                    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                    Qt::NoModifier);
                    QCoreApplication::sendEvent(target, &drop);
                } else if (name == QLatin1String("exit")) {
                    window.close();
                } else {
                    TriggerCommand(&window, command);
                }
                const auto& shown = fakes.messages().shown();
                const bool opens =
                    name == QLatin1String("mnuOpen") || name == QLatin1String("drop");
                if (opens && !changed) {
                    EXPECT_TRUE(shown.isEmpty());
                    EXPECT_EQ(window.RitEditor->Text(), QStringLiteral("other"));
                    continue;
                }
                ASSERT_EQ(shown.size(), 1);
                if (opens) {
                    EXPECT_EQ(shown[0].prompt,
                              QStringLiteral("変更が保存されていません。破棄して開きますか？"));
                    EXPECT_EQ(shown[0].kind, MessageBox::Kind::Warning);
                    EXPECT_EQ(shown[0].title, QStringLiteral("確認"));
                } else {
                    const QString question = name == QLatin1String("exit")
                                                 ? QStringLiteral("終了しますか？")
                                                 : QStringLiteral("新規作成しますか？");
                    EXPECT_EQ(shown[0].prompt,
                              changed ? Unsaved + QStringLiteral("\r\n") + question : question);
                    EXPECT_EQ(shown[0].kind, changed ? MessageBox::Kind::CautiousQuestion
                                                     : MessageBox::Kind::Question);
                }
                const bool yes = answer == MessageBox::Answer::Yes;
                if (name == QLatin1String("exit")) {
                    EXPECT_EQ(window.isVisible(), !yes);
                } else if (opens) {
                    EXPECT_EQ(window.RitEditor->Text(), yes ? QStringLiteral("other") : before);
                } else {
                    EXPECT_EQ(window.RitEditor->Text(), yes ? QString() : before);
                    EXPECT_EQ(window.StatusBar1->panelText(Panel::Modified),
                              yes || !changed ? QString() : QStringLiteral("変更あり"));
                }
            }
        }
    }
}

TEST_F(RecoveryTest, aSnapshotFollowsTypingShortlyAndAnOrderlyExitLeavesNone) {
    auto window = start();
    window->RitEditor->setFocus();
    QTest::keyClicks(window->RitEditor, QStringLiteral("draft"));
    window->RitEditor->setSelStart(0);
    window->RitEditor->setSelLength(2);
    window->RitEditor->setSelBold(true);
    window->RitEditor->setSelStart(3);
    ASSERT_TRUE(waitFor([&] { return snapshotsIn(fakes.recoveryFolder()).size() == 1; }));
    const QString own = QDir(fakes.recoveryFolder())
                            .filePath(snapshotsIn(fakes.recoveryFolder()).first() +
                                      QStringLiteral("/snapshot.fumikko"));
    ASSERT_TRUE(waitFor([&] {
        const auto snapshot = RecoveryStore::read(own);
        return snapshot && snapshot->caret == 3;
    }));
    const auto snapshot = RecoveryStore::read(own);
    EXPECT_TRUE(snapshot->rtf.contains("\\b dr")) << snapshot->rtf.toStdString();
    EXPECT_TRUE(snapshot->rtf.contains("aft"));

    // Saved: nothing is left to recover.
    fakes.dialog(window.get()).chooseFile(folder.filePath("draft.rtf"));
    TriggerCommand(window.get(), "mnuSave");
    EXPECT_TRUE(waitFor([&] { return snapshotsIn(fakes.recoveryFolder()).isEmpty(); }));

    QTest::keyClicks(window->RitEditor, QStringLiteral("more"));
    ASSERT_TRUE(waitFor([&] { return snapshotsIn(fakes.recoveryFolder()).size() == 1; }));
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    window->close();
    EXPECT_TRUE(snapshotsIn(fakes.recoveryFolder()).isEmpty());
    window.reset();
    EXPECT_TRUE(
        QDir(fakes.recoveryFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(RecoveryTest, theWorkOfARunThatDidNotEndInOrderIsOfferedBackWhole) {
    RecoverySnapshot left;
    left.rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\b bold\\b0  and \\cf1 red\\cf0\\par second line}";
    left.docPath = folder.filePath("手紙.txt");
    left.encoding = {TextEncoding::Charset::Utf8, false, TextEncoding::LineBreak::Lf};
    left.caret = 4;
    left.phrases.setBName(2, QStringLiteral("挨拶"));
    left.phrases.setLinput(2, QStringLiteral("お世話になっております。"));
    leaveSnapshotOfADeadRun(fakes.recoveryFolder(), left);
    ASSERT_EQ(snapshotsIn(fakes.recoveryFolder()).size(), 1);
    const QString dead = snapshotsIn(fakes.recoveryFolder()).first();

    fakes.messages().answerNext(MessageBox::Answer::Yes);
    auto window = start();
    ASSERT_EQ(fakes.messages().shown().size(), 1);
    EXPECT_EQ(fakes.messages().shown()[0].prompt,
              QStringLiteral("前回、保存されずに終了した文書があります。復元しますか？"));
    EXPECT_EQ(fakes.messages().shown()[0].kind, MessageBox::Kind::Question);
    EXPECT_EQ(window->RitEditor->Text(), QStringLiteral("bold and red\r\nsecond line"));
    window->RitEditor->setSelStart(0);
    window->RitEditor->setSelLength(4);
    EXPECT_EQ(window->RitEditor->SelBold(), true);
    EXPECT_EQ(window->DocPath(), left.docPath);
    EXPECT_EQ(window->StatusBar1->panelText(Panel::Path), left.docPath);
    EXPECT_EQ(window->StatusBar1->panelText(Panel::Encoding), QStringLiteral("UTF-8 LF"));
    EXPECT_EQ(window->StatusBar1->panelText(Panel::Modified), QStringLiteral("変更あり"));
    EXPECT_EQ(PhraseTable::program().Linput(2), QStringLiteral("お世話になっております。"));

    // Once this run holds the work in its own snapshot, the dead run's one is gone.
    EXPECT_TRUE(waitFor([&] {
        const QStringList now = snapshotsIn(fakes.recoveryFolder());
        return now.size() == 1 && now.first() != dead;
    }));
}

// Restored work goes through the area's own reading: a paragraph of tens of thousands of
// characters comes back in pieces, so typing in it stays quick, and as the text it was.
TEST_F(RecoveryTest, restoredWorkWithALongParagraphIsHeldInPieces) {
    const QString line = QString(30'000, QLatin1Char('a'));
    RecoverySnapshot left;
    left.rtf = "{\\rtf1 " + line.toLatin1() + "\\par}";
    leaveSnapshotOfADeadRun(fakes.recoveryFolder(), left);
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    auto window = start();
    EXPECT_EQ(window->RitEditor->Text(), line);
    EXPECT_GT(window->RitEditor->document()->blockCount(), 1);
    EXPECT_EQ(window->StatusBar1->panelText(Panel::Modified), QStringLiteral("変更あり"));
}

// Started with a file to open, the program restores first; the file replaces the restored work
// only if the user lets that go.
TEST_F(RecoveryTest, aFileNamedAtStartAsksBeforeReplacingRestoredWork) {
    const QString named = folder.filePath("named.txt");
    QFile out(named);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("named");
    out.close();
    for (const auto answer : {MessageBox::Answer::No, MessageBox::Answer::Yes}) {
        RecoverySnapshot left;
        left.rtf = "{\\rtf1 restored work\\par}";
        leaveSnapshotOfADeadRun(fakes.recoveryFolder(), left);
        fakes.messages().answerNext(MessageBox::Answer::Yes); // restore
        fakes.messages().answerNext(answer);
        auto window = start();
        window->OpenFromCommandLine(named);
        ASSERT_EQ(fakes.messages().shown().size(), 2);
        EXPECT_EQ(fakes.messages().shown()[1].prompt,
                  Unsaved + QStringLiteral("破棄して開きますか？"));
        EXPECT_EQ(window->RitEditor->Text(), answer == MessageBox::Answer::Yes
                                                 ? QStringLiteral("named")
                                                 : QStringLiteral("restored work"));
        fakes.messages().clear();
        window.reset();
        for (const QString& run : snapshotsIn(fakes.recoveryFolder())) {
            QDir(QDir(fakes.recoveryFolder()).filePath(run)).removeRecursively();
        }
    }
}

TEST_F(RecoveryTest, noKeepsTheSnapshotAsideAndADamagedOneIsToldAndKeptAside) {
    RecoverySnapshot left;
    left.rtf = "{\\rtf1 kept}";
    leaveSnapshotOfADeadRun(fakes.recoveryFolder(), left);
    fakes.messages().answerNext(MessageBox::Answer::No);
    {
        auto window = start();
        EXPECT_EQ(window->RitEditor->Text(), QString());
        EXPECT_EQ(fakes.messages().shown().size(), 1);
    }
    const QStringList kept = QDir(fakes.recoveryFolder()).entryList({"kept-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(RecoveryStore::read(
        QDir(fakes.recoveryFolder()).filePath(kept.first() + "/snapshot.fumikko")));

    // A kept snapshot is not offered again; a cut one is told about and kept aside too.
    leaveSnapshotOfADeadRun(fakes.recoveryFolder(), left);
    const QString cut = QDir(fakes.recoveryFolder())
                            .filePath(snapshotsIn(fakes.recoveryFolder()).first() +
                                      QStringLiteral("/snapshot.fumikko"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 5);
    file.close();
    fakes.messages().clear();
    fakes.messages().answerNext(MessageBox::Answer::Yes);
    auto window = start();
    ASSERT_EQ(fakes.messages().shown().size(), 2);
    EXPECT_TRUE(fakes.messages().shown()[1].prompt.startsWith(
        QStringLiteral("前回の文書を復元できませんでした。")));
    EXPECT_EQ(window->RitEditor->Text(), QString());
    EXPECT_EQ(QDir(fakes.recoveryFolder()).entryList({"kept-*"}, QDir::Dirs).size(), 2);
}

TEST_F(RecoveryTest, twoRunningCopiesKeepSeparateSnapshotsAndNeverOfferEachOthers) {
    auto first = start();
    QTest::keyClicks(first->RitEditor, QStringLiteral("one"));
    ASSERT_TRUE(waitFor([&] { return snapshotsIn(fakes.recoveryFolder()).size() == 1; }));
    auto second = start(); // the first is still running: nothing to offer
    EXPECT_TRUE(fakes.messages().shown().isEmpty());
    QTest::keyClicks(second->RitEditor, QStringLiteral("two"));
    EXPECT_TRUE(waitFor([&] { return snapshotsIn(fakes.recoveryFolder()).size() == 2; }));
    EXPECT_EQ(first->RitEditor->Text(), QStringLiteral("one"));
}

TEST_F(RecoveryTest, aSnapshotThatCannotBeWrittenNeverDisturbsEditingAndIsToldOnceQuietly) {
    auto window = start();
    // The program's own subfolder turns into a file: every snapshot write fails.
    const QString own = QDir(fakes.recoveryFolder())
                            .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)
                            .first()
                            .absoluteFilePath();
    ASSERT_TRUE(QDir(own).removeRecursively());
    QFile blocker(own);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QTest::keyClicks(window->RitEditor, QStringLiteral("abc"));
    ASSERT_TRUE(waitFor([&] {
        return window->StatusBar1->panelText(Panel::Modified) ==
               QStringLiteral("変更あり（復元用の保存に失敗）");
    }));
    QTest::keyClicks(window->RitEditor, QStringLiteral("def"));
    EXPECT_EQ(window->RitEditor->Text(), QStringLiteral("abcdef"));
    EXPECT_TRUE(fakes.messages().shown().isEmpty());

    // A recovery folder that cannot be made at all turns snapshots off; editing is as ever.
    FakeServices other;
    EditorServices services = other.services();
    services.recoveryFolder = blocker.fileName() + QStringLiteral("/below");
    frmEditor plain(services);
    QTest::keyClicks(plain.RitEditor, QStringLiteral("xyz"));
    EXPECT_EQ(plain.RitEditor->Text(), QStringLiteral("xyz"));
    EXPECT_EQ(plain.StatusBar1->panelText(Panel::Modified), QStringLiteral("変更あり"));
}
