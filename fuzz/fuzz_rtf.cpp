// libFuzzer target for the RTF reader and writer: any bytes are read (never a crash, hang or
// runaway memory); what was read is written, and reading that back gives the same lines. Read
// again and handed over a paragraph at a time, as large files are, the bytes make the same
// document.
// Run: build-fuzz/fuzz/fuzz_rtf -dict=fuzz/rtf.dict -max_len=65536 <corpus dir>
#include "editor/formats/Rtf.h"
#include "editor/formats/RtfDocumentFiller.h"
#include "editor/formats/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList lines(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    QString error;
    if (!ReadRtf(rtf, doc, &error)) {
        if (error.isEmpty())
            std::abort(); // a failure always says why
        return 0;
    }
    const QByteArray written = WriteRtf(doc);
    QTextDocument pieced;
    {
        RtfDocumentFiller filler(pieced);
        RtfContent rest;
        RtfReader reader(
            rest, [&](RtfContent&& piece) { filler.add(std::move(piece)); }, 1);
        if (!reader.read(rtf, nullptr))
            std::abort();
        filler.add(std::move(rest));
    }
    if (WriteRtf(pieced) != written)
        std::abort();
    QTextDocument again;
    if (!ReadRtf(written, again))
        std::abort();
    if (lines(doc) != lines(again))
        std::abort();
    return 0;
}
