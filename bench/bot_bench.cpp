#include <benchmark/benchmark.h>

#include <time.h>

#include "bench_level.h"
#include "lab/bot.h"

namespace {

constexpr unsigned kSeed = 11;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The bot plays the 25-move level from its goal dialog to its end on a fixed
// seed. Time is the whole level's CPU time; "choosing_share" is the part the
// bot spent choosing its swaps, the rest went into the game's frames.
void BM_Bot25Moves(benchmark::State& state) {
    bench::BenchLevel level;
    lab::BotRun run;
    double choosing = 0;
    double playing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchLevel::close();
        const bool ready = bench::BenchLevel::open(kSeed) && bench::BenchLevel::applyBoard(bench::kBombStripedBoard);
        lab::Bot bot(kSeed);
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the level did not open");
            break;
        }
        const double started = threadSeconds();
        run = bot.playOpened(lab::Bot::kFrameBound, lab::LogKeeping::None);  // as the bot command plays
        playing += threadSeconds() - started;
        choosing += bot.choosingSeconds();
        if (run.outcome != lab::BotRun::Outcome::Won && run.outcome != lab::BotRun::Outcome::Lost) {
            state.SkipWithError("the level did not reach its end");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["choosing_share"] = playing > 0 ? choosing / playing : 0;
    state.counters["choosing_ms"] = benchmark::Counter(choosing * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["moves_left"] = run.movesLeft;
    state.counters["won"] = run.outcome == lab::BotRun::Outcome::Won;
    state.counters["score"] = run.score;
}
BENCHMARK(BM_Bot25Moves)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
