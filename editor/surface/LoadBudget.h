#pragma once

#include <QtGlobal>

// What a document's text and lines will take in memory once it is read in and shown, and whether
// that fits in what the process can still get. A load asks before it fills anything and again
// for each piece it adds, so a document too large for the memory at hand ends the load with a
// notice instead of failing an allocation inside the text engine, where nothing could recover.
struct DocumentExtent {
    qint64 characters = 0;
    qint64 lines = 0;
};

class LoadBudget {
public:
    // Bytes the process can still get; see MemoryHeadroom().
    explicit LoadBudget(qint64 headroom);

    // Takes the extent's memory out of what is left; false, taking nothing, when it does not fit.
    bool take(const DocumentExtent& extent);
    // Whether the extent would fit, taking nothing.
    bool fits(const DocumentExtent& extent) const;
    // Whether an RTF file's lines would fit: a file that would fit with a line mark in every four
    // bytes is not searched for them.
    bool fitsRtfFile(const QByteArray& bytes) const;

    // The memory a shown document of this extent takes, at most: its text (whose buffer grows by
    // doubling), the engine's record of every line, and the layout object the view gives each
    // line when its width changes.
    static qint64 cost(const DocumentExtent& extent);

private:
    qint64 left_;
};

// The bytes the process can still allocate: the address space left under its limit (ulimit -v)
// and its data limit, and the memory the system has available with its free swap, whichever is
// least. Reads the limits and /proc each time it is called.
qint64 MemoryHeadroom();

// Upper bounds from a file's bytes, before it is decoded: a text file has at most a character per
// byte and a line per line break; an RTF file's lines are counted from its paragraph and line
// marks (its characters are counted as the reader hands them over).
DocumentExtent TextFileExtent(const QByteArray& bytes);
DocumentExtent RtfFileExtent(const QByteArray& bytes);
