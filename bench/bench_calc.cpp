// The evaluator on the longest expression the program accepts: 32,767 characters, about 8,000
// operators, groups nested up to four deep (tests/calc/ExpressionGenerator: LongExpression).
// Reference: the literal, slow procedure (tests/calc/ReferenceCalc), with an empty
// event pump called at every step of every operand search as the slot-by-slot procedure does. Ours:
// StringCalc with an empty pump set. Both run in the same program; at the end it prints both times
// and the ratio. The *_ProcessEvents variants give both the pump the program gives them,
// QCoreApplication::processEvents() (on an idle application here).
// Goal: ours (Resolve + ExpAnswer) under 10 ms.
#include "calc/StringCalc.h"

#include "ExpressionGenerator.h"
#include "ReferenceCalc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Built on the first call and kept in a function-local static, so every benchmark and main share
// one text and generating it never falls inside a timed loop.
const QString& Expression() {
    static const QString expression = LongExpression(StringCalc::MaxExpressionLength);
    return expression;
}

// Turns the tokens left by the last timed iteration into counters: tokens that are exactly one of
// the four operators, and opening brackets as groups.
void SetCounters(benchmark::State& state, const QStringList& tokens) {
    int operators = 0;
    int groups = 0;
    for (const QString& t : tokens) {
        if (t == QLatin1String("*") || t == QLatin1String("/") || t == QLatin1String("+") ||
            t == QLatin1String("-"))
            ++operators;
        else if (t == QLatin1String("("))
            ++groups;
    }
    // Counts operator symbols in the raw text rather than in the tokens, so operator_chars and
    // operator_tokens are reported side by side from two independent counts.
    int operatorChars = 0;
    for (const QChar c : Expression())
        operatorChars += c == u'*' || c == u'/' || c == u'+' || c == u'-';
    state.counters["chars"] = static_cast<double>(Expression().size());
    state.counters["operator_chars"] = operatorChars;
    state.counters["tokens"] = static_cast<double>(tokens.size());
    state.counters["operator_tokens"] = operators;
    state.counters["groups"] = groups;
}

// Times the reference with a pump that only counts its calls, so pump_calls shows how often the
// slow procedure yields per evaluation.
void Reference_ResolveAndExpAnswer(benchmark::State& state) {
    int steps = 0;
    const std::function<void()> pump = [&steps] { ++steps; };
    QStringList tokens;
    for (auto _ : state) {
        // Cleared before each Resolve so the list SetCounters reads after the loop reflects a
        // single run, not what earlier iterations left behind.
        tokens.clear();
        Reference::Resolve(Expression(), tokens);
        // ExpAnswer gets a copy, so tokens keeps the output of Resolve for SetCounters whatever
        // the reference does to the list it is given.
        QStringList work = tokens;
        QString answer;
        Reference::ExpAnswer(work, answer, pump);
        benchmark::DoNotOptimize(answer);
    }
    SetCounters(state, tokens);
    // Divided by the iteration count to give calls per evaluation: two iterations that together
    // make 2N pump calls report N.
    state.counters["pump_calls"] =
        static_cast<double>(steps) / static_cast<double>(state.iterations());
}
// Iterations(2) pins the slow reference to two runs instead of letting the library repeat it until
// its timing settles.
BENCHMARK(Reference_ResolveAndExpAnswer)->Unit(benchmark::kMillisecond)->Iterations(2);

// Same measurement for StringCalc, with its own counting pump, so pump_calls can be compared
// directly with the reference's.
void StringCalc_ResolveAndExpAnswer(benchmark::State& state) {
    StringCalc calc;
    int calls = 0;
    calc.setEventPump([&calls] { ++calls; });
    QStringList tokens;
    for (auto _ : state) {
        tokens.clear();
        calc.Resolve(Expression(), tokens);
        QString answer;
        calc.ExpAnswer(tokens, answer);
        benchmark::DoNotOptimize(answer);
    }
    SetCounters(state, tokens);
    state.counters["pump_calls"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(StringCalc_ResolveAndExpAnswer)->Unit(benchmark::kMillisecond);

// The pump here really dispatches events, so its cost is included in the time; it relies on the
// QCoreApplication that main creates before running the benchmarks.
void Reference_ProcessEvents(benchmark::State& state) {
    const std::function<void()> pump = [] { QCoreApplication::processEvents(); };
    for (auto _ : state) {
        QStringList tokens;
        Reference::Resolve(Expression(), tokens);
        QString answer;
        Reference::ExpAnswer(tokens, answer, pump);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(Reference_ProcessEvents)->Unit(benchmark::kMillisecond)->Iterations(2);

void StringCalc_ProcessEvents(benchmark::State& state) {
    StringCalc calc;
    calc.setEventPump([] { QCoreApplication::processEvents(); });
    for (auto _ : state) {
        QStringList tokens;
        calc.Resolve(Expression(), tokens);
        QString answer;
        calc.ExpAnswer(tokens, answer);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(StringCalc_ProcessEvents)->Unit(benchmark::kMillisecond);

// The slot-by-slot procedure's worst case: 32,767 characters "1*1*...*1", 16,383 operators all at
// the top level, so that every scan restarted at slot 1 runs through the whole array.
const QString& WorstCase() {
    // Starts from "1" and adds "*1" while the result still fits: lengths 1, 3, 5, … up to 32,767,
    // which is 1 + 2 × 16,383, giving 16,383 operators.
    static const QString expression = [] {
        QString s = QStringLiteral("1");
        while (s.size() + 2 <= StringCalc::MaxExpressionLength)
            s += QStringLiteral("*1");
        return s;
    }();
    return expression;
}

void Reference_WorstCase(benchmark::State& state) {
    // An empty pump, so only the reference's own scanning is timed; Evaluate takes the raw text
    // and returns the answer as a string.
    const std::function<void()> pump = [] {};
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference::Evaluate(WorstCase(), pump));
}
// One iteration only, as this case is the reference's slowest.
BENCHMARK(Reference_WorstCase)->Unit(benchmark::kMillisecond)->Iterations(1);

void StringCalc_WorstCase(benchmark::State& state) {
    StringCalc calc;
    calc.setEventPump([] {});
    for (auto _ : state) {
        QStringList tokens;
        // Resolve is inside the timed loop so this case does the same work as Reference::Evaluate,
        // which starts from the raw text.
        calc.Resolve(WorstCase(), tokens);
        QString answer;
        calc.ExpAnswer(tokens, answer);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(StringCalc_WorstCase)->Unit(benchmark::kMillisecond);

// Tokenization alone, with no pump set, to show how much of the combined time Resolve takes.
void StringCalc_Resolve(benchmark::State& state) {
    StringCalc calc;
    for (auto _ : state) {
        QStringList tokens;
        calc.Resolve(Expression(), tokens);
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(StringCalc_Resolve)->Unit(benchmark::kMillisecond);

// Tokens are prepared once outside the loop, so only the evaluation is timed.
void StringCalc_ExpAnswer(benchmark::State& state) {
    StringCalc calc;
    calc.setEventPump([] {});
    QStringList tokens;
    calc.Resolve(Expression(), tokens);
    for (auto _ : state) {
        QString answer;
        calc.ExpAnswer(tokens, answer);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(StringCalc_ExpAnswer)->Unit(benchmark::kMillisecond);

// The console output, and the real and CPU time per iteration of each benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Milliseconds because every benchmark in this program uses kMillisecond; the adjusted times
    // are per iteration in the run's unit.
    struct Times {
        double real = 0; // ms
        double cpu = 0;  // ms
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Keeps ordinary runs and the median aggregate only; the other aggregates are skipped,
            // and a later run under the same function name replaces an earlier one.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                     run.GetAdjustedCPUTime()};
        }
        // Passes the runs on, so the usual console table still prints.
        ConsoleReporter::ReportRuns(runs);
    }
    // "what: reference R ms (cpu C ms), ours ... ratio" when both ran.
    void Summarize(const char* what, const std::string& reference, const std::string& ours) const {
        // Prints nothing when either side did not run, for example when a filter argument selected
        // only one of the pair.
        const auto r = times.find(reference);
        const auto o = times.find(ours);
        if (r == times.end() || o == times.end())
            return;
        // Ratios are reference over ours: a reference of 800 ms against ours at 4 ms prints 200 :
        // 1.
        std::printf("%s: reference %.1f ms (CPU %.1f ms), ours %.2f ms (CPU %.2f ms), "
                    "ratio %.0f : 1 (CPU %.0f : 1)\n",
                    what, r->second.real, r->second.cpu, o->second.real, o->second.cpu,
                    r->second.real / o->second.real, r->second.cpu / o->second.cpu);
    }
    // Keyed by function name, the same string Summarize and main look up.
    std::map<std::string, Times> times;
};

} // namespace

int main(int argc, char** argv) {
    // Needed by the processEvents pumps in the *_ProcessEvents benchmarks.
    QCoreApplication application(argc, argv);
    // Both give the same answer, or the comparison means nothing.
    StringCalc calc;
    QStringList tokens;
    calc.Resolve(Expression(), tokens);
    QString ours;
    calc.ExpAnswer(tokens, ours);
    const QString reference = Reference::Evaluate(Expression());
    std::printf("expression: %lld characters, %lld tokens, answer %s\n",
                static_cast<long long>(Expression().size()), static_cast<long long>(tokens.size()),
                qPrintable(ours));
    // The product of ones must be 1; a different answer means the worst-case timing measures a
    // broken evaluation, so the program stops before benchmarking.
    if (Reference::Evaluate(WorstCase()) != QLatin1String("1")) {
        std::printf("the worst case does not give 1\n");
        return 1;
    }
    // Returns 1 without running any benchmark when the two answers differ, since the times would
    // compare different computations.
    if (ours != reference) {
        std::printf("answers differ: ours %s, reference %s\n", qPrintable(ours),
                    qPrintable(reference));
        return 1;
    }

    // Same sequence as RunBenchmarks, but with SummaryReporter so the times are available for the
    // summary afterwards.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    reporter.Summarize("32,767 characters", "Reference_ResolveAndExpAnswer",
                       "StringCalc_ResolveAndExpAnswer");
    reporter.Summarize("with processEvents as the pump", "Reference_ProcessEvents",
                       "StringCalc_ProcessEvents");
    reporter.Summarize("worst case, 16,383 top-level operators", "Reference_WorstCase",
                       "StringCalc_WorstCase");
    // The goal is judged on real time of the combined Resolve and ExpAnswer run only.
    const auto ourTimes = reporter.times.find("StringCalc_ResolveAndExpAnswer");
    if (ourTimes != reporter.times.end())
        std::printf("goal, ours under 10 ms: %s\n",
                    ourTimes->second.real < 10.0 ? "met" : "NOT met");
    return 0;
}
