/*
 * Runs the key-value store against real SQLite files and checks both what it reports and what is
 * on disk. The fixture gives a test a fresh folder and an unopened store; the test opens the
 * store, often closes and reopens it, and compares its answers with a second connection or with
 * the file's raw bytes. Files that are damaged, locked or unreachable are made on purpose to see
 * whether open replaces them, refuses them or carries on in memory. Fallback values are mostly
 * chosen to differ from the stored ones, so a default cannot pass for a value that was read.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/services/settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// A second, independent connection to the store's file, as another process would see it.
class RawDb {
public:
    // Creates the file when it is missing, but not its folders. The result is not checked here; a
    // failed open shows up in the first statement run through exec.
    explicit RawDb(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

    // The stored value of `key` as text, nullopt when the row is absent.
    std::optional<std::string> value(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        // Binding the key keeps its quotes and semicolons out of the SQL text. SQLITE_TRANSIENT
        // makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> result;
        // SQLite converts a stored integer to text here, so 3 reads as "3". The text belongs to
        // the statement and has to be copied into the string before the finalize.
        if (sqlite3_step(stmt) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return result;
    }

    int rowCount() {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM settings", -1, &stmt, nullptr);
        // A query that cannot run, for instance because the table is missing, gives -1, which
        // keeps it apart from the 0 of an empty table.
        const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return count;
    }

private:
    sqlite3* db_ = nullptr;
};

// A file that is missing or cannot be opened reads as an empty string, so compare the result with
// known contents.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// can be read back at once.
void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Each test gets its own folder: the suite runs its tests as parallel processes.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. A parameterised test's name contains a slash,
        // which makes the folder a nested one; create_directories copes with that.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("glimmora-settings-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The store lets go of its file before the folder is removed.
        store_.close();
        fs::remove_all(dir_);
    }
    std::string file(const std::string& name = "settings.db") const { return (dir_ / name).string(); }

    fs::path dir_;
    Settings store_;
};

TEST_F(SettingsFile, ValuesSurviveCloseAndReopenAndAbsentKeysGiveTheirDefaults) {
    // Neither folder exists yet, so open has to create them both.
    const std::string path = file("nested/folders/settings.db");
    ASSERT_TRUE(store_.open(path));
    EXPECT_EQ(store_.path(), path);
    EXPECT_FALSE(store_.has("datamusic"));
    EXPECT_TRUE(store_.getBool("datamusic", true));
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 4);
    EXPECT_EQ(store_.getString("name", "none"), "none");

    store_.setBool("datamusic", false);
    store_.setBool("ok", true);
    store_.setInt("charpter1_level2", 3);
    store_.setInt("low", INT_MIN);
    store_.setInt("high", INT_MAX);
    store_.setString("name", "Ünïcode ✓");
    store_.setString("empty", "");
    store_.setInt("charpter1_level2", 2);  // overwritten, not added
    store_.close();
    EXPECT_FALSE(store_.isOpen());
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 4) << "closing must forget the values";

    ASSERT_TRUE(store_.open(path));
    EXPECT_TRUE(store_.has("datamusic"));
    // The fallback is the opposite of the stored value, so true here would mean the write was
    // lost.
    EXPECT_FALSE(store_.getBool("datamusic", true));
    EXPECT_TRUE(store_.getBool("ok", false));
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 2);
    EXPECT_EQ(store_.getInt("low", 0), INT_MIN);
    EXPECT_EQ(store_.getInt("high", 0), INT_MAX);
    EXPECT_EQ(store_.getString("name", ""), "Ünïcode ✓");
    // Only has() and the unused fallback tell a stored empty string from an absent key.
    EXPECT_TRUE(store_.has("empty"));
    EXPECT_EQ(store_.getString("empty", "fallback"), "");
    EXPECT_FALSE(store_.has("datasound"));
    // Eight writes went to seven different keys; the second write to charpter1_level2 must have
    // replaced its row.
    EXPECT_EQ(RawDb(path).rowCount(), 7);
}

TEST_F(SettingsFile, EveryWriteIsVisibleToAnotherConnectionAsSoonAsTheCallReturns) {
    const std::string path = file();
    ASSERT_TRUE(store_.open(path));
    // This connection stays open throughout and sees committed data only, so a write still sitting
    // in an open transaction would not show up.
    RawDb other(path);

    EXPECT_TRUE(store_.setInt("charpter2_level15", 3));
    EXPECT_EQ(other.value("charpter2_level15"), "3");
    EXPECT_TRUE(store_.setBool("datasound", false));
    EXPECT_EQ(other.value("datasound"), "0");
    EXPECT_TRUE(store_.setString("who", "me"));
    EXPECT_EQ(other.value("who"), "me");

    // Several values go in with one call, and both must be visible once it returns.
    EXPECT_TRUE(store_.setInts({{"charpter2_level16", 2}, {"charpter2_level_best16", 4100}}));
    EXPECT_EQ(other.value("charpter2_level16"), "2");
    EXPECT_EQ(other.value("charpter2_level_best16"), "4100");
}

TEST_F(SettingsFile, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    const std::string path = file();
    // The fixture's store is still closed at this point. An SQLite connection must not be carried
    // across a fork, so the child opens one of its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings doomed;
        doomed.open(path);
        doomed.setInts({{"charpter1_level1", 3}, {"charpter1_level_best1", 9000}});
        doomed.setInt("charpter1_level2", 0);
        // SIGKILL cannot be caught, so nothing buffered inside the process gets written. It also
        // keeps the child from running on into the rest of the test.
        raise(SIGKILL);  // no close, no destructors, no exit handlers
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child was ended by a signal and did not exit in the ordinary way.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(store_.open(path));
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 3);
    EXPECT_EQ(store_.getInt("charpter1_level_best1", 0), 9000);
    // A stored 0 must come back as 0 and not be taken for a missing value, which would give 4.
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 0);
}

TEST_F(SettingsFile, KeysAndValuesAreStoredLiterally) {
    // Each of these would change or break a statement, a format string or a line-based file if it
    // were pasted in as it stands.
    const std::vector<std::string> keys = {
        "it's", "a;b", "'; DROP TABLE settings; --", "\"quoted\"", "", "with space", "100% %s %d", "line\nbreak",
    };
    const std::string path = file();
    ASSERT_TRUE(store_.open(path));
    for (const std::string& key : keys) store_.setString(key, key + "'); --");
    store_.close();

    ASSERT_TRUE(store_.open(path));
    for (const std::string& key : keys) EXPECT_EQ(store_.getString(key, "absent"), key + "'); --") << key;
    RawDb other(path);
    // Eight keys must give eight rows: none merged, dropped or cut short, and the table still
    // there.
    EXPECT_EQ(other.rowCount(), static_cast<int>(keys.size()));
    EXPECT_EQ(other.value("a;b"), "a;b'); --");
}

TEST_F(SettingsFile, AValueReadAsAnotherKindGivesTheFallback) {
    const std::string path = file();
    {
        RawDb other(path);
        // The value column has no declared type, so SQLite keeps the integers, text and real
        // inserted below as they are. The block closes this connection before the store opens the
        // file.
        other.exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value)");
        other.exec("INSERT INTO settings VALUES ('huge', 5000000000), ('text', 'abc'), ('number', 7), ('real', 1.5)");
    }
    ASSERT_TRUE(store_.open(path));
    // 5000000000 is above INT_MAX, 2147483647; cutting it down to 32 bits would give a wrong
    // number instead of the fallback.
    EXPECT_EQ(store_.getInt("huge", -1), -1) << "out of int range";
    EXPECT_EQ(store_.getInt("text", -1), -1);
    EXPECT_FALSE(store_.getBool("text", false));
    EXPECT_EQ(store_.getString("number", "fallback"), "fallback");
    EXPECT_TRUE(store_.getBool("number", false));
    // 1.5 is not rounded or cut to 1; a real does not count as an int.
    EXPECT_EQ(store_.getInt("real", -1), -1);
}

// One way of spoiling the file at the given path, with a name that also becomes part of the test's
// name.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};
// GoogleTest finds this by argument lookup and prints the name in its messages instead of the
// object's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void garbage(const std::string& path) {
    // The length is given because the text holds a zero byte: 19 letters and spaces plus 3 bytes
    // make 22. Without it the string would end after 19.
    writeBytes(path, std::string("this is no database\0\xff\xfe", 22) + std::string(5000, 'x'));
}

// A sound SQLite file whose table has no key column, so only a look at the table's shape can tell
// that it is unusable.
void wrongShape(const std::string& path) {
    RawDb db(path);
    db.exec("CREATE TABLE settings (name TEXT, value INTEGER, extra)");
    db.exec("INSERT INTO settings VALUES ('charpter1_level1', 3, 0)");
}

// Without its primary key a table would collect duplicate keys.
void keyWithoutPrimaryKey(const std::string& path) {
    RawDb db(path);
    db.exec("CREATE TABLE settings (key TEXT, value)");
    db.exec("INSERT INTO settings VALUES ('charpter1_level1', 3), ('charpter1_level1', 1)");
}

// A real store whose middle pages were overwritten.
void damagedPages(const std::string& path) {
    {
        // The inner block closes the connection, so the finished file is on disk before its bytes
        // are read.
        RawDb db(path);
        db.exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value)");
        // Makes 2000 rows with values of 200 characters, at least 400 kB, so the table spreads
        // over many pages.
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO settings SELECT 'key' || i, printf('%.200c', 'v') FROM n");
    }
    std::string bytes = readBytes(path);
    // The overwritten range ends at byte 20480, so a file longer than 24576 bytes is damaged
    // inside and does not grow.
    ASSERT_GT(bytes.size(), 6u * 4096u);
    // With 4096-byte pages this spoils the fourth and fifth. The start of the file, with the
    // database header, stays intact, so the damage is not visible there.
    bytes.replace(3 * 4096, 2 * 4096, std::string(2 * 4096, '\xab'));
    writeBytes(path, bytes);
}

class SettingsDamage : public SettingsFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsDamage, AnUnusableFileIsMovedAsideAndTheStoreStartsFromDefaults) {
    const std::string path = file();
    GetParam().make(path);
    // Read before open, which is about to move the file away.
    const std::string original = readBytes(path);

    engine::LogCapture capture;
    ASSERT_TRUE(store_.open(path));
    // Some of the damaged files hold 3 for this key; 4 shows that nothing was taken over from
    // them.
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 4);

    const std::string aside = path + ".corrupt-1";
    EXPECT_EQ(readBytes(aside), original) << "the damaged file must be kept as it was";
    ASSERT_EQ(capture.lines().size(), 1u);
    // The new name begins with the old path, so the space after it is needed to tell a mention of
    // the path itself from one of the moved file.
    EXPECT_NE(capture.lines()[0].find(path + " "), std::string::npos) << capture.lines()[0];
    EXPECT_NE(capture.lines()[0].find(aside), std::string::npos) << capture.lines()[0];

    EXPECT_TRUE(store_.setInt("charpter1_level1", 2));
    store_.close();
    ASSERT_TRUE(store_.open(path));
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 2) << "the fresh file must work";
}

// The last argument turns each Damage name into the test's suffix, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, SettingsDamage,
                         ::testing::Values(Damage{"Garbage", garbage}, Damage{"WrongShape", wrongShape},
                                           Damage{"KeyWithoutPrimaryKey", keyWithoutPrimaryKey},
                                           Damage{"DamagedPages", damagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ASecondDamagedFileDoesNotReplaceTheFirstOneMovedAside) {
    const std::string path = file();
    garbage(path);
    ASSERT_TRUE(store_.open(path));
    store_.close();
    writeBytes(path, "second garbage, long enough to be read as a header....................................");
    ASSERT_TRUE(store_.open(path));
    EXPECT_EQ(readBytes(path + ".corrupt-2"),
              "second garbage, long enough to be read as a header....................................");
    // The first 19 characters are the readable part of what garbage() wrote, ahead of its zero
    // byte.
    EXPECT_EQ(readBytes(path + ".corrupt-1").substr(0, 19), "this is no database");
}

TEST_F(SettingsFile, AFileLockedByAnotherProcessIsNeverMovedAside) {
    const std::string path = file();
    ASSERT_TRUE(store_.open(path));
    store_.setInt("charpter1_level1", 3);
    store_.close();

    RawDb holder(path);
    // The exclusive transaction keeps the store from using the file. The file itself is sound, so
    // open must fail without moving it.
    holder.exec("BEGIN EXCLUSIVE");
    engine::LogCapture capture;
    EXPECT_FALSE(store_.open(path));
    EXPECT_FALSE(store_.isOpen());
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    holder.exec("ROLLBACK");

    // The same call succeeds once the lock is gone, and the value written earlier is still there.
    ASSERT_TRUE(store_.open(path));
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 3);
}

TEST_F(SettingsFile, AnUnreachableFileLeavesTheStoreInMemory) {
    // A folder stands where the database file should be.
    fs::create_directories(dir_ / "folder.db");
    EXPECT_FALSE(store_.open(file("folder.db")));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.db")) << "only files are ever moved aside";
    EXPECT_FALSE(fs::exists(dir_ / "folder.db.corrupt-1"));

    // An ordinary file stands where the parent folder should be, so the path to the database
    // cannot be created.
    writeBytes(dir_ / "blocker", "a file where a folder should be");
    engine::LogCapture capture;
    EXPECT_FALSE(store_.open(file("blocker/settings.db")));
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_FALSE(store_.isOpen());
    EXPECT_EQ(store_.path(), "");
    // The write still reports success, although it is kept in memory only.
    EXPECT_TRUE(store_.setInt("charpter1_level1", 1));
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 1);
    EXPECT_EQ(readBytes(dir_ / "blocker"), "a file where a folder should be");
}

TEST(Settings, WorksInMemoryWithoutAFileAndInAThrowAwayDatabase) {
    Settings store;
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(store.setInts({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(store.getInt("b", 0), 2);

    ASSERT_TRUE(store.openInMemory());
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.path(), ":memory:");
    // Values set before opening are not carried over into the database.
    EXPECT_FALSE(store.has("a")) << "opening starts from what the database holds";
    EXPECT_TRUE(store.setString("name", "x"));
    EXPECT_EQ(store.getString("name", ""), "x");
}

}  // namespace
