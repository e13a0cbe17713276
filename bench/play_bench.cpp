#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "bench_level.h"
#include "engine/core/director.h"
#include "pieces/match.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ended = host::LevelPlayer::Ended;

constexpr int kRight = 0;
constexpr int kUp = 1;

double secondsOf(const Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

bool turnIsOver(const host::LevelPlayer& player) {
    return player.ended() != Ended::No || host::LevelPlayer::isTouchable();
}

// The whole turn of a bomb dragged onto a striped candy on a full board, from
// the touch to the board taking touches again. The time shown is the turn's
// average frame; "worst_frame_us" is its slowest frame over every run, where
// the swipe's three frames count as one.
void BM_BigCascadeFrame(benchmark::State& state) {
    bench::BenchLevel level;
    double worst = 0;
    int worstFrame = 0;
    int frames = 0;
    int moves = 0;
    for (auto _ : state) {
        if (!level.openSettled(7, bench::kBombStripedBoard)) {
            state.SkipWithError("the bomb and striped board did not settle");
            break;
        }
        host::LevelPlayer& player = level.player();
        const int movesBefore = Flag::num_usr_movetime;
        Clock::time_point start = Clock::now();
        player.swipe(0, 0, kRight);
        Clock::duration turn = Clock::now() - start;
        worst = std::max(worst, secondsOf(turn));
        frames = 3;
        worstFrame = 3;
        while (frames < host::LevelPlayer::kSettleFrames && (frames == 3 || !turnIsOver(player))) {
            start = Clock::now();
            player.step();
            const Clock::duration took = Clock::now() - start;
            turn += took;
            ++frames;
            if (secondsOf(took) > worst) {
                worst = secondsOf(took);
                worstFrame = frames;
            }
        }
        moves = movesBefore - Flag::num_usr_movetime;
        state.SetIterationTime(secondsOf(turn) / frames);
    }
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["worst_frame_index"] = worstFrame;
    state.counters["frames"] = frames;
    state.counters["moves_used"] = moves;
}
BENCHMARK(BM_BigCascadeFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

// The possible-move test on a full board without a single move: every cell
// and both its swaps are tried before the answer.
void BM_HasMatchDeadBoard(benchmark::State& state) {
    bench::BenchLevel level;
    if (!level.openSettled(7, bench::kBombStripedBoard) || !bench::BenchLevel::applyBoard(bench::kDeadBoard)) {
        state.SkipWithError("no settled full board");
        return;
    }
    bool found = true;
    for (auto _ : state) {
        found = Match::hasMatch();
        benchmark::DoNotOptimize(found);
    }
    state.counters["has_move"] = found;
}
BENCHMARK(BM_HasMatchDeadBoard)->Unit(benchmark::kMicrosecond);

// The play layer created and run until its goal dialog is up, the sheets
// already in the frame cache.
void BM_LevelSetUp(benchmark::State& state) {
    bench::BenchLevel level;
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchLevel::close();
        bench::BenchLevel::startEngine();
        std::srand(7);
        state.ResumeTiming();
        bench::BenchLevel::runPlayScene();
        if (!GameScene::dialogTarget) {
            state.SkipWithError("the goal dialog did not show");
            break;
        }
    }
}
BENCHMARK(BM_LevelSetUp)->Unit(benchmark::kMillisecond);

// A fixed player: the swaps of every cell right then up, in cell order, tried
// one after another (a swap that makes nothing is played back and costs no
// move) until the 25-move level has ended. Time is the whole level's CPU time.
bool playToTheEnd(host::LevelPlayer& player, int& swipes) {
    for (int round = 0; round < 20; ++round) {
        for (int col = 0; col < GameScene::kLines; ++col) {
            for (int row = 0; row < GameScene::kLines; ++row) {
                for (const int direction : {kRight, kUp}) {
                    if ((direction == kRight && row == GameScene::kLines - 1) ||
                        (direction == kUp && col == GameScene::kLines - 1)) {
                        continue;
                    }
                    player.swipe(row, col, direction);
                    ++swipes;
                    const bool settled = player.settle();
                    if (player.ended() != Ended::No) return true;  // its end decided: the dialogs are the player's
                    if (!settled) return false;
                }
            }
        }
    }
    return false;
}

void BM_FixedPlayer25Moves(benchmark::State& state) {
    bench::BenchLevel level;
    int swipes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = level.openSettled(11, bench::kBombStripedBoard);
        state.ResumeTiming();
        swipes = 0;
        if (!ready || !playToTheEnd(level.player(), swipes)) {
            state.SkipWithError("the level did not reach its end");
            break;
        }
    }
    state.counters["swipes"] = swipes;
    state.counters["won"] = level.player().ended() == Ended::Won;
}
BENCHMARK(BM_FixedPlayer25Moves)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak resident memory of this process after the headless lab has played one
// level: the benchmark process's own peak, so run it alone (make bench does).
void BM_PeakMemoryOneLevel(benchmark::State& state) {
    bench::BenchLevel level;
    for (auto _ : state) {
        int swipes = 0;
        if (!level.openSettled(11, bench::kBombStripedBoard) || !playToTheEnd(level.player(), swipes)) {
            state.SkipWithError("the level did not reach its end");
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOneLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
