// Asset files by plain name, and the count of assets asked for but missing.
//
// Guarantees: names are looked up in the asset folder only (no absolute
// paths, no "..", no subfolders); fileExists() never logs; a loader that finds
// a file missing calls reportMissingAsset(name), which counts it and logs the
// name once. Missing assets are never fatal. An asset folder that is not
// there is one error line when it is set; its assets are then counted as
// missing without a line each. readBytes() reads regular files
// of at most kMaxAssetFileBytes and logs why any other file was refused.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tf {

class FileUtils {
public:
    static FileUtils& instance();

    void setAssetFolder(const std::string& folder);
    const std::string& assetFolder() const { return folder_; }

    // The full path of an asset, or empty when the name is not a plain asset name.
    std::string fullPath(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    void reportMissingAsset(const std::string& name);
    std::size_t missingAssetCount() const { return missing_.size(); }
    const std::set<std::string>& missingAssets() const { return missing_; }
    void clearMissingAssets() { missing_.clear(); }

    static bool isPlainName(const std::string& name);

private:
    std::string folder_ = "assets";
    bool folderMissing_ = false;
    std::set<std::string> missing_;
};

// Reading a whole file by its path (not an asset name): only a regular file is read, a pipe or a
// device never blocks, and nothing past maxBytes is taken into memory.
struct FileRead {
    enum Status { Read, Absent, Failed, TooLarge };
    Status status = Absent;
    std::vector<unsigned char> bytes;  // when Read
    std::string problem;               // what went wrong, for a log line
};
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// The largest asset file the game reads whole (pictures and sounds are not read this way).
constexpr std::size_t kMaxAssetFileBytes = 32u << 20;

} // namespace tf
