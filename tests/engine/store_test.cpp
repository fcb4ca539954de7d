// The settings store: values, durability against a crash mid-flush, and an unreadable file.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

constexpr int kKeys = 60;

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
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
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
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string unreadable = path + ".unreadable";
        std::remove(unreadable.c_str());
        KeyValueStore store;
        store.setFilePath(path);
        int generation = store.getIntegerForKey(key(0), -1);
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store.getIntegerForKey(key(i), -1), generation) << "round " << round;
        std::ifstream aside(unreadable);
        EXPECT_FALSE(aside.good()) << "the file always loads";
        generationsSeen.insert(generation);
    }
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

} // namespace
