// The analytics and page-opening services the host installs for the game.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/services/analytics.h"
#include "engine/services/desktop_page_opener.h"
#include "engine/services/json_lines_analytics.h"
#include "engine/services/recording_analytics.h"
#include "platform/headless/headless_host.h"

namespace tf {
namespace {

// The tests run the services against files in the headless host's data folder and read back what
// was written. The analytics tests swap the global service with setAnalytics and finish by passing
// null, which brings back a default that ignores calls. The page opener tests check the address
// filter, then launch a small script and wait for the file it leaves. json::parse throws on
// malformed text, so a broken analytics line fails the test that reads it.
std::vector<nlohmann::json> readJsonLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsTest, JsonLinesWritesOneEscapedLinePerCallAndAppendsAcrossRuns)
{
    HeadlessHost host;
    setAnalytics(std::make_unique<JsonLinesAnalytics>(host.dataFolder()));
    analytics().initialise(nullptr, nullptr);
    analytics().setCurrentScreen("Dressup_View_Screen", "Dressup_View");
    analytics().logEvent("quote \" backslash \\ newline \n tab \t done");
    // A second writer on the same folder plays the part of a second run; it must add to the file,
    // not start it afresh.
    setAnalytics(std::make_unique<JsonLinesAnalytics>(host.dataFolder()));
    analytics().logEvent("Dressup_View_Start");
    setAnalytics(nullptr);
    analytics().logEvent("ignored by the default");

    std::vector<nlohmann::json> lines = readJsonLines(host.dataFolder() + "/analytics.jsonl");
    // Three lines come from the first writer and one from the second; the event logged after the
    // reset to null adds none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"call", "initialise"}, {"host", false}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"call", "setCurrentScreen"}, {"screen", "Dressup_View_Screen"},
                                        {"class", "Dressup_View"}}));
    // The name holds a real newline. Written unescaped, it would split the record in two for
    // getline and neither half would parse.
    EXPECT_EQ(lines[2]["name"], "quote \" backslash \\ newline \n tab \t done");
    EXPECT_EQ(lines[3], (nlohmann::json{{"call", "logEvent"}, {"name", "Dressup_View_Start"}}));
}

TEST(AnalyticsTest, RecordingKeepsCallsInOrder)
{
    auto recording = std::make_unique<RecordingAnalytics>();
    // Taken before the move, because the service owns the object afterwards. The pointer is good
    // only until setAnalytics(nullptr), so the comparison comes before that call.
    RecordingAnalytics* calls = recording.get();
    setAnalytics(std::move(recording));
    analytics().setCurrentScreen("Garage_View_Screen", "Garage_View");
    analytics().logEvent("Garage_View_Start");
    EXPECT_EQ(calls->calls(), (std::vector<RecordingAnalytics::Call>{
                                  {"setCurrentScreen", "Garage_View_Screen", "Garage_View"},
                                  {"logEvent", "Garage_View_Start", ""}}));
    setAnalytics(nullptr);
}

TEST(PageOpenerTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://tumblefern.example/privacy", true},
        {"HTTP://tumblefern.example", true},
        {"http://tumblefern.example/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.accepted) << c.url;
}

TEST(PageOpenerTest, DesktopOpenerPassesTheAddressVerbatimWithoutAShell)
{
    HeadlessHost host;
    std::string script = host.dataFolder() + "/opener";
    std::string record = host.dataFolder() + "/opened";
    {
        std::ofstream out(script);
        // The script writes its argument count and first argument to a ".part" file and then
        // renames it. The test waits for the final name, so it never reads a half-written record.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record << ".part\"\nmv \"" << record
            << ".part\" \"" << record << "\"\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);

    // A shell would expand or split on the $(...), backticks, quotes, & and | in this address.
    // Getting back a count of 1 and the same text proves it travelled as one untouched argument.
    const std::string url = "https://tumblefern.example/p?q=$(touch${IFS}x)&r=`id`;s='t'|u";
    DesktopPageOpener opener(script);
    ASSERT_TRUE(opener.open(url));
    // open() may return before the script is done, so this waits up to 500 * 10 ms = 5 s. If the
    // file never appears, the text read is empty and the comparison fails.
    for (int i = 0; i < 500 && access(record.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream opened;
    opened << in.rdbuf();
    EXPECT_EQ(opened.str(), "1\n" + url + "\n");

    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // The address is acceptable here, so the false result comes from the program that cannot be
    // started.
    EXPECT_FALSE(DesktopPageOpener(host.dataFolder() + "/no-such-program").open(url));
}

} // namespace
} // namespace tf
