#pragma once

#include <QString>

// A document of the given length in UTF-16 units: CR LF lines of Japanese prose mixed with ASCII
// words, numbers, full-width letters and half-width katakana.
inline QString GeneratedDocument(int units) {
    const QString line =
        QStringLiteral("ふみっこで日本語の文章を書く。Fumikko writes 1,234 words ＡＢＣ ｶﾀｶﾅ。");
    QString text;
    text.reserve(units + line.size() + 2);
    while (text.size() < units) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    text.truncate(units);
    return text;
}
