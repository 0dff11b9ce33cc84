#include "editor/surface/QtMessageBox.h"
#include "tests/support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the user sees of a message box: its text label, read while the box is open.
struct SeenText {
    QString text;
    bool wraps = true;
    QStringList linesTooWide;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Shows the message through the real box and reads it once it is on screen, then closes it.
SeenText showAndRead(MessageBox::Kind kind, const QString& prompt) {
    SeenText seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        poll.stop();
        seen.icon = box->icon();
        seen.buttons = int(box->buttons().size());
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() != box->text()) {
                continue;
            }
            seen.text = label->text();
            seen.wraps = label->wordWrap();
            for (const QString& line : seen.text.split(u'\n')) {
                if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width()) {
                    seen.linesTooWide << line;
                }
            }
        }
        box->buttons().first()->click();
    });
    poll.start(10);
    QtMessageBox().Show(nullptr, prompt, kind, QStringLiteral("確認"));
    return seen;
}

struct MessageRow {
    const char* name;
    MessageBox::Kind kind;
    const char* prompt;
    // Phrases that must stand whole on one line.
    std::vector<const char*> whole;
};

const MessageRow MessageRows[] = {
    {"phrases_not_saved_to_a_long_path",
     MessageBox::Kind::Notice,
     "定形文を /home/fumikko/文書/とても長い名前のフォルダー/その下の長い名前のフォルダー/"
     "setting.ini に保存できませんでした。\r\n読み取り専用のファイルです。",
     {"に保存できませんでした。", "読み取り専用のファイルです。"}},
    {"file_that_is_not_rtf",
     MessageBox::Kind::Notice,
     "/home/fumikko/文書/手紙.rtf を開けませんでした。\r\nRTF "
     "ファイルではありません（先頭が {\\rtf ではありません）。",
     {"を開けませんでした。", "ファイルではありません（先頭が", "ではありません）。"}},
    {"characters_lost_in_text_form",
     MessageBox::Kind::Confirmation,
     "1234 文字はテキスト形式で保存できないため「?」になります。\r\n保存しますか？",
     {"保存しますか？"}},
    {"exit_question", MessageBox::Kind::Question, "終了しますか？", {"終了しますか？"}},
    {"saved_but_not_confirmed",
     MessageBox::Kind::Caution,
     "/home/fumikko/文書/手紙.txt は保存されましたが、ディスクからの確認がありません。\r\n"
     "ディスクへの書き込みが確認できませんでした（Input/output error）。"
     "電源が切れると、保存した内容が失われることがあります。",
     {"確認がありません。"}},
};

class QtMessageBoxRow : public testing::TestWithParam<MessageRow> {};

} // namespace

TEST_P(QtMessageBoxRow, showsTheMessageInItsOwnLinesThatQtNeverWrapsAgain) {
    const MessageRow& row = GetParam();
    const SeenText seen = showAndRead(row.kind, QString::fromUtf8(row.prompt));
    ASSERT_FALSE(seen.text.isEmpty());
    EXPECT_FALSE(seen.wraps);
    EXPECT_TRUE(seen.linesTooWide.isEmpty()) << seen.linesTooWide.join(u'|').toStdString();
    QString joined = seen.text;
    EXPECT_EQ(joined.remove(u'\n').remove(u' '),
              QString::fromUtf8(row.prompt).remove(QStringLiteral("\r\n")).remove(u' '));
    for (const char* phrase : row.whole) {
        EXPECT_TRUE(seen.text.contains(QString::fromUtf8(phrase))) << phrase;
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, QtMessageBoxRow, testing::ValuesIn(MessageRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessageBox, aCautionIsANoticeWithAWarningIcon) {
    const SeenText caution =
        showAndRead(MessageBox::Kind::Caution, QStringLiteral("保存しました。"));
    EXPECT_EQ(caution.icon, QMessageBox::Warning);
    EXPECT_EQ(caution.buttons, 1);
    const SeenText notice = showAndRead(MessageBox::Kind::Notice, QStringLiteral("保存しました。"));
    EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
    EXPECT_EQ(notice.buttons, 1);
}
