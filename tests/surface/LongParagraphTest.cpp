// A paragraph of tens of thousands of characters is held in pieces; the area must still behave,
// read and write as if it were one line.
#include "editor/formats/ParagraphPieces.h"
#include "editor/surface/RichTextBox.h"
#include "tests/support/FileBytes.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Japanese prose with ASCII words and a character outside the basic plane, with no line break:
// about 21,000 characters, so several pieces.
QString oneLongLine() {
    const QString sentence =
        QStringLiteral("長い一行の文章を書く。Long lines break 𠮷 here and ＡＢＣ there, ");
    QString text;
    while (text.size() < 21'000) {
        text += sentence;
    }
    return text;
}

// The external positions where pieces join.
QList<int> joinPositions(const RichTextBox& box) {
    QList<int> joins;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        if (ParagraphPieces::Continues(block)) {
            joins << box.toExternalPosition(block.position());
        }
    }
    return joins;
}

void press(RichTextBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&box, key, modifiers);
}

class LongParagraph : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QObject::connect(&box, &RichTextBox::Change, [this] { told = box.TextLength(); });
        const QString path = folder.filePath(QStringLiteral("line.txt"));
        WriteBytes(path, line.toUtf8());
        ASSERT_TRUE(box.LoadFile(path, RichTextBox::FileKind::Text));
        joins = joinPositions(box);
        ASSERT_GE(joins.size(), 3);
    }

    // Puts the caret at the end of the piece before the join at external position `join`.
    void caretAtPieceEnd(int join) {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(box.document()->findBlock(box.toDocumentPosition(join)).position() - 1);
        box.setTextCursor(cursor);
    }

    QTemporaryDir folder;
    const QString line = oneLongLine();
    RichTextBox box;
    QList<int> joins;
    int told = -1; // the length when the area last told of a change
};

} // namespace

TEST_F(LongParagraph, readsWritesAndCountsAsOneLine) {
    EXPECT_GT(box.document()->blockCount(), 3);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(block.length() - 1, ParagraphPieces::LongestBlock);
    }
    EXPECT_EQ(box.Text(), line);
    EXPECT_EQ(box.TextLength(), line.size());
    EXPECT_EQ(told, line.size());
    EXPECT_FALSE(box.document()->isUndoAvailable());

    const QString text = folder.filePath(QStringLiteral("again.txt"));
    ASSERT_TRUE(box.SaveFile(text, RichTextBox::FileKind::Text));
    EXPECT_EQ(ReadBytes(text), line.toUtf8());

    const QString rtf = folder.filePath(QStringLiteral("line.rtf"));
    ASSERT_TRUE(box.SaveFile(rtf, RichTextBox::FileKind::Rtf));
    EXPECT_EQ(QString::fromLatin1(ReadBytes(rtf))
                  .count(QRegularExpression(QStringLiteral("\\\\par(?!d)"))),
              1);
    RichTextBox reread;
    ASSERT_TRUE(reread.LoadFile(rtf, RichTextBox::FileKind::Rtf));
    EXPECT_EQ(reread.Text(), line);
}

TEST_F(LongParagraph, positionsAndSelectionsCrossJoins) {
    for (const int join : joins) {
        for (const int start : {join - 3, join - 1, join, join + 1}) {
            box.setSelStart(start);
            EXPECT_EQ(box.SelStart(), start);
            box.setSelLength(6);
            EXPECT_EQ(box.SelLength(), 6);
            EXPECT_EQ(box.SelText(), line.mid(start, 6)) << "at " << start;
        }
    }
    box.setSelStart(line.size());
    EXPECT_EQ(box.SelStart(), line.size());
}

TEST_F(LongParagraph, keysPassOverJoinsAsOverNothing) {
    const int join = joins[1];
    caretAtPieceEnd(join);
    EXPECT_EQ(box.SelStart(), join);
    press(box, Qt::Key_Right);
    EXPECT_EQ(box.SelStart(), join + 1);
    press(box, Qt::Key_Left);
    press(box, Qt::Key_Left);
    EXPECT_EQ(box.SelStart(), join - 1);

    press(box, Qt::Key_Right, Qt::ShiftModifier);
    press(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.SelText(), line.mid(join - 1, 2));
}

TEST_F(LongParagraph, deletingAtAJoinDeletesTheCharacterBeyondInOneUndoStep) {
    const int join = joins[0];
    box.setSelStart(join); // the start of the next piece
    press(box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QString(line).remove(join - 1, 1));
    EXPECT_EQ(box.TextLength(), line.size() - 1);
    box.setSelStart(0);
    QTest::keyClicks(&box, QStringLiteral("abc"));
    EXPECT_EQ(box.TextLength(), line.size() + 2);
    box.undo();
    box.undo();
    EXPECT_EQ(box.Text(), line);

    caretAtPieceEnd(join);
    press(box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), QString(line).remove(join, 1));
    box.undo();
    EXPECT_EQ(box.Text(), line);
    EXPECT_EQ(joinPositions(box), joins);
}

TEST_F(LongParagraph, aTypedLineBreakEndsTheParagraphWhereItIsTyped) {
    const int join = joins[1];
    for (const int at : {join, join + 5}) {
        box.setSelStart(at);
        press(box, Qt::Key_Return);
        EXPECT_EQ(box.Text(), QString(line).insert(at, QStringLiteral("\r\n"))) << "at " << at;
        box.undo();
        EXPECT_EQ(box.Text(), line);
    }
    caretAtPieceEnd(join);
    press(box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), QString(line).insert(join, QStringLiteral("\r\n")));
}

TEST_F(LongParagraph, insertedBreaksEndParagraphsAndInsertedLinesAreCut) {
    const int join = joins[0];
    box.setSelStart(join + 2);
    box.setSelText(QStringLiteral("x\ny"));
    QString expected = QString(line).insert(join + 2, QStringLiteral("x\r\ny"));
    EXPECT_EQ(box.Text(), expected);

    box.replaceRanges({{5, 10}, {join - 2, 4}},
                      QStringLiteral("a\nb")); // the second across the join
    expected.replace(join - 2, 4, QStringLiteral("a\r\nb"))
        .replace(5, 10, QStringLiteral("a\r\nb"));
    EXPECT_EQ(box.Text(), expected);

    RichTextBox pasted;
    auto* data = new QMimeData;
    data->setText(line);
    ASSERT_TRUE(pasted.PasteFrom(data));
    delete data;
    EXPECT_GT(pasted.document()->blockCount(), 3);
    EXPECT_EQ(pasted.Text(), line);
}

TEST_F(LongParagraph, formattingTheParagraphReachesEveryPieceAndClearingKeepsItWhole) {
    box.setSelStart(joins[1] + 1);
    box.setSelAlignment(RichTextBox::Alignment::Centre);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    box.clearFormatting();
    EXPECT_EQ(box.Text(), line);
    EXPECT_EQ(joinPositions(box), joins);
}

TEST_F(LongParagraph, aCopyAcrossAJoinPastesAsTheTextItIs) {
    const int join = joins[0];
    box.setSelStart(join - 5);
    box.setSelLength(10);
    const std::unique_ptr<QMimeData> copied(box.SelectionData());
    EXPECT_EQ(copied->text(), line.mid(join - 5, 10));

    box.setSelStart(joins[1]); // the start of a piece
    ASSERT_TRUE(box.PasteFrom(copied.get()));
    EXPECT_EQ(box.Text(), QString(line).insert(joins[1], line.mid(join - 5, 10)));
}

// Random typing, deleting, line breaks and caret moves, many of them at joins, each checked
// against the same edit made to a plain string.
TEST_F(LongParagraph, randomEditsAgreeWithTheSameEditsToTheText) {
    QString model = line;
    QRandomGenerator random(4);
    for (int step = 0; step < 1000; ++step) {
        int caret = box.SelStart();
        // Among the places picked: the start of an empty piece left by a line break typed at a
        // join, where deleting used to keep the break.
        if (random.bounded(4) == 0) {
            const QList<int> now = joinPositions(box);
            caret = now.isEmpty() || random.bounded(2) == 0
                        ? int(random.bounded(int(model.size()) + 1))
                        : now[random.bounded(int(now.size()))] + int(random.bounded(3)) - 1;
            caret = std::clamp(caret, 0, int(model.size()));
            if (model.mid(caret - 1, 2) == QStringLiteral("\r\n") ||
                (caret < model.size() && model.at(caret).isLowSurrogate())) {
                --caret; // neither between CR and LF nor inside a character
            }
            box.setSelStart(caret);
        }
        switch (random.bounded(6)) {
        case 0:
            press(box, Qt::Key_A);
            model.insert(caret, QLatin1Char('a'));
            break;
        case 1:
            press(box, Qt::Key_Backspace);
            if (caret > 0) {
                const bool pair = model.mid(caret - 2, 2) == QStringLiteral("\r\n") ||
                                  model.at(caret - 1).isLowSurrogate();
                model.remove(caret - (pair ? 2 : 1), pair ? 2 : 1);
            }
            break;
        case 2:
            press(box, Qt::Key_Delete);
            model.remove(caret, model.mid(caret, 2) == QStringLiteral("\r\n") ||
                                        (caret < model.size() && model.at(caret).isHighSurrogate())
                                    ? 2
                                    : 1);
            break;
        case 3:
            press(box, Qt::Key_Return);
            model.insert(caret, QStringLiteral("\r\n"));
            break;
        case 4:
            press(box, Qt::Key_Right);
            break;
        default:
            press(box, Qt::Key_Left);
            break;
        }
        ASSERT_EQ(box.Text().toStdString(), model.toStdString()) << "step " << step;
        ASSERT_EQ(box.TextLength(), model.size()) << "step " << step;
    }
}

// A selection taken from the start of a line, deleted: the line goes whole, and the document
// keeps the format of the line where the selection ends. The break before the selection is not
// part of it and stays what it was, a join or a line break; undo and redo agree.
TEST_F(LongParagraph, deletingASelectionFromALineStartKeepsTheBreakBeforeIt) {
    box.setText(QStringLiteral("first\r\n") + line + QStringLiteral("\r\nlast line"));
    const QString before = box.Text();
    const QTextBlock second = box.document()->findBlockByNumber(1); // the long line's first piece
    const QTextBlock third = second.next();                         // its second piece
    ASSERT_TRUE(ParagraphPieces::Continues(third));
    const QTextBlock lastLine = box.document()->lastBlock();
    struct Case {
        int from;
        int to;
    };
    // From the start of the long line into its second piece; from the start of its second piece
    // into the last line.
    for (const Case& selection : {Case{second.position(), third.position() + 10},
                                  Case{third.position(), lastLine.position() + 4}}) {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(selection.from);
        cursor.setPosition(selection.to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        const int start = box.toExternalPosition(selection.from);
        const int end = box.toExternalPosition(selection.to);
        press(box, Qt::Key_Delete);
        EXPECT_EQ(box.Text(), QString(before).remove(start, end - start));
        EXPECT_EQ(box.TextLength(), before.size() - (end - start));
        box.document()->undo();
        EXPECT_EQ(box.Text(), before);
        box.document()->redo();
        EXPECT_EQ(box.Text(), QString(before).remove(start, end - start));
        box.document()->undo();
    }
}

// Selections from and to anywhere, pieces' starts and ends and line starts among them, deleted or
// typed over, then taken back and done again: the text is always what the same edit makes of it.
TEST_F(LongParagraph, randomSelectionsDeletedAgreeWithTheText) {
    const QString text =
        QStringLiteral("one\r\n\r\n") + line + QStringLiteral("\r\ntwo\r\n") + line;
    QString model;
    QRandomGenerator random(7);
    // A document position: often where a block starts or ends.
    const auto somewhere = [&] {
        const QTextDocument& doc = *box.document();
        const QTextBlock block = doc.findBlockByNumber(int(random.bounded(doc.blockCount())));
        switch (random.bounded(3)) {
        case 0:
            return block.position();
        case 1:
            return block.position() + block.length() - 1;
        default:
            return int(random.bounded(doc.characterCount()));
        }
    };
    for (int step = 0; step < 300; ++step) {
        if (model.size() < line.size()) {
            box.setText(text);
            model = box.Text();
        }
        int from = somewhere();
        // Mostly short selections, so that the text lasts; some across many pieces.
        int to = random.bounded(4) == 0 ? somewhere()
                                        : std::min(from + 1 + int(random.bounded(40)),
                                                   box.document()->characterCount() - 1);
        if (from > to) {
            std::swap(from, to);
        }
        if (from == to) {
            continue;
        }
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        const int start = box.SelStart();
        const int length = box.SelLength();
        const QString before = model;
        const bool typing = random.bounded(2) == 0;
        press(box, typing ? Qt::Key_B : Qt::Key_Delete);
        model.remove(start, length);
        if (typing) {
            model.insert(start, QLatin1Char('b'));
        }
        ASSERT_EQ(box.Text().toStdString(), model.toStdString()) << "step " << step;
        ASSERT_EQ(box.TextLength(), model.size()) << "step " << step;
        if (random.bounded(4) == 0) {
            box.document()->undo();
            ASSERT_EQ(box.Text().toStdString(), before.toStdString()) << "undo, step " << step;
            box.document()->redo();
            ASSERT_EQ(box.Text().toStdString(), model.toStdString()) << "redo, step " << step;
        }
    }
}
