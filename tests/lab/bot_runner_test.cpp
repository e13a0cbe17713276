/*
 * Checks that a batch of plays gives one result per job, in job order, whether the plays run in
 * worker processes or in the caller's own, and that a result survives being written as text and
 * read back. The play handed to the runner opens no level: it computes its result from the job and
 * puts its process id in the frames, so a result tells which job it belongs to and where it ran.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <set>
#include <vector>

#include "lab/bot_runner.h"

namespace {

std::vector<lab::LevelRequest> seeds(const unsigned count) {
    std::vector<lab::LevelRequest> jobs;
    for (unsigned seed = 0; seed < count; ++seed) jobs.push_back(lab::LevelRequest{"", 2, 5, seed});
    return jobs;
}

// A stand-in for the bot whose result shows which job it played; seed 3
// kills its process, as a crash in the game would.
lab::BotRun fakePlay(const lab::LevelRequest& job) {
    // SIGKILL cannot be caught, so the process ends here without returning a result.
    if (job.seed == 3) std::raise(SIGKILL);
    lab::BotRun run;
    run.seed = job.seed;
    run.outcome = job.seed % 2 ? lab::BotRun::Outcome::Lost : lab::BotRun::Outcome::Won;
    run.stars = static_cast<int>(job.seed % 4);
    run.score = job.chapter * 1000 + job.level;
    run.movesLeft = static_cast<int>(job.seed);
    run.frames = static_cast<long>(::getpid());
    return run;
}

TEST(LabBotRunner, WorkersPlayEveryJobOnceAndADeadWorkerCostsOnlyItsJob) {
    std::vector<std::size_t> reported;
    const std::vector<lab::BotRun> runs =
        lab::BotRunner(3, fakePlay).run(seeds(12), [&](std::size_t job, const lab::BotRun&) { reported.push_back(job); });

    ASSERT_EQ(runs.size(), 12u);
    // The set shows that no job was missed, the plain count below that none was reported twice.
    EXPECT_EQ(std::set<std::size_t>(reported.begin(), reported.end()).size(), 12u);
    EXPECT_EQ(reported.size(), 12u);
    std::set<long> processes;
    for (unsigned seed = 0; seed < 12; ++seed) {
        const lab::BotRun& run = runs[seed];
        EXPECT_EQ(run.seed, seed);
        if (seed == 3) {
            EXPECT_EQ(run.outcome, lab::BotRun::Outcome::Failed);
            EXPECT_NE(run.error.find("signal 9"), std::string::npos) << run.error;
            continue;
        }
        EXPECT_EQ(run.outcome, seed % 2 ? lab::BotRun::Outcome::Lost : lab::BotRun::Outcome::Won);
        // Chapter 2 level 5 gives 2 * 1000 + 5.
        EXPECT_EQ(run.score, 2005);
        EXPECT_EQ(run.movesLeft, static_cast<int>(seed));
        EXPECT_NE(run.frames, static_cast<long>(::getpid())) << "played in the parent";
        processes.insert(run.frames);
    }
    EXPECT_GE(processes.size(), 2u);
}

TEST(LabBotRunner, OneWorkerPlaysInThisProcessInJobOrder) {
    std::vector<std::size_t> reported;
    // Seeds 0 to 2 become 10 to 12, clear of seed 3, which would kill the test's own process here.
    const auto play = [](const lab::LevelRequest& job) { return fakePlay(lab::LevelRequest{"", 1, 1, job.seed + 10}); };
    const std::vector<lab::BotRun> runs = lab::BotRunner(1, play).run(seeds(3), [&](std::size_t job, const lab::BotRun&) {
        reported.push_back(job);
    });
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(runs[2].seed, 12u);
    EXPECT_EQ(runs[2].frames, static_cast<long>(::getpid()));
}

TEST(LabBotRunner, ARunSurvivesItsLineIncludingTheLogOfAStuckPlay) {
    lab::BotRun stuck;
    // Too big for a signed 32-bit int, so the seed has to be read back as unsigned.
    stuck.seed = 4000000000u;
    stuck.outcome = lab::BotRun::Outcome::Stuck;
    stuck.stars = 0;
    stuck.score = -3;
    stuck.movesLeft = 7;
    stuck.frames = 108001;
    // The tab and the newline each come back as one space, while the empty log line below keeps
    // its place.
    stuck.error = "the level had not ended\tafter\n108000 frames";
    stuck.lastLog = {"V-score", "", "tab\there"};

    lab::BotRun back;
    ASSERT_TRUE(lab::decodeRun(lab::encodeRun(stuck), back));
    EXPECT_EQ(back.seed, stuck.seed);
    EXPECT_EQ(back.outcome, stuck.outcome);
    EXPECT_EQ(back.score, -3);
    EXPECT_EQ(back.movesLeft, 7);
    EXPECT_EQ(back.frames, 108001);
    EXPECT_EQ(back.error, "the level had not ended after 108000 frames");
    EXPECT_EQ(back.lastLog, (std::vector<std::string>{"V-score", "", "tab here"}));

    for (const char* broken : {"", "12\t9\t0\t0\t0\t0\t", "x\t0"}) EXPECT_FALSE(lab::decodeRun(broken, back)) << broken;
}

}  // namespace
