#include "editor/formats/Rtf.h"
#include "editor/formats/RtfDocumentFiller.h"
#include "editor/formats/RtfReader.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// From this size on, a second thread reads while this one fills the document with what has been
// read so far; putting runs into a QTextDocument costs more than reading them, so a large file
// loads in about the time of the filling alone. Smaller files are read in one go.
constexpr qsizetype kReadAlongsideBytes = 256 * 1024;
// Pieces read ahead of the filling at most: the reader is much quicker than the document, and
// what it has read waits here in a form as large as the document's own.
constexpr size_t kMaxWaitingPieces = 4;

bool admits(const RtfAdmit& admit, const RtfContent& piece) {
    return !admit || admit(piece.text.size(), qsizetype(piece.blocks.size()));
}

// How a read ended: the bytes are not RTF, the document was refused a piece, or it is whole.
enum class Outcome { NotRtf, Refused, Read };

Outcome readThenFill(const QByteArray& rtf, QTextDocument& into, RtfDropped& dropped,
                     QString* error, const RtfAdmit& admit) {
    RtfContent content;
    {
        RtfReader reader(content);
        if (!reader.read(rtf, error))
            return Outcome::NotRtf;
        dropped = reader.dropped();
    }
    if (!admits(admit, content))
        return Outcome::Refused;
    RtfDocumentFiller(into).add(std::move(content));
    return Outcome::Read;
}

Outcome readAlongside(const QByteArray& rtf, QTextDocument& into, RtfDropped& dropped,
                      QString* error, const RtfAdmit& admit) {
    std::mutex mutex;
    std::condition_variable handed; // a piece is waiting, or the reading finished
    std::condition_variable taken;  // room for a piece, or the filling gave up
    std::deque<RtfContent> pieces;
    bool finished = false;
    bool abandoned = false;
    bool isRtf = false;
    QString reason;
    std::exception_ptr failure;

    std::jthread reading([&] {
        try {
            RtfContent rest;
            RtfReader* self = nullptr;
            RtfReader reader(rest, [&](RtfContent&& piece) {
                {
                    std::unique_lock lock(mutex);
                    taken.wait(lock,
                               [&] { return abandoned || pieces.size() < kMaxWaitingPieces; });
                    if (abandoned) {
                        self->stop();
                        return;
                    }
                    pieces.push_back(std::move(piece));
                }
                handed.notify_one();
            });
            self = &reader;
            const bool read = reader.read(rtf, &reason);
            const std::lock_guard lock(mutex);
            if (read && !abandoned) {
                pieces.push_back(std::move(rest));
                dropped = reader.dropped();
            }
            isRtf = read;
            finished = true;
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            finished = true;
        }
        handed.notify_one();
    });

    // However the filling ends (an exception included), the reader waiting for room is let go
    // before it is joined.
    struct LetGo {
        std::mutex& mutex;
        std::condition_variable& taken;
        bool& abandoned;
        ~LetGo() {
            {
                const std::lock_guard lock(mutex);
                abandoned = true;
            }
            taken.notify_one();
        }
    };

    // Nothing touches the document before the reader has seen that the bytes are RTF.
    std::optional<RtfDocumentFiller> filler;
    bool refused = false;
    const LetGo letGo{mutex, taken, abandoned};
    for (;;) {
        std::unique_lock lock(mutex);
        handed.wait(lock, [&] { return finished || !pieces.empty(); });
        if (pieces.empty())
            break;
        RtfContent piece = std::move(pieces.front());
        pieces.pop_front();
        if (!admits(admit, piece)) {
            refused = abandoned = true;
            pieces.clear();
            lock.unlock();
            taken.notify_one();
            break;
        }
        lock.unlock();
        taken.notify_one();
        if (!filler)
            filler.emplace(into);
        filler->add(std::move(piece));
    }
    filler.reset();
    reading.join();
    if (failure)
        std::rethrow_exception(failure);
    if (refused)
        return Outcome::Refused;
    if (!isRtf && error)
        *error = reason;
    return isRtf ? Outcome::Read : Outcome::NotRtf;
}

} // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument& into, RtfDropped* dropped, QString* error,
             const RtfAdmit& admit) {
    RtfDropped found;
    const Outcome outcome = rtf.size() >= kReadAlongsideBytes
                                ? readAlongside(rtf, into, found, error, admit)
                                : readThenFill(rtf, into, found, error, admit);
    if (outcome != Outcome::Read)
        return false;
    if (error)
        error->clear();
    if (dropped)
        *dropped = found;
    return true;
}

bool ReadRtf(const QByteArray& rtf, QTextDocument& into, RtfDropped* dropped, QString* error) {
    return ReadRtf(rtf, into, dropped, error, RtfAdmit());
}

bool ReadRtf(const QByteArray& rtf, QTextDocument& into, QString* error) {
    return ReadRtf(rtf, into, nullptr, error);
}
