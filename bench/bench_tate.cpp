// Vertical layout of a generated 1 MB document (500 K UTF-16 units of Japanese prose with ASCII
// words, numbers, full-width letters and half-width katakana, in CR LF lines), in the fonts of the
// editing area. LayOutAll: the editing area's paragraphs read and every page laid out, in each
// layout. FirstSpread: what the preview command does before the user sees anything: the
// paragraphs read, the preview window made and shown with its first two pages painted.
#include "bench/GeneratedDocument.h"
#include "bench/RunBenchmarks.h"
#include "editor/surface/JapaneseFonts.h"
#include "tate/VerticalDocument.h"
#include "tate/VerticalLayout.h"
#include "tate/ui/frmTatePreview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTextDocument>

namespace {

constexpr int kUnits = 500 * 1000;
const VerticalPageSetup A4{QSizeF(595, 842), QMarginsF(56.7, 56.7, 56.7, 56.7)};

QTextDocument& document() {
    static QTextDocument* text = [] {
        auto* made = new QTextDocument;
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPointSizeF(11.25);
        made->setDefaultFont(font);
        made->setPlainText(GeneratedDocument(kUnits));
        return made;
    }();
    return *text;
}

void LayOutAll(benchmark::State& state) {
    VerticalOptions options;
    options.style = state.range(0) ? VerticalStyle::Manuscript : VerticalStyle::Body;
    int pages = 0;
    for (auto _ : state) {
        VerticalLayout layout(
            std::make_shared<VerticalDocument>(VerticalDocument::FromTextDocument(document())), A4,
            options);
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
    state.SetLabel(state.range(0) ? "原稿用紙" : "本文");
}
BENCHMARK(LayOutAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void FirstSpread(benchmark::State& state) {
    VerticalOptions options;
    options.style = state.range(0) ? VerticalStyle::Manuscript : VerticalStyle::Body;
    for (auto _ : state) {
        frmTatePreview preview(
            std::make_shared<VerticalDocument>(VerticalDocument::FromTextDocument(document())), A4,
            options);
        preview.show();
        benchmark::DoNotOptimize(preview.grab());
    }
    state.SetLabel(state.range(0) ? "原稿用紙" : "本文");
}
BENCHMARK(FirstSpread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallJapaneseFontSubstitutions();
    return RunBenchmarks(argc, argv);
}
