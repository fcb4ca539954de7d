#include "engine/files/file_utils.h"

#include <cstdio>
#include <sys/stat.h>

#include "engine/base/log.h"

namespace tf {

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetFolder(const std::string& folder)
{
    folder_ = folder;
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool FileUtils::isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string FileUtils::fullPath(const std::string& name) const
{
    if (!isPlainName(name)) return {};
    return folder_ + "/" + name;
}

bool FileUtils::fileExists(const std::string& name) const
{
    std::string path = fullPath(name);
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const
{
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    return readFileBytes(path);
}

std::optional<std::string> FileUtils::readText(const std::string& name) const
{
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileUtils::reportMissingAsset(const std::string& name)
{
    if (missing_.insert(name).second) logWarning("missing asset \"%s\"", name.c_str());
}

} // namespace tf
