// The store when the disk refuses it: full, read-only, or held by another copy
// of the game. Full and read-only disks are played by a thin SQLite file layer
// over the real one that refuses writes on demand, since the tests may run as
// root, where no permission bit stops a write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/log.h"
#include "engine/services/settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;
using Trouble = engine::Settings::Trouble;

// ---- A file layer that can refuse writes ----

struct Refusals {
    bool full = false;      // every write to the database and its journal fails with "disk full"
    bool readOnly = false;  // databases opened from now on are opened read-only
};
Refusals refusals;

sqlite3_vfs* realVfs = nullptr;

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;  // the real file, allocated right after this header
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

int shimClose(sqlite3_file* f) { return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK; }
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return refusals.full ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), b, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1 of the file methods: no shared memory, so the store's rollback journal is all there is.
const sqlite3_io_methods kShimMethods = {1,
                                         shimClose,
                                         shimRead,
                                         shimWrite,
                                         shimTruncate,
                                         shimSync,
                                         shimFileSize,
                                         shimLock,
                                         shimUnlock,
                                         shimCheckReservedLock,
                                         shimFileControl,
                                         shimSectorSize,
                                         shimDeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    if (refusals.readOnly && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int code = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    file->pMethods = code == SQLITE_OK ? &kShimMethods : nullptr;
    return code;
}

sqlite3_vfs shimVfs;

// Puts the layer under every connection opened while the test runs.
class RefusingDisk {
public:
    RefusingDisk() {
        realVfs = sqlite3_vfs_find(nullptr);
        shimVfs = *realVfs;
        shimVfs.iVersion = 1;
        shimVfs.zName = "glimmora-refusing";
        shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
        shimVfs.xOpen = shimOpen;
        sqlite3_vfs_register(&shimVfs, 1);
        refusals = {};
    }
    ~RefusingDisk() {
        refusals = {};
        sqlite3_vfs_unregister(&shimVfs);
        sqlite3_vfs_register(realVfs, 1);
    }
    RefusingDisk(const RefusingDisk&) = delete;
    RefusingDisk& operator=(const RefusingDisk&) = delete;
};

// ---- What another process sees ----

class Peer {
public:
    explicit Peer(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~Peer() { sqlite3_close(db_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    std::optional<long long> value(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<long long> result;
        if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class SettingsTrouble : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("glimmora-trouble-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A store with a few values, as an earlier run left it.
        ASSERT_TRUE(store_.open(path()));
        store_.setBool("datamusic", true);
        store_.setInt("charpter1_level1", 3);
        store_.close();
    }
    void TearDown() override {
        store_.close();
        fs::remove_all(dir_);
    }
    std::string path() const { return (dir_ / "settings.db").string(); }

    fs::path dir_;
    engine::LogCapture log_;
    Settings store_;
};

// The music switch turned off on a full disk must not be lost when a later write gets through.
TEST_F(SettingsTrouble, AWriteRefusedByAFullDiskGoesToTheFileWithTheNextWriteThatSucceeds) {
    const RefusingDisk disk;
    ASSERT_TRUE(store_.open(path()));
    refusals.full = true;
    EXPECT_FALSE(store_.setBool("datamusic", false));
    EXPECT_EQ(store_.trouble(), Trouble::DiskFull);
    EXPECT_FALSE(store_.getBool("datamusic", true)) << "the run goes on with the value";
    EXPECT_FALSE(store_.setInt("charpter1_level2", 0));
    EXPECT_TRUE(store_.hasPending());

    refusals.full = false;
    EXPECT_TRUE(store_.setInt("charpter1_level1", 2));
    EXPECT_EQ(store_.trouble(), Trouble::None);
    EXPECT_FALSE(store_.hasPending());
    Peer peer(path());
    EXPECT_EQ(peer.value("datamusic"), 0);
    EXPECT_EQ(peer.value("charpter1_level2"), 0);
    EXPECT_EQ(peer.value("charpter1_level1"), 2);
}

TEST_F(SettingsTrouble, AWriteRefusedUntilTheEndOfTheRunIsWrittenAtTheClose) {
    const RefusingDisk disk;
    ASSERT_TRUE(store_.open(path()));
    refusals.full = true;
    EXPECT_FALSE(store_.setBool("datamusic", false));
    EXPECT_FALSE(store_.retryPending()) << "still full";
    refusals.full = false;
    store_.close();
    EXPECT_EQ(Peer(path()).value("datamusic"), 0);
}

TEST_F(SettingsTrouble, AReadOnlyStoreIsReportedAtOpenAndKeepsTheRunsValuesInMemory) {
    const RefusingDisk disk;
    refusals.readOnly = true;
    ASSERT_TRUE(store_.open(path()));
    EXPECT_EQ(store_.trouble(), Trouble::ReadOnly) << "known before any write, so the player is told at once";
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 3) << "the progress so far is still read";
    EXPECT_FALSE(store_.setInt("charpter1_level2", 1));
    EXPECT_EQ(store_.trouble(), Trouble::ReadOnly);
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 1);
}

// Another copy of the game in the middle of a write: the write gives up within
// a frame and is made by a later retry.
TEST_F(SettingsTrouble, AWriteToAStoreAnotherProcessIsWritingGivesUpAtOnceAndIsRetriedLater) {
    ASSERT_TRUE(store_.open(path()));
    Peer other(path());
    other.exec("BEGIN IMMEDIATE");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store_.setBool("datamusic", false));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(200)) << "the busy wait held the frame loop";
    EXPECT_EQ(store_.trouble(), Trouble::InUse);
    EXPECT_FALSE(store_.retryPending());

    other.exec("ROLLBACK");
    EXPECT_TRUE(store_.retryPending());
    EXPECT_EQ(store_.trouble(), Trouble::None);
    EXPECT_EQ(Peer(path()).value("datamusic"), 0);
}

// Locked at start-up: the run starts from defaults, but once the other copy lets
// go the file's progress comes in and the run's own writes reach the file.
TEST_F(SettingsTrouble, AStoreLockedAtOpenIsTakenUpOnceItIsFreeWithTheRunsWritesOverIt) {
    Peer other(path());
    other.exec("BEGIN EXCLUSIVE");
    EXPECT_FALSE(store_.open(path()));
    EXPECT_EQ(store_.trouble(), Trouble::InUse);
    EXPECT_TRUE(store_.hasPending());
    store_.setInt("charpter1_level2", 2);
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 2);
    EXPECT_FALSE(store_.retryPending());

    other.exec("ROLLBACK");
    EXPECT_TRUE(store_.retryPending());
    EXPECT_TRUE(store_.isOpen());
    EXPECT_EQ(store_.trouble(), Trouble::None);
    EXPECT_EQ(store_.getInt("charpter1_level1", 4), 3) << "the file's progress came in";
    EXPECT_EQ(store_.getInt("charpter1_level2", 4), 2);
    EXPECT_EQ(Peer(path()).value("charpter1_level2"), 2);
}

}  // namespace
