// Search and replace in the editing area on generated documents of 100 KB, 1 MB and 10 MB of
// UTF-16 (50 K, 500 K and 5 M units): Japanese prose with ASCII words in CR LF lines, and one
// occurrence of ふみっこ in every 50 units, written as ふみっこ, フミッコ or ﾌﾐｯｺ in turn
// (1,000, 10,000 and 100,000 occurrences). Every figure goes through the search window as a
// click on its button does: the document's text read from the editing area, the search, and the
// selection or the replacement made in the area.
// Goals on the 10 MB document: find next under 30 ms, replace all of 100,000 occurrences under
// 1 s as one undo step.
#include "bench/RunBenchmarks.h"
#include "editor/surface/MessageBox.h"
#include "editor/surface/RichTextBox.h"
#include "tools/TextSearch.h"
#include "tools/ui/frmKensaku.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextDocument>

#include <map>

namespace {

constexpr qsizetype UnitsPerOccurrence = 50;
const QString Word = QStringLiteral("ふみっこ");
const QString Variants[] = {QStringLiteral("ふみっこ"), QStringLiteral("フミッコ"),
                            QStringLiteral("ﾌﾐｯｺ")};

QString generate(qsizetype units) {
    static const QString prose = QStringLiteral(
        "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした"
        "所でニャーニャー泣いていた事だけは記憶している。ＡＢＣの本を読む。Qt 6 と ICU 72 で作る。"
        "ﾃﾞｰﾀを保存する。");
    QRandomGenerator random(10);
    QString text;
    text.reserve(units + 64);
    qsizetype count = 0;
    while (text.size() < units) {
        const qsizetype filler = UnitsPerOccurrence - Word.size();
        const qsizetype from = random.bounded(int(prose.size() - filler));
        text += QStringView(prose).mid(from, filler - 2);
        text += QStringLiteral("\r\n");
        text += Variants[count++ % 3];
    }
    text.truncate(units - units % UnitsPerOccurrence);
    return text;
}

const QString& document(qsizetype units) {
    static std::map<qsizetype, QString> cache;
    QString& text = cache[units];
    if (text.isEmpty()) {
        text = generate(units);
    }
    return text;
}

// Answers every message at once, as the user closing it would.
class SilentMessageBox : public MessageBox {
public:
    Answer Show(QWidget*, const QString&, Kind, const QString&) override { return Answer::Ok; }
};

// The editing area holding the document and the search window over it.
struct Bench {
    explicit Bench(qsizetype units)
        : window(&editor, messages, &editor) {
        editor.resize(800, 600);
        editor.show();
        editor.setText(document(units));
        window.show();
    }

    RichTextBox editor;
    SilentMessageBox messages;
    frmKensaku window;
};

TextSearch::Mode modeOf(benchmark::State& state) {
    return state.range(1) ? TextSearch::Mode::Exact : TextSearch::Mode::Folded;
}

void setMode(Bench& bench, benchmark::State& state) {
    bench.window.ChkKubetu->setChecked(modeOf(state) == TextSearch::Mode::Exact);
    state.SetLabel(state.range(1) ? "exact" : "folded");
}

// Find next from the middle of the document: the next occurrence lies a few units on.
void FindNext(benchmark::State& state) {
    Bench bench(state.range(0));
    setMode(bench, state);
    bench.window.Text1->setText(Word);
    const int middle = bench.editor.TextLength() / 2;
    for (auto _ : state) {
        bench.editor.setSelStart(middle);
        bench.window.Command1->click();
    }
    if (bench.editor.SelLength() != Word.size()) {
        state.SkipWithError("find next found nothing");
    }
}

// Find next as the user sees it: the click, and the area drawn with the match selected. Near: the
// caret in the middle, the next occurrence a few units on, on the same screen.
void FindNextNear(benchmark::State& state) {
    Bench bench(state.range(0));
    setMode(bench, state);
    bench.window.Text1->setText(Word);
    const int middle = bench.editor.TextLength() / 2;
    for (auto _ : state) {
        bench.editor.setSelStart(middle);
        bench.window.Command1->click();
        bench.editor.viewport()->repaint();
    }
    // The exact mode finds one occurrence in three.
    if (bench.editor.SelStart() - middle > 3 * UnitsPerOccurrence) {
        state.SkipWithError("find next did not find the next occurrence");
    }
}

// Far: the caret at the top, the only occurrence of the find text half the document on (5 MB
// of the 10 MB document).
void FindNextFar(benchmark::State& state) {
    Bench bench(state.range(0));
    setMode(bench, state);
    const QString mark = QStringLiteral("目印の言葉");
    const int middle = bench.editor.TextLength() / 2;
    bench.editor.setSelStart(middle);
    bench.editor.setSelText(mark);
    bench.window.Text1->setText(mark);
    for (auto _ : state) {
        bench.editor.setSelStart(0);
        bench.window.Command1->click();
        bench.editor.viewport()->repaint();
    }
    if (bench.editor.SelStart() != middle) {
        state.SkipWithError("find next did not find the far occurrence");
    }
}

// Find next where nothing follows: the whole document is read and searched to its end.
void FindNextToTheEnd(benchmark::State& state) {
    Bench bench(state.range(0));
    setMode(bench, state);
    bench.window.Text1->setText(QStringLiteral("見つからない"));
    for (auto _ : state) {
        bench.window.Check4->setChecked(true);
        bench.window.Command1->click();
    }
}

void ReplaceAll(benchmark::State& state) {
    Bench bench(state.range(0));
    setMode(bench, state);
    bench.window.Text1->setText(Word);
    bench.window.Text2->setText(QStringLiteral("ふみっこエディター"));
    const QString& original = document(state.range(0));
    const qsizetype occurrences = TextSearch(Word, modeOf(state)).FindAll(original).size();
    for (auto _ : state) {
        state.PauseTiming();
        bench.editor.setText(original);
        state.ResumeTiming();
        bench.window.Command4->click();
    }
    state.counters["occurrences"] = double(occurrences);
    if (bench.editor.TextLength() != original.size() + occurrences * 5) {
        state.SkipWithError("replace all left occurrences");
    }
    // One undo step takes the whole replacement back.
    bench.editor.undo();
    if (bench.editor.Text() != original) {
        state.SkipWithError("one undo did not restore the document");
    }
}

// Ctrl+Z after a replace all.
void UndoReplaceAll(benchmark::State& state) {
    Bench bench(state.range(0));
    setMode(bench, state);
    bench.window.Text1->setText(Word);
    bench.window.Text2->setText(QStringLiteral("ふみっこエディター"));
    for (auto _ : state) {
        state.PauseTiming();
        bench.editor.setText(document(state.range(0)));
        bench.window.Command4->click();
        state.ResumeTiming();
        bench.editor.undo();
    }
}

// The parts: the document's text read from the area, and the search alone.
void ReadText(benchmark::State& state) {
    RichTextBox editor;
    editor.setText(document(state.range(0)));
    for (auto _ : state) {
        QString text = editor.Text();
        benchmark::DoNotOptimize(text.data());
    }
}

void SearchToTheEnd(benchmark::State& state) {
    const QString& text = document(state.range(0));
    const TextSearch search(QStringLiteral("見つからない"), modeOf(state));
    state.SetLabel(state.range(1) ? "exact" : "folded");
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.Find(text, 1));
    }
}

void FindAll(benchmark::State& state) {
    const QString& text = document(state.range(0));
    const TextSearch search(Word, modeOf(state));
    state.SetLabel(state.range(1) ? "exact" : "folded");
    for (auto _ : state) {
        QList<int> starts = search.FindAll(text);
        benchmark::DoNotOptimize(starts.data());
    }
}

constexpr qsizetype K = 1000, M = 1000 * K;

void sizesAndModes(benchmark::internal::Benchmark* b) {
    for (qsizetype units : {50 * K, 500 * K, 5 * M}) {
        for (int exact : {0, 1}) {
            b->Args({units, exact});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(50 * K)->Arg(500 * K)->Arg(5 * M)->Unit(benchmark::kMillisecond);
}

BENCHMARK(FindNext)->Apply(sizesAndModes);
BENCHMARK(FindNextNear)->Apply(sizesAndModes);
BENCHMARK(FindNextFar)->Apply(sizesAndModes);
BENCHMARK(FindNextToTheEnd)->Apply(sizesAndModes);
BENCHMARK(ReplaceAll)->Apply(sizesAndModes)->Iterations(5);
BENCHMARK(UndoReplaceAll)->Apply(sizesAndModes)->Iterations(5);
BENCHMARK(ReadText)->Apply(sizes);
BENCHMARK(SearchToTheEnd)->Apply(sizesAndModes);
BENCHMARK(FindAll)->Apply(sizesAndModes);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
