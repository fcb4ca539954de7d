// The settings store: values, durability against a crash mid-flush, and an unreadable file.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// Writes settings through one KeyValueStore and reads them back through another on the same path,
// so that what is checked is the file and not the memory of the first store. Around that, the
// tests damage the file, plant odd things at its path or at its temporary name, kill a writing
// process, or limit file size. Two outcomes are kept apart: content that is readable but not valid
// is moved to ".unreadable" and replaced, while a path that cannot be read as a file is left alone
// and flushes fail. Log lines are caught through a sink to tell which one happened.
constexpr int kKeys = 60;

// Error lines logged while `run` runs.
std::vector<std::string> errorsDuring(const std::function<void()>& run)
{
    std::vector<std::string> errors;
    setLogSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    run();
    // The sink refers to the local vector, so it must be taken out before this function returns.
    setLogSink({});
    return errors;
}

// lstat looks at the link itself, so a looping or dangling link still counts as present; 0 means
// that nothing could be found there.
mode_t kindOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool exists(const std::string& path) { return kindOf(path) != 0; }

// Gives a different name for each i: 0 becomes Dress_Item_Lock_1_1 and 59 becomes
// Dress_Item_Lock_6_10.
std::string key(int i) { return "Dress_Item_Lock_" + std::to_string(i / 10 + 1) + "_" + std::to_string(i % 10 + 1); }

TEST(Store, AbsentKeysReadAsDefaultsAndValuesSurviveAReload)
{
    HeadlessHost host;
    KeyValueStore& store = host.store();
    EXPECT_FALSE(store.getBoolForKey("First_Time"));
    EXPECT_EQ(store.getIntegerForKey("Unlock_2"), 0);
    store.setBoolForKey("SoundOn", true);
    store.setIntegerForKey("Unlock_2", 102);
    ASSERT_TRUE(store.flush());
    KeyValueStore again;
    again.setFilePath(store.filePath());
    EXPECT_TRUE(again.getBoolForKey("SoundOn"));
    EXPECT_EQ(again.getIntegerForKey("Unlock_2"), 102);
    EXPECT_FALSE(again.hasKey("MusicOn"));
}

TEST(Store, AProcessKilledDuringAFlushLeavesEitherTheOldOrTheNewFile)
{
    HeadlessHost host;
    std::string path = host.dataFolder() + "/settings.txt";
    std::set<int> generationsSeen;
    // The kill comes 2 ms after the fork in the first round and 18.8 ms in the last, to hit
    // different points of the write.
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it cannot fall through into the parent's checks
        // or clean up the parent's host.
        if (child == 0) {
            KeyValueStore store;
            store.setFilePath(path);
            for (int generation = 1;; ++generation) {
                for (int i = 0; i < kKeys; ++i) store.setIntegerForKey(key(i), generation);
                store.flush();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 700));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it has stopped writing before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string unreadable = path + ".unreadable";
        std::remove(unreadable.c_str());
        KeyValueStore store;
        store.setFilePath(path);
        // One flush gives all keys the same number, so a mix would mean a half-written file. If no
        // flush has finished yet, they all read as -1, which also agrees.
        int generation = store.getIntegerForKey(key(0), -1);
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store.getIntegerForKey(key(i), -1), generation) << "round " << round;
        std::ifstream aside(unreadable);
        EXPECT_FALSE(aside.good()) << "the file always loads";
        generationsSeen.insert(generation);
    }
    // With a single value seen, the kills would have proved little about different moments.
    EXPECT_GT(generationsSeen.size(), 1u) << "the kills landed at different moments";
}

TEST(Store, AGarbageOrTruncatedFileIsKeptAsideAndDefaultsAreUsed)
{
    HeadlessHost host;
    std::string path = host.dataFolder() + "/settings.txt";
    {
        KeyValueStore good;
        good.setFilePath(path);
        good.setBoolForKey("First_Time", true);
        good.setIntegerForKey("Unlock_3", 103);
        good.flush();
    }
    std::string whole;
    {
        std::ifstream in(path);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Bytes that are not settings, a valid file cut in half, and an empty file.
    const std::string broken[] = {"\x01\x02garbage\xff", whole.substr(0, whole.size() / 2), ""};
    for (const std::string& content : broken) {
        {
            std::ofstream out(path, std::ios::trunc);
            out << content;
        }
        std::vector<std::string> errors;
        setLogSink([&](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        KeyValueStore store;
        store.setFilePath(path);
        // The good file held true, so reading false shows that nothing was salvaged from the half
        // that survived.
        EXPECT_FALSE(store.getBoolForKey("First_Time"));
        setLogSink({});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("kept it as"), std::string::npos);
        std::ifstream aside(path + ".unreadable");
        EXPECT_TRUE(aside.good());
        store.setBoolForKey("First_Time", true);
        EXPECT_TRUE(store.flush()) << "the store goes on with a fresh file";
    }
}

TEST(Store, AFileThatIsThereButCannotBeReadIsLeftAsItIsAndNeverWrittenOver)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
    };
    // Each would trip a plain open and read: the self-link fails to resolve, a folder has no bytes
    // to read, a pipe blocks until a writer comes, and /dev/zero has no end.
    std::vector<Case> cases = {
        {"a link that loops", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); }},
        {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }},
        {"a pipe with no writer", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"an endless device", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
    };
    // Root reads files whatever their permission bits say, so this case would not fail for it.
    if (::geteuid() != 0)
        cases.push_back({"a file without read permission", [](const std::string& p) {
                             std::ofstream(p) << "tumblefern-settings 1\n";
                             ASSERT_EQ(::chmod(p.c_str(), 0), 0);
                         }});
    for (const Case& c : cases) {
        HeadlessHost host;
        std::string path = host.dataFolder() + "/settings.txt";
        c.plant(path);
        mode_t kind = kindOf(path);
        KeyValueStore store;
        store.setFilePath(path);
        // The path is set before the log is watched and the error still turns up here, so the file
        // is first read when a value is asked for. The read, the failed flush and flushIfDirty
        // together may log only one line.
        std::vector<std::string> errors = errorsDuring([&] {
            EXPECT_FALSE(store.getBoolForKey("SoundOn")) << c.what;
            store.setBoolForKey("SoundOn", true);
            EXPECT_FALSE(store.flush()) << c.what;
            store.flushIfDirty();
        });
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("leaving it as it is"), std::string::npos) << errors[0];
        EXPECT_TRUE(store.getBoolForKey("SoundOn")) << "the game plays on with what was set";
        // As links are not followed, this also notices a link being replaced by a regular file.
        EXPECT_EQ(kindOf(path), kind) << c.what;
        EXPECT_FALSE(exists(path + ".unreadable")) << c.what;
        EXPECT_FALSE(exists(path + ".tmp")) << c.what;
    }
}

TEST(Store, AHugeSettingsFileIsKeptAsideWithoutReadingItIntoMemory)
{
    HeadlessHost host;
    std::string path = host.dataFolder() + "/settings.txt";
    {
        std::ofstream out(path);
        out << "tumblefern-settings 1\n";
    }
    // The shift is done in off_t because 4 << 30 does not fit a 32-bit int.
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);  // 4 GiB, sparse
    KeyValueStore store;
    store.setFilePath(path);
    std::vector<std::string> errors = errorsDuring([&] { EXPECT_FALSE(store.getBoolForKey("SoundOn")); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kept it as"), std::string::npos) << errors[0];
    EXPECT_TRUE(exists(path + ".unreadable"));
    store.setBoolForKey("SoundOn", true);
    EXPECT_TRUE(store.flush());
    ::unlink((path + ".unreadable").c_str());
}

TEST(Store, AFlushNeverFollowsALinkPlantedAtItsTemporaryName)
{
    HeadlessHost host;
    std::string path = host.dataFolder() + "/settings.txt";
    std::string victim = host.dataFolder() + "/victim.txt";
    std::ofstream(victim) << "precious";
    // Opening the temporary name in place would write into the victim through either kind of link.
    // The second round can plant its own only if the first flush left nothing at that name.
    for (const char* planted : {"link", "file"}) {
        if (std::string(planted) == "link")
            ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
        else
            ASSERT_EQ(::link(victim.c_str(), (path + ".tmp").c_str()), 0);
        KeyValueStore store;
        store.setFilePath(path);
        store.setIntegerForKey("Unlock_2", 102);
        ASSERT_TRUE(store.flush()) << planted;
        std::ifstream in(victim);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(content, "precious") << planted;
        // Had the planted symbolic link been renamed into place, this would read S_IFLNK.
        EXPECT_EQ(kindOf(path), S_IFREG) << planted;
        KeyValueStore again;
        again.setFilePath(path);
        EXPECT_EQ(again.getIntegerForKey("Unlock_2"), 102) << planted;
    }
}

TEST(Store, AFileSizeLimitFailsTheFlushWithALogLineInsteadOfEndingTheGame)
{
    HeadlessHost host;
    std::string path = host.dataFolder() + "/settings.txt";
    // The limit holds for a whole process, so it is set in a child and leaves the test run alone.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 16 bytes is shorter than a single key name, so the write must hit the limit. By default
        // the system then ends the process with SIGXFSZ.
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        KeyValueStore store;
        store.setFilePath(path);
        for (int i = 0; i < kKeys; ++i) store.setIntegerForKey(key(i), i);
        // Starts as true so that only a flush that reports failure can pass.
        bool flushed = true;
        std::vector<std::string> errors = errorsDuring([&] { flushed = store.flush(); });
        ::_exit(!flushed && errors.size() == 1 && errors[0].find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit shows that the signal did not end the child; its exit code then carries the
    // child's own checks.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(exists(path)) << "nothing half-written took the settings file's place";
}

} // namespace
