#include "editor/formats/TextEncoding.h"
#include "editor/formats/TextCodec.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using Charset = TextEncoding::Charset;
using LineBreak = TextEncoding::LineBreak;

QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes;
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

struct DetectionRow {
    const char* name;
    QByteArray bytes;
    QString text;
    TextEncoding encoding;
};

} // namespace

TEST(TextEncoding, aByteOrderMarkOrValidMultiByteUtf8DecidesAndEverythingElseIsCodePage932) {
    const QString kana = QStringLiteral("かな漢字");
    const DetectionRow rows[] = {
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF" + kana.toUtf8() + "\r\n",
         kana + "\r\n",
         {Charset::Utf8, true, LineBreak::CrLf}},
        {"UTF-8 with BOM, ASCII only",
         "\xEF\xBB\xBF"
         "abc\n",
         "abc\n",
         {Charset::Utf8, true, LineBreak::Lf}},
        {"UTF-16 LE with BOM",
         "\xFF\xFE" + utf16(kana + "\n", false),
         kana + "\n",
         {Charset::Utf16LE, true, LineBreak::Lf}},
        {"UTF-16 BE with BOM",
         "\xFE\xFF" + utf16(kana + "\r", true),
         kana + "\r",
         {Charset::Utf16BE, true, LineBreak::Cr}},
        {"valid UTF-8 with kana, no BOM",
         kana.toUtf8() + "\n1\n",
         kana + "\n1\n",
         {Charset::Utf8, false, LineBreak::Lf}},
        {"ASCII only is code page 932", "plain\r\ntext", "plain\r\ntext", {}},
        {"code page 932 kana",
         EncodeCp932(kana) + "\n",
         kana + "\n",
         {Charset::Cp932, false, LineBreak::Lf}},
        // Code page 932's kana and kanji lead bytes (0x81-0x9F) cannot start a UTF-8 sequence, so
        // Japanese text in it never reads as UTF-8. Only a text made of nothing but certain pairs
        // of half-width katakana can: ﾃｨ is C3 A8, which UTF-8 reads as è.
        {"half-width ﾃｨ alone is valid UTF-8",
         EncodeCp932(QStringLiteral("ﾃｨ")),
         QStringLiteral("è"),
         {Charset::Utf8, false, LineBreak::CrLf}},
        {"ﾃｨ within Japanese stays code page 932",
         EncodeCp932(QStringLiteral("ﾃｨーです")),
         QStringLiteral("ﾃｨーです"),
         {}},
        {"damaged UTF-8 reads as code page 932",
         kana.toUtf8().left(7) + "abc",
         DecodeCp932(kana.toUtf8().left(7) + "abc"),
         {}},
        {"an overlong UTF-8 form is damage", "\xC0\xAF", DecodeCp932("\xC0\xAF"), {}},
        {"a UTF-8 surrogate is damage", "\xED\xA0\x80", DecodeCp932("\xED\xA0\x80"), {}},
        {"empty", "", "", {}},
        {"mixed breaks count as CR LF", "a\nb\r\nc\rd", "a\nb\r\nc\rd", {}},
    };
    for (const DetectionRow& row : rows) {
        const DecodedText decoded = DecodeTextFile(row.bytes);
        EXPECT_EQ(decoded.text, row.text) << row.name;
        EXPECT_EQ(decoded.encoding.name(), row.encoding.name()) << row.name;
        EXPECT_TRUE(decoded.encoding == row.encoding) << row.name;
    }
}

TEST(TextEncoding, badUnicodeInputDecodesWithReplacementsAndIsNeverCut) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } rows[] = {
        {"UTF-16 with an odd byte count",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         QStringLiteral("a\uFFFD")},
        {"UTF-16 with a lone high surrogate",
         QByteArray("\xFF\xFE\x3D\xD8"
                    "a\0",
                    6),
         QStringLiteral("\uFFFDa")},
        {"UTF-16 with a lone low surrogate", QByteArray("\xFE\xFF\xDE\x00\x00z", 6),
         QStringLiteral("\uFFFDz")},
        {"UTF-16 surrogate pair kept", QByteArray("\xFF\xFE\x42\xD8\xB7\xDF", 6),
         QStringLiteral("𠮷")},
        {"a BOM followed by nothing", QByteArray("\xFF\xFE", 2), QString()},
        {"a UTF-8 BOM followed by nothing", QByteArray("\xEF\xBB\xBF", 3), QString()},
        {"a NUL in the middle of UTF-16",
         QByteArray("\xFF\xFE"
                    "a\0\0\0b\0",
                    8),
         QStringView(u"a\0b", 3).toString()},
        {"a NUL in the middle of UTF-8", QByteArray("\xE3\x81\x82\0z", 5),
         QStringView(u"あ\0z", 3).toString()},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DecodeTextFile(row.bytes).text, row.text) << row.name;
    }
}

// A file read and written again without an edit comes out byte for byte as it was, in each
// encoding and line-break style. The editing area hands its text over with CR LF breaks.
TEST(TextEncoding, readAndWrittenAgainTheBytesAreIdentical) {
    const QString lines[] = {QStringLiteral("一行目：ｶﾅと①～"), QStringLiteral(""),
                             QStringLiteral("emoji 😀 and 𠮷"), QStringLiteral("最後")};
    const std::pair<LineBreak, const char*> breaks[] = {
        {LineBreak::CrLf, "\r\n"}, {LineBreak::Lf, "\n"}, {LineBreak::Cr, "\r"}};
    const TextEncoding encodings[] = {
        {Charset::Utf8, false, {}},   {Charset::Utf8, true, {}},   {Charset::Utf16LE, true, {}},
        {Charset::Utf16BE, true, {}}, {Charset::Cp932, false, {}},
    };
    for (TextEncoding encoding : encodings) {
        for (const auto& [lineBreak, separator] : breaks) {
            encoding.lineBreak = lineBreak;
            QStringList text;
            for (const QString& line : lines) {
                // Code page 932 holds no emoji: its row uses the lines it can hold.
                if (encoding.charset != Charset::Cp932 || !line.contains(QStringLiteral("😀"))) {
                    text << line;
                }
            }
            const QByteArray file = EncodeTextFile(text.join(QLatin1String("\r\n")), encoding);
            const DecodedText read = DecodeTextFile(file);
            ASSERT_TRUE(read.encoding == encoding) << encoding.name().toStdString();
            EXPECT_EQ(read.text, text.join(QLatin1String(separator)));
            QString withCrLf = read.text;
            withCrLf.replace(QLatin1String(separator), QLatin1String("\r\n"));
            EXPECT_EQ(EncodeTextFile(withCrLf, read.encoding), file)
                << encoding.name().toStdString();
        }
    }
}

TEST(TextEncoding, onlyCodePage932CountsLostCharacters) {
    int lost = -1;
    EXPECT_EQ(EncodeTextFile(QStringLiteral("a😀"), {Charset::Cp932, false, {}}, &lost), "a?");
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(EncodeTextFile(QStringLiteral("a😀"), {Charset::Utf8, false, {}}, &lost),
              QStringLiteral("a😀").toUtf8());
    EXPECT_EQ(lost, 0);
}

// Decoded a piece at a time, every file gives DecodeTextFile's text and encoding whatever the
// piece size: no piece ends inside a character, a surrogate pair, a damaged sequence or CR LF.
TEST(TextEncoding, piecesJoinedAreTheWholeDecodingAtEveryPieceSize) {
    const QString text = QStringLiteral("一行目：ｶﾅと①～\r\n\r\nemoji 😀 and 𠮷\r\nlong line ") +
                         QStringLiteral("長い行の文字").repeated(9) + QStringLiteral("\r\nend");
    const QString cp932Text = QString(text).remove(QStringLiteral("😀"));
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"UTF-8", EncodeTextFile(text, {Charset::Utf8, false, LineBreak::CrLf})},
        {"UTF-8 with BOM, LF", EncodeTextFile(text, {Charset::Utf8, true, LineBreak::Lf})},
        {"UTF-16 LE, CR", EncodeTextFile(text, {Charset::Utf16LE, true, LineBreak::Cr})},
        {"UTF-16 BE", EncodeTextFile(text, {Charset::Utf16BE, true, LineBreak::CrLf})},
        {"code page 932", EncodeTextFile(cp932Text, {Charset::Cp932, false, LineBreak::CrLf})},
        {"code page 932 with stray lead bytes", QByteArray("ab\x82\r\n\x82") + "a\x81\x40\x9F"},
        {"damaged UTF-8 behind a BOM", QByteArray("\xEF\xBB\xBF\xE3\x81\r\n\xC0\xAF\xE3")},
        {"UTF-16 with lone surrogates and an odd end", QByteArray("\xFF\xFE\x3D\xD8\r\0\n\0a", 9)},
    };
    for (const auto& row : rows) {
        const DecodedText whole = DecodeTextFile(row.bytes);
        for (qsizetype size = 4; size <= 40; ++size) {
            TextFileDecoder decoder(row.bytes, size);
            QString joined;
            QString piece;
            while (decoder.next(piece)) {
                EXPECT_FALSE(piece.isEmpty()) << row.name << ", pieces of " << size;
                joined += piece;
            }
            EXPECT_EQ(joined, whole.text) << row.name << ", pieces of " << size;
            EXPECT_TRUE(decoder.encoding() == whole.encoding) << row.name << ", pieces of " << size;
        }
    }
}

TEST(TextEncoding, aPieceEndsAfterItsLastLineBreak) {
    const QByteArray bytes = "first line\r\nsecond\r\nthird line here\r\nlast";
    TextFileDecoder decoder(bytes, 24);
    QStringList pieces;
    for (QString piece; decoder.next(piece);) {
        pieces << piece;
    }
    EXPECT_EQ(pieces, QStringList({"first line\r\nsecond\r\n", "third line here\r\nlast"}));
}
