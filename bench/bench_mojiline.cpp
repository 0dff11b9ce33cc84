// The repeated-character window's insert of 99 rows of 99 columns, through the main window as the
// program runs it: the click on "挿 入", the main window's change handler and a repaint of the
// editing area. Into an empty document with line breaks (99 lines), without them (one line of
// 9,801 characters), and at the top of a 1 MB document (500 K UTF-16 units of mixed lines).
#include "app/frmEditor.h"
#include "bench/GeneratedDocument.h"
#include "bench/RunBenchmarks.h"
#include "editor/EditorServices.h"
#include "editor/surface/RichTextBox.h"
#include "tools/ui/frmMojiLine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

struct Session {
    std::unique_ptr<frmEditor> window;
    frmMojiLine* mojiLine = nullptr;
};

// The main window with the repeated-character window opened from its menu and filled in: ■, 99
// rows, 99 columns.
Session openSession(const QString& document, bool lineBreaks) {
    Session session;
    session.window = std::make_unique<frmEditor>(EditorServices::Real());
    session.window->RitEditor->setText(document);
    session.window->show();
    session.window->RitEditor->setSelStart(0);
    session.window->findChild<QAction*>(QStringLiteral("mnuMoji_ren"))->trigger();
    session.mojiLine = session.window->findChild<frmMojiLine*>(QStringLiteral("frmMojiLine"));
    session.mojiLine->txtMoji->setText(QStringLiteral("■"));
    session.mojiLine->txtGyo->setText(QStringLiteral("99"));
    session.mojiLine->txtRetu->setText(QStringLiteral("99"));
    session.mojiLine->Check1->setChecked(lineBreaks);
    QCoreApplication::processEvents();
    return session;
}

void insertAndShow(const Session& session) {
    session.mojiLine->Command1->click();
    session.window->RitEditor->viewport()->repaint();
}

void Insert99x99_EmptyDocument(benchmark::State& state) {
    const bool lineBreaks = state.range(0) != 0;
    const Session session = openSession(QString(), lineBreaks);
    RichTextBox* area = session.window->RitEditor;
    for (auto _ : state) {
        insertAndShow(session);
        state.PauseTiming();
        if (area->TextLength() != (lineBreaks ? 99 * 101 : 99 * 99)) {
            state.SkipWithError("the block did not arrive whole");
        }
        area->setText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void Insert99x99_AtTopOf1MB(benchmark::State& state) {
    const Session session = openSession(GeneratedDocument(500'000), true);
    RichTextBox* area = session.window->RitEditor;
    const int before = area->TextLength();
    for (auto _ : state) {
        insertAndShow(session);
        state.PauseTiming();
        if (area->TextLength() != before + 99 * 101) {
            state.SkipWithError("the block did not arrive whole");
        }
        area->undo();
        area->setSelStart(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Insert99x99_EmptyDocument)
    ->ArgName("lineBreaks")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Insert99x99_AtTopOf1MB)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
