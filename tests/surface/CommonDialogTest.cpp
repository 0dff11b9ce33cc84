#include "editor/surface/QtCommonDialog.h"

#include <gtest/gtest.h>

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
