#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// The player's key → bool/int/string store (progress, switches), kept in one
// SQLite file. Every write is on disk when the call returns; reads come from a
// cache loaded at open. Until a file is opened the store lives in memory only,
// so tools and tests that never open one still work.
//
// Bools and ints share one integer value per key; a key read as another kind
// than it was written (an int read as a string, say) gives the fallback.
class Settings {
public:
    static Settings& instance();

    Settings() = default;
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // What keeps the store's writes from reaching its file, as the player is told it.
    enum class Trouble { None, DiskFull, InUse, ReadOnly, Other };

    // Opens (or creates, with its folders) the store at `path`; ":memory:" opens a
    // throw-away database. A file that is not a usable store is moved aside to
    // "<path>.corrupt-<n>" and a fresh one takes its place. Returns false when no
    // file could be used at all; the store then runs in memory from defaults. A
    // file another process holds locked is tried again with each later write and
    // retry, so the run's values reach it once it is free.
    bool open(const std::string& path);
    bool openInMemory() { return open(":memory:"); }
    // Writes what is still pending, closes the file and forgets every value
    // (back to the in-memory store).
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The open file's path (":memory:" for a throw-away database); "" when none is open.
    const std::string& path() const { return path_; }

    // A stored value: bools and ints as a number, strings as text.
    using Value = std::variant<long long, std::string>;
    // Every key with its value, sorted by key (what a bug report carries of the progress).
    std::vector<std::pair<std::string, Value>> entries() const;

    bool has(const std::string& key) const;
    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;

    // Each write returns false when it could not reach the file: the value is
    // still kept in memory for the rest of the run, the failure is logged and the
    // value stays pending, to go to the file with the next write that succeeds,
    // a retry or the close. A write waits at most a few milliseconds for a file
    // another process holds, so it never stalls a frame.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    // Several ints in one transaction: after a crash either all of them or none
    // of them are in the file (a level's record together with its best score).
    bool setInts(const std::vector<std::pair<std::string, int>>& entries);

    // Tries once more to write the pending values (and to open a file that was
    // locked); true when nothing is left pending.
    bool retryPending();
    bool hasPending() const { return !pending_.empty() || !waitingFor_.empty(); }
    // The latest reason the file refused the store's values; None once they all reached it.
    Trouble trouble() const { return trouble_; }

private:
    using Entry = std::pair<std::string, Value>;
    enum class Attach { Ok, Corrupt, Unusable };

    Attach attach(const std::string& path, int waitMs);
    Attach prepareSchema();
    Attach loadCache();
    bool write(const std::vector<Entry>& entries);
    bool flushPending();
    bool reattach();
    bool writeRows(const std::map<std::string, Value>& entries);
    void detach();
    const Value* find(const std::string& key) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, Value> cache_;
    // Values the file has not taken yet, newest value per key.
    std::map<std::string, Value> pending_;
    // The file to attach to once another process lets go of it; "" when none.
    std::string waitingFor_;
    Trouble trouble_ = Trouble::None;
};

}  // namespace engine
