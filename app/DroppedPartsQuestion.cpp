#include "app/DroppedPartsQuestion.h"

#include <QStringList>

QString DroppedPartsQuestion(const RtfDropped& dropped) {
    const std::pair<QString, int> kinds[] = {
        {QStringLiteral("画像"), dropped.pictures},
        {QStringLiteral("オブジェクト"), dropped.objects},
        {QStringLiteral("表"), dropped.tables},
        {QStringLiteral("ヘッダー・フッター"), dropped.headersFooters},
        {QStringLiteral("脚注"), dropped.footnotes},
        {QStringLiteral("フィールド"), dropped.fields},
    };
    QStringList parts;
    for (const auto& [name, count] : kinds) {
        if (count > 0) {
            parts << QStringLiteral("%1 %2 個").arg(name).arg(count);
        }
    }
    return QStringLiteral("この文書の%1は保存されません。保存しますか？")
        .arg(parts.join(QStringLiteral("・")));
}
