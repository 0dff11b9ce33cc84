#pragma once
// Helpers of the RTF tests: the text of a document as Text() gives it (lines joined by CR LF).
#include <QFile>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

inline QString rtfTestText(const QTextDocument& doc) {
    QString text;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            text += QStringLiteral("\r\n");
        text += b.text();
    }
    return text;
}

inline QByteArray rtfTestReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
