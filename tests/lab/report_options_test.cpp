/*
 * Checks how the report command's options are read and how its runs are divided among shards. Bad
 * options go through lab::run, so that the exit status and both streams are covered; good ones go
 * straight to parseReportOptions, which answers with an empty string when it has no fault to tell.
 * The slicing test feeds parsed options to sliceOf for several shard counts and tallies who plays
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lab/lab.h"
#include "lab/report_options.h"
#include "lab/report_shard.h"

namespace {

std::vector<std::string> withChaptersAndRuns(const std::string& chapters, const std::string& runs) {
    return {"--chapters", chapters, "--runs", runs};
}

TEST(LabReportOptions, BadOptionsAreRefusedWithTheirFaultAndTheUsageLine) {
    // The fault is only a fragment of the expected message: the option's name, or the refused
    // value in its quotes.
    struct Case {
        std::vector<std::string> options;
        const char* fault;
    };
    // Apart from the missing and unknown options, the cases sit at or just past a limit or break
    // the form of a value. Chapter 9 is refused while the test below accepts 1-8, level 49 while
    // 48 is the default last one, and a shard number has to lie between 1 and its count.
    const std::vector<Case> cases = {
        {withChaptersAndRuns("0", "1"), "--chapters takes"},
        {withChaptersAndRuns("9", "1"), "\"9\""},
        {withChaptersAndRuns("3-1", "1"), "\"3-1\""},
        {withChaptersAndRuns("x", "1"), "\"x\""},
        {withChaptersAndRuns("1-", "1"), "\"1-\""},
        {withChaptersAndRuns("2-9", "1"), "\"2-9\""},
        {withChaptersAndRuns("1", "0"), "--runs needs a whole number from 1"},
        {withChaptersAndRuns("1", "-2"), "--runs"},
        {withChaptersAndRuns("1", "many"), "--runs"},
        {{"--chapters", "1", "--runs", "1", "--jobs", "0"}, "--jobs"},
        {{"--chapters", "1", "--runs", "1", "--levels", "49"}, "--levels takes"},
        {{"--chapters", "1", "--runs", "1", "--levels", "5-4"}, "--levels"},
        {{"--chapters", "1", "--runs", "1", "--seed", "-1"}, "--seed"},
        {{"--runs", "1"}, "--chapters is needed"},
        {{"--chapters", "1"}, "--runs is needed"},
        {{"--chapters", "1", "--runs"}, "--runs needs a value"},
        {{"--chapters", "1", "--runs", "1", "--fast", "1"}, "unknown option --fast"},
        {{"--chapters", "1", "--runs", "1", "--shard", "0/3"}, "--shard takes K/N"},
        {{"--chapters", "1", "--runs", "1", "--shard", "4/3"}, "\"4/3\""},
        {{"--chapters", "1", "--runs", "1", "--shard", "1/0"}, "\"1/0\""},
        {{"--chapters", "1", "--runs", "1", "--shard", "3"}, "\"3\""},
        {{"--chapters", "1", "--runs", "1", "--shard", "1/"}, "\"1/\""},
        {{"--chapters", "1", "--runs", "1", "--shard", "1/1000001"}, "\"1/1000001\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"report"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream out, err;
        // Status 2 stands for a command line that was refused; runs that fail give 1.
        EXPECT_EQ(lab::run(args, out, err), 2) << c.fault;
        EXPECT_NE(err.str().find(c.fault), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(lab::kReportUsage), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty()) << out.str();
    }
}

TEST(LabReportOptions, AChapterOrARangeWithTheDefaultsFilledIn) {
    lab::ReportOptions one;
    ASSERT_EQ(lab::parseReportOptions(withChaptersAndRuns("3", "5"), one), "");
    EXPECT_EQ(one.firstChapter, 3);
    EXPECT_EQ(one.lastChapter, 3);
    EXPECT_EQ(one.firstLevel, 1);
    EXPECT_EQ(one.lastLevel, 48);
    EXPECT_EQ(one.runs, 5);
    EXPECT_EQ(one.seed, 1u);
    // hardware_concurrency() may return 0 when the count is unknown, and the default must still be
    // one worker.
    EXPECT_EQ(one.jobs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_EQ(one.out, ".");
    EXPECT_EQ(one.levelCount(), 48);

    lab::ReportOptions range;
    // The options come in another order than describe() prints them, so its text cannot be an echo
    // of the arguments.
    ASSERT_EQ(lab::parseReportOptions({"--out", "here", "--chapters", "1-8", "--levels", "2-3", "--runs", "2", "--seed",
                                       "40", "--jobs", "3", "--assets", "art"},
                                      range),
              "");
    EXPECT_EQ(range.firstChapter, 1);
    EXPECT_EQ(range.lastChapter, 8);
    // Levels are counted over the whole range of chapters: eight chapters with two levels each.
    EXPECT_EQ(range.levelCount(), 16);
    // The output folder is left out of the description, so the same report written to two places
    // is described in the same words.
    EXPECT_EQ(lab::describe(range), "--chapters 1-8 --levels 2-3 --runs 2 --seed 40 --jobs 3 --assets art");
    EXPECT_EQ(range.out, "here");
    EXPECT_EQ(range.shards, 0) << "without --shard every run is played";

    lab::ReportOptions sharded;
    ASSERT_EQ(lab::parseReportOptions({"--chapters", "2", "--runs", "4", "--shard", "3/7"}, sharded), "");
    EXPECT_EQ(sharded.shard, 3);
    EXPECT_EQ(sharded.shards, 7);
}

// Every run lands in exactly one shard, and shards differ in size by one at most.
TEST(LabReportOptions, ShardsCutTheRunsIntoDisjointSlicesThatCoverThemAll) {
    lab::ReportOptions options;
    ASSERT_EQ(lab::parseReportOptions({"--chapters", "1-2", "--levels", "3-7", "--runs", "3"}, options), "");
    const std::size_t all = 2 * 5 * 3;
    ASSERT_EQ(lab::sliceOf(options).runs.size(), all);
    // For 30 runs these are the whole, an even split, an uneven one (shards of 4 and 5), one run
    // each, and one shard more than there are runs, which leaves one shard empty.
    for (const int shards : {1, 2, 7, 30, 31}) {
        std::vector<int> owner(all, 0);
        std::size_t fewest = all, most = 0;
        for (int k = 1; k <= shards; ++k) {
            options.shard = k;
            options.shards = shards;
            const lab::ReportSlice slice = lab::sliceOf(options);
            fewest = std::min(fewest, slice.runs.size());
            most = std::max(most, slice.runs.size());
            for (std::size_t i = 0; i < slice.runs.size(); ++i) {
                // Run numbers count through the whole report, 0 to 29, and do not start again in
                // each shard.
                ++owner[slice.runs[i]];
                // The runs of one level are neighbours, so dividing by the --runs value of 3 gives
                // the level's index: runs 0 to 2 belong to level 0 and 27 to 29 to level 9. The 3
                // has to change together with the option above.
                EXPECT_NE(std::find(slice.levels.begin(), slice.levels.end(), slice.runs[i] / 3), slice.levels.end());
            }
            EXPECT_TRUE(std::is_sorted(slice.levels.begin(), slice.levels.end()));
            // In a sorted list equal entries stand side by side, so this shows that no level is
            // listed twice.
            EXPECT_EQ(std::adjacent_find(slice.levels.begin(), slice.levels.end()), slice.levels.end());
        }
        // An entry of 0 would be a run nobody plays and 2 a run played twice; both lower this
        // count.
        EXPECT_EQ(std::count(owner.begin(), owner.end(), 1), static_cast<long>(all)) << shards << " shards";
        EXPECT_LE(most - fewest, 1u) << shards << " shards";
    }
}

}  // namespace
