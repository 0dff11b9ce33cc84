#include "editor/surface/RichTextBox.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QColor colourAt(const RichTextBox& box, int documentPosition) {
    QTextCursor cursor(box.document());
    cursor.setPosition(documentPosition + 1);
    return cursor.charFormat().foreground().color();
}

void select(RichTextBox& box, int start, int length) {
    box.setSelStart(start);
    box.setSelLength(length);
}

} // namespace

struct BreakCase {
    const char* name;
    QString input;
};

class LineBreaksBecomeCrLf : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaksBecomeCrLf, inTextAndInInsertedText) {
    RichTextBox box;
    box.setText(GetParam().input);
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(box.TextLength(), 4);
    EXPECT_EQ(box.document()->blockCount(), 2);

    box.setText(QStringLiteral("xy"));
    box.setSelStart(1);
    box.setSelText(GetParam().input);
    EXPECT_EQ(box.Text(), QStringLiteral("xa\r\nby"));
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.SelLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBreak, LineBreaksBecomeCrLf,
    testing::Values(BreakCase{"CrLf", QStringLiteral("a\r\nb")},
                    BreakCase{"Lf", QStringLiteral("a\nb")},
                    BreakCase{"Cr", QStringLiteral("a\rb")},
                    BreakCase{"LineSeparator", QStringLiteral("a\u2028b")},
                    BreakCase{"ParagraphSeparator", QStringLiteral("a\u2029b")}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(RichTextBox, typedLineBreakCountsTwo) {
    RichTextBox box;
    box.show();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(box.TextLength(), 4);
    EXPECT_EQ(box.SelStart(), 4);
}

TEST(RichTextBox, shiftEnterEndsTheLineLikeEnter) {
    RichTextBox box;
    box.show();
    QTest::keyClick(&box, Qt::Key_A);
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(box.Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(box.document()->blockCount(), 2);
}

TEST(RichTextBox, selectionRoundTripsAcrossLineBreaks) {
    RichTextBox box;
    const QString text = QStringLiteral("ab\r\ncd\r\n\r\nあい\r\n");
    box.setText(text);
    ASSERT_EQ(box.Text(), text);
    const auto insideCrLf = [&](int p) { return p > 0 && p < text.size() && text[p] == u'\n'; };
    for (int start = 0; start <= text.size(); ++start) {
        for (int length = 0; start + length <= text.size(); ++length) {
            select(box, start, length);
            if (insideCrLf(start) || insideCrLf(start + length)) {
                continue;
            }
            ASSERT_EQ(box.SelStart(), start) << start << "+" << length;
            ASSERT_EQ(box.SelLength(), length) << start << "+" << length;
            ASSERT_EQ(box.SelText(), text.mid(start, length)) << start << "+" << length;
        }
    }
}

TEST(RichTextBox, positionBetweenCrAndLfIsTheEndOfItsLine) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd"));
    box.setSelStart(3);
    EXPECT_EQ(box.SelStart(), 2);
    select(box, 1, 2); // from b to between CR and LF
    EXPECT_EQ(box.SelText(), QStringLiteral("b"));
    box.setSelStart(100);
    EXPECT_EQ(box.SelStart(), 6);
    box.setSelStart(-5);
    EXPECT_EQ(box.SelStart(), 0);
}

TEST(RichTextBox, positionMappingAgreesWithTheTextOnALongDocument) {
    RichTextBox box;
    QString text;
    QRandomGenerator random(7);
    for (int line = 0; line < 3000; ++line) {
        text += QString(int(random.bounded(0, 12)), QChar(u'x' + line % 3));
        text += QStringLiteral("\r\n");
    }
    box.setText(text);
    ASSERT_EQ(box.TextLength(), text.size());
    for (int i = 0; i < 2000; ++i) {
        const int start = int(random.bounded(text.size() + 1));
        if (start < text.size() && text[start] == u'\n') {
            continue;
        }
        box.setSelStart(start);
        ASSERT_EQ(box.SelStart(), start);
        const int documentPosition = box.textCursor().position();
        ASSERT_EQ(box.toExternalPosition(documentPosition), start);
    }
}

TEST(RichTextBox, lengthFollowsEveryEdit) {
    RichTextBox box;
    box.setText(QStringLiteral("one\r\ntwo"));
    box.setSelStart(3);
    box.setSelText(QStringLiteral("\r\n\r\nthree"));
    select(box, 0, 2);
    box.setSelText(QString());
    box.show();
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.TextLength(), box.Text().size());
    EXPECT_EQ(box.Text(), QStringLiteral("e\r\n\r\nthree\r\ntwo"));
}

TEST(RichTextBox, selTextTakesTheSelectionColourAndIsOneUndoStep) {
    RichTextBox box;
    box.setText(QStringLiteral("abcd"));
    select(box, 1, 2);
    box.setSelColor(0x0000FF); // red
    box.setSelStart(4);
    box.setSelColor(0xFF0000); // blue
    select(box, 1, 2);
    box.setSelText(QStringLiteral("XYZ"));

    EXPECT_EQ(box.Text(), QStringLiteral("aXYZd"));
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::blue));
    EXPECT_EQ(colourAt(box, 3), QColor(Qt::blue));
    EXPECT_NE(colourAt(box, 4), QColor(Qt::blue));

    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("abcd"));
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::red));
}

TEST(RichTextBox, colourWithNothingSelectedGoesToWhatIsTypedNext) {
    RichTextBox box;
    box.show();
    box.setSelColor(0x00FF00);
    QTest::keyClicks(&box, QStringLiteral("g"));
    EXPECT_EQ(colourAt(box, 0), QColor(Qt::green));
}

TEST(RichTextBox, selTextAsTypedTakesTheFormatAtTheCaretNotTheSelectionColour) {
    RichTextBox box;
    box.setText(QStringLiteral("ab"));
    select(box, 0, 1);
    box.setSelColor(0x0000FF); // "a" red and bold
    box.setSelBold(true);
    select(box, 1, 1);
    box.setSelColor(0x000000); // "b" black, and black is the selection colour from here on
    const auto boldAt = [&box](int documentPosition) {
        QTextCursor cursor(box.document());
        cursor.setPosition(documentPosition + 1);
        return cursor.charFormat().fontWeight() == QFont::Bold;
    };

    box.setSelStart(1);
    box.setSelTextAsTyped(QStringLiteral("X")); // behind the red "a"
    EXPECT_EQ(box.Text(), QStringLiteral("aXb"));
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::red));
    EXPECT_TRUE(boldAt(1));
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 0);

    select(box, 1, 2); // "Xb": the first selected character is the red X
    box.setSelTextAsTyped(QStringLiteral("Y\r\nZ"));
    EXPECT_EQ(box.Text(), QStringLiteral("aY\r\nZ"));
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::red));
    EXPECT_EQ(colourAt(box, 3), QColor(Qt::red));
    EXPECT_EQ(box.SelStart(), 5);
    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("aXb"));

    box.setSelStart(3); // behind the black "b", with a colour given for what comes next
    box.setSelColor(0xFF0000);
    box.setSelTextAsTyped(QStringLiteral("Z"));
    EXPECT_EQ(colourAt(box, 3), QColor(Qt::blue));
    EXPECT_FALSE(boldAt(3));
}

TEST(RichTextBox, setTextDropsAllFormatting) {
    RichTextBox box;
    box.setText(QStringLiteral("ab"));
    select(box, 0, 2);
    box.setSelBold(true);
    box.setSelAlignment(RichTextBox::Alignment::Centre);
    box.setText(QStringLiteral("cd"));
    select(box, 0, 2);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_FALSE(
        box.document()->firstBlock().blockFormat().hasProperty(QTextFormat::BlockAlignment));
}

TEST(RichTextBox, readsOverMixedSelectionsGiveNoValue) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd"));
    select(box, 0, 1);
    box.setSelFontName(QStringLiteral("IPAGothic"));
    box.setSelFontSize(20);
    box.setSelBold(true);
    box.setSelItalic(true);

    select(box, 0, 6);
    EXPECT_EQ(box.SelFontName(), std::nullopt);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelItalic(), std::nullopt);

    select(box, 1, 5); // b, the line break and cd: all in the base font
    EXPECT_EQ(box.SelFontName(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(box.SelFontSize(), 11.25);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelItalic(), false);

    select(box, 0, 1);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(box.SelFontSize(), 20.0);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelItalic(), true);
}

TEST(RichTextBox, alignmentGoesToEveryParagraphTheSelectionTouches) {
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    box.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    select(box, 2, 5); // from "e" of one into "two"
    box.setSelAlignment(RichTextBox::Alignment::Centre);
    const QTextBlock first = box.document()->firstBlock();
    EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(first.next().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(first.next().next().blockFormat().hasProperty(QTextFormat::BlockAlignment));

    // The line is drawn centred: its text starts right of the left edge.
    box.document()->documentLayout()->blockBoundingRect(first);
    EXPECT_EQ(first.layout()->textOption().alignment(), Qt::AlignHCenter);
    EXPECT_GT(first.layout()->lineAt(0).naturalTextRect().left(), 50);

    box.setSelAlignment(RichTextBox::Alignment::Right);
    box.document()->documentLayout()->blockBoundingRect(first);
    EXPECT_EQ(first.layout()->textOption().alignment(), Qt::AlignRight);
}

TEST(RichTextBox, tabOnlyRaisesKeyDown) {
    RichTextBox box;
    box.show();
    QSignalSpy keys(&box, &RichTextBox::KeyDown);
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_Backtab, Qt::ShiftModifier); // the Shift key comes down first
    EXPECT_EQ(box.Text(), QString());
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[0][0].toInt(), int(Qt::Key_Tab));
    EXPECT_EQ(keys[0][1].toInt(), 0);
    EXPECT_EQ(keys[1][0].toInt(), int(Qt::Key_Shift));
    EXPECT_EQ(keys[2][0].toInt(), int(Qt::Key_Backtab));
    EXPECT_EQ(keys[2][1].toInt(), int(RichTextBox::ShiftKey));
}

// Drops arrive from the platform's drag manager; a test hands the event to the area directly.
struct DropTarget : RichTextBox {
    using RichTextBox::dropEvent;
};

TEST(RichTextBox, dropRaisesTheEventAndInsertsNothing) {
    DropTarget box;
    box.show();
    box.setText(QStringLiteral("keep"));
    QSignalSpy drops(&box, &RichTextBox::DropFiles);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.rtf")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))});
    data.setText(QStringLiteral("dragged text"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    box.dropEvent(&drop);

    EXPECT_EQ(box.Text(), QStringLiteral("keep"));
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0][0].toStringList(),
              (QStringList{QStringLiteral("/tmp/a.rtf"), QStringLiteral("/tmp/b.txt")}));
}

TEST(RichTextBox, ownPasteTakesPlainTextWithItsLineBreaks) {
    RichTextBox box;
    box.setText(QStringLiteral("[]"));
    box.setSelStart(1);
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("x\u2028y\nz"));
    QGuiApplication::clipboard()->setMimeData(data);
    box.paste();
    EXPECT_EQ(box.Text(), QStringLiteral("[x\r\ny\r\nz]"));
    select(box, 1, 1);
    EXPECT_EQ(box.SelBold(), false);

    // A clipboard that holds only RTF gives its text, as the Paste command does.
    box.setText(QStringLiteral("[]"));
    box.setSelStart(1);
    data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 {\\b a}\\par b}"));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(box.canPaste());
    box.paste();
    EXPECT_EQ(box.Text(), QStringLiteral("[a\r\nb]"));
    select(box, 1, 1);
    EXPECT_EQ(box.SelBold(), false);
}

TEST(RichTextBox, ownCopyPutsPlainTextWithCrLf) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd"));
    select(box, 1, 4);
    box.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), QStringLiteral("b\r\nc"));
    EXPECT_FALSE(data->hasHtml());
}

TEST(RichTextBox, replaceRangesChangesOnlyTheRangesInOneUndoStep) {
    RichTextBox box;
    box.setText(QStringLiteral("red blue\r\nred\r\nend"));
    select(box, 0, 1);
    box.setSelColor(0x0000FF); // the r of the first "red" red, the rest of it black
    select(box, 4, 4);
    box.setSelColor(0xFF0000); // "blue" blue
    select(box, 10, 3);
    box.setSelBold(true); // the second "red" bold
    select(box, 10, 1);
    box.setSelAlignment(RichTextBox::Alignment::Centre); // its line centred
    box.setSelStart(16);                                 // the caret inside "end"
    QSignalSpy changes(&box, &RichTextBox::Change);

    box.replaceRanges({{0, 3}, {10, 3}}, QStringLiteral("green"));

    EXPECT_EQ(box.Text(), QStringLiteral("green blue\r\ngreen\r\nend"));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(box.SelStart(), 20);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(colourAt(box, i), QColor(Qt::red)) << i;
    }
    EXPECT_EQ(colourAt(box, 5), QColor(Qt::black));
    EXPECT_EQ(colourAt(box, 6), QColor(Qt::blue));
    EXPECT_EQ(colourAt(box, 9), QColor(Qt::blue));
    select(box, 12, 5);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    select(box, 19, 3);
    EXPECT_EQ(box.SelBold(), false);

    box.undo();
    EXPECT_EQ(box.Text(), QStringLiteral("red blue\r\nred\r\nend"));
    EXPECT_EQ(colourAt(box, 0), QColor(Qt::red));
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::black));
    EXPECT_EQ(colourAt(box, 4), QColor(Qt::blue));
    select(box, 10, 3);
    EXPECT_EQ(box.SelBold(), true);
}

TEST(RichTextBox, replaceRangesAcrossLineBreaks) {
    RichTextBox box;
    box.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
    select(box, 1, 1);
    box.setSelColor(0x00FF00);
    // "b" with the break behind it, the break after "d" starting a range, and an empty line.
    box.replaceRanges({{1, 4}, {6, 4}, {10, 0}}, QStringLiteral("X\r\nY"));
    EXPECT_EQ(box.Text(), QStringLiteral("aX\r\nYdX\r\nYX\r\nYef"));
    EXPECT_EQ(box.TextLength(), box.Text().size());
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::green));
    EXPECT_EQ(colourAt(box, 3), QColor(Qt::green)); // Y, in the next block
}

TEST(RichTextBox, replaceRangesKeepsTheSelectionOnTheTextAroundThem) {
    RichTextBox box;
    box.setText(QStringLiteral("a-a-a"));
    select(box, 1, 3); // "-a-": its edges touch the ranges on either side
    box.replaceRanges({{0, 1}, {2, 1}, {4, 1}}, QStringLiteral("AA"));
    EXPECT_EQ(box.Text(), QStringLiteral("AA-AA-AA"));
    EXPECT_EQ(box.SelText(), QStringLiteral("-AA-"));

    box.setSelStart(6); // right in front of the last range
    box.replaceRanges({{6, 2}}, QString());
    EXPECT_EQ(box.Text(), QStringLiteral("AA-AA-"));
    EXPECT_EQ(box.SelStart(), 6);
    box.setSelStart(2); // right behind the first
    box.replaceRanges({{0, 2}}, QStringLiteral("bbb"));
    EXPECT_EQ(box.SelStart(), 3);
}

TEST(RichTextBox, replaceRangesWithNoRangeChangesNothing) {
    RichTextBox box;
    box.setText(QStringLiteral("abc"));
    QSignalSpy changes(&box, &RichTextBox::Change);
    box.replaceRanges({}, QStringLiteral("x"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc"));
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

TEST(RichTextBox, rtfLoadReplacesEverythingInOneChangeAndForgetsTheUndoSteps) {
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.rtf"));
    const QString bad = folder.filePath(QStringLiteral("bad.rtf"));
    for (const auto& [path, bytes] :
         {std::pair{good,
                    QByteArray("{\\rtf1\\ansi\\ansicpg932{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\qc{\\b\\cf1 \\'90\\'56\\'82\\'b5\\'82\\'a2}\\par\\pard "
                               "line}")},
          std::pair{bad, QByteArray("plain words")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    RichTextBox box;
    box.setText(QStringLiteral("old text"));
    select(box, 0, 3);
    box.setSelBold(true);
    box.setSelStart(8);
    QSignalSpy changes(&box, &RichTextBox::Change);

    QString reason;
    EXPECT_FALSE(box.LoadFile(bad, RichTextBox::FileKind::Rtf, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(box.Text(), QStringLiteral("old text"));
    EXPECT_TRUE(box.document()->isUndoAvailable());
    EXPECT_EQ(changes.size(), 0);

    ASSERT_TRUE(box.LoadFile(good, RichTextBox::FileKind::Rtf, &reason)) << reason.toStdString();
    EXPECT_EQ(box.Text(), QStringLiteral("新しい\r\nline"));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_FALSE(box.document()->isUndoAvailable());
    EXPECT_EQ(box.document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(box.document()->lastBlock().blockFormat().alignment(), Qt::AlignLeft);
    select(box, 0, 3);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(colourAt(box, 1), QColor(Qt::red));
    select(box, 5, 4);
    EXPECT_EQ(box.SelBold(), false);
}

TEST(RichTextBox, savingOverAFileKeepsItsPermissionBits) {
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept"));
    RichTextBox box;
    box.setText(QStringLiteral("新しい内容"));
    for (const mode_t mode : {0444, 0640, 0600, 0755}) {
        for (const auto kind : {RichTextBox::FileKind::Text, RichTextBox::FileKind::Rtf}) {
            QFile::remove(path);
            {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
            const bool writable = QFileInfo(path).isWritable(); // a 0444 file is, for root only
            QString reason;
            EXPECT_EQ(box.SaveFile(path, kind, &reason), writable) << reason.toStdString();
            EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        }
    }
}

// A file of one line longer than any window shows: read as it is, one line, never broken, the
// view left with its scroll bar as needed, and the new document reported unmodified.
TEST(RichTextBox, aHugeLineLoadsAsItIs) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("one-line.txt"));
    QString line;
    while (line.size() < 300'000) {
        line += QStringLiteral("ふみっこで日本語の文章を書く。Fumikko writes 1,234 words ");
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line.toUtf8());
    }
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    box.setSelText(QStringLiteral("未保存"));
    ASSERT_TRUE(box.document()->isModified());
    QSignalSpy modified(&box, &QPlainTextEdit::modificationChanged);
    ASSERT_TRUE(box.LoadFile(path, RichTextBox::FileKind::Text));
    EXPECT_EQ(box.Text(), line);
    EXPECT_FALSE(box.document()->isModified());
    ASSERT_FALSE(modified.isEmpty());
    EXPECT_FALSE(modified.last().at(0).toBool());
    EXPECT_GT(box.document()->blockCount(), 1); // held in pieces
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(box.verticalScrollBar()->isVisible());
    box.setSelStart(0);
    box.setSelText(QStringLiteral("先頭"));
    EXPECT_EQ(box.Text(), QStringLiteral("先頭") + line);
}
