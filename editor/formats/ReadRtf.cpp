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

bool readThenFill(const QByteArray& rtf, QTextDocument& into, RtfDropped& dropped, QString* error) {
    RtfContent content;
    {
        RtfReader reader(content);
        if (!reader.read(rtf, error))
            return false;
        dropped = reader.dropped();
    }
    RtfDocumentFiller(into).add(std::move(content));
    return true;
}

bool readAlongside(const QByteArray& rtf, QTextDocument& into, RtfDropped& dropped,
                   QString* error) {
    std::mutex mutex;
    std::condition_variable handed;
    std::deque<RtfContent> pieces;
    bool finished = false;
    bool isRtf = false;
    QString reason;
    std::exception_ptr failure;

    std::jthread reading([&] {
        try {
            RtfContent rest;
            RtfReader reader(rest, [&](RtfContent&& piece) {
                {
                    const std::lock_guard lock(mutex);
                    pieces.push_back(std::move(piece));
                }
                handed.notify_one();
            });
            const bool read = reader.read(rtf, &reason);
            const std::lock_guard lock(mutex);
            if (read) {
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

    // Nothing touches the document before the reader has seen that the bytes are RTF.
    std::optional<RtfDocumentFiller> filler;
    for (;;) {
        std::unique_lock lock(mutex);
        handed.wait(lock, [&] { return finished || !pieces.empty(); });
        if (pieces.empty())
            break;
        RtfContent piece = std::move(pieces.front());
        pieces.pop_front();
        lock.unlock();
        if (!filler)
            filler.emplace(into);
        filler->add(std::move(piece));
    }
    reading.join();
    if (failure)
        std::rethrow_exception(failure);
    if (!isRtf && error)
        *error = reason;
    return isRtf;
}

} // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument& into, RtfDropped* dropped, QString* error) {
    RtfDropped found;
    const bool read = rtf.size() >= kReadAlongsideBytes ? readAlongside(rtf, into, found, error)
                                                        : readThenFill(rtf, into, found, error);
    if (read && error)
        error->clear();
    if (read && dropped)
        *dropped = found;
    return read;
}

bool ReadRtf(const QByteArray& rtf, QTextDocument& into, QString* error) {
    return ReadRtf(rtf, into, nullptr, error);
}
