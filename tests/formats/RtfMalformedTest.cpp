// Bad input: the reader fails with a reason or reads what is there, and never crashes, hangs or
// runs away with memory.
#include "editor/formats/Rtf.h"
#include "tests/formats/RtfTestUtil.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

TEST(RtfMalformed, notRtfFailsWithAReasonAndLeavesTheDocument) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("foobar"), QByteArray("\\foobar"), QByteArray("/{\\rtf1 x}"),
          QByteArray("{\\rt"), QByteArray("\xEF\xBB\xBF{\\rtf1 x}"),
          QByteArray(1024 * 1024, 'x')}) {
        QTextDocument doc;
        doc.setPlainText("keep");
        QString error;
        EXPECT_FALSE(ReadRtf(bytes, doc, &error)) << bytes.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.toPlainText(), "keep");
    }
}

TEST(RtfMalformed, truncatedAndUnbalancedFilesReadWhatIsThere) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf("{\\rtf1 {\\fs32 Hello world} in {\\b \\{RTF\\}}\\'85\n", doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Hello world in {RTF}…"));
    for (const char* cut : {"{\\rtf1 a\\", "{\\rtf1 a\\'8", "{\\rtf1\\ansicpg932 a\\'82",
                            "{\\rtf1 a\\u", "{\\rtf1 a\\u-", "{\\rtf1{\\fonttbl{\\f0 Ar",
                            "{\\rtf1{\\colortbl;\\red9", "{\\rtf1 a\\uc2\\u300"}) {
        QTextDocument d;
        EXPECT_TRUE(ReadRtf(cut, d)) << cut;
    }
}

TEST(RtfMalformed, hundredThousandNestedGroups) {
    QByteArray deep = "{\\rtf1 a";
    deep += QByteArray(100000, '{');
    deep += "b";
    deep += QByteArray(100000, '}');
    deep += "c}";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(deep, doc));
    EXPECT_EQ(doc.toPlainText(), "abc");

    QByteArray open = "{\\rtf1 a" + QByteArray(100000, '{') + "b";
    QTextDocument doc2;
    ASSERT_TRUE(ReadRtf(open, doc2));
    EXPECT_EQ(doc2.toPlainText(), "ab");
}

TEST(RtfMalformed, absurdParametersAndHugeBin) {
    for (const char* rtf :
         {"{\\rtf1\\fs99999999999999999999999 x}", "{\\rtf1\\fs-99999999999 x}",
          "{\\rtf1\\u99999999999 x}", "{\\rtf1\\u-99999999 x}", "{\\rtf1\\uc999999999\\u65 x}",
          "{\\rtf1\\uc-5\\u65 x}", "{\\rtf1\\bin2147483647 x}", "{\\rtf1\\bin-5 x}",
          "{\\rtf1\\cf999999999 x}", "{\\rtf1\\f-2147483648 x}", "{\\rtf1\\ansicpg999999 \\'e9}",
          "{\\rtf1\\ls88888888888888\\fi1 item\\par}",
          "{\\rtf1{\\fonttbl{\\f0\\fcharset999999 x;}}\\f0 \\'e9}",
          "{\\rtf1\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa x}"}) {
        QTextDocument doc;
        EXPECT_TRUE(ReadRtf(rtf, doc)) << rtf;
    }
}

TEST(RtfMalformed, manyFontsAndColoursStayBounded) {
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 200000; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    rtf += "}{\\colortbl";
    for (int i = 0; i < 200000; ++i)
        rtf += "\\red1;";
    rtf += "}\\f150000\\cf150000 x}";
    QTextDocument doc;
    EXPECT_TRUE(ReadRtf(rtf, doc));
    EXPECT_EQ(doc.toPlainText(), "x");
}

TEST(RtfMalformed, randomTokenSoupNeverBreaks) {
    const char* tokens[] = {"{",
                            "}",
                            "\\par ",
                            "\\'82",
                            "\\'a0",
                            "\\u-3913?",
                            "\\uc2",
                            "\\uc0",
                            "\\bin3 ",
                            "{\\*\\x ",
                            "\\upr{",
                            "{\\*\\ud{",
                            "{\\fonttbl",
                            "{\\f0\\fcharset128 ",
                            ";",
                            "{\\colortbl",
                            "\\red9",
                            "\\cell",
                            "\\row",
                            "\\nestrow",
                            "{\\*\\nesttableprops",
                            "\\line",
                            "abc",
                            "\\\\",
                            "\\{",
                            "\\",
                            "\\f0",
                            "\\dbch\\af0",
                            "\\ab",
                            "\\u55362",
                            "\\u57271",
                            "{\\object",
                            "\\result",
                            "\\qc",
                            "\\pard",
                            "\x82",
                            "\0",
                            "\r\n"};
    QRandomGenerator rng(42);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 3000; ++round) {
        QByteArray rtf = "{\\rtf1";
        const int n = int(rng.bounded(200));
        for (int i = 0; i < n; ++i)
            rtf += tokens[rng.bounded(int(std::size(tokens)))];
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(rtf, doc));
        QTextDocument back;
        ASSERT_TRUE(ReadRtf(WriteRtf(doc), back));
        ASSERT_EQ(rtfTestText(back), rtfTestText(doc)) << rtf.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 60000);
}

} // namespace

namespace {

TEST(RtfMalformed, fontsDeepInsideGroupsStayFast) {
    QByteArray rtf = "{\\rtf1" + QByteArray(3000, '{') + "{\\fonttbl";
    for (int i = 0; i < 100000; ++i)
        rtf += "\\f" + QByteArray::number(i) + " F;";
    rtf += "}\\f7 x" + QByteArray(3000, '}') + "}";
    QElapsedTimer timer;
    timer.start();
    QTextDocument doc;
    EXPECT_TRUE(ReadRtf(rtf, doc));
    EXPECT_EQ(doc.toPlainText(), "x");
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace
