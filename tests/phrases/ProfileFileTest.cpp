#include "phrases/ProfileFile.h"

#include "ProfileTestFiles.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString Section = QStringLiteral("定形文登録");

// ---- Reading hand-made files ----

struct ReadCase {
    const char* name;
    QByteArray file; // UTF-8 here, written as code page 932
    const char* section;
    const char* key;
    const char* expected;
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadProfileStringTest : public TempFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadProfileStringTest, readsTheValueByTheProfileRules) {
    const ReadCase& row = GetParam();
    WriteBytes(ini(), sjis(row.file));
    EXPECT_EQ(ReadProfileString(ini(), QString::fromUtf8(row.section), QString::fromUtf8(row.key)),
              QString::fromUtf8(row.expected));
}

const QByteArray Long300 = QByteArray(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    HandMadeFiles, ReadProfileStringTest,
    ::testing::Values(
        ReadCase{"programWritten", "[定形文登録]\r\nBName1=挨拶\r\n", "定形文登録", "BName1",
                 "挨拶"},
        ReadCase{"lowerCaseKey", "[定形文登録]\r\nbname1=挨拶\r\n", "定形文登録", "BName1", "挨拶"},
        ReadCase{"upperCaseKey", "[定形文登録]\r\nBNAME1=挨拶\r\n", "定形文登録", "BName1", "挨拶"},
        ReadCase{"lowerCaseSection", "[settings]\r\nA=1\r\n", "SETTINGS", "a", "1"},
        ReadCase{"fullWidthLatinCase", "[定形文登録]\r\nＢＮＡＭＥ=x\r\n", "定形文登録",
                 "ＢＮａｍｅ", "x"},
        ReadCase{"greekCaseKept", "[定形文登録]\r\nΑ=x\r\n", "定形文登録", "α", ""},
        ReadCase{"blanksAroundEquals", "[定形文登録]\r\nBName1 = 挨拶 \r\n", "定形文登録", "BName1",
                 "挨拶"},
        ReadCase{"blanksBeforeKey", "[定形文登録]\r\n \tBName1=挨拶\r\n", "定形文登録", "BName1",
                 "挨拶"},
        ReadCase{"tabsAroundValue", "[定形文登録]\r\nBName1=\t挨拶\t\r\n", "定形文登録", "BName1",
                 "挨拶"},
        ReadCase{"ideographicSpaceKept", "[定形文登録]\r\nBName1=　挨拶\r\n", "定形文登録",
                 "BName1", "　挨拶"},
        ReadCase{"blanksInsideBrackets", "[ 定形文登録 ]\r\nBName1=挨拶\r\n", "定形文登録",
                 "BName1", "挨拶"},
        ReadCase{"doubleQuotes", "[定形文登録]\r\nBName1=\" 挨拶 \"\r\n", "定形文登録", "BName1",
                 " 挨拶 "},
        ReadCase{"singleQuotes", "[定形文登録]\r\nBName1='挨拶'\r\n", "定形文登録", "BName1",
                 "挨拶"},
        ReadCase{"onlyOnePairRemoved", "[定形文登録]\r\nBName1=\"\"a\"\"\r\n", "定形文登録",
                 "BName1", "\"a\""},
        ReadCase{"mixedQuotesKept", "[定形文登録]\r\nBName1=\"a'\r\n", "定形文登録", "BName1",
                 "\"a'"},
        ReadCase{"loneQuoteKept", "[定形文登録]\r\nBName1=\"\r\n", "定形文登録", "BName1", "\""},
        ReadCase{"equalsInValue", "[定形文登録]\r\nLinput1=<A HREF=x>\r\n", "定形文登録", "Linput1",
                 "<A HREF=x>"},
        ReadCase{"emptyValue", "[定形文登録]\r\nBName1=\r\n", "定形文登録", "BName1", ""},
        ReadCase{"lfLineEnds", "[定形文登録]\nBName1=a\nBName2=b\n", "定形文登録", "BName2", "b"},
        ReadCase{"crLineEnds", "[定形文登録]\rBName1=a\rBName2=b", "定形文登録", "BName2", "b"},
        ReadCase{"lastLineWithoutEnd", "[定形文登録]\r\nBName1=a", "定形文登録", "BName1", "a"},
        ReadCase{"keyOfAnotherSection", "[other]\r\nBName1=no\r\n[定形文登録]\r\nBName2=b\r\n",
                 "定形文登録", "BName1", ""},
        ReadCase{"keyBeforeAnySection", "BName1=no\r\n[定形文登録]\r\n", "定形文登録", "BName1",
                 ""},
        ReadCase{"commentLine", "[定形文登録]\r\n;BName1=no\r\n", "定形文登録", "BName1", ""},
        ReadCase{"lineWithoutEquals", "[定形文登録]\r\nBName1\r\n", "定形文登録", "BName1", ""},
        ReadCase{"firstOfTwoKeys", "[定形文登録]\r\nBName1=first\r\nBName1=second\r\n",
                 "定形文登録", "BName1", "first"},
        ReadCase{"firstOfTwoSections",
                 "[定形文登録]\r\nBName1=first\r\n[定形文登録]\r\nBName1=b\r\n", "定形文登録",
                 "BName1", "first"},
        ReadCase{"missingSection", "[other]\r\nBName1=x\r\n", "定形文登録", "BName1", ""},
        ReadCase{"missingKey", "[定形文登録]\r\nBName2=x\r\n", "定形文登録", "BName1", ""},
        ReadCase{"emptyFile", "", "定形文登録", "BName1", ""},
        // 定 形 文 登 録 and 定 形 文 徹 録: the trail bytes of 登 (93 6F) and 徹 (93 4F) differ
        // only by 0x20, the case bit of ASCII letters.
        ReadCase{"lookAlikeSectionBytes", "[定形文徹録]\r\nBName1=x\r\n", "定形文登録", "BName1",
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempFolder, missingFileReadsEmpty) {
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("BName1")), QString());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(TempFolder, valuesLongerThan255BytesAreReadWhole) {
    // The double-byte あ takes bytes 254 and 255 (from 0), across the old 255-byte cut.
    const QByteArray value = QByteArray(254, 'x') + "あいう" + QByteArray(300, 'y');
    WriteBytes(ini(), sjis("[定形文登録]\r\nLinput1=" + value + "\r\n"));
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("Linput1")),
              QString::fromUtf8(value));
}

TEST_F(TempFolder, damagedBytesAreReadForWhatTheyHold) {
    // A stray lead byte before "=" and at the end of a value, a NUL, bytes that are no character.
    WriteBytes(ini(),
               sjis("[定形文登録]\r\n") + bytes("\x81=x\r\nBName1=a\x00"
                                                "b\x82\r\nBName2=\x80\xFF\r\nLinput1=ok\r\n"));
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("BName1")),
              QString::fromUtf16(u"a\0b\uFFFD", 4));
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("BName2")),
              QStringLiteral("\uFFFD\uFFFD"));
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("Linput1")), QStringLiteral("ok"));
}

TEST_F(TempFolder, utf8AndUtf16FilesFromATextEditorAreRead) {
    WriteBytes(path("utf8.ini"), "[定形文登録]\r\nBName1=挨拶\r\n");
    WriteBytes(path("bom.ini"), "\xEF\xBB\xBF[定形文登録]\r\nBName1=挨拶\r\n");
    const QString text = QStringLiteral("[定形文登録]\r\nBName1=挨拶\r\n");
    WriteBytes(path("utf16.ini"),
               QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    for (const char* name : {"utf8.ini", "bom.ini", "utf16.ini"})
        EXPECT_EQ(ReadProfileString(path(name), Section, QStringLiteral("BName1")),
                  QStringLiteral("挨拶"))
            << name;
}

// ---- Writing ----

TEST_F(TempFolder, writingCreatesAMissingFile) {
    ASSERT_TRUE(
        WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("挨拶")));
    EXPECT_EQ(ReadBytes(ini()), sjis("[定形文登録]\r\nBName1=挨拶\r\n"));
}

TEST_F(TempFolder, writingReplacesTheEntryWhereItStandsAndKeepsEveryOtherLine) {
    const QByteArray before = sjis("; my phrases\r\n"
                                   "[Other]\r\n"
                                   "BName1=other section\r\n"
                                   "\r\n"
                                   "[定形文登録]\r\n"
                                   "  linput1 = old text  \r\n"
                                   "; keep me\r\n"
                                   "bname1 =  old name\r\n"
                                   "\r\n"
                                   "[Last]\r\n"
                                   "x = 1\r\n");
    WriteBytes(ini(), before);
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("新")));
    EXPECT_EQ(ReadBytes(ini()), sjis("; my phrases\r\n"
                                     "[Other]\r\n"
                                     "BName1=other section\r\n"
                                     "\r\n"
                                     "[定形文登録]\r\n"
                                     "  linput1 = old text  \r\n"
                                     "; keep me\r\n"
                                     "BName1=新\r\n"
                                     "\r\n"
                                     "[Last]\r\n"
                                     "x = 1\r\n"));
}

TEST_F(TempFolder, aMissingKeyGoesAfterTheLastLineOfItsSection) {
    WriteBytes(ini(), sjis("[定形文登録]\r\nBName1=a\r\n\r\n[Other]\r\nk=v\r\n"));
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("Linput1"), QStringLiteral("b")));
    EXPECT_EQ(ReadBytes(ini()),
              sjis("[定形文登録]\r\nBName1=a\r\nLinput1=b\r\n\r\n[Other]\r\nk=v\r\n"));
}

TEST_F(TempFolder, aMissingSectionGoesAtTheEndOfTheFile) {
    WriteBytes(ini(), "[Other]\r\nk=v"); // no line end after the last line
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("BName1"), QString()));
    EXPECT_EQ(ReadBytes(ini()), sjis("[Other]\r\nk=v\r\n[定形文登録]\r\nBName1=\r\n"));
}

TEST_F(TempFolder, untouchedLinesKeepTheirBytesEvenWhenDamaged) {
    const QByteArray damaged = bytes("junk\x81\r\n\x80\xFF=\x00\n");
    WriteBytes(ini(), damaged + sjis("[定形文登録]\rBName1=a\r"));
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("b")));
    EXPECT_EQ(ReadBytes(ini()), damaged + sjis("[定形文登録]\rBName1=b\r"));
}

struct RoundTripCase {
    const char* name;
    const char16_t* value;
    QByteArray line; // the entry as written, UTF-8 here
};

void PrintTo(const RoundTripCase& row, std::ostream* out) {
    *out << row.name;
}

class WriteRoundTripTest : public TempFolder,
                           public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(WriteRoundTripTest, aWrittenValueReadsBackAsWritten) {
    const RoundTripCase& row = GetParam();
    const QString value = QString::fromUtf16(row.value);
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("Linput1"), value));
    EXPECT_EQ(ReadBytes(ini()), sjis("[定形文登録]\r\nLinput1=" + row.line + "\r\n"));
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("Linput1")), value);
}

INSTANTIATE_TEST_SUITE_P(
    Quoting, WriteRoundTripTest,
    ::testing::Values(RoundTripCase{"plain", u"a b", "a b"},
                      RoundTripCase{"leadingBlank", u" 拝啓", "\" 拝啓\""},
                      RoundTripCase{"trailingBlanks", u"敬具  ", "\"敬具  \""},
                      RoundTripCase{"tabs", u"\tx\t", "\"\tx\t\""},
                      RoundTripCase{"onlyBlanks", u"   ", "\"   \""},
                      RoundTripCase{"enclosingDoubleQuotes", u"\"引用\"", "\"\"引用\"\""},
                      RoundTripCase{"enclosingSingleQuotes", u"'a'", "\"'a'\""},
                      RoundTripCase{"twoDoubleQuotes", u"\"\"", "\"\"\"\""},
                      RoundTripCase{"loneQuote", u"\"", "\""},
                      RoundTripCase{"quotesInside", u"a\"b'c", "a\"b'c"},
                      RoundTripCase{"differentQuotes", u"\"a'", "\"a'"},
                      RoundTripCase{"ideographicSpace", u"　字下げ", "　字下げ"},
                      RoundTripCase{"codePage932Extensions", u"～①", "～①"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempFolder, aLineBreakInAValueIsWrittenAsASpace) {
    ASSERT_TRUE(
        WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("a\r\nb\nc")));
    EXPECT_EQ(ReadBytes(ini()), sjis("[定形文登録]\r\nBName1=a  b c\r\n"));
}

TEST_F(TempFolder, aLongValueIsWrittenWhole) {
    const QString value = QString(254, u'x') + QStringLiteral("あいう") + QString(300, u'y');
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("Linput1"), value));
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("Linput1")), value);
}

TEST_F(TempFolder, charactersCodePage932CannotHoldTurnTheFileToUtf8) {
    WriteBytes(ini(), sjis("[Other]\r\nk = 挨拶\r\n[定形文登録]\r\nBName1=a\r\n"));
    // U+301C WAVE DASH has no exact form in code page 932 (0x8160 reads as U+FF5E).
    const QString value = QStringLiteral("😀 𠮷野家 〜");
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("BName1"), value));
    EXPECT_EQ(ReadBytes(ini()), "\xEF\xBB\xBF[Other]\r\nk = 挨拶\r\n[定形文登録]\r\nBName1=" +
                                    value.toUtf8() + "\r\n");
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("BName1")), value);
    EXPECT_EQ(ReadProfileString(ini(), QStringLiteral("other"), QStringLiteral("K")),
              QStringLiteral("挨拶"));
}

TEST_F(TempFolder, code932BytesThatLookLikeUtf8AreWrittenAsUtf8) {
    // 縺ゅ▲ is E3 81 82 E3 81 A3 in code page 932: the UTF-8 bytes of "あっ". Written as code
    // page 932 the file would read back as UTF-8, as another text.
    const QString value = QStringLiteral("縺ゅ▲");
    ASSERT_TRUE(WriteProfileString(ini(), QStringLiteral("S"), QStringLiteral("k"), value));
    EXPECT_EQ(ReadProfileString(ini(), QStringLiteral("S"), QStringLiteral("k")), value);
}

TEST_F(TempFolder, aUtf16FileStaysUtf16) {
    const QString text = QStringLiteral("[定形文登録]\r\nBName1=a\r\n");
    const auto utf16 = [](const QString& s) {
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    };
    WriteBytes(ini(), utf16(text));
    ASSERT_TRUE(WriteProfileString(ini(), Section, QStringLiteral("Linput1"), QStringLiteral("😀")));
    EXPECT_EQ(ReadBytes(ini()), utf16(text + QStringLiteral("Linput1=😀\r\n")));
}

// ---- Files that cannot be written ----

TEST_F(TempFolder, aFolderThatCannotExistFailsWithAReason) {
    WriteBytes(path("file"), "not a folder");
    const QString inside = path("file/setting.ini");
    QString error;
    EXPECT_FALSE(
        WriteProfileString(inside, Section, QStringLiteral("BName1"), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path("file")), "not a folder");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("file")});
}

TEST_F(TempFolder, aReadOnlyFileIsNotReplaced) {
    const QByteArray before = sjis("[定形文登録]\r\nBName1=old\r\n");
    WriteBytes(ini(), before);
    ASSERT_EQ(chmod(QFile::encodeName(ini()).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("new"),
                                    &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(ini()), before);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("setting.ini")});
}

TEST_F(TempFolder, aFolderInPlaceOfTheFileFails) {
    ASSERT_TRUE(QDir().mkdir(ini()));
    QString error;
    EXPECT_FALSE(
        WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadProfileString(ini(), Section, QStringLiteral("BName1")), QString());
    EXPECT_TRUE(QFileInfo(ini()).isDir());
}

TEST_F(TempFolder, aFileThatCannotBeReadIsNotOverwritten) {
    // Too large to read: writing it would lose what could not be read.
    QFile file(ini());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(17 * 1024 * 1024));
    file.close();
    QString error;
    EXPECT_FALSE(
        WriteProfileString(ini(), Section, QStringLiteral("BName1"), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(ini()).size(), 17 * 1024 * 1024);
}

} // namespace
