// The RTF codec on a generated 5 MB RTF file (Japanese and ASCII prose, runs in several fonts,
// sizes, bold, italic, underline, colours; some centred and right-aligned lines), in MB/s of RTF
// bytes. Load: LoadFile of the file into a shown, empty editing area, then its repaint; its floor,
// in the same run, is setPlainText of the same text into the area's document, then the repaint.
// Fill only: what was read going into a document not shown; its floor is setPlainText into such a
// document. Save: WriteRtf; its floor is toHtml() of the same document. Three documents: heavy
// formatting (every run in a random look), light (as typed in the editor) and none (aligned lines
// only).
#include "bench/RunBenchmarks.h"
#include "bench/ShownArea.h"
#include "editor/formats/Rtf.h"
#include "editor/formats/RtfDocumentFiller.h"
#include "editor/formats/RtfReader.h"
#include "editor/surface/AlignedLayout.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

constexpr qsizetype kRtfBytes = 5 * 1000 * 1000;

QString pick(QRandomGenerator& random, const QString& pool, int count) {
    QString s;
    for (int i = 0; i < count; ++i)
        s += pool.at(int(random.bounded(pool.size())));
    return s;
}

// A document whose RTF is about `bytes` long.
// Heavy: every line has 1 to 6 runs, each in a random look. Light: a document as typed in the
// editor: most text in the base font, one line in three with a word in another look. Unformatted:
// all text in the base font.
enum Style { Heavy = 0, Light = 1, Unformatted = 2 };

void generate(QTextDocument& doc, qsizetype bytes, Style style) {
    static const QString hiragana = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬ"
                                                   "ねのはひふへほまみむめもやゆよらりるれろわをん"
                                                   "がぎぐげござじずぜぞだでどばびぶべぼっゃゅょ");
    static const QString kanji = QStringLiteral(
        "日本語文字列変換東京大阪時間年月曜新規作成保存印刷編集検索置換設定表示書式色背景計算定型句"
        "挿入終了確認吾輩猫名前生見当薄暗所泣記憶人間学種族");
    static const QString katakana =
        QStringLiteral("アイウエオカキクケコサシスセソタチツテトナニヌネノ");
    static const QStringList words = {"the",  "editor", "RTF",  "file", "OK",   "Qt",     "version",
                                      "2.25", "ICU",    "text", "save", "open", "{brace}"};
    static const QStringList families = {QString(), QStringLiteral("ＭＳ 明朝"),
                                         QStringLiteral("Arial"), QStringLiteral("ＭＳ ゴシック")};
    QRandomGenerator random(5);
    QTextCursor c(&doc);
    c.beginEditBlock();
    qsizetype estimate = 0;
    bool first = true;
    while (estimate < bytes) {
        QTextBlockFormat bf;
        const quint32 a = random.bounded(10);
        bf.setAlignment(a == 0 ? Qt::AlignHCenter : a == 1 ? Qt::AlignRight : Qt::AlignLeft);
        if (first)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        first = false;
        const bool formatted = style == Heavy || (style == Light && random.bounded(3) == 0);
        const int runs = style == Heavy ? 1 + int(random.bounded(6)) : formatted ? 3 : 1;
        for (int r = 0; r < runs; ++r) {
            QTextCharFormat f;
            const bool plainRun = style != Heavy && (!formatted || r != 1);
            const QString family = families[int(random.bounded(families.size()))];
            if (plainRun)
                f = QTextCharFormat();
            else if (!family.isEmpty())
                f.setFontFamilies({family});
            if (!plainRun && random.bounded(3) == 0)
                f.setFontPointSize(9 + random.bounded(8));
            if (!plainRun && random.bounded(4) == 0)
                f.setFontWeight(QFont::Bold);
            if (!plainRun && random.bounded(6) == 0)
                f.setFontItalic(true);
            if (!plainRun && random.bounded(10) == 0)
                f.setFontUnderline(true);
            static const QRgb palette[] = {0xFF0000, 0x0000FF, 0x008000, 0x800080, 0xFF8000};
            if (!plainRun && random.bounded(5) == 0)
                f.setForeground(QColor(palette[random.bounded(5)]));
            QString text;
            const int pieces = plainRun ? 4 + int(random.bounded(12)) : 1 + int(random.bounded(5));
            for (int p = 0; p < pieces; ++p) {
                switch (random.bounded(4)) {
                case 0:
                    text += words[int(random.bounded(words.size()))] + QLatin1Char(' ');
                    estimate += 6;
                    break;
                case 1: {
                    const int n = 2 + int(random.bounded(8));
                    text += pick(random, hiragana, n);
                    estimate += n * 8;
                    break;
                }
                case 2: {
                    const int n = 1 + int(random.bounded(4));
                    text += pick(random, kanji, n);
                    estimate += n * 8;
                    break;
                }
                default: {
                    const int n = 1 + int(random.bounded(4));
                    text += pick(random, katakana, n) + QStringLiteral("、");
                    estimate += (n + 1) * 8;
                    break;
                }
                }
            }
            c.insertText(text, f);
            estimate += 12;
        }
        estimate += 8;
    }
    c.endEditBlock();
}

struct Fixture {
    QByteArray rtf;
    QString path; // the RTF as a file
    QString plain;
    std::unique_ptr<QTextDocument> doc;
};

const Fixture& fixture(Style style = Heavy) {
    static Fixture fixtures[3];
    Fixture& fx = fixtures[style];
    if (fx.doc)
        return fx;
    {
        QTextDocument source;
        generate(source, kRtfBytes, style);
        fx.rtf = WriteRtf(source);
        static QTemporaryDir folder;
        fx.path = folder.filePath(QStringLiteral("generated%1.rtf").arg(int(style)));
        QFile file(fx.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fx.rtf) != fx.rtf.size())
            qFatal("cannot write %s", qPrintable(fx.path));
        fx.doc = std::make_unique<QTextDocument>();
        fx.doc->setDocumentLayout(new QPlainTextDocumentLayout(fx.doc.get()));
        ReadRtf(fx.rtf, *fx.doc);
        fx.plain = fx.doc->toPlainText();
    }
    return fx;
}

// Both loads start from an empty area, so neither pays for taking down the other's document.
void emptyBeforehand(benchmark::State& state, RichTextBox& area) {
    state.PauseTiming();
    area.document()->clear();
    state.ResumeTiming();
}

void BM_LoadRtf(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    RichTextBox& area = ShownArea();
    for (auto _ : state) {
        emptyBeforehand(state, area);
        if (!area.LoadFile(f.path, RichTextBox::FileKind::Rtf))
            state.SkipWithError("LoadFile failed");
        area.viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * f.rtf.size());
    state.counters["rtf_MB"] = double(f.rtf.size()) / 1e6;
    state.counters["chars_M"] = double(f.plain.size()) / 1e6;
}

// The parse alone, before anything goes into a document.
void BM_LoadRtfParseOnly(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    for (auto _ : state) {
        RtfContent content;
        RtfReader reader(content);
        benchmark::DoNotOptimize(reader.read(f.rtf, nullptr));
        state.counters["runs_K"] = double(content.runs.size()) / 1e3;
    }
    state.SetBytesProcessed(state.iterations() * f.rtf.size());
}

// The filling alone: the pieces as the reader hands them over go into a fresh document of the
// area's kind, not shown. Its floor is setPlainText of the same text into such a document.
std::unique_ptr<QTextDocument> hiddenDocument() {
    auto doc = std::make_unique<QTextDocument>();
    auto* layout = new AlignedLayout(doc.get());
    doc->setDocumentLayout(layout);
    layout->setShown(false);
    return doc;
}

void BM_LoadRtfFillOnly(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    std::vector<RtfContent> read;
    {
        RtfContent rest;
        RtfReader reader(rest, [&](RtfContent&& piece) { read.push_back(std::move(piece)); });
        reader.read(f.rtf, nullptr);
        read.push_back(std::move(rest));
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<RtfContent> pieces = read;
        std::unique_ptr<QTextDocument> doc = hiddenDocument();
        state.ResumeTiming();
        {
            RtfDocumentFiller filler(*doc);
            for (RtfContent& piece : pieces)
                filler.add(std::move(piece));
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_LoadFloorSetPlainTextOnly(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QTextDocument> doc = hiddenDocument();
        state.ResumeTiming();
        doc->setPlainText(f.plain);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_LoadFloorSetPlainText(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    RichTextBox& area = ShownArea();
    for (auto _ : state) {
        emptyBeforehand(state, area);
        area.document()->setPlainText(f.plain);
        area.viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * f.rtf.size()); // same bytes, to compare MB/s
}

void BM_SaveRtf(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray out = WriteRtf(*f.doc);
        size = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_SaveFloorToHtml(benchmark::State& state) {
    const Fixture& f = fixture(Style(state.range(0)));
    for (auto _ : state) {
        const QString html = f.doc->toHtml();
        benchmark::DoNotOptimize(html.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.rtf.size()); // the RTF's bytes, to compare
}

} // namespace

// Argument: 0 heavy formatting, 1 light, 2 none.
BENCHMARK(BM_LoadRtf)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(BM_LoadRtfParseOnly)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_LoadRtfFillOnly)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_LoadFloorSetPlainTextOnly)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_LoadFloorSetPlainText)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(BM_SaveRtf)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_SaveFloorToHtml)
    ->Arg(Heavy)
    ->Arg(Light)
    ->Arg(Unformatted)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // FUMIKKO_BENCH_RTF_DUMP=<file>: write the generated RTF there (to open it elsewhere) and stop.
    const QString dump = qEnvironmentVariable("FUMIKKO_BENCH_RTF_DUMP");
    if (!dump.isEmpty()) {
        QFile file(dump);
        return file.open(QIODevice::WriteOnly) && file.write(fixture().rtf) == fixture().rtf.size()
                   ? 0
                   : 1;
    }
    return RunBenchmarks(argc, argv);
}
