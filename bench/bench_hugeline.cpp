// Documents whose content is one huge line: a text file of one 5 MB line (Japanese prose with
// ASCII words, UTF-8) and an RTF file of one 5 MB paragraph (the same prose in code page 932
// escapes, every third sentence bold). Each figure is the editing area as the user meets it:
// OpenToIdle is LoadFile and the first drawing; KeystrokeAtStart types one character at the start
// of the line and draws; ScrollToTheEnd is Ctrl+End and the drawing, then Ctrl+Home back.
#include "bench/RunBenchmarks.h"
#include "bench/ShownArea.h"
#include "editor/formats/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype FileBytes = 5'000'000;
const QString Sentence =
    QStringLiteral("ふみっこで日本語の文章を書く。Fumikko writes 1,234 words ＡＢＣ ｶﾀｶﾅ。");

QByteArray oneLineText() {
    const QByteArray sentence = Sentence.toUtf8();
    QByteArray bytes;
    while (bytes.size() < FileBytes) {
        bytes += sentence;
    }
    return bytes;
}

QByteArray rtfEscaped(const QString& text) {
    QByteArray out;
    for (const char byte : EncodeCp932(text)) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit < 0x80) {
            out += byte;
        } else {
            out += "\\'" + QByteArray::number(unit, 16).rightJustified(2, '0');
        }
    }
    return out;
}

QByteArray oneParagraphRtf() {
    QByteArray bytes = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                       "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}"
                       "\\f0\\fs22 ";
    const QByteArray plain = rtfEscaped(Sentence);
    const QByteArray bold = "{\\b " + plain + "}";
    for (int i = 0; bytes.size() < FileBytes; ++i) {
        bytes += i % 3 == 0 ? bold : plain;
    }
    return bytes + "\\par}";
}

// The file for the benchmark's argument: 0 the text file, 1 the RTF file.
QString writtenFile(int kind) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(kind == 0 ? QStringLiteral("one-line.txt")
                                                   : QStringLiteral("one-paragraph.rtf"));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(kind == 0 ? oneLineText() : oneParagraphRtf());
    }
    return path;
}

// A key pressed and released in the area, as the keyboard delivers it.
void press(RichTextBox& area, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QString text = key == Qt::Key_A ? QStringLiteral("a") : QString();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&area, &down);
    QApplication::sendEvent(&area, &up);
}

RichTextBox& loaded(benchmark::State& state) {
    RichTextBox& area = ShownArea();
    const int kind = int(state.range(0));
    state.SetLabel(kind == 0 ? "one-line text" : "one-paragraph RTF");
    if (!area.LoadFile(writtenFile(kind),
                       kind == 0 ? RichTextBox::FileKind::Text : RichTextBox::FileKind::Rtf)) {
        state.SkipWithError("the file did not load");
    }
    area.viewport()->repaint();
    return area;
}

void OpenToIdle(benchmark::State& state) {
    for (auto _ : state) {
        loaded(state);
        QCoreApplication::processEvents();
    }
}

void KeystrokeAtStart(benchmark::State& state) {
    RichTextBox& area = loaded(state);
    area.setFocus();
    for (auto _ : state) {
        area.setSelStart(0);
        press(area, Qt::Key_A);
        area.viewport()->repaint();
    }
}

void ScrollToTheEnd(benchmark::State& state) {
    RichTextBox& area = loaded(state);
    for (auto _ : state) {
        press(area, Qt::Key_End, Qt::ControlModifier);
        area.viewport()->repaint();
        press(area, Qt::Key_Home, Qt::ControlModifier);
    }
}

} // namespace

BENCHMARK(OpenToIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(KeystrokeAtStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ScrollToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
