// The SWR logbook on a real file: adding one reading (the write of Add Entry) and, with
// 100,000 readings in the logbook, listing the sessions of one antenna and band item,
// reading one session for an overlay and exporting everything as CSV.
//
// The 100,000 readings are made once per run in a temporary folder: 8 antennas, 10 band
// items, 50 days, 25 readings a day, so the antenna and band item asked for hold 50 sessions
// of 25. The summary at the end gives each operation's median against its limit.

#include "bench/FilledLogbook.h"
#include "records/Logbook.h"
#include "records/LogbookCsv.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Benchmarks for the logbook on a real file, built once before any benchmark runs. main fills a
// logbook in a temporary folder through fill, then points g_fixture at it, and only then starts
// the benchmarks, which all reach the logbook through that pointer. Each benchmark passes its
// operation to timed, which records every iteration's own time under the benchmark's name in
// g_seconds. After the runs, main takes each name's median and prints it against its limit.
const LogbookShape Shape;

struct Fixture
{
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Logbook> book;
};
// Set by main only after the fill succeeds and cleared after the runs; the benchmark functions
// dereference it with no check.
Fixture *g_fixture = nullptr;
// Seconds of each timed iteration, keyed by the name given to timed.
std::map<std::string, std::vector<double>> g_seconds;

LogbookReading reading(const QString &antenna, const QString &band, const QDateTime &at, double mhz)
{
    LogbookReading r;
    r.takenAt = at;
    r.antenna = antenna;
    r.bandItem = band;
    r.frequencyMhz = mhz;
    r.swr = 1.5;
    r.forwardWatts = 100;
    r.reflectedWatts = 4;
    r.source = LogbookSource::Meter;
    return r;
}

// False if the bulk fill fails or the reopened logbook is not usable, and main then stops before
// any benchmark.
bool fill(Fixture &fixture)
{
    fixture.path = fixture.dir.filePath(QStringLiteral("LOGBOOK.DB"));
    if (!fillLogbook(fixture.path, Shape))
        return false;
    fixture.book = std::make_unique<Logbook>(fixture.path);
    return fixture.book->usable();
}

// Only the operation is timed, and with UseManualTime that time is what the benchmark reports. A
// failed operation ends the run, and its time is never recorded.
template <typename Operation>
void timed(benchmark::State &state, const char *name, Operation operation)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!operation()) {
            state.SkipWithError("the logbook operation failed");
            break;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        g_seconds[name].push_back(seconds);
    }
}

void BM_AddReading(benchmark::State &state)
{
    int i = 0;
    // The frequency cycles through 25 values, 7.00 to 7.24 MHz; for example, i = 26 gives 7.01.
    timed(state, "AddReading", [&i] {
        return g_fixture->book->add(reading(benchAntenna(1), benchBandItem(2),
                                            QDateTime::currentDateTimeUtc(),
                                            7 + (i++ % 25) * 0.01));
    });
}

void BM_ListSessions(benchmark::State &state)
{
    // Passes only if at least Shape.days (50) sessions come back for this antenna and band item.
    timed(state, "ListSessions", [] {
        return g_fixture->book->sessions(benchAntenna(3), benchBandItem(4)).size() >=
               size_t(Shape.days);
    });
}

void BM_ReadOneSession(benchmark::State &state)
{
    const auto sessions = g_fixture->book->sessions(benchAntenna(3), benchBandItem(4));
    // Picks the middle session, index 25 of 50; with no sessions the day is a null QDate.
    const QDate day = sessions.empty() ? QDate() : sessions[sessions.size() / 2].day;
    timed(state, "ReadOneSession", [day] {
        return g_fixture->book->readings(benchAntenna(3), benchBandItem(4), day).size() >=
               size_t(Shape.perDay);
    });
}

void BM_ExportAllCsv(benchmark::State &state)
{
    const QString file = g_fixture->dir.filePath(QStringLiteral("all.csv"));
    timed(state, "ExportAllCsv", [&file] {
        int written = 0;
        // An empty returned string means the export worked, and at least every bulk reading must
        // have been written.
        return exportLogbookCsv(*g_fixture->book, {}, file, &written).isEmpty() &&
               written >= Shape.total();
    });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With 4 values, this is the mean of indexes 1 and 2; with 5 values, it is index 2.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

BENCHMARK(BM_AddReading)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListSessions)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOneSession)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAllCsv)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its driver through the application
    Fixture fixture;
    const auto start = std::chrono::steady_clock::now();
    if (!fixture.dir.isValid() || !fill(fixture)) {
        std::fprintf(stderr, "logbook_bench: cannot make the 100,000-reading logbook\n");
        return 1;
    }
    std::printf("100,000-reading logbook made in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const struct
    {
        const char *name;
        double limitMs;
    } limits[] = {
        {"AddReading", 2}, {"ListSessions", 10}, {"ReadOneSession", 20}, {"ExportAllCsv", 1000}};
    std::printf("\nMedians with 100,000 readings in the logbook:\n");
    for (const auto &l : limits) {
        const auto found = g_seconds.find(l.name);
        // A benchmark that was filtered out, or that failed on its first iteration, has no times
        // and prints no line.
        if (found == g_seconds.end() || found->second.empty())
            continue;
        // Seconds become milliseconds, and a median equal to the limit still counts as ok.
        const double ms = median(found->second) * 1e3;
        std::printf("  %-16s %9.3f ms  (limit %g ms) %s\n", l.name, ms, l.limitMs,
                    ms <= l.limitMs ? "ok" : "OVER");
    }
    g_fixture = nullptr;
    return 0;
}
