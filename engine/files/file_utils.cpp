/*
 * Maps plain asset names to paths in one folder and reads whole files into memory under a size
 * limit. readText() builds on readBytes(), which gets its path from fullPath() and leaves the
 * reading to readRegularFile(); an empty path stands for a refused name all the way through.
 * Failure comes back as a status or an empty optional, so callers decide whether to call
 * reportMissingAsset().
 */
#include "engine/files/file_utils.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace tf {

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetFolder(const std::string& folder)
{
    // fullPath() adds its own slash, so trailing ones go: "data//" is kept as "data", while a lone
    // "/" stays.
    folder_ = folder;
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    struct stat st {};
    folderMissing_ = ::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
    if (folderMissing_)
        logError("the asset folder %s is missing: the game runs without its pictures, sounds and fonts",
                 folder_.c_str());
}

bool FileUtils::isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    // A NUL byte is refused because c_str() would end the path there, and a different file would
    // be opened than the one named.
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

FileRead readRegularFile(const std::string& path, std::size_t maxBytes)
{
    FileRead result;
    auto failed = [&](FileRead::Status status, std::string problem) {
        result.status = status;
        result.problem = std::move(problem);
        result.bytes.clear();
        return result;
    };
    // Non-blocking, so that opening a pipe with no writer returns at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(errno == ENOENT ? FileRead::Absent : FileRead::Failed, std::strerror(errno));
    struct stat st {};
    // Checks the descriptor already open, not the path again, so the file tested is the file read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(FileRead::Failed, "not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return failed(FileRead::TooLarge, formatString("larger than %zu bytes", maxBytes));
    }
    // The file may grow while it is read: read at most one byte past the limit.
    result.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    // The spare byte in the buffer lets an unchanged file finish without growing it: 10 bytes go
    // into a buffer of 11, and the next read returns 0.
    std::size_t used = 0;
    while (true) {
        if (used == result.bytes.size()) {
            // Holding maxBytes + 1 bytes already proves the file too large. With a limit of 100
            // and a file that was 10 bytes when opened, the buffer grows 11, 22, 44, 88, 101 and
            // then stops.
            if (used > maxBytes) break;
            result.bytes.resize(std::min(used * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd, result.bytes.data() + used, result.bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Takes the error text before close(), which may overwrite errno.
            std::string problem = std::strerror(errno);
            ::close(fd);
            return failed(FileRead::Failed, problem);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (used > maxBytes) return failed(FileRead::TooLarge, formatString("larger than %zu bytes", maxBytes));
    result.bytes.resize(used);
    result.status = FileRead::Read;
    return result;
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const
{
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    FileRead read = readRegularFile(path, kMaxAssetFileBytes);
    if (read.status == FileRead::Read) return std::move(read.bytes);
    // An absent file passes without a line here, since reportMissingAsset() does that logging once
    // per name.
    if (read.status != FileRead::Absent) logError("asset \"%s\" cannot be read: %s", name.c_str(), read.problem.c_str());
    return std::nullopt;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const
{
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileUtils::reportMissingAsset(const std::string& name)
{
    // With the whole folder gone, the one error line above says it all.
    if (missing_.insert(name).second && !folderMissing_) logWarning("missing asset \"%s\"", name.c_str());
}

} // namespace tf
