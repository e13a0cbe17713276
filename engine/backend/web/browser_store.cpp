/*
 * Slips a file layer between SQLite and its default VFS, so that syncing the store's main file
 * also writes its bytes to localStorage. BrowserStore::restore notes the path and key, registers
 * the layer and recreates the file from the kept copy, so it has to run before SQLite opens that
 * file. After that vfsOpen marks the matching file, the file methods forward to the base layer,
 * and fileSync calls copyToStorage once the base sync succeeds. Path, key and refusal flag are
 * globals, so one store is mirrored at a time.
 */
#include "engine/backend/web/browser_store.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/services/log.h"

namespace engine {

namespace {

// The kept copy of the file, as base64 text in localStorage; -1 without storage.
// clang-format off
EM_JS(int, keptCopyLength, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        // A missing key and an empty copy both give 0. The length counts decoded bytes, not base64
        // characters.
        return text === null ? 0 : atob(text).length;
    } catch (e) {
        return -1;
    }
});

// Needs a positive length from keptCopyLength for the same key, and room for that many bytes. atob
// yields one character per byte, so the character codes are the bytes.
EM_JS(void, readKeptCopy, (const char* key, unsigned char* bytes, int length), {
    const text = atob(window.localStorage.getItem(UTF8ToString(key)));
    for (let i = 0; i < length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i);
});

// 1 when the copy is kept; 0 when the browser refused it (the page is told).
EM_JS(int, keepCopy, (const char* key, const unsigned char* bytes, int length), {
    let text = "";
    for (let i = 0; i < length; i += 0x8000)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 0x8000)));
    try {
        // setItem replaces the whole value or throws, so a refused copy leaves the previous one in
        // place. The text is built 0x8000 bytes at a time because apply passes each byte as an
        // argument, and engines limit how many a call may take.
        window.localStorage.setItem(UTF8ToString(key), btoa(text));
        if (Module.onStoreKept) Module.onStoreKept();
        return 1;
    } catch (e) {
        if (Module.onStoreRefused) Module.onStoreRefused(String(e && e.name || e));
        return 0;
    }
});
// clang-format on

std::string gPath;
std::string gKey;
// Rewritten by each copy that reaches the browser, so a later success clears it; restore also sets
// it when there is no storage.
bool gRefused = false;
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gVfs;

// A file of the base layer with, for the store's own file, a copy at each sync.
struct KeptFile {
    // Must stay the first member: SQLite hands back an sqlite3_file pointer, which kept() casts to
    // the whole KeptFile.
    sqlite3_file base;  // its methods are ours
    bool kept;          // the store's main file
    // The base layer's file object lies directly behind this one in the block SQLite allocates,
    // which is why szOsFile adds both sizes.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

KeptFile* kept(sqlite3_file* file) { return reinterpret_cast<KeptFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return kept(file)->real(); }

// Takes the base layer's file, not the wrapper. A failed size query or read returns before storage
// is touched, leaving the previous copy and gRefused as they were. An empty file skips the read.
int copyToStorage(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    int code = file->pMethods->xFileSize(file, &size);
    if (code != SQLITE_OK) return code;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (size > 0) code = file->pMethods->xRead(file, bytes.data(), static_cast<int>(size), 0);
    if (code != SQLITE_OK) return code;
    gRefused = !keepCopy(gKey.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return gRefused ? SQLITE_FULL : SQLITE_OK;
}

int fileClose(sqlite3_file* file) {
    sqlite3_file* r = real(file);
    const int code = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    file->pMethods = nullptr;
    return code;
}
int fileRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), out, n, at); }
int fileWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xWrite(real(f), in, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
// The copy is made only after the base sync succeeds; files not marked as kept, such as journals,
// get the base sync alone.
int fileSync(sqlite3_file* f, int flags) {
    const int code = real(f)->pMethods->xSync(real(f), flags);
    return code == SQLITE_OK && kept(f)->kept ? copyToStorage(real(f)) : code;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int fileReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int fileSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileTraits(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1: a rollback journal needs no shared memory nor mapping.
const sqlite3_io_methods kMethods = {1,        fileClose,  fileRead,     fileWrite,   fileTruncate, fileSync,   fileSize,
                                     fileLock, fileUnlock, fileReserved, fileControl, fileSector,   fileTraits, nullptr,
                                     nullptr,  nullptr,    nullptr,      nullptr,     nullptr};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    KeptFile* wrapper = kept(file);
    // After a failed open SQLite calls xClose only if pMethods is set, so it stays null until the
    // base layer has opened its file.
    wrapper->base.pMethods = nullptr;
    const int code = gBase->xOpen(gBase, name, wrapper->real(), flags, outFlags);
    if (code != SQLITE_OK) return code;
    // The name may be null for temporary files. The comparison is by exact text, so restore must
    // be given the path spelled as the full path SQLite passes here.
    wrapper->kept = (flags & SQLITE_OPEN_MAIN_DB) && name && gPath == name;
    wrapper->base.pMethods = &kMethods;
    return SQLITE_OK;
}
// The forwarding calls pass gBase instead of the VFS they receive, since the base methods expect
// their own object.
int vfsDelete(sqlite3_vfs*, const char* name, int sync) { return gBase->xDelete(gBase, name, sync); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gBase->xAccess(gBase, name, flags, out); }
int vfsFullPath(sqlite3_vfs*, const char* name, int n, char* out) { return gBase->xFullPathname(gBase, name, n, out); }
int vfsRandomness(sqlite3_vfs*, int n, char* out) { return gBase->xRandomness(gBase, n, out); }
int vfsSleep(sqlite3_vfs*, int us) { return gBase->xSleep(gBase, us); }
int vfsTime(sqlite3_vfs*, double* out) { return gBase->xCurrentTime(gBase, out); }
int vfsLastError(sqlite3_vfs*, int n, char* out) { return gBase->xGetLastError(gBase, n, out); }

bool registerLayer() {
    if (gBase) return true;
    // Looked up before registering: afterwards the default would be this layer, which would
    // forward to itself.
    gBase = sqlite3_vfs_find(nullptr);
    if (!gBase) return false;
    std::memset(&gVfs, 0, sizeof gVfs);
    // Version 1 makes SQLite ask the time through xCurrentTime, not xCurrentTimeInt64.
    gVfs.iVersion = 1;
    gVfs.szOsFile = static_cast<int>(sizeof(KeptFile)) + gBase->szOsFile;
    gVfs.mxPathname = gBase->mxPathname;
    gVfs.zName = "glimmora-browser";
    gVfs.xOpen = vfsOpen;
    gVfs.xDelete = vfsDelete;
    gVfs.xAccess = vfsAccess;
    gVfs.xFullPathname = vfsFullPath;
    gVfs.xRandomness = vfsRandomness;
    gVfs.xSleep = vfsSleep;
    gVfs.xCurrentTime = vfsTime;
    gVfs.xGetLastError = vfsLastError;
    // The 1 makes this the default VFS, so a database opened without naming one goes through it.
    return sqlite3_vfs_register(&gVfs, 1) == SQLITE_OK;
}

}  // namespace

bool BrowserStore::restore(const std::string& path, const std::string& key) {
    gPath = path;
    gKey = key;
    if (!registerLayer()) {
        log("browser store: SQLite has no file layer to build on");
        return false;
    }
    const int length = keptCopyLength(key.c_str());
    if (length < 0) {
        log("browser store: this page may keep no data (localStorage is unavailable)");
        gRefused = true;
        return false;
    }
    // Nothing kept counts as success, and whatever is at `path` stays untouched.
    if (length == 0) return true;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    readKeptCopy(key.c_str(), bytes.data(), length);
    std::error_code ignored;
    // The error can be ignored: if the directory is still absent the stream fails to open, the
    // write does nothing and the result is false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), length);
    log("browser store: progress restored (%d bytes)", length);
    return static_cast<bool>(out);
}

bool BrowserStore::refused() { return gRefused; }

}  // namespace engine
