// The code page 932 codec on generated documents of 100 KB, 1 MB and 10 MB: decoding the bytes of a
// file and encoding the text back, in MB/s of file bytes. "Mixed" is Japanese prose with ASCII
// words, numbers and half-width katakana in CR LF lines; "Ascii" and "Japanese" are the two
// extremes. IcuDecode is ICU's own converter on the same bytes, for comparison.
#include "bench/RunBenchmarks.h"
#include "editor/formats/TextCodec.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <QRandomGenerator>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Generates seeded pseudo-random text of three kinds, keeps each text with its code page 932 bytes
// per kind and size, and times DecodeCp932 and EncodeCp932 over them, with ICU's windows-31j
// converter as a decode baseline. generate measures its progress in encoded bytes, so a document
// reaches the requested size and overshoots it by less than one line. Both directions report
// throughput in file bytes, so decode and encode MB/s compare directly. main reports the first
// calls before any benchmark runs, so the one-time table build is timed apart from them.
enum Kind { Mixed, Ascii, Japanese };

// Draws an index in [0, size) and returns that one UTF-16 unit; every pool holds only single-unit
// characters, so each draw is one whole character.
QString pick(QRandomGenerator& random, const QString& pool) {
    return pool.mid(int(random.bounded(pool.size())), 1);
}

// Text of about `bytes` bytes once written as code page 932.
QString generate(Kind kind, qsizetype bytes) {
    static const QString hiragana = QStringLiteral(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよら"
        "りるれろわをんがぎぐげござじずぜぞだでどばびぶべぼぱぴぷぺぽっゃゅょ");
    static const QString katakana = QStringLiteral(
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラ"
        "リルレロワヲンガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポッャュョー");
    static const QString kanji = QStringLiteral(
        "日本語文字列変換東京大阪名古屋札幌福岡時間年月曜週新規作成開保存印刷編集切取貼付検索置換全"
        "設定表示書式色背景計算定型句挿入終了確認吾輩猫名前無生見当薄暗所泣記憶人間始学生種族獰悪"
        "髙");
    static const QString punctuation = QStringLiteral("、。「」・～－①㈱∥￢");
    static const QString halfWidth = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾞﾟｰ");
    static const QStringList words = {"the",     "editor", "RTF", "Shift_JIS", "file", "OK",  "Qt",
                                      "version", "2.25",   "ICU", "text",      "save", "open"};

    // Each kind gets its own fixed seed (Mixed 932, Ascii 933, Japanese 934), so every run builds
    // the same documents.
    QRandomGenerator random(932 + kind);
    QString text;
    text.reserve(bytes);
    qsizetype written = 0;
    QString line;
    while (written < bytes) {
        line.clear();
        // Between 4 and 27 pieces per line.
        const int pieces = 4 + int(random.bounded(24));
        for (int i = 0; i < pieces; ++i) {
            // Ascii lines hold only word-and-number pieces (0) and Japanese lines only full-width
            // runs (1); Mixed draws 0–9: 0 a word, 9 half-width katakana, 1–8 full-width runs.
            const int choice = kind == Ascii ? 0 : kind == Japanese ? 1 : int(random.bounded(10));
            if (choice == 0) {
                line += words[int(random.bounded(words.size()))];
                line += QLatin1Char(' ');
                line += QString::number(random.bounded(100000));
                line += QLatin1Char(' ');
            } else if (choice == 9) {
                for (int n = 1 + int(random.bounded(6)); n > 0; --n)
                    line += pick(random, halfWidth);
            } else {
                for (int n = 2 + int(random.bounded(10)); n > 0; --n) {
                    // Splits the full-width characters 40% hiragana, 20% katakana, 30% kanji and
                    // 10% punctuation.
                    const int script = int(random.bounded(10));
                    line += pick(random, script < 4   ? hiragana
                                         : script < 6 ? katakana
                                         : script < 9 ? kanji
                                                      : punctuation);
                }
            }
        }
        line += QStringLiteral("\r\n");
        text += line;
        // Counting encoded bytes, not characters, makes the loop end near the byte target whatever
        // mix of one- and two-byte characters the kind has.
        written += EncodeCp932(line).size();
    }
    return text;
}

struct Document {
    QString text;
    QByteArray bytes;
};

const Document& document(Kind kind, qsizetype bytes) {
    static std::map<std::pair<Kind, qsizetype>, Document> cache;
    Document& d = cache[{kind, bytes}];
    // An empty byte array marks an entry not yet built; once built, later calls with the same kind
    // and size return the cached document.
    if (d.bytes.isEmpty()) {
        d.text = generate(kind, bytes);
        int lost = 0;
        d.bytes = EncodeCp932(d.text, &lost);
        // Lost characters are reported but the document is kept and benchmarked as it is.
        if (lost != 0)
            std::fprintf(stderr, "generated text lost %d characters\n", lost);
    }
    return d;
}

void Decode(benchmark::State& state, Kind kind) {
    const Document& d = document(kind, state.range(0));
    for (auto _ : state) {
        QString text = DecodeCp932(d.bytes);
        benchmark::DoNotOptimize(text.data());
    }
    // Throughput counts the input file bytes per iteration.
    state.SetBytesProcessed(state.iterations() * d.bytes.size());
}

void Encode(benchmark::State& state, Kind kind) {
    const Document& d = document(kind, state.range(0));
    int lost = 0;
    for (auto _ : state) {
        QByteArray bytes = EncodeCp932(d.text, &lost);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Uses the stored file bytes rather than this loop's output, so encode and decode rates share
    // one unit.
    state.SetBytesProcessed(state.iterations() * d.bytes.size());
}

void IcuDecode(benchmark::State& state, Kind kind) {
    const Document& d = document(kind, state.range(0));
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-31j", &status);
    // Each code page 932 byte sequence decodes to at most one UTF-16 unit per byte, so a buffer of
    // the byte count holds the whole result.
    std::vector<UChar> out(std::size_t(d.bytes.size()));
    for (auto _ : state) {
        // Reset before each call, since ICU functions do nothing when handed a status that already
        // holds an error.
        status = U_ZERO_ERROR;
        const int length = ucnv_toUChars(converter, out.data(), int(out.size()),
                                         d.bytes.constData(), int(d.bytes.size()), &status);
        benchmark::DoNotOptimize(length);
    }
    ucnv_close(converter);
    state.SetBytesProcessed(state.iterations() * d.bytes.size());
}

// Decimal units: 10 MB is 10,000,000 bytes.
constexpr qsizetype KB = 1000, MB = 1000 * KB;

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100 * KB)->Arg(1 * MB)->Arg(10 * MB)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Decode, Mixed, Mixed)->Apply(sizes);
BENCHMARK_CAPTURE(Decode, Japanese, Japanese)->Apply(sizes);
BENCHMARK_CAPTURE(Decode, Ascii, Ascii)->Apply(sizes);
BENCHMARK_CAPTURE(Encode, Mixed, Mixed)->Apply(sizes);
BENCHMARK_CAPTURE(Encode, Japanese, Japanese)->Apply(sizes);
BENCHMARK_CAPTURE(Encode, Ascii, Ascii)->Apply(sizes);
BENCHMARK_CAPTURE(IcuDecode, Mixed, Mixed)->Arg(10 * MB)->Unit(benchmark::kMillisecond);

// The lookup tables are built from ICU on the first call, once per run of the program.
void reportFirstCalls() {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    // The smallest inputs that still go through the tables, so these times are almost all table
    // building.
    DecodeCp932(QByteArray("\x82\xa0"));
    const auto t1 = Clock::now();
    EncodeCp932(QStringLiteral("あ"));
    const auto t2 = Clock::now();
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("first call (builds the tables): decode %.2f ms, encode %.2f ms\n", ms(t1 - t0),
                ms(t2 - t1));
}

} // namespace

int main(int argc, char** argv) {
    // Must run before RunBenchmarks; otherwise the first benchmark iteration would absorb the
    // table build.
    reportFirstCalls();
    return RunBenchmarks(argc, argv);
}
