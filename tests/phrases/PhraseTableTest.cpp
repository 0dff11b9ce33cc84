#include "phrases/PhraseTable.h"

#include "phrases/ProfileFile.h"

#include "ProfileTestFiles.h"

#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QByteArray SectionLine("\x5B\x92\xE8\x8C\x60\x95\xB6\x93\x6F\x98\x5E\x5D\r\n");

// The 19 lines of a file the program creates, with the given values of BName1 and Linput1.
QByteArray createdFile(const QByteArray& bName1, const QByteArray& linput1) {
    QByteArray file = SectionLine + "BName1=" + bName1 + "\r\nLinput1=" + linput1 + "\r\n";
    for (int slot = 2; slot <= 9; ++slot)
        file +=
            "BName" + QByteArray::number(slot) + "=\r\nLinput" + QByteArray::number(slot) + "=\r\n";
    return file;
}

PhraseTable filledTable() {
    PhraseTable table;
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        table.setBName(slot, QStringLiteral("名前%1").arg(slot));
        table.setLinput(slot, QStringLiteral("入力文%1").arg(slot));
    }
    return table;
}

TEST(PhraseTable, slotsOutsideOneToNineReadEmptyAndAreNotWritten) {
    PhraseTable table;
    for (int slot : {0, 10, -1}) {
        table.setBName(slot, QStringLiteral("x"));
        table.setLinput(slot, QStringLiteral("y"));
    }
    EXPECT_EQ(table, PhraseTable());
    EXPECT_EQ(table.BName(0), QString());
    EXPECT_EQ(table.Linput(10), QString());
}

TEST(PhraseSettingsPath, joinsWithoutLookingForATrailingSeparator) {
    EXPECT_EQ(PhraseSettingsPath(QStringLiteral("/home/user/docs")),
              QStringLiteral("/home/user/docs/setting.ini"));
    EXPECT_EQ(PhraseSettingsPath(QStringLiteral("/")), QStringLiteral("//setting.ini"));
}

TEST_F(TempFolder, aCreatedFileIsTheNineteenLinesByteForByte) {
    PhraseTable table;
    table.setBName(1, QStringLiteral("挨拶"));
    table.setLinput(1, QStringLiteral("いつもお世話になっております。"));
    ASSERT_TRUE(WritePhraseTable(ini(), table));
    EXPECT_EQ(ReadBytes(ini()), createdFile("\x88\xA5\x8E\x41", "\x82\xA2\x82\xC2\x82\xE0\x82\xA8"
                                                                "\x90\xA2\x98\x62\x82\xC9\x82\xC8"
                                                                "\x82\xC1\x82\xC4\x82\xA8\x82\xE8"
                                                                "\x82\xDC\x82\xB7\x81\x42"));
}

TEST_F(TempFolder, anEmptyTableStillWritesAllEighteenEntries) {
    ASSERT_TRUE(WritePhraseTable(ini(), PhraseTable()));
    EXPECT_EQ(ReadBytes(ini()), createdFile("", ""));
}

TEST_F(TempFolder, anEmptyNameOrTextKeepsItsEntry) {
    PhraseTable table;
    table.setLinput(3, QStringLiteral("text"));
    table.setBName(4, QStringLiteral("name"));
    ASSERT_TRUE(WritePhraseTable(ini(), table));
    const QByteArray file = ReadBytes(ini());
    EXPECT_TRUE(file.contains("\r\nBName3=\r\nLinput3=text\r\nBName4=name\r\nLinput4=\r\n"));
    EXPECT_EQ(file.count("\r\n"), 19);
}

TEST_F(TempFolder, theTableComesBackAsItWasSaved) {
    PhraseTable table = filledTable();
    table.setBName(2, QString());
    table.setLinput(4, QStringLiteral("  前後に空白  "));
    table.setLinput(5, QStringLiteral("\"引用符で囲む\""));
    table.setLinput(6, QStringLiteral("'a'"));
    table.setLinput(7, QString(254, u'x') + QStringLiteral("あいう") + QString(300, u'y'));
    table.setLinput(8, QStringLiteral("<A HREF=\"x\">絵文字😀</A>"));
    table.setBName(9, QStringLiteral("\t"));
    ASSERT_TRUE(WritePhraseTable(ini(), table));
    PhraseTable read = filledTable();
    ReadPhraseTable(ini(), read);
    EXPECT_EQ(read, table);
    for (int slot = 1; slot <= PhraseTable::SlotCount; ++slot) {
        EXPECT_EQ(read.BName(slot), table.BName(slot)) << slot;
        EXPECT_EQ(read.Linput(slot), table.Linput(slot)) << slot;
    }
}

TEST_F(TempFolder, aMissingFileEmptiesEverySlot) {
    PhraseTable table = filledTable();
    ReadPhraseTable(ini(), table);
    EXPECT_EQ(table, PhraseTable());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(TempFolder, aHandMadeFileIsReadAndKeepsItsOrderAndOtherLines) {
    WriteBytes(ini(), sjis("; 手で書いた設定\r\n"
                           "[定形文登録]\r\n"
                           "linput2 = 二番目\r\n"
                           "BNAME1= 一番 \r\n"
                           "\r\n"
                           "[Window]\r\n"
                           "Left=100\r\n"));
    PhraseTable table;
    ReadPhraseTable(ini(), table);
    EXPECT_EQ(table.BName(1), QStringLiteral("一番"));
    EXPECT_EQ(table.Linput(2), QStringLiteral("二番目"));
    EXPECT_EQ(table.BName(2), QString());

    table.setBName(1, QStringLiteral("壱"));
    ASSERT_TRUE(WritePhraseTable(ini(), table));
    QByteArray expected = sjis("; 手で書いた設定\r\n"
                               "[定形文登録]\r\n"
                               "Linput2=二番目\r\n"
                               "BName1=壱\r\n"
                               "Linput1=\r\n"
                               "BName2=\r\n");
    for (int slot = 3; slot <= 9; ++slot)
        expected +=
            "BName" + QByteArray::number(slot) + "=\r\nLinput" + QByteArray::number(slot) + "=\r\n";
    expected += "\r\n[Window]\r\nLeft=100\r\n";
    EXPECT_EQ(ReadBytes(ini()), expected);
}

TEST_F(TempFolder, aFolderPathEndingInASeparatorStillNamesTheFileInIt) {
    const QString folder = QFileInfo(ini()).absolutePath() + u'/';
    ASSERT_TRUE(WritePhraseTable(PhraseSettingsPath(folder), filledTable()));
    PhraseTable read;
    ReadPhraseTable(ini(), read);
    EXPECT_EQ(read, filledTable());
}

TEST_F(TempFolder, aFileThatCannotBeWrittenKeepsThePhrasesItHeld) {
    const QByteArray before = createdFile("old", "kept");
    WriteBytes(ini(), before);
    ASSERT_EQ(chmod(QFile::encodeName(ini()).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(WritePhraseTable(ini(), filledTable(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(ini()), before);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("setting.ini")});
}

// A full disk, imitated by a limit on the size of files this process may write: writes beyond
// it fail as they would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool applied() const { return applied_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool applied_ = false;
};

TEST_F(TempFolder, aFullDiskKeepsTheFileAsItWas) {
    const QByteArray before = createdFile("old", "kept");
    WriteBytes(ini(), before);
    PhraseTable table;
    table.setLinput(1, QString(4000, u'x'));
    QString error;
    bool written = true;
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.applied());
        written = WritePhraseTable(ini(), table, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(ini()), before);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("setting.ini")});
}

TEST_F(TempFolder, aFolderThatCannotBeCreatedFailsWithAReason) {
    WriteBytes(path("plain-file"), "x");
    QString error;
    EXPECT_FALSE(WritePhraseTable(PhraseSettingsPath(path("plain-file")), filledTable(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("plain-file")});
}

} // namespace
