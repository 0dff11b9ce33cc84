// The keystroke path of the main window: the change handler after one keystroke, a whole keystroke
// at the top of the document with its repaint, and Qt's own insert, on documents of 100 KB, 1 MB
// and 10 MB (50 K, 500 K and 5 M UTF-16 units of mixed Japanese and ASCII lines), with recovery
// snapshots on and off, and the part of a snapshot the window itself does.
#include "app/frmEditor.h"
#include "bench/GeneratedDocument.h"
#include "bench/RunBenchmarks.h"
#include "editor/EditorServices.h"
#include "editor/formats/DocumentCopy.h"
#include "editor/formats/Rtf.h"
#include "editor/surface/RichTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// One window per document size (and with recovery snapshots on or off), kept for the whole run:
// building a 10 MB document takes longer than the measurements themselves. They are closed before
// the application goes. Snapshots go to a folder of the run's own.
std::map<std::pair<int, bool>, std::unique_ptr<frmEditor>> windows;

frmEditor& windowWith(int units, bool snapshots = true) {
    static QTemporaryDir recovery;
    auto& window = windows[{units, snapshots}];
    if (!window) {
        EditorServices services = EditorServices::Real();
        services.recoveryFolder = snapshots ? recovery.path() : QString();
        window = std::make_unique<frmEditor>(services);
        window->RitEditor->setText(GeneratedDocument(units));
        window->show();
        window->RitEditor->setSelStart(0);
        QCoreApplication::processEvents();
    }
    return *window;
}

void sendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

void ChangeHandler(benchmark::State& state) {
    frmEditor& window = windowWith(int(state.range(0)));
    for (auto _ : state) {
        emit window.RitEditor->Change();
    }
}

// A character typed at the top and taken back, each with the change handler and a repaint of
// the area; reported per keystroke. The second argument turns recovery snapshots off (0) or on.
void KeystrokeAtTop(benchmark::State& state) {
    frmEditor& window = windowWith(int(state.range(0)), state.range(1) != 0);
    RichTextBox* area = window.RitEditor;
    area->setSelStart(0);
    for (auto _ : state) {
        sendKey(area, Qt::Key_A, QStringLiteral("a"));
        area->viewport()->repaint();
        sendKey(area, Qt::Key_Backspace, QString());
        area->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["per_keystroke_us"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

// Qt's own insert and removal of one character at the top, without our handler or a repaint.
void QtInsertAtTop(benchmark::State& state) {
    frmEditor& window = windowWith(int(state.range(0)));
    QTextDocument* document = window.RitEditor->document();
    const bool blocked = window.RitEditor->blockSignals(true);
    for (auto _ : state) {
        QTextCursor cursor(document);
        cursor.insertText(QStringLiteral("a"));
        cursor.deletePreviousChar();
    }
    window.RitEditor->blockSignals(blocked);
    state.SetItemsProcessed(state.iterations() * 2);
}

// What a recovery snapshot costs the window: a copy of the document taken on its thread (the RTF
// and the file are written from it on a worker). This is the longest the window stops for one
// snapshot. SnapshotRtfOnTheWorker is the worker's part, for comparison.
void SnapshotOnTheWindowThread(benchmark::State& state) {
    frmEditor& window = windowWith(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DocumentCopy::Of(*window.RitEditor->document()));
    }
}

void SnapshotRtfOnTheWorker(benchmark::State& state) {
    frmEditor& window = windowWith(int(state.range(0)));
    const DocumentCopy copy = DocumentCopy::Of(*window.RitEditor->document());
    for (auto _ : state) {
        QTextDocument rebuilt;
        copy.fill(rebuilt);
        benchmark::DoNotOptimize(WriteRtf(rebuilt));
    }
}

constexpr int Sizes[] = {50'000, 500'000, 5'000'000};

} // namespace

BENCHMARK(ChangeHandler)->Arg(Sizes[0])->Arg(Sizes[1])->Arg(Sizes[2]);
BENCHMARK(KeystrokeAtTop)
    ->ArgsProduct({{Sizes[0], Sizes[1], Sizes[2]}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotOnTheWindowThread)
    ->Arg(Sizes[0])
    ->Arg(Sizes[1])
    ->Arg(Sizes[2])
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SnapshotRtfOnTheWorker)->Arg(Sizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(QtInsertAtTop)
    ->Arg(Sizes[0])
    ->Arg(Sizes[1])
    ->Arg(Sizes[2])
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    const int status = RunBenchmarks(argc, argv);
    windows.clear();
    return status;
}
