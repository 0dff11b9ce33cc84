#include "editor/surface/JapaneseFonts.h"

#include <QFont>
#include <QStringList>

const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");

QFont NamedFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

void InstallJapaneseFontSubstitutions() {
    const QStringList proportional{QStringLiteral("IPAPGothic"),
                                   QStringLiteral("Noto Sans CJK JP")};
    const QStringList fixed{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")};
    QFont::insertSubstitutions(PGothic, proportional);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), fixed);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ＰＲゴシック"), proportional);
    QFont::insertSubstitutions(QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"),
                               {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")});
}
