#include "editor/surface/DocumentBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <new>

namespace {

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
        // Read to its end rather than by its size: a file may grow or shrink meanwhile, and some
        // (those of the kernel) report no size at all. The cap holds for what is read, too.
        QByteArray bytes;
        bytes.reserve(file.size());
        char piece[1 << 16];
        for (;;) {
            const qint64 read = file.read(piece, sizeof piece);
            if (read < 0) {
                setReason(reason, file.errorString());
                return std::nullopt;
            }
            if (read == 0) {
                return bytes;
            }
            if (bytes.size() + read > LargestDocumentBytes) {
                setReason(reason, tooLarge(bytes.size() + read));
                return std::nullopt;
            }
            bytes.append(piece, read);
        }
    } catch (const std::bad_alloc&) {
        setReason(reason, OutOfMemoryText(info.size()));
        return std::nullopt;
    }
}
