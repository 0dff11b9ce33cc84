// The character conversions and the search folding on generated documents of 100 KB, 1 MB and
// 10 MB of UTF-16 (50 K, 500 K and 5 M units): Japanese prose (hiragana, katakana, kanji,
// punctuation) mixed with ASCII words and numbers, full-width letters and digits and half-width
// katakana with sound marks, in CR LF lines. Reported in units per second (items_per_second).
// Goals on a 10 MB document: FoldForCompare at least 500 M units/s, every conversion at least
// 100 M units/s.
#include "bench/RunBenchmarks.h"
#include "tools/CharConversion.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

// bounded(size) yields an index from 0 to size − 1, so each character of the pool is equally
// likely.
QString pick(QRandomGenerator& random, const QString& pool) {
    return pool.mid(int(random.bounded(pool.size())), 1);
}

// Mixed Japanese and ASCII text of `units` UTF-16 units.
QString generate(qsizetype units) {
    // Static pools, built once and shared by every call to generate.
    static const QString hiragana = QStringLiteral(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよら"
        "りるれろわをんがぎぐげござじずぜぞだでどばびぶべぼぱぴぷぺぽっゃゅょ");
    static const QString katakana = QStringLiteral(
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラ"
        "リルレロワヲンガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポッャュョーヴ");
    static const QString kanji = QStringLiteral(
        "日本語文字列変換東京大阪名古屋札幌福岡時間年月曜週新規作成開保存印刷編集切取貼付検索置換全"
        "設定表示書式色背景計算定型句挿入終了確認吾輩猫名前無生見当薄暗所泣記憶人間始学生種族獰悪");
    static const QString punctuation = QStringLiteral("、。「」・～（）！？　");
    static const QString fullWidth = QStringLiteral("ＡＢＣａｂｃＸＹＺ０１２３４５６７８９");
    static const QStringList halfWidth = {"ﾃﾞｰﾀ", "ｶﾅ", "ﾊﾟｿｺﾝ", "ｳﾞｧ", "ﾌｧｲﾙ", "ｺﾋﾟｰ"};
    static const QStringList words = {"the",     "Editor", "RTF", "Shift_JIS", "file", "OK",  "Qt",
                                      "version", "2.25",   "ICU", "TEXT",      "save", "open"};

    // A fixed seed makes every run produce the same document, so results can be compared between
    // runs.
    QRandomGenerator random(932);
    QString text;
    // Reserves a little beyond units because the loop stops only after a whole line has pushed the
    // text past it.
    text.reserve(units + 256);
    while (text.size() < units) {
        // Four to twenty-seven pieces per line, as bounded(24) returns 0 to 23.
        const int pieces = 4 + int(random.bounded(24));
        for (int i = 0; i < pieces; ++i) {
            // choice 0–2 (30 %) adds a word and a number, 3 (10 %) a half-width katakana word, 4
            // (10 %) a run of 1–6 full-width characters, 5–9 (50 %) a run of 2–11 characters,
            // split 40 % hiragana, 20 % katakana, 30 % kanji and 10 % punctuation.
            const int choice = int(random.bounded(10));
            if (choice < 3) {
                text += words[int(random.bounded(words.size()))];
                text += QLatin1Char(' ');
                text += QString::number(random.bounded(100000));
                text += QLatin1Char(' ');
            } else if (choice == 3) {
                text += halfWidth[int(random.bounded(halfWidth.size()))];
            } else if (choice == 4) {
                for (int n = 1 + int(random.bounded(6)); n > 0; --n)
                    text += pick(random, fullWidth);
            } else {
                for (int n = 2 + int(random.bounded(10)); n > 0; --n) {
                    const int script = int(random.bounded(10));
                    text += pick(random, script < 4   ? hiragana
                                         : script < 6 ? katakana
                                         : script < 9 ? kanji
                                                      : punctuation);
                }
            }
        }
        text += QStringLiteral("\r\n");
    }
    // Cut to exactly units so that items_per_second counts the true size; the cut may split the
    // last line or its CR LF pair.
    text.truncate(units);
    return text;
}

// Caches one document per size, so every benchmark at that size shares a single generation done
// outside the timed loops; an empty entry marks a size not yet generated.
const QString& document(qsizetype units) {
    static std::map<qsizetype, QString> cache;
    QString& text = cache[units];
    if (text.isEmpty())
        text = generate(units);
    return text;
}

void Fold(benchmark::State& state) {
    const QString& text = document(state.range(0));
    for (auto _ : state) {
        QString folded = FoldForCompare(text);
        benchmark::DoNotOptimize(folded.data());
    }
    // Items are iterations × units, which makes items_per_second units per second: 10 iterations
    // on 5 M units report 50 M items.
    state.SetItemsProcessed(state.iterations() * text.size());
}

void Convert(benchmark::State& state, CharConversion conversion) {
    const QString& text = document(state.range(0));
    for (auto _ : state) {
        QString converted = ConvertChars(text, conversion);
        benchmark::DoNotOptimize(converted.data());
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}

// Decimal multiples: 5 * M is 5,000,000 units, 10 MB at two bytes per unit.
constexpr qsizetype K = 1000, M = 1000 * K;

void sizes(benchmark::internal::Benchmark* b) {
    // Every benchmark runs at all three sizes, reported in microseconds.
    b->Arg(50 * K)->Arg(500 * K)->Arg(5 * M)->Unit(benchmark::kMicrosecond);
}

// Seven conversions plus the folding, each registered for the three sizes through sizes.
BENCHMARK(Fold)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, UpperCase, CharConversion::UpperCase)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, LowerCase, CharConversion::LowerCase)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, ProperCase, CharConversion::ProperCase)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, Wide, CharConversion::Wide)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, Narrow, CharConversion::Narrow)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, Katakana, CharConversion::Katakana)->Apply(sizes);
BENCHMARK_CAPTURE(Convert, Hiragana, CharConversion::Hiragana)->Apply(sizes);

// Each table is built from the Unicode data on the first call that needs it, once per run.
void reportFirstCalls() {
    using Clock = std::chrono::steady_clock;
    // A one-character input keeps the conversion itself negligible, so each time is mostly table
    // building.
    const QString one = QStringLiteral("a");
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    const auto time = [&](auto call) {
        const auto start = Clock::now();
        call();
        return ms(Clock::now() - start);
    };
    // Each call is timed once with the steady clock; only a call that builds tables shows its
    // cost, so the printed figures hold only while no earlier conversion has run in the process.
    const double narrow = time([&] { ConvertChars(one, CharConversion::Narrow); });
    const double fold = time([&] { FoldForCompare(one); });
    const double upper = time([&] { ConvertChars(one, CharConversion::UpperCase); });
    std::printf("first call (builds the tables): Narrow with the width pairs %.2f ms, "
                "FoldForCompare %.2f ms, UpperCase %.2f ms\n",
                narrow, fold, upper);
}

} // namespace

int main(int argc, char** argv) {
    // Runs before any benchmark, so these are the process's first conversion calls and the timed
    // loops later find the tables already built.
    reportFirstCalls();
    return RunBenchmarks(argc, argv);
}
