// Finding asset files along the search folders, and the stamps that tell a
// cached reading of a file from a stale one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/files.h"

#include <unistd.h>

namespace {

using engine::Files;
using engine::FileStamp;
namespace fs = std::filesystem;

// Each test works in a scratch tree with the folders "first" and "second/sub". Files::instance()
// is shared by the whole process, so the search folders found at the start are kept in saved_ and
// put back afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("glimmora_files_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "first");
        fs::create_directories(root_ / "second" / "sub");
        saved_ = Files::instance().searchPaths();
    }
    void TearDown() override {
        Files::instance().setSearchPaths(saved_);
        fs::remove_all(root_);
    }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller stamps or reads it. The parent folder must already exist, since ofstream creates
    // none.
    void write(const fs::path& file, const std::string& bytes) { std::ofstream(root_ / file, std::ios::binary) << bytes; }
    std::string at(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;

private:
    std::vector<std::string> saved_;
};

TEST_F(FilesTest, TheFirstFolderHoldingTheNameAsAFileWins) {
    write("first/both.txt", "first");
    write("second/both.txt", "second");
    write("second/only.txt", "only");
    write("second/sub/deep.txt", "deep");
    fs::create_directories(root_ / "first" / "folder.txt");  // a folder is no file
    write("second/folder.txt", "file");
    fs::create_symlink(root_ / "second" / "only.txt", root_ / "first" / "link.txt");
    // The second folder is given with a trailing slash, yet the paths expected below hold a single
    // one at the join.
    Files::instance().setSearchPaths({at("first"), at("second") + "/"});

    const struct {
        std::string name;
        std::string path;
    } cases[] = {
        {"both.txt", at("first") + "/both.txt"},
        {"only.txt", at("second") + "/only.txt"},
        {"sub/deep.txt", at("second") + "/sub/deep.txt"},
        {"folder.txt", at("second") + "/folder.txt"},
        {"link.txt", at("first") + "/link.txt"},
        {"none.txt", ""},
        {"sub", ""},
        {"", ""},
        {at("second/only.txt"), at("second/only.txt")},
        {at("first/none.txt"), ""},
    };
    // The three lookups must agree on each name. An empty path stands for "not found", where
    // stamp() gives no value and exists() is false; a name that is already a full path is found
    // without the folders.
    for (const auto& c : cases) {
        EXPECT_EQ(Files::instance().fullPath(c.name), c.path) << c.name;
        const std::optional<FileStamp> stamp = Files::instance().stamp(c.name);
        EXPECT_EQ(stamp ? stamp->path : "", c.path) << c.name;
        EXPECT_EQ(Files::instance().exists(c.name), !c.path.empty()) << c.name;
    }
    EXPECT_EQ(Files::instance().readText("both.txt"), "first");
    EXPECT_EQ(Files::instance().readText("link.txt"), "only");
    // "only" has 4 bytes.
    EXPECT_EQ(Files::instance().stamp("link.txt")->size, 4u) << "the size of the file the link names";
    EXPECT_FALSE(Files::instance().tryRead("none.txt"));

    // A folder of the current directory, and an empty one, which names it too.
    const fs::path workingFolder = fs::current_path();
    // The working directory belongs to the whole process and relative search folders depend on it,
    // so it is set back below before TearDown removes the tree.
    fs::current_path(root_);
    // The root holds no only.txt itself, so the empty folder misses and "second" answers. With the
    // empty folder alone, the name must come back with no slash put in front.
    Files::instance().setSearchPaths({"", "second"});
    EXPECT_EQ(Files::instance().fullPath("only.txt"), "second/only.txt");
    Files::instance().setSearchPaths({""});
    EXPECT_EQ(Files::instance().fullPath("second/only.txt"), "second/only.txt");
    fs::current_path(workingFolder);
}

TEST_F(FilesTest, AStampChangesWithTheFileAndOnlyThen) {
    Files::instance().setSearchPaths({at("first")});
    write("first/art.txt", "1234");
    const fs::file_time_type then = fs::last_write_time(root_ / "first" / "art.txt");
    const std::optional<FileStamp> before = Files::instance().stamp("art.txt");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->size, 4u);
    EXPECT_EQ(Files::instance().stamp("art.txt"), before) << "an untouched file keeps its stamp";

    // Rewritten to the same length within the same tick of the clock: only
    // the write time, set apart here, tells the new contents from the old.
    write("first/art.txt", "5678");
    fs::last_write_time(root_ / "first" / "art.txt", then + std::chrono::seconds(1));
    const std::optional<FileStamp> rewritten = Files::instance().stamp("art.txt");
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten, before);
    EXPECT_EQ(rewritten->size, 4u);

    // Path and size match the previous stamp, so the single nanosecond has to show.
    fs::last_write_time(root_ / "first" / "art.txt", then + std::chrono::seconds(1) + std::chrono::nanoseconds(1));
    EXPECT_NE(Files::instance().stamp("art.txt"), rewritten) << "write times a nanosecond apart differ";

    // The write time goes back to that of the first stamp, which leaves the size, 6 bytes against
    // 4, to tell the two apart.
    write("first/art.txt", "123456");
    fs::last_write_time(root_ / "first" / "art.txt", then);
    EXPECT_EQ(Files::instance().stamp("art.txt")->size, 6u);

    fs::remove(root_ / "first" / "art.txt");
    EXPECT_FALSE(Files::instance().stamp("art.txt"));
}

}  // namespace
