// Opening and saving text documents in the editing area, against their floors: the code page 932
// decoding plus Qt's own setPlainText of the same bytes, and the encoding alone. The code page 932
// document is also opened as UTF-8. Documents of
// 100 KB, 1 MB and 10 MB of mixed Japanese and ASCII lines; rates are file bytes per second.
#include "bench/RunBenchmarks.h"
#include "bench/ShownArea.h"
#include "editor/formats/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

enum class Encoding { Cp932, Utf8 };

QByteArray generatedFile(qsizetype bytes, Encoding encoding) {
    const QString text = QStringLiteral(
        "ふみっこで日本語の文章を書く。Fumikko writes 1,234 words ＡＢＣ ｶﾀｶﾅ①～\r\n");
    const QByteArray line = encoding == Encoding::Utf8 ? text.toUtf8() : EncodeCp932(text);
    QByteArray file;
    file.reserve(bytes + line.size());
    while (file.size() < bytes) {
        file += line;
    }
    return file;
}

QString writtenFile(qsizetype bytes, Encoding encoding = Encoding::Cp932) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(
        QStringLiteral("doc%1-%2.txt").arg(bytes).arg(encoding == Encoding::Utf8 ? 8 : 932));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(generatedFile(bytes, encoding));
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

// The same document in UTF-8 without a mark: detected by its valid multi-byte sequences.
void OpenUtf8Text(benchmark::State& state) {
    const QString path = writtenFile(state.range(0), Encoding::Utf8);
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
BENCHMARK(OpenUtf8Text)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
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
