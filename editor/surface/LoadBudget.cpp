#include "editor/surface/LoadBudget.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Measured on Qt 6.4 (peak address space, which a limit counts, is above the resident size):
// a line costs the document about 220 bytes of records and the view's layout object about 350
// more; a character two bytes, which the doubling text buffer may reserve twice.
constexpr qint64 kBytesPerLine = 600;
constexpr qint64 kBytesPerCharacter = 4;
// Kept free for everything else the program does while and after loading: the thread that reads
// alongside, menus, the undo of the first edits.
constexpr qint64 kSpareBytes = 128ll * 1024 * 1024;

constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

// The first numbers of /proc/self/statm, in bytes: the address space and the data segment.
struct ProcessSize {
    qint64 addressSpace = 0;
    qint64 data = 0;
};

ProcessSize processSize() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    ProcessSize size;
    if (fields.size() > 5) {
        size.addressSpace = fields[0].toLongLong() * page;
        size.data = fields[5].toLongLong() * page;
    }
    return size;
}

qint64 roomUnder(int resource, qint64 used) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kUnlimited;
    }
    return qint64(std::min<rlim_t>(limit.rlim_cur, rlim_t(kUnlimited))) - used;
}

// MemAvailable and SwapFree of /proc/meminfo, in bytes.
qint64 availableMemory() {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) {
        return kUnlimited;
    }
    qint64 available = -1;
    qint64 swap = 0;
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        const auto kibibytes = [&] { return line.simplified().split(' ').value(1).toLongLong(); };
        if (line.startsWith("MemAvailable:")) {
            available = kibibytes() * 1024;
        } else if (line.startsWith("SwapFree:")) {
            swap = kibibytes() * 1024;
        }
    }
    return available < 0 ? kUnlimited : available + swap;
}

// Occurrences of the control word (given with its backslash) not followed by a letter, which
// would make it another word (\par, not \pard).
qint64 countWord(const QByteArray& bytes, QByteArrayView word) {
    qint64 count = 0;
    for (qsizetype at = bytes.indexOf(word); at >= 0; at = bytes.indexOf(word, at + word.size())) {
        const qsizetype after = at + word.size();
        if (after >= bytes.size() || !std::isalpha(static_cast<unsigned char>(bytes[after]))) {
            ++count;
        }
    }
    return count;
}

} // namespace

LoadBudget::LoadBudget(qint64 headroom)
    : left_(headroom - kSpareBytes) {}

qint64 LoadBudget::cost(const DocumentExtent& extent) {
    return extent.characters * kBytesPerCharacter + extent.lines * kBytesPerLine;
}

bool LoadBudget::fits(const DocumentExtent& extent) const {
    return cost(extent) <= left_;
}

bool LoadBudget::fitsRtfFile(const QByteArray& bytes) const {
    return fits({0, 1 + bytes.size() / 4}) || fits(RtfFileExtent(bytes));
}

bool LoadBudget::take(const DocumentExtent& extent) {
    if (!fits(extent)) {
        return false;
    }
    left_ -= cost(extent);
    return true;
}

qint64 MemoryHeadroom() {
    const ProcessSize size = processSize();
    const qint64 room = std::min({roomUnder(RLIMIT_AS, size.addressSpace),
                                  roomUnder(RLIMIT_DATA, size.data), availableMemory()});
    return std::max<qint64>(room, 0);
}

DocumentExtent TextFileExtent(const QByteArray& bytes) {
    // A line break is LF, CR LF or a lone CR; each LF and each CR not before an LF ends a line.
    qint64 lines = 1 + bytes.count('\n');
    for (qsizetype at = bytes.indexOf('\r'); at >= 0; at = bytes.indexOf('\r', at + 1)) {
        if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') {
            ++lines;
        }
    }
    return {bytes.size(), lines};
}

DocumentExtent RtfFileExtent(const QByteArray& bytes) {
    return {0,
            1 + countWord(bytes, "\\par") + countWord(bytes, "\\line") + countWord(bytes, "\\row")};
}
