/*
 * Holds settings in memory and mirrors them to a small checksummed text file. The getters, setters
 * and flush() first call load(), which reads the file once per path; setters then change only the
 * map and set dirty_. flush() writes the whole map to a temporary file and renames it into place.
 * When an existing file cannot be read, or cannot be moved aside after being rejected, keepOff_
 * blocks flushes until setFilePath() is called again.
 */
#include "engine/store/key_value_store.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace tf {

namespace {

constexpr const char* kHeader = "tumblefern-settings 1";
// The game keeps a few dozen keys: a file far larger than that is not ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;

uint32_t checksum(const std::string& text)
{
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A line break in a key would split its record in the file, so control characters are refused.
bool validKey(const std::string& key)
{
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string folderOf(const std::string& path)
{
    // "settings.txt" gives ".", "/a" gives "/" and "/x/a" gives "/x".
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// Creates each level in turn, "/a/" then "/a/b/". Results are ignored because a level that exists
// also fails; a real failure shows when flush() opens its file there.
void makeFolders(const std::string& folder)
{
    std::string partial;
    std::stringstream in(folder);
    std::string piece;
    if (!folder.empty() && folder[0] == '/') partial = "/";
    while (std::getline(in, piece, '/')) {
        if (piece.empty()) continue;
        partial += piece + "/";
        ::mkdir(partial.c_str(), 0755);
    }
}

bool writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file of that name, never an existing one nor what a link planted there points at. A
// temporary file left by a flush that was cut short is removed first (removing a link removes
// only the link).
int openFreshFile(const std::string& path)
{
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), kFlags, 0644);
    return fd;
}

// Past a file-size limit a write fails with EFBIG instead of the signal ending the game.
void ignoreFileSizeSignal()
{
    struct sigaction current {};
    // Only the default action is replaced; a handler set elsewhere stays.
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

std::string KeyValueStore::defaultDataFolder()
{
    if (const char* dir = std::getenv("TUMBLEFERN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tumblefern";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tumblefern";
    return ".";
}

// Values set but not flushed are dropped as well, not saved to the old path.
void KeyValueStore::setFilePath(const std::string& path)
{
    path_ = path;
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    keepOff_ = false;
}

std::string KeyValueStore::serialise() const
{
    std::string body;
    // The map is sorted by key, so equal contents give the same bytes. A record reads "i 3 level".
    for (const auto& [key, value] : values_) body += formatString("%c %d %s\n", value.type, value.number, key.c_str());
    return std::string(kHeader) + "\n" + body + formatString("end %zu %08x\n", values_.size(), checksum(body));
}

std::optional<std::map<std::string, KeyValueStore::Value>> KeyValueStore::parse(const std::string& text)
{
    std::map<std::string, Value> out;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    std::string body;
    while (std::getline(in, line)) {
        // Records start with 'b' or 'i' and a space, so none can be taken for the end line.
        if (line.rfind("end ", 0) == 0) {
            std::size_t count = 0;
            unsigned sum = 0;
            if (std::sscanf(line.c_str(), "end %zu %x", &count, &sum) != 2) return std::nullopt;
            // Catches missing, repeated and altered records; the checksum covers the record lines
            // with their line breaks, as serialise() computed it.
            if (count != out.size() || sum != checksum(body)) return std::nullopt;
            return out;
        }
        char type = 0;
        int number = 0;
        int consumed = 0;
        // %n stores the offset of the key and is not counted in the result: "i 3 level" gives 2
        // with consumed 4.
        if (std::sscanf(line.c_str(), "%c %d %n", &type, &number, &consumed) != 2 || consumed <= 0) return std::nullopt;
        if (type != 'b' && type != 'i') return std::nullopt;
        std::string key = line.substr(static_cast<std::size_t>(consumed));
        if (!validKey(key)) return std::nullopt;
        out[key] = Value{type, number};
        body += line + "\n";
    }
    return std::nullopt;  // no end line: truncated
}

void KeyValueStore::load()
{
    if (loaded_) return;
    // Set before reading, so a failed load is not retried and logged on each access.
    loaded_ = true;
    if (path_.empty()) path_ = defaultDataFolder() + "/settings.txt";
    FileRead read = readRegularFile(path_, kMaxFileBytes);
    switch (read.status) {
    case FileRead::Absent: return;  // a first run
    case FileRead::Read: break;
    case FileRead::Failed:
        keepOff_ = true;
        logError("settings file %s cannot be read (%s); playing on defaults and leaving it as it is", path_.c_str(),
                 read.problem.c_str());
        return;
    case FileRead::TooLarge: setAside(read.problem); return;
    }
    if (auto parsed = parse(std::string(read.bytes.begin(), read.bytes.end()))) {
        values_ = std::move(*parsed);
        return;
    }
    setAside("garbage or truncated");
}

void KeyValueStore::setAside(const std::string& why)
{
    std::string aside = path_ + ".unreadable";
    // The rename frees the path for the next flush, and replaces an earlier file of the aside
    // name.
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        logError("settings file %s could not be read (%s); kept it as %s and started from defaults", path_.c_str(),
                 why.c_str(), aside.c_str());
        return;
    }
    keepOff_ = true;
    logError("settings file %s could not be read (%s) nor kept aside (%s); playing on defaults and leaving it as it is",
             path_.c_str(), why.c_str(), std::strerror(errno));
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue)
{
    load();
    auto it = values_.find(key);
    // The stored type is not checked: an integer 5 reads as true.
    return it == values_.end() ? defaultValue : it->second.number != 0;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value)
{
    if (!validKey(key)) return;
    // Loading must come first: a later load() would replace the whole map and lose this value.
    load();
    values_[key] = Value{'b', value ? 1 : 0};
    dirty_ = true;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue)
{
    load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.number;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value)
{
    if (!validKey(key)) return;
    load();
    values_[key] = Value{'i', value};
    dirty_ = true;
}

bool KeyValueStore::hasKey(const std::string& key)
{
    load();
    return values_.count(key) != 0;
}

bool KeyValueStore::flush()
{
    load();
    // A file that is there but could not be read is never written over.
    if (keepOff_) return false;
    ignoreFileSizeSignal();
    std::string folder = folderOf(path_);
    makeFolders(folder);
    std::string temp = path_ + ".tmp";
    int fd = openFreshFile(temp);
    if (fd < 0) {
        logError("cannot write settings file %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = writeAll(fd, serialise()) && ::fsync(fd) == 0;
    // Kept now because close() may overwrite errno.
    int writeError = errno;
    // close() stands first so that it runs even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        writeError = errno;
    }
    if (!ok) {
        logError("cannot write settings file %s: %s", path_.c_str(), std::strerror(writeError));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is recorded in the folder, so that is synced too; a failure here does not fail
    // the flush.
    int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    // Reached only on success, so after a failure flushIfDirty() tries again.
    dirty_ = false;
    ++flushes_;
    return true;
}

void KeyValueStore::flushIfDirty()
{
    if (dirty_) flush();
}

} // namespace tf
