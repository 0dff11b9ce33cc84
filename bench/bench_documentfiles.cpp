// Opening and saving code page 932 text documents in the editing area, against their floors: the
// decoding plus Qt's own setPlainText of the same bytes, and the encoding alone. Documents of
// 100 KB, 1 MB and 10 MB of mixed Japanese and ASCII lines; rates are file bytes per second.
#include "bench/RunBenchmarks.h"
#include "bench/ShownArea.h"
#include "editor/formats/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray generatedFile(qsizetype bytes) {
    const QByteArray line = EncodeCp932(QStringLiteral(
        "ふみっこで日本語の文章を書く。Fumikko writes 1,234 words ＡＢＣ ｶﾀｶﾅ①～\r\n"));
    QByteArray file;
    file.reserve(bytes + line.size());
    while (file.size() < bytes) {
        file += line;
    }
    return file;
}

QString writtenFile(qsizetype bytes) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doc%1.txt").arg(bytes));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(generatedFile(bytes));
    }
    return path;
}

void OpenText(benchmark::State& state) {
    const QString path = writtenFile(state.range(0));
    RichTextBox& area = ShownArea();
    for (auto _ : state) {
        area.LoadFile(path, RichTextBox::FileKind::Text);
        area.viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecodeAndSetPlainText(benchmark::State& state) {
    const QString path = writtenFile(state.range(0));
    RichTextBox& area = ShownArea();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        area.setPlainText(DecodeCp932(file.readAll()));
        area.viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void SaveText(benchmark::State& state) {
    RichTextBox& area = ShownArea();
    area.LoadFile(writtenFile(state.range(0)), RichTextBox::FileKind::Text);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        area.SaveFile(path, RichTextBox::FileKind::Text);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncodeAlone(benchmark::State& state) {
    RichTextBox& area = ShownArea();
    area.LoadFile(writtenFile(state.range(0)), RichTextBox::FileKind::Text);
    const QString text = area.Text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeCp932(text));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The bytes of the document: its text with CR LF line breaks, encoded. Saving adds the file.
void EncodeDocument(benchmark::State& state) {
    RichTextBox& area = ShownArea();
    area.LoadFile(writtenFile(state.range(0)), RichTextBox::FileKind::Text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeCp932(area.Text()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(OpenText)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAndSetPlainText)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveText)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeAlone)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(EncodeDocument)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
