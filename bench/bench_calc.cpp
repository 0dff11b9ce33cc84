// The evaluator on the longest expression the program accepts: 32,767 characters, about 8,000
// operators, groups nested up to four deep (tests/calc/ExpressionGenerator: LongExpression).
// Reference: the literal procedure of Parts 2.1 and 2.2 (tests/calc/ReferenceCalc), with an empty
// event pump called at every step of every operand search as the Part does. Ours: StringCalc with
// an empty pump set. Both run in the same program; at the end it prints both times and the ratio.
// Goal: ours (Resolve + ExpAnswer) under 10 ms.
#include "calc/StringCalc.h"

#include "ExpressionGenerator.h"
#include "ReferenceCalc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

const QString& Expression() {
    static const QString expression = LongExpression(StringCalc::MaxExpressionLength);
    return expression;
}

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
    int operatorChars = 0;
    for (const QChar c : Expression())
        operatorChars += c == u'*' || c == u'/' || c == u'+' || c == u'-';
    state.counters["chars"] = static_cast<double>(Expression().size());
    state.counters["operator_chars"] = operatorChars;
    state.counters["tokens"] = static_cast<double>(tokens.size());
    state.counters["operator_tokens"] = operators;
    state.counters["groups"] = groups;
}

void Reference_ResolveAndExpAnswer(benchmark::State& state) {
    int steps = 0;
    const std::function<void()> pump = [&steps] { ++steps; };
    QStringList tokens;
    for (auto _ : state) {
        tokens.clear();
        Reference::Resolve(Expression(), tokens);
        QStringList work = tokens;
        QString answer;
        Reference::ExpAnswer(work, answer, pump);
        benchmark::DoNotOptimize(answer);
    }
    SetCounters(state, tokens);
    state.counters["pump_calls"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(Reference_ResolveAndExpAnswer)->Unit(benchmark::kMillisecond)->Iterations(2);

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
    state.counters["pump_calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(StringCalc_ResolveAndExpAnswer)->Unit(benchmark::kMillisecond);

void StringCalc_Resolve(benchmark::State& state) {
    StringCalc calc;
    for (auto _ : state) {
        QStringList tokens;
        calc.Resolve(Expression(), tokens);
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(StringCalc_Resolve)->Unit(benchmark::kMillisecond);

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

// The console output, and the real time per iteration of each benchmark kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                milliseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime(); // in the benchmark's unit, ms here
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

} // namespace

int main(int argc, char** argv) {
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
    if (ours != reference) {
        std::printf("answers differ: ours %s, reference %s\n", qPrintable(ours),
                    qPrintable(reference));
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto referenceTime = reporter.milliseconds.find("Reference_ResolveAndExpAnswer");
    const auto ourTime = reporter.milliseconds.find("StringCalc_ResolveAndExpAnswer");
    if (referenceTime != reporter.milliseconds.end() && ourTime != reporter.milliseconds.end()) {
        std::printf("\n32,767 characters: reference %.1f ms, ours %.3f ms, ratio %.0f : 1; "
                    "goal ours under 10 ms: %s\n",
                    referenceTime->second, ourTime->second, referenceTime->second / ourTime->second,
                    ourTime->second < 10.0 ? "met" : "NOT met");
    }
    return 0;
}
