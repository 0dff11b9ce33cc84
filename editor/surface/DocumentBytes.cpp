#include "editor/surface/DocumentBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// From this size on, a buffer has memory pages of its own (the allocator maps it alone).
constexpr qsizetype kReleasableBytes = qsizetype(64) << 20;

void setReason(QString* reason, const QString& text) {
    if (reason) {
        *reason = text;
    }
}

QString tooLarge(qint64 bytes) {
    return QStringLiteral("ファイルが大きすぎます（%1）。").arg(ByteCountText(bytes));
}

} // namespace

QString OutOfMemoryText(qint64 bytes) {
    return QStringLiteral("メモリーが足りないため読み込めません（%1）。").arg(ByteCountText(bytes));
}

QString ByteCountText(qint64 bytes) {
    return QStringLiteral("%1 バイト").arg(QLocale(QLocale::Japanese).toString(bytes));
}

void ReleaseReadBytes(QByteArray& bytes, qsizetype count) {
    if (bytes.size() < kReleasableBytes || count <= 0) {
        return;
    }
    // Whole pages only, inside the consumed part: the pages around it hold what is still read.
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const auto start = quintptr(bytes.data());
    const quintptr from = (start + page - 1) / page * page;
    const quintptr to = (start + quintptr(std::min(count, bytes.size()))) / page * page;
    if (to > from) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
}

std::optional<QByteArray> ReadDocumentBytes(const QString& path, QString* reason) {
    // Looked at before opening: opening a pipe waits for a writer, and a device is read forever.
    const QFileInfo info(path);
    if (!info.exists()) {
        setReason(reason, QStringLiteral("ファイルが見つかりません。"));
        return std::nullopt;
    }
    if (info.isDir()) {
        setReason(reason, QStringLiteral("フォルダーです。"));
        return std::nullopt;
    }
    if (!info.isFile()) {
        setReason(reason, QStringLiteral("ファイルではありません（装置・パイプ・ソケットなど）。"));
        return std::nullopt;
    }
    if (info.size() > LargestDocumentBytes) {
        setReason(reason, tooLarge(info.size()));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setReason(reason, file.errorString());
        return std::nullopt;
    }
    try {
        // Read to its end rather than by its size: a file may grow meanwhile, and some (those of
        // the kernel) report no size at all. One byte of room beyond the size sees the end
        // without growing the buffer; the cap holds for what is read, too.
        QByteArray bytes(file.size() + 1, Qt::Uninitialized);
        qint64 filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                bytes.resize(filled + (qint64(1) << 16));
            }
            const qint64 read = file.read(bytes.data() + filled, bytes.size() - filled);
            if (read < 0) {
                setReason(reason, file.errorString());
                return std::nullopt;
            }
            if (read == 0) {
                bytes.truncate(filled);
                return bytes;
            }
            filled += read;
            if (filled > LargestDocumentBytes) {
                setReason(reason, tooLarge(filled));
                return std::nullopt;
            }
        }
    } catch (const std::bad_alloc&) {
        setReason(reason, OutOfMemoryText(info.size()));
        return std::nullopt;
    }
}
