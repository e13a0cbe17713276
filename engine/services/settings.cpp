#include "engine/services/settings.h"

#include <algorithm>

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/services/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
// How long a call waits for a file another process holds: at start-up a while,
// since nothing is drawn yet; afterwards less than a frame, and a refused write
// waits for a later retry instead.
constexpr int kOpenWaitMs = 250;
constexpr int kWriteWaitMs = 4;

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves stmt_ null, which sqlite3_finalize accepts as a no-op.
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE; }
    int code() const { return code_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return code_ = sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        // sqlite3_reset keeps the bound values, so they are cleared separately.
        sqlite3_clear_bindings(stmt_);
    }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the
        // call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, long long number) { sqlite3_bind_int64(stmt_, index, number); }
    int columnType(int column) const { return sqlite3_column_type(stmt_, column); }
    long long columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string columnText(int column) const {
        // The text is fetched before its length, because fetching may convert the value and so
        // change the byte count. SQL NULL gives a null pointer and ends up as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        const int length = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Another process holding the file, or no memory, says nothing about the file
// itself: such a file must never be moved aside.
// A disk that is full or refuses writes says nothing of the file's contents either.
bool isTransient(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_FULL ||
           primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

Settings::Trouble troubleOf(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL: return Settings::Trouble::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Settings::Trouble::InUse;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return Settings::Trouble::ReadOnly;
        default: return Settings::Trouble::Other;
    }
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool makeParentFolder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent part and needs no folder.
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    // create_directories also returns false for a folder that already exists, so the check on the
    // result decides.
    return fs::is_directory(parent, ec);
}

std::string freeCorruptName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!fileExists(candidate)) return candidate;
    }
}

// Renames the unusable store out of the way. Returns the new name, "" on failure.
std::string moveAside(const std::string& path) {
    std::string target = freeCorruptName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        log("settings: %s is unusable and could not be moved to %s (%s)", path.c_str(), target.c_str(),
            ec.message().c_str());
        return {};
    }
    log("settings: %s is unreadable, moved it to %s and started from defaults", path.c_str(), target.c_str());
    return target;
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::~Settings() { detach(); }

bool Settings::open(const std::string& path) {
    close();
    if (path != kMemory && !makeParentFolder(path)) {
        log("settings: cannot create the folder of %s; keeping settings in memory", path.c_str());
        trouble_ = Trouble::ReadOnly;
        return false;
    }
    Attach result = attach(path, kOpenWaitMs);
    if (result == Attach::Corrupt && isRegularFile(path) && !moveAside(path).empty()) result = attach(path, kOpenWaitMs);
    if (result == Attach::Ok) return true;
    if (trouble_ == Trouble::InUse) {
        log("settings: %s is used by another process; keeping settings in memory until it is free", path.c_str());
        waitingFor_ = path;
        return false;
    }
    if (trouble_ == Trouble::None) trouble_ = Trouble::Other;
    log("settings: cannot use %s; keeping settings in memory", path.c_str());
    return false;
}

void Settings::close() {
    if (!pending_.empty()) {
        if (db_) sqlite3_busy_timeout(db_, kOpenWaitMs);
        if (!flushPending())
            log("settings: %zu values never reached %s", pending_.size(),
                (waitingFor_.empty() ? path_ : waitingFor_).c_str());
    }
    detach();
    cache_.clear();
    pending_.clear();
    waitingFor_.clear();
    trouble_ = Trouble::None;
}

void Settings::detach() {
    // Leaves the cache alone; callers that want the values gone clear it themselves.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

// Opens the file and reads it whole. Anything short of Ok leaves the store
// detached, with the reason in trouble_.
Settings::Attach Settings::attach(const std::string& path, const int waitMs) {
    const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) sqlite3_busy_timeout(db_, waitMs);
    Attach result = code == SQLITE_OK ? prepareSchema() : (isTransient(code) ? Attach::Unusable : Attach::Corrupt);
    if (result == Attach::Ok) result = loadCache();
    trouble_ = result == Attach::Ok ? Trouble::None : troubleOf(db_ ? sqlite3_extended_errcode(db_) : code);
    if (result == Attach::Ok && sqlite3_db_readonly(db_, "main") == 1) trouble_ = Trouble::ReadOnly;
    if (result != Attach::Ok) {
        detach();
        cache_.clear();
        return result;
    }
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    path_ = path;
    return Attach::Ok;
}

// A rollback journal rather than WAL: writes are a handful per level, so WAL's
// speed buys nothing, and at rest the store stays one file that is simple to move
// aside or back up. With synchronous=FULL each commit is flushed before it
// returns, and a process killed mid-commit leaves a hot journal that the next
// open rolls back, so the file holds either the old or the new values.
Settings::Attach Settings::prepareSchema() {
    {
        Statement check(db_, "PRAGMA integrity_check");
        if (!check.ok()) return isTransient(check.code()) ? Attach::Unusable : Attach::Corrupt;
        const int step = check.step();
        if (step != SQLITE_ROW) return isTransient(step) ? Attach::Unusable : Attach::Corrupt;
        if (check.columnText(0) != "ok") return Attach::Corrupt;
    }
    {
        // Whatever is called "settings" must be our two-column table keyed by text.
        Statement shape(db_, "SELECT name, lower(type), pk FROM pragma_table_info('settings')");
        std::vector<std::string> columns;
        while (shape.step() == SQLITE_ROW) {
            const bool keyColumn = shape.columnText(0) == "key";
            if (keyColumn != (shape.columnInt(2) == 1)) return Attach::Corrupt;
            if (keyColumn && shape.columnText(1) != "text") return Attach::Corrupt;
            columns.push_back(shape.columnText(0));
        }
        if (shape.code() != SQLITE_DONE) return isTransient(shape.code()) ? Attach::Unusable : Attach::Corrupt;
        const bool ours = columns == std::vector<std::string>{"key", "value"};
        if (!columns.empty() && !ours) return Attach::Corrupt;
    }
    const bool configured = exec(db_, "PRAGMA journal_mode=DELETE") && exec(db_, "PRAGMA synchronous=FULL") &&
                            exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value)");
    if (configured) return Attach::Ok;
    return isTransient(sqlite3_errcode(db_)) ? Attach::Unusable : Attach::Corrupt;
}

Settings::Attach Settings::loadCache() {
    cache_.clear();
    Statement rows(db_, "SELECT key, value FROM settings");
    while (rows.step() == SQLITE_ROW) {
        // Rows with a non-text key, or with a value that is neither integer nor text, stay in the
        // file but out of the cache, so getters give their fallback.
        if (rows.columnType(0) != SQLITE_TEXT) continue;
        const std::string key = rows.columnText(0);
        if (rows.columnType(1) == SQLITE_INTEGER) cache_[key] = rows.columnInt(1);
        if (rows.columnType(1) == SQLITE_TEXT) cache_[key] = rows.columnText(1);
    }
    if (rows.code() == SQLITE_DONE) return Attach::Ok;
    return isTransient(rows.code()) ? Attach::Unusable : Attach::Corrupt;
}

std::vector<std::pair<std::string, Settings::Value>> Settings::entries() const {
    // The cache has no order of its own, so a copy is sorted.
    std::vector<std::pair<std::string, Value>> sorted(cache_.begin(), cache_.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}

// The pointer refers into the cache and must not be kept across close or open, which clear it.
const Settings::Value* Settings::find(const std::string& key) const {
    const auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : &found->second;
}

bool Settings::has(const std::string& key) const { return find(key) != nullptr; }

bool Settings::getBool(const std::string& key, bool fallback) const {
    const Value* value = find(key);
    const auto* number = value ? std::get_if<long long>(value) : nullptr;
    // Any number but 0 reads as true, so a key set to 5 by setInt gives true here.
    return number ? *number != 0 : fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
    const Value* value = find(key);
    const auto* number = value ? std::get_if<long long>(value) : nullptr;
    // The file can hold 64-bit numbers. One outside int's range, such as 3000000000, gives the
    // fallback instead of a cut-off value.
    const bool fits = number && *number >= INT_MIN && *number <= INT_MAX;
    return fits ? static_cast<int>(*number) : fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    const Value* value = find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : fallback;
}

bool Settings::setBool(const std::string& key, bool value) { return write({{key, value ? 1LL : 0LL}}); }

bool Settings::setInt(const std::string& key, int value) { return write({{key, static_cast<long long>(value)}}); }

bool Settings::setString(const std::string& key, const std::string& value) { return write({{key, value}}); }

bool Settings::setInts(const std::vector<std::pair<std::string, int>>& entries) {
    std::vector<Entry> rows;
    rows.reserve(entries.size());
    for (const auto& [key, value] : entries) rows.emplace_back(key, static_cast<long long>(value));
    return write(rows);
}

// Memory first, so the run stays consistent even when the disk refuses the
// write; the file then gets the values with the next write that gets through.
bool Settings::write(const std::vector<Entry>& entries) {
    for (const auto& [key, value] : entries) cache_[key] = value;
    const bool noFile = !db_ && waitingFor_.empty();
    if (noFile || entries.empty()) return true;
    for (const auto& [key, value] : entries) pending_[key] = value;
    return flushPending();
}

bool Settings::retryPending() { return !hasPending() || flushPending(); }

// Every pending value in one transaction: what an earlier refused write kept
// goes with the new one, and they all arrive or none.
bool Settings::flushPending() {
    if (!reattach()) return false;
    if (pending_.empty()) return true;
    if (writeRows(pending_)) {
        pending_.clear();
        trouble_ = Trouble::None;
        return true;
    }
    const Trouble was = trouble_;
    trouble_ = troubleOf(sqlite3_extended_errcode(db_));
    if (trouble_ != was)
        log("settings: could not write %zu values to %s: %s; they are kept to be written later", pending_.size(),
            path_.c_str(), sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return false;
}

// A file another process held at open is attached once it lets go: its values
// come in, with the run's own writes over them.
bool Settings::reattach() {
    if (waitingFor_.empty()) return db_ != nullptr;
    const std::unordered_map<std::string, Value> run = cache_;
    if (attach(waitingFor_, kWriteWaitMs) != Attach::Ok) {
        cache_ = run;
        return false;
    }
    log("settings: %s is free again; the run's values go to it", waitingFor_.c_str());
    waitingFor_.clear();
    for (const auto& [key, value] : pending_) cache_[key] = value;
    return true;
}

// One transaction for the whole batch; keys and values only ever travel as bound parameters.
bool Settings::writeRows(const std::map<std::string, Value>& entries) {
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    Statement insert(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    if (!insert.ok()) return false;
    for (const auto& [key, value] : entries) {
        insert.bind(1, key);
        std::visit([&insert](const auto& v) { insert.bind(2, v); }, value);
        if (insert.step() != SQLITE_DONE) return false;
        insert.reset();
    }
    return exec(db_, "COMMIT");
}

}  // namespace engine
