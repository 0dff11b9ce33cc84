#include "editor/formats/SafeFileWrite.h"
#include "editor/formats/FileWriteMessage.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode;
}

class SafeFileWriteTest : public testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

} // namespace

TEST_F(SafeFileWriteTest, createsOrReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    const mode_t mask = ::umask(022);
    const FileWriteResult created = SafeFileWrite(path("new.txt"), "first");
    ::umask(mask);
    EXPECT_TRUE(created.confirmed());
    EXPECT_FALSE(created.replacing);
    EXPECT_EQ(ReadBytes(path("new.txt")), QByteArray("first"));
    EXPECT_EQ(modeOf(path("new.txt")) & 07777, mode_t(0644));

    ASSERT_EQ(::chmod(QFile::encodeName(path("new.txt")).constData(), 0640), 0);
    const FileWriteResult replaced = SafeFileWrite(path("new.txt"), QByteArray(100'000, 'x'));
    EXPECT_TRUE(replaced.confirmed());
    EXPECT_TRUE(replaced.replacing);
    EXPECT_EQ(ReadBytes(path("new.txt")), QByteArray(100'000, 'x'));
    EXPECT_EQ(modeOf(path("new.txt")) & 07777, mode_t(0640));
    EXPECT_EQ(entries(folder.path()), QStringList{QStringLiteral("new.txt")});
}

TEST_F(SafeFileWriteTest, aLinkKeepsPointingAtTheFileItNames) {
    WriteBytes(path("real.txt"), "old");
    ASSERT_TRUE(QFile::link(path("real.txt"), path("link.txt")));
    EXPECT_TRUE(SafeFileWrite(path("link.txt"), "new").confirmed());
    EXPECT_TRUE(S_ISLNK(modeOf(path("link.txt"))));
    EXPECT_EQ(ReadBytes(path("real.txt")), QByteArray("new"));
    EXPECT_EQ(entries(folder.path()),
              (QStringList{QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
}

TEST_F(SafeFileWriteTest, refusesWhatCannotBeReplacedAndLeavesItAlone) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    WriteBytes(path("locked.ini"), "kept");
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked.ini")).constData(), 0444), 0);
    struct Row {
        const char* name;
        FileWriteStep step;
        int error;
    };
    const Row rows[] = {
        {"folder", FileWriteStep::CheckTarget, EISDIR},
        {"pipe", FileWriteStep::CheckTarget, EINVAL},
        {"missing/new.txt", FileWriteStep::CreateTemporary, ENOENT},
        {"locked.ini/new.txt", FileWriteStep::CreateTemporary, ENOTDIR},
    };
    for (const Row& row : rows) {
        const FileWriteResult result = SafeFileWrite(path(QString::fromUtf8(row.name)), "new");
        EXPECT_EQ(result.failedStep, row.step) << row.name;
        EXPECT_EQ(result.error, row.error) << row.name;
        EXPECT_FALSE(result.saved()) << row.name;
    }
    // Nobody may write it: read-only even for root, when asked to hold to the permission bits.
    const FileWriteResult locked =
        SafeFileWrite(path("locked.ini"), "new", ReadOnlyFiles::NoWritePermission);
    EXPECT_EQ(locked.failedStep, FileWriteStep::CheckTarget);
    EXPECT_EQ(FileWriteMessage(locked), QStringLiteral("読み取り専用のファイルです。"));
    EXPECT_EQ(ReadBytes(path("locked.ini")), QByteArray("kept"));
    EXPECT_EQ(entries(folder.path()),
              (QStringList{QStringLiteral("folder"), QStringLiteral("locked.ini"),
                           QStringLiteral("pipe")}));
}

// A writable file in a folder where no new file may be made: the rename cannot happen, and the
// message is about the folder.
TEST_F(SafeFileWriteTest, aReadOnlyFolderIsNamedAsSuch) {
    const QString inner = path("locked");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    const QString file = inner + QStringLiteral("/doc.txt");
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(inner).constData(), 0555), 0);
    if (::access(QFile::encodeName(inner).constData(), W_OK) == 0) {
        ::chmod(QFile::encodeName(inner).constData(), 0755);
        GTEST_SKIP() << "permission bits do not bind this user (root): no read-only folder";
    }
    const FileWriteResult result = SafeFileWrite(file, "new");
    ::chmod(QFile::encodeName(inner).constData(), 0755);
    EXPECT_EQ(result.failedStep, FileWriteStep::CreateTemporary);
    EXPECT_EQ(result.error, EACCES);
    EXPECT_TRUE(FileWriteMessage(result).startsWith(
        QStringLiteral("フォルダー %1 に書き込めません。").arg(inner)));
    EXPECT_EQ(ReadBytes(file), QByteArray("old"));
    EXPECT_EQ(entries(inner), QStringList{QStringLiteral("doc.txt")});
}

// A real disk that fills up part way: a small tmpfs mounted in a private mount namespace of a
// child process, so nothing outside sees it.
TEST_F(SafeFileWriteTest, aDiskThatFillsUpPartWayKeepsTheOldFile) {
    const QByteArray mountPoint = QFile::encodeName(path("disk"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("disk")));
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
            ::_exit(77);
        }
        const QString disk = QFile::decodeName(mountPoint);
        const QString file = disk + QStringLiteral("/doc.txt");
        WriteBytes(file, "old");
        WriteBytes(disk + QStringLiteral("/filler"), QByteArray(40 * 1024, 'f'));
        const FileWriteResult result = SafeFileWrite(file, QByteArray(64 * 1024, 'n'));
        const QByteArray line = QByteArray::number(int(result.failedStep)) + ' ' +
                                QByteArray::number(result.error) + ' ' + ReadBytes(file) + ' ' +
                                QByteArray::number(entries(disk).size()) + ' ' +
                                FileWriteMessage(result).toUtf8();
        ::write(report[1], line.constData(), size_t(line.size()));
        ::umount(mountPoint.constData());
        ::_exit(0);
    }
    ::close(report[1]);
    QByteArray line;
    char buffer[4096];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        line.append(buffer, got);
    }
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no private mount namespace with a tmpfs here (needs CAP_SYS_ADMIN)";
    }
    const QList<QByteArray> fields = line.split(' ');
    ASSERT_GE(fields.size(), 5) << line.toStdString();
    EXPECT_EQ(fields[0].toInt(), int(FileWriteStep::Write));
    EXPECT_EQ(fields[1].toInt(), ENOSPC);
    EXPECT_EQ(fields[2], QByteArray("old"));
    EXPECT_EQ(fields[3].toInt(), 2); // doc.txt and filler: no temporary file
    EXPECT_TRUE(QString::fromUtf8(line).contains(QStringLiteral("ディスクがいっぱいです")))
        << line.toStdString();
}
