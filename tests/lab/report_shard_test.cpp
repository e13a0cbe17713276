/*
 * Plays a report in shards, merges the partial results and checks that the outcome is what one
 * unsharded run would have written, byte for byte. Most tests call the command in-process through
 * runLab, and expectMergedEqualsSingle does the comparison for whole and for partly failing
 * reports. A fixture plays a few shards once and then offers the merge incomplete, repeated, mixed
 * and edited sets, which it must refuse without writing a report. The last test drives the built
 * binary through GNU Parallel.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lab/report_options.h"
#include "lab/report_shard.h"
#include "lab_run.h"

namespace {

namespace fs = std::filesystem;
using labtest::runLab;

// Reads bytes unchanged, which the PNG comparison needs. A file that cannot be opened gives an
// empty string and no error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns an empty folder of this process's own. Removing it first matters because a report left
// from an earlier process with the same id could satisfy a check on existing files.
fs::path freshFolder(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / ("glimmora-shard-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The first list is taken by value, so the additions go into a copy and the caller can use the
// same base options for the single run and for each shard.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Plays the report whole into `folder`/single and as `shards` shards merged into
// `folder`/merged; the two report.md and win_rate.png must be the same bytes.
void expectMergedEqualsSingle(const std::vector<std::string>& report, const int shards, const fs::path& folder,
                              const int status) {
    // The helper is called for several shard counts, and the trace puts the current one into each
    // failure message.
    SCOPED_TRACE(std::to_string(shards) + " shards");
    const labtest::LabRun single = runLab(with(report, {"--out", (folder / "single").string()}));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_EQ(single.status, status) << single.err;
    std::vector<std::string> merge = {"report", "merge"};
    for (int k = 1; k <= shards; ++k) {
        const fs::path part = folder / ("part" + std::to_string(k));
        // The shard gets the very options of the single run, with its place and its folder added.
        // Any other difference would show in the report's heading or results.
        const labtest::LabRun shard = runLab(
            with(report, {"--shard", std::to_string(k) + "/" + std::to_string(shards), "--out", part.string()}));
        // A shard fails only for the failed runs it played itself.
        ASSERT_TRUE(shard.status == 0 || shard.status == status) << shard.err;
        ASSERT_TRUE(fs::exists(part / lab::partialFileName(k, shards))) << shard.out;
        EXPECT_FALSE(fs::exists(part / "report.md")) << "a shard writes no report of its own";
        // The merge is given folders, not file names; it has to find the partial file in each of
        // them.
        merge.push_back(part.string());
    }
    const labtest::LabRun merged = runLab(with(merge, {"--out", (folder / "merged").string()}));
    ASSERT_EQ(merged.status, status) << merged.err;
    // The text stops before a plural s, so it matches for one shard as well as for several.
    EXPECT_NE(merged.out.find(" from " + std::to_string(shards) + " shard"), std::string::npos) << merged.out;
    const std::string table = readFile(folder / "single" / "report.md");
    // readFile gives an empty string for a missing file, so without this line two missing reports
    // would count as equal.
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(readFile(folder / "merged" / "report.md"), table);
    EXPECT_EQ(readFile(folder / "merged" / "win_rate.png"), readFile(folder / "single" / "win_rate.png"));
}

// Two chapters, three levels each, three seeds: 18 runs as one shard, split
// unevenly, and into more shards than runs (some shards play nothing).
TEST(LabReportShard, MergedShardsGiveTheSingleMachineReportByteForByte) {
    const std::vector<std::string> report = {"report", "--chapters", "1-2", "--levels", "5-7", "--runs",
                                             "3",      "--seed",     "3",   "--jobs",   "2"};
    for (const int shards : {1, 4, 25}) {
        const fs::path folder = freshFolder("equal-" + std::to_string(shards));
        expectMergedEqualsSingle(report, shards, folder, 0);
        fs::remove_all(folder);
    }
}

// A level that cannot be set up: its failed runs, their errors and the level's
// fault come through the shards into the same report, and the status says so.
TEST(LabReportShard, FailedRunsAndUnreadableLevelsSurviveTheMerge) {
    const fs::path folder = freshFolder("failed");
    fs::create_directories(folder / "art" / "data1");
    // Only level 7 is written, while levels 7 and 8 are asked for below. The temporary stream
    // closes the file at the end of the statement, before the first run reads it.
    std::ofstream(folder / "art" / "data1" / "data7.txt")
        << "target       [(mode:M)__(num:20)__(score:1000)__(color:4)__(brick:n)__(f0:0,f1:0,())__"
           "(c0:0,c1:7,c2:0,c3:0)__(cream:0)__(king:0)]\n"
           "barrier      {brick:()()__lock:()()__ice:(40)()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
           "invisible    [null]\ndoor         [null]\nstick        [null]\ndistop       [null]\ntimer        [null]\n";
    // Two levels with three seeds make six runs for four shards, so a shard may hold runs of the
    // good level only and end with status 0, which the helper allows.
    const std::vector<std::string> report = {"report",     "--assets", (folder / "art").string(),
                                             "--chapters", "1",        "--levels",
                                             "7-8",        "--runs",   "3",
                                             "--jobs",     "2"};
    // The expected status is 1 for the single run and for the merge alike.
    expectMergedEqualsSingle(report, 4, folder, 1);
    const std::string table = readFile(folder / "merged" / "report.md");
    EXPECT_NE(table.find("### FAILED: level 1-8, seed 3"), std::string::npos) << table;
    fs::remove_all(folder);
}

// Keeps the played shards in one folder for the whole suite, so they are played once and not
// before each test. The folders s1, s2 and s3 form a complete set and must stay unchanged: a test
// that needs a damaged shard writes it to a folder of its own, since the last check merges the
// originals.
class LabReportMergeRefusal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new fs::path(freshFolder("refusal"));
        for (int k = 1; k <= 3; ++k) shard(k, 3, "1", "s" + std::to_string(k));
        // These two are sound partial results that do not belong with the others: one has another
        // first seed, one comes from a division into four.
        shard(2, 3, "9", "seed9");
        shard(2, 4, "1", "of4");
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
    }
    // Two levels with two seeds make four runs, so with three shards one holds two runs and the
    // others one each. Shard 2 of 3 holds run 1 alone, which the edited copies rely on.
    static void shard(const int k, const int n, const std::string& seed, const std::string& into) {
        const labtest::LabRun run = runLab({"report", "--chapters", "3", "--levels", "1-2", "--runs", "2", "--seed", seed,
                                            "--jobs", "1", "--shard", std::to_string(k) + "/" + std::to_string(n), "--out",
                                            (*folder_ / into).string()});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static std::string at(const std::string& name) { return (*folder_ / name).string(); }
    static fs::path partial(const std::string& dir, const int k, const int n) {
        return *folder_ / dir / lab::partialFileName(k, n);
    }
    // A copy of s2 with its text changed, in a folder of its own.
    static std::string edited(const std::string& into, const std::string& from, const std::string& to) {
        // The source is fixed to shard 2 of 3, and the copy keeps its file name, so the merge
        // takes it for that shard and has to judge by the contents.
        std::string text = readFile(partial("s2", 2, 3));
        const std::size_t found = text.find(from);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a string. The test below it is therefore needed: replace() would
        // throw on npos.
        EXPECT_NE(found, std::string::npos) << text;
        if (found != std::string::npos) text.replace(found, from.size(), to);
        fs::create_directories(*folder_ / into);
        std::ofstream(partial(into, 2, 3), std::ios::binary) << text;
        return at(into);
    }
    static fs::path* folder_;
};

fs::path* LabReportMergeRefusal::folder_ = nullptr;

TEST_F(LabReportMergeRefusal, AnIncompleteOverlappingOrMixedSetIsRefusedAndNoReportWritten) {
    fs::create_directories(*folder_ / "empty");
    // The shard has a single run, so cutting from the last run line leaves none, and the message
    // expected below says 0 of 1.
    std::string cut = readFile(partial("s2", 2, 3));
    cut.erase(cut.rfind("run "));  // the last run and the end line lost
    fs::create_directories(*folder_ / "cut");
    std::ofstream(partial("cut", 2, 3), std::ios::binary) << cut;
    fs::create_directories(*folder_ / "stranger");
    // The name is that of a real partial file but the text is not, so the refusal has to come from
    // reading it.
    std::ofstream(*folder_ / "stranger" / "report-shard-2-of-3.txt") << "# Bot report\n";

    struct Case {
        std::vector<std::string> dirs;
        std::string message;
    };
    // The edited folders are written while this list is built, before the first merge. Run 1 has
    // seed 2 because there are two runs per level: 1 / 2 gives the first level and 1 % 2 adds one
    // to the first seed, 1. Changing either the seed or the run number therefore breaks the match.
    // The repeated shard has another job count, which is allowed to differ, so it is refused for
    // being a second shard 2. Messages are fragments, as the full ones name temporary folders.
    const std::vector<Case> cases = {
        {{at("s1"), at("s3")}, "incomplete: shard 2 of 3 is missing"},
        {{at("s2")}, "incomplete: shards 1 and 3 of 3 are missing"},
        {{at("s1"), at("s2"), at("s3"), edited("s2again", "jobs 1", "jobs 5")}, "shard 2/3 is given twice: "},
        {{at("s1"), at("seed9"), at("s3")}, "--seed 9 --shard 2/3\" but "},
        {{at("s1"), at("s2"), at("s3"), at("of4")}, "--shard 2/4\" but "},
        {{at("s1"), at("cut"), at("s3")}, "report-shard-2-of-3.txt: cut short: 0 of its 1 runs and no end line"},
        {{at("s1"), edited("moves", "\t1\t1\t", "\t1\t0\t"), at("s3")}, "level 3-1 differs between "},
        {{at("s1"), edited("seed", "run 1\t2\t", "run 1\t7\t"), at("s3")}, "run 1 does not belong to this shard"},
        {{at("s1"), edited("run", "run 1\t", "run 2\t"), at("s3")}, "run 2 does not belong to this shard"},
        {{at("s1"), at("stranger"), at("s3")}, "not a partial report"},
        {{at("s1"), at("empty"), at("s3")}, "empty: no partial result"},
        {{at("s1"), at("nowhere"), at("s3")}, "nowhere: no such folder or file"},
    };
    for (const Case& c : cases) {
        const fs::path out = *folder_ / "out";
        // Each case starts without an output folder, so a report.md found afterwards can only come
        // from that case.
        fs::remove_all(out);
        const labtest::LabRun run = runLab(with(with({"report", "merge"}, c.dirs), {"--out", out.string()}));
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find("report merge: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out / "report.md")) << c.message;
    }
    // The three shards alone do merge.
    const labtest::LabRun whole = runLab({"report", "merge", at("s1"), at("s2"), at("s3"), "--out", at("out")});
    EXPECT_EQ(whole.status, 0) << whole.err;
    // The closing backtick ends the command in the heading. All three shards ran with one job, so
    // the count is kept.
    EXPECT_NE(readFile(*folder_ / "out" / "report.md").find("--chapters 3 --levels 1-2 --runs 2 --seed 1 --jobs 1`"),
              std::string::npos);
}

TEST(LabReportShard, BadMergeOptionsAreRefusedWithTheUsageLine) {
    // No folder at all, an --out without its value, and an unknown option. These give status 2,
    // unlike a set of shards that does not fit together, which gives 1.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"report", "merge"}, {"report", "merge", "a", "--out"}, {"report", "merge", "a", "--fast"}}) {
        const labtest::LabRun run = runLab(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(lab::kReportUsage), std::string::npos) << run.err;
    }
}

// Shards made by whichever --jobs they had still merge; the heading then gives no --jobs.
TEST(LabReportShard, ShardsOfDifferentJobCountsMergeWithoutAJobCount) {
    const fs::path folder = freshFolder("jobs");
    // k serves as job count and as shard number: shard 1/2 runs with one job, shard 2/2 with two.
    for (int k = 1; k <= 2; ++k) {
        const labtest::LabRun run = runLab({"report", "--chapters", "4", "--levels", "2", "--runs", "2", "--jobs",
                                            std::to_string(k), "--shard", std::to_string(k) + "/2", "--out",
                                            (folder / std::to_string(k)).string()});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const labtest::LabRun merged = runLab(
        {"report", "merge", (folder / "1").string(), (folder / "2").string(), "--out", (folder / "merged").string()});
    ASSERT_EQ(merged.status, 0) << merged.err;
    // The backtick right after the seed is what proves the point: with a job count in the heading
    // the search would fail.
    EXPECT_NE(
        readFile(folder / "merged" / "report.md").find("`glimmora-lab report --chapters 4 --levels 2 --runs 2 --seed 1`"),
        std::string::npos)
        << readFile(folder / "merged" / "report.md");
    fs::remove_all(folder);
}

// The real binary under GNU Parallel, three shards at once, merged by the
// binary too: the same report as one in-process run.
TEST(LabReportShard, GnuParallelRunsTheShardsOfTheRealBinary) {
    // A machine without the tool skips the test instead of failing it.
    if (std::system("command -v parallel >/dev/null 2>&1") != 0) GTEST_SKIP() << "GNU Parallel is not installed";
    const fs::path folder = freshFolder("parallel");
    const std::string lab = GLIMMORA_LAB;
    const std::string settings = "--chapters 2 --levels 3-6 --runs 4 --seed 11 --jobs 1";
    // Parallel puts 1, 2 and 3 in place of {}, so the second job gets --shard 2/3 --out part2, and
    // the cd makes the part folders land in the test's own. With --halt now,fail=1 the first
    // failing shard stops the others and makes the whole command fail. Its output goes to a file
    // that the assertion prints.
    const std::string command = "cd '" + folder.string() + "' && parallel --will-cite --halt now,fail=1 -j 3 '" + lab +
                                "' report " + settings + " --shard {}/3 --out part{} ::: 1 2 3 >parallel.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(folder / "parallel.out");
    const std::string merge = "cd '" + folder.string() + "' && '" + lab +
                              "' report merge part1 part2 part3 --out merged >merge.out 2>&1";
    ASSERT_EQ(std::system(merge.c_str()), 0) << readFile(folder / "merge.out");
    // These options repeat the settings string above and must change with it, --jobs included,
    // because the heading prints them and the reports are compared byte for byte.
    const labtest::LabRun single = runLab({"report", "--chapters", "2", "--levels", "3-6", "--runs", "4", "--seed", "11",
                                           "--jobs", "1", "--out", (folder / "single").string()});
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(readFile(folder / "merged" / "report.md"), readFile(folder / "single" / "report.md"));
    EXPECT_EQ(readFile(folder / "merged" / "win_rate.png"), readFile(folder / "single" / "win_rate.png"));
    fs::remove_all(folder);
}

}  // namespace
