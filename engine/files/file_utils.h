// Asset files by plain name, and the count of assets asked for but missing.
//
// Guarantees: names are looked up in the asset folder only (no absolute
// paths, no "..", no subfolders); fileExists() never logs; a loader that finds
// a file missing calls reportMissingAsset(name), which counts it and logs the
// name once. Missing assets are never fatal.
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
    std::set<std::string> missing_;
};

// Reads a whole file by its path (not an asset name).
std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path);

} // namespace tf
