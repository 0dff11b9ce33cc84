#include "editor/surface/DocumentBytes.h"
#include "editor/surface/RichTextBox.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each maker puts its kind of path into the folder and gives it back; an empty path skips.
using PathMaker = std::function<QString(const QTemporaryDir&)>;

QString fifo(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("pipe.txt"));
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString socketFile(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("socket.rtf"));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (descriptor < 0 || size_t(name.size()) >= sizeof address.sun_path) {
        return QString();
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound =
        ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    return bound ? path : QString(); // the socket stays open while the test runs
}

QString sparseFile(const QTemporaryDir& folder, qint64 size) {
    const QString path = folder.filePath(QStringLiteral("large.txt"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : QString();
}

QString device(const char* path) {
    return QFile::exists(QLatin1String(path)) ? QLatin1String(path) : QString();
}

} // namespace

struct RefusedCase {
    const char* name;
    PathMaker make;
    QString reasonHas;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedPaths : public testing::TestWithParam<RefusedCase> {};

// Nothing is read from what is not a regular file, or from a file beyond the largest size; the
// document keeps its text, its formatting and its undo steps.
TEST_P(RefusedPaths, leaveTheDocumentUntouched) {
    QTemporaryDir folder;
    const QString path = GetParam().make(folder);
    if (path.isEmpty()) {
        GTEST_SKIP() << "this system cannot make the path";
    }
    RichTextBox box;
    box.setText(QStringLiteral("元の文書"));
    box.setSelStart(0);
    box.setSelLength(2);
    box.setSelBold(true);
    const QTextDocument* shown = box.document();
    for (const auto kind : {RichTextBox::FileKind::Text, RichTextBox::FileKind::Rtf}) {
        QString reason;
        EXPECT_FALSE(box.LoadFile(path, kind, &reason));
        EXPECT_TRUE(reason.contains(GetParam().reasonHas)) << reason.toStdString();
        EXPECT_EQ(box.Text(), QStringLiteral("元の文書"));
        EXPECT_EQ(box.document(), shown);
        EXPECT_EQ(box.SelBold(), true);
        EXPECT_TRUE(box.document()->isUndoAvailable());
    }
}

INSTANTIATE_TEST_SUITE_P(
    NotRegularFiles, RefusedPaths,
    testing::Values(
        RefusedCase{"devZero", [](const QTemporaryDir&) { return device("/dev/zero"); },
                    QStringLiteral("ファイルではありません")},
        RefusedCase{"devUrandom", [](const QTemporaryDir&) { return device("/dev/urandom"); },
                    QStringLiteral("ファイルではありません")},
        RefusedCase{"fifo", fifo, QStringLiteral("ファイルではありません")},
        RefusedCase{"socket", socketFile, QStringLiteral("ファイルではありません")},
        RefusedCase{"folder", [](const QTemporaryDir& folder) { return folder.path(); },
                    QStringLiteral("フォルダー")},
        RefusedCase{"missing",
                    [](const QTemporaryDir& folder) { return folder.filePath("none.txt"); },
                    QStringLiteral("見つかりません")},
        RefusedCase{"overOneGibibyte",
                    [](const QTemporaryDir& folder) {
                        return sparseFile(folder, LargestDocumentBytes + 1);
                    },
                    QStringLiteral("1,073,741,825 バイト")}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

namespace {

// In a child process: the address space it has now and 200 MB more, then the load; exits 0 when
// the load was refused naming the size and the document stayed.
[[noreturn]] void loadUnderASmallAddressSpace(const QString& path) {
    unsigned long pages = 0;
    FILE* status = std::fopen("/proc/self/statm", "r");
    if (!status || std::fscanf(status, "%lu", &pages) != 1) {
        std::_Exit(2);
    }
    const rlim_t bytes = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + 200'000'000;
    const rlimit smaller{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &smaller);
    RichTextBox box;
    box.setText(QStringLiteral("元の文書"));
    QString reason;
    const bool refused = !box.LoadFile(path, RichTextBox::FileKind::Text, &reason) &&
                         reason.contains(QStringLiteral("600,000,000 バイト")) &&
                         box.Text() == QStringLiteral("元の文書");
    std::_Exit(refused ? 0 : 1);
}

} // namespace

// A file within the cap but beyond the memory the program may have: the buffer cannot be had,
// the load ends with a notice naming the size and the document stays.
TEST(DocumentBytes, aFileBeyondTheMemoryAtHandIsRefusedWithItsSize) {
    QTemporaryDir folder;
    const QString path = sparseFile(folder, 600'000'000);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EXIT(loadUnderASmallAddressSpace(path), testing::ExitedWithCode(0), "");
}

namespace {

qint64 residentBytes() {
    unsigned long pages = 0;
    unsigned long resident = 0;
    FILE* status = std::fopen("/proc/self/statm", "r");
    const bool read = status && std::fscanf(status, "%lu %lu", &pages, &resident) == 2;
    if (status) {
        std::fclose(status);
    }
    return read ? qint64(resident) * ::sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

// The bytes a decoder is done with go back to the system while the rest stays as it was.
TEST(DocumentBytes, releasedBytesGiveTheirMemoryBackAndTheRestStays) {
    constexpr qsizetype size = qsizetype(100) << 20;
    constexpr qsizetype released = qsizetype(60) << 20;
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char('a' + i % 23);
    }
    const QByteArray rest = bytes.mid(released);
    const qint64 before = residentBytes();
    ReleaseReadBytes(bytes, released);
    EXPECT_LT(residentBytes(), before - (qint64(50) << 20));
    EXPECT_EQ(bytes.mid(released), rest);
}
