// Opening documents far larger than usual, in time and in memory: a 300 MB code page 932 text
// file of short mixed Japanese and ASCII lines (about 4.2 M lines), and a 30 MB RTF file of 5 M
// short paragraphs. Each opens once into the shown editing area, with its first drawing. Peak
// memory is the resident size the process reached during the open above what it held before
// (the kernel's high-water mark, reset just before), in MB and as a multiple of the file's size;
// `after` is what stays once the old document is gone. The floors: Qt's QTextDocument given the
// same text by setPlainText, alone (no view), and then what a view adds when it lays the
// document out at a new width (a layout object for every line).
#include "bench/RunBenchmarks.h"
#include "bench/ShownArea.h"
#include "editor/formats/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr qsizetype kTextBytes = 300'000'000;
constexpr int kParagraphs = 5'000'000;

// The resident size now and its high-water mark, in bytes, from /proc/self/status.
qint64 statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stoll(line.substr(std::string(field).size())) * 1024;
        }
    }
    return -1;
}

// Starts a measurement of peak memory from here: writing 5 to clear_refs resets the mark.
qint64 resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusBytes("VmRSS:");
}

void reportMemory(benchmark::State& state, qint64 before, qint64 fileBytes) {
    const double peak = double(statusBytes("VmHWM:") - before);
    const double after = double(statusBytes("VmRSS:") - before);
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_x_file"] = peak / double(fileBytes);
    state.counters["after_MB"] = after / 1e6;
    state.counters["file_MB"] = double(fileBytes) / 1e6;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Written piece by piece, so the process never holds the whole file.
QString textFile() {
    const QString path = folder().filePath(QStringLiteral("huge.txt"));
    if (!QFile::exists(path)) {
        const QByteArray line = EncodeCp932(QStringLiteral(
            "ふみっこで日本語の文章を書く。Fumikko writes 1,234 words ＡＢＣ ｶﾀｶﾅ①～\r\n"));
        const QByteArray block = line.repeated(100'000);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        for (qsizetype written = 0; written < kTextBytes; written += block.size())
            file.write(block);
    }
    return path;
}

QString rtfFile() {
    const QString path = folder().filePath(QStringLiteral("paragraphs.rtf"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset128 "
                   "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\n");
        const QByteArray block = QByteArray("p\\par\n").repeated(100'000);
        for (int written = 0; written < kParagraphs; written += 100'000)
            file.write(block);
        file.write("}");
    }
    return path;
}

// The shown area emptied, so that an open measures its own document only.
RichTextBox& emptyArea() {
    RichTextBox& area = ShownArea();
    area.setText(QString());
    area.document()->clearUndoRedoStacks();
    // What the last document freed goes back to the system, or the next one would reuse it
    // unseen by the resident size.
    malloc_trim(0);
    return area;
}

void open(benchmark::State& state, const QString& path, RichTextBox::FileKind kind) {
    const qint64 fileBytes = QFileInfo(path).size();
    for (auto _ : state) {
        state.PauseTiming();
        RichTextBox& area = emptyArea();
        const qint64 before = resetPeak();
        state.ResumeTiming();
        QString reason;
        if (!area.LoadFile(path, kind, &reason)) {
            state.SkipWithError(reason.toUtf8().constData());
            break;
        }
        area.viewport()->repaint();
        state.PauseTiming();
        reportMemory(state, before, fileBytes);
        state.counters["lines_M"] = double(area.document()->blockCount()) / 1e6;
        emptyArea();
        state.ResumeTiming();
    }
}

void BM_OpenHugeText(benchmark::State& state) {
    open(state, textFile(), RichTextBox::FileKind::Text);
}

void BM_OpenManyParagraphsRtf(benchmark::State& state) {
    open(state, rtfFile(), RichTextBox::FileKind::Rtf);
}

// The floor: setPlainText of the text alone into a document no view shows (`after`: the document
// alone), then what the document takes more once a view lays it out at a width (`shown_MB`).
void floor(benchmark::State& state, const QString& text, qint64 fileBytes) {
    for (auto _ : state) {
        state.PauseTiming();
        emptyArea();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
        const qint64 before = resetPeak();
        state.ResumeTiming();
        document->setPlainText(text);
        state.PauseTiming();
        reportMemory(state, before, fileBytes);
        const qint64 alone = statusBytes("VmRSS:");
        QPlainTextEdit view;
        view.resize(576, 420);
        view.setDocument(document.get());
        state.counters["shown_MB"] = double(statusBytes("VmRSS:") - alone) / 1e6;
        view.setDocument(nullptr);
        document.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

void BM_FloorHugeText(benchmark::State& state) {
    QFile file(textFile());
    file.open(QIODevice::ReadOnly);
    const qint64 fileBytes = file.size();
    const QString text = DecodeCp932(file.readAll());
    floor(state, text, fileBytes);
}

void BM_FloorManyParagraphs(benchmark::State& state) {
    const QString text = QStringLiteral("p\n").repeated(kParagraphs - 1) + QStringLiteral("p");
    floor(state, text, QFileInfo(rtfFile()).size());
}

} // namespace

BENCHMARK(BM_OpenHugeText)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FloorHugeText)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OpenManyParagraphsRtf)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FloorManyParagraphs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
