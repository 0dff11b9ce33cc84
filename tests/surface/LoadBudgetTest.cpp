#include "editor/surface/LoadBudget.h"
#include "editor/surface/RichTextBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

TEST(LoadBudget, fileExtentsCountEveryKindOfLineBreakAndOnlyRealParagraphMarks) {
    const struct {
        const char* name;
        DocumentExtent extent;
        qint64 characters;
        qint64 lines;
    } rows[] = {
        {"text without a break", TextFileExtent("abc"), 3, 1},
        {"CR LF, LF and a lone CR", TextFileExtent("a\r\nb\nc\rd"), 8, 4},
        {"CR at the end", TextFileExtent("a\r"), 2, 2},
        {"empty text", TextFileExtent(""), 0, 1},
        {"RTF paragraphs and lines", RtfFileExtent("{\\rtf1 a\\par b\\line c\\par}"), 0, 4},
        {"RTF \\pard and \\parindent are no marks",
         RtfFileExtent("{\\rtf1\\pard\\plain a\\par\\pardirnatural}"), 0, 2},
        {"RTF table rows", RtfFileExtent("{\\rtf1 a\\cell\\row b\\cell\\row}"), 0, 3},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.extent.characters, row.characters) << row.name;
        EXPECT_EQ(row.extent.lines, row.lines) << row.name;
    }
}

TEST(LoadBudget, takesWhatFitsAndRefusesWhatWouldNot) {
    const DocumentExtent page{2000, 40};
    // 128 MB of it stay aside.
    LoadBudget budget(LoadBudget::cost(page) * 3 + (qint64(128) << 20));
    EXPECT_TRUE(budget.take(page));
    EXPECT_TRUE(budget.fits({4000, 80}));
    EXPECT_FALSE(budget.fits({6000, 120}));
    EXPECT_TRUE(budget.take({4000, 80}));
    EXPECT_FALSE(budget.take({1, 0}));
    EXPECT_TRUE(budget.take({0, 0}));
}

// The budget keeps 128 MB aside for the rest of the program.
TEST(LoadBudget, anRtfFileIsJudgedByItsLineMarksNotByItsSize) {
    const QByteArray marks = "{\\rtf1 " + QByteArray("\\par ").repeated(1000) + "}";
    const QByteArray prose = "{\\rtf1 " + QByteArray("words ").repeated(1000) + "\\par}";
    const LoadBudget budget(LoadBudget::cost({0, 600}) + (qint64(128) << 20));
    EXPECT_FALSE(budget.fitsRtfFile(marks));
    EXPECT_TRUE(budget.fitsRtfFile(prose));
}

namespace {

qint64 addressSpace() {
    unsigned long pages = 0;
    FILE* status = std::fopen("/proc/self/statm", "r");
    const bool read = status && std::fscanf(status, "%lu", &pages) == 1;
    if (status) {
        std::fclose(status);
    }
    return read ? qint64(pages) * ::sysconf(_SC_PAGESIZE) : -1;
}

void limitAddressSpace(qint64 bytes) {
    const rlimit smaller{rlim_t(bytes), rlim_t(bytes)};
    if (addressSpace() < 0 || ::setrlimit(RLIMIT_AS, &smaller) != 0) {
        std::_Exit(2);
    }
}

// In a child process: the address space it has now and `room` more.
[[noreturn]] void headroomUnderALimit(qint64 room) {
    limitAddressSpace(addressSpace() + room);
    const qint64 headroom = MemoryHeadroom();
    std::_Exit(headroom <= room && headroom > room - (qint64(16) << 20) ? 0 : 1);
}

// In a child process: the address space it has now and 300 MB more, then the load into an area
// holding text; exits 0 when the load ended as `loads` says: read, or refused with the notice
// naming the file's size and the area's text and undo kept.
[[noreturn]] void loadUnderALimit(const QString& path, RichTextBox::FileKind kind, bool loads) {
    limitAddressSpace(addressSpace() + (qint64(300) << 20));
    RichTextBox box;
    box.setText(QStringLiteral("元の文書"));
    box.setSelText(QStringLiteral("追記"));
    const QString before = box.Text();
    QString reason;
    const bool read = box.LoadFile(path, kind, &reason);
    const QString size = QLocale(QLocale::Japanese).toString(QFileInfo(path).size());
    const bool asExpected =
        loads ? read && !box.Text().isEmpty() && !box.document()->isUndoAvailable()
              : !read && reason.contains(QStringLiteral("メモリーが足りない")) &&
                    reason.contains(size) && box.Text() == before &&
                    box.document()->isUndoAvailable();
    std::_Exit(asExpected ? 0 : 1);
}

QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

} // namespace

TEST(LoadBudget, headroomIsWhatTheAddressSpaceLimitLeaves) {
    EXPECT_EXIT(headroomUnderALimit(qint64(200) << 20), testing::ExitedWithCode(0), "");
}

// Under a limit of 300 MB more than the process has, each file's document would need more: it is
// refused with a notice naming its size, before or while it fills, and the area keeps its text.
TEST(LoadBudget, aDocumentBeyondTheMemoryAtHandIsRefusedAndTheOldOneStays) {
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
        RichTextBox::FileKind kind;
    } rows[] = {
        // A million short lines: their records alone, known before reading.
        {"many lines.txt", QByteArray("line\r\n").repeated(1'000'000), RichTextBox::FileKind::Text},
        // A million paragraph marks, counted before reading.
        {"many paragraphs.rtf", "{\\rtf1 " + QByteArray("p\\par ").repeated(1'000'000) + "}",
         RichTextBox::FileKind::Rtf},
        // Few lines but 50 M characters: refused piece by piece while the reader hands them over.
        {"long paragraphs.rtf",
         "{\\rtf1 " + QByteArray(QByteArray("x").repeated(5'000'000) + "\\par ").repeated(10) + "}",
         RichTextBox::FileKind::Rtf},
    };
    for (const auto& row : rows) {
        const QString path = writeFile(folder, row.name, row.bytes);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EXIT(loadUnderALimit(path, row.kind, false), testing::ExitedWithCode(0), "")
            << row.name;
    }
}

TEST(LoadBudget, aDocumentWithinTheMemoryAtHandLoadsUnderTheSameLimit) {
    QTemporaryDir folder;
    const QString text =
        writeFile(folder, "text.txt", QByteArray("一行の文章です。\r\n").repeated(20'000));
    const QString rtf = writeFile(
        folder, "text.rtf", "{\\rtf1 " + QByteArray("a paragraph\\par ").repeated(50'000) + "}");
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(rtf.isEmpty());
    EXPECT_EXIT(loadUnderALimit(text, RichTextBox::FileKind::Text, true),
                testing::ExitedWithCode(0), "");
    EXPECT_EXIT(loadUnderALimit(rtf, RichTextBox::FileKind::Rtf, true), testing::ExitedWithCode(0),
                "");
}
