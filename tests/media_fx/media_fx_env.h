// A headless host over a fresh asset folder holding the fx fixtures, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/scene.h"
#include "fx_fixtures.h"
#include "platform/headless/headless_host.h"

// SetUp fills the folder before the host starts on it and leaves an empty scene running. Tests add
// nodes to scene_ and read the results from draw lists and logs_.
class MediaFx : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tf_media_fx_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        copyFxFixtures(folder_.string());
        tf::HeadlessHost::Options options;
        options.assetFolder = folder_.string();
        host_ = std::make_unique<tf::HeadlessHost>(options);
        tf::setLogSink([this](tf::LogLevel level, const std::string& line) {
            if (level >= tf::LogLevel::Warning) logs_.push_back(line);
        });
        scene_ = tf::Scene::create();
        host_->director()->runWithScene(scene_);
        host_->runFrames(1);
    }

    void TearDown() override
    {
        // The sink writes to logs_ through this, so it is taken out before the fixture goes. The
        // host is then closed before its asset folder is deleted.
        tf::setLogSink({});
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    void writeAsset(const std::string& name, const std::string& content) const
    {
        // Binary mode keeps the bytes exact, and the temporary stream closes at the end of the
        // statement, so the file is complete on return.
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

    std::string readFixture(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Log lines (warnings and errors) that mention the text.
    int logsMentioning(const std::string& text) const
    {
        // Counts lines, not occurrences: a line naming the text twice adds one.
        int n = 0;
        for (const auto& line : logs_) n += line.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path folder_;
    std::unique_ptr<tf::HeadlessHost> host_;
    tf::Scene* scene_ = nullptr;
    std::vector<std::string> logs_;
};
