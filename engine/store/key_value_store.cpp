#include "engine/store/key_value_store.h"

#include <cerrno>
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

uint32_t checksum(const std::string& text)
{
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool validKey(const std::string& key)
{
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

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

} // namespace

std::string KeyValueStore::defaultDataFolder()
{
    if (const char* dir = std::getenv("TUMBLEFERN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tumblefern";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tumblefern";
    return ".";
}

void KeyValueStore::setFilePath(const std::string& path)
{
    path_ = path;
    values_.clear();
    loaded_ = false;
    dirty_ = false;
}

std::string KeyValueStore::serialise() const
{
    std::string body;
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
        if (line.rfind("end ", 0) == 0) {
            std::size_t count = 0;
            unsigned sum = 0;
            if (std::sscanf(line.c_str(), "end %zu %x", &count, &sum) != 2) return std::nullopt;
            if (count != out.size() || sum != checksum(body)) return std::nullopt;
            return out;
        }
        char type = 0;
        int number = 0;
        int consumed = 0;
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
    loaded_ = true;
    if (path_.empty()) path_ = defaultDataFolder() + "/settings.txt";
    auto bytes = readFileBytes(path_);
    if (!bytes) return;  // no file yet: a first run
    auto parsed = parse(std::string(bytes->begin(), bytes->end()));
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    std::string aside = path_ + ".unreadable";
    if (std::rename(path_.c_str(), aside.c_str()) == 0)
        logError("settings file %s could not be read; kept it as %s and started from defaults", path_.c_str(),
                 aside.c_str());
    else
        logError("settings file %s could not be read; started from defaults", path_.c_str());
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue)
{
    load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.number != 0;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value)
{
    if (!validKey(key)) return;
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
    std::string folder = folderOf(path_);
    makeFolders(folder);
    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot write settings file %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, serialise()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
        logError("cannot write settings file %s: %s", path_.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    dirty_ = false;
    ++flushes_;
    return true;
}

void KeyValueStore::flushIfDirty()
{
    if (dirty_) flush();
}

} // namespace tf
