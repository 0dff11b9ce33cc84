#include "editor/surface/JapaneseFonts.h"
#include "editor/surface/QtCommonDialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

TEST(QtCommonDialog, filterPairsBecomeNameFiltersShowingTheirDescriptions) {
    const QString filter = QStringLiteral("テキスト形式(*.txt)|*.txt|リッチテキスト形式(*.rtf)|*."
                                          "rtf|HTMLﾌｧｲﾙ(*.html,*.htm)|*.html;*.htm|"
                                          "設定ﾌｧｲﾙ(*.ini)|*.ini|全て(*.*)|*.*");
    EXPECT_EQ(QtCommonDialog::NameFilters(filter),
              (QStringList{QStringLiteral("テキスト形式(*.txt) (*.txt)"),
                           QStringLiteral("リッチテキスト形式(*.rtf) (*.rtf)"),
                           QStringLiteral("HTMLﾌｧｲﾙ(*.html,*.htm) (*.html *.htm)"),
                           QStringLiteral("設定ﾌｧｲﾙ(*.ini) (*.ini)"),
                           QStringLiteral("全て(*.*) (*.*)")}));
    EXPECT_TRUE(QtCommonDialog::NameFilters(QString()).isEmpty());
    EXPECT_TRUE(QtCommonDialog::NameFilters(QStringLiteral("odd item")).isEmpty());
}

namespace {

// Once the font dialog is open, runs the step on it as the user would, then presses OK.
void answerFontDialog(const std::function<void(QFontDialog&)>& step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            step(*dialog);
            dialog->accept();
        }
    });
    poll->start(10);
}

} // namespace

// The document's name for its font is often one this system only knows by substitution: the
// dialog starts on the installed face that draws it, and whatever the user leaves as shown comes
// back exactly as it went in.
TEST(QtCommonDialog, fontDialogStartsOnTheFaceThatDrawsTheNameAndGivesBackWhatWasLeft) {
    QtCommonDialog dialog(nullptr, nullptr);
    const auto start = [&] {
        dialog.FontName = PGothic;
        dialog.FontSize = 11.25;
        dialog.FontBold = false;
        dialog.FontItalic = false;
    };
    const QString face = QtCommonDialog::ShownFamily(PGothic);
    EXPECT_TRUE(QFontDatabase::hasFamily(face)) << face.toStdString();
    EXPECT_EQ(face, QFontInfo(NamedFont(PGothic, 11.25)).family());

    start();
    auto shown = std::make_shared<QString>();
    answerFontDialog([shown](QFontDialog& d) { *shown = d.currentFont().family(); });
    ASSERT_TRUE(dialog.ShowFont());
    EXPECT_EQ(*shown, face);
    EXPECT_EQ(dialog.FontName, PGothic);
    EXPECT_EQ(dialog.FontSize, 11.25);
    EXPECT_FALSE(dialog.FontBold);
    EXPECT_FALSE(dialog.FontItalic);

    start();
    answerFontDialog([](QFontDialog& d) {
        QFont bigger = d.currentFont();
        bigger.setPointSize(20);
        d.setCurrentFont(bigger);
    });
    ASSERT_TRUE(dialog.ShowFont());
    EXPECT_EQ(dialog.FontName, PGothic);
    EXPECT_EQ(dialog.FontSize, 20);
    EXPECT_FALSE(dialog.FontBold);
}
