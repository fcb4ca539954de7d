// The persistent key-value store (booleans and integers by key).
//
// Guarantees:
// - Absent keys read as the given default (false or 0).
// - flush() writes a temporary file, syncs it, renames it over the old file
//   and syncs the folder, so a crash or power loss at any point leaves a file
//   that loads with either the old or the new values.
// - Only a file that does not exist is a first run. A file that cannot be
//   understood (garbage, truncated, wrong checksum, larger than 1 MiB) is kept
//   aside under "<file>.unreadable" and the store starts from defaults, with
//   one clear log line. A file that is there but cannot be opened or read (no
//   permission, a read error, a folder, a pipe or a device in its place) is
//   left as it is, with one log line: the store plays on defaults and never
//   writes over it (flush() returns false).
// - The temporary file is always a new file: a link or a file planted at its
//   name is replaced, never followed. Past a file-size limit a flush fails
//   with a log line; the game goes on.
// - flushIfDirty() writes values that were set but not flushed; the director
//   calls it when the game goes to the background and when it ends.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tf {

class KeyValueStore {
public:
    // The file the store keeps; setting it drops what was loaded from a previous file.
    void setFilePath(const std::string& path);
    const std::string& filePath() const { return path_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key);

    // Returns false (and logs) when the file could not be written.
    bool flush();
    void flushIfDirty();
    bool isDirty() const { return dirty_; }
    // How many times the file has been written in this process.
    int flushCount() const { return flushes_; }

    // The default location: $TUMBLEFERN_DATA_DIR, else $XDG_DATA_HOME/tumblefern, else ~/.local/share/tumblefern.
    static std::string defaultDataFolder();

private:
    struct Value {
        char type;  // 'b' or 'i'
        int number;
    };
    void load();
    void setAside(const std::string& why);
    std::string serialise() const;
    static std::optional<std::map<std::string, Value>> parse(const std::string& text);

    std::string path_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The file is there but could not be read: it is left alone.
    bool keepOff_ = false;
    int flushes_ = 0;
};

} // namespace tf
