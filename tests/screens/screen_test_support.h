// A headless host with the real assets for the front-screen tests, and the
// few reads and taps they share.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/query/scene_query.h"
#include "engine/nodes/scene.h"
#include "engine/services/page_opener.h"
#include "game/app/AppDelegate.h"
#include "platform/headless/headless_host.h"

namespace tf::test {

// A page opener that only notes the addresses it is asked to open.
class Recording_Opener : public PageOpener {
public:
    explicit Recording_Opener(std::vector<std::string>& opened) : opened_(opened) {}
    bool open(const std::string& url) override
    {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u); }

    // The game from launch (the loading screen first).
    void launch()
    {
        app_.applicationDidFinishLaunching();
        host.runFrames(1);
    }
    void start(Scene* scene) { host.director()->runWithScene(scene); }

    template <typename T>
    T* screenLayer() const
    {
        Scene* scene = query::visibleScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    std::string screen() const { return query::visibleSceneClass(); }
    bool transitionRunning() const { return host.director()->getRunningTransition() != nullptr; }
    bool inputOn() const { return host.director()->getEventDispatcher()->isEnabled(); }

    static Vec2 centreOf(const Node* node)
    {
        Rect box = query::worldBox(node);
        return {box.getMidX(), box.getMidY()};
    }
    void tapNode(const Node* node) { host.tap(centreOf(node)); }

    // Runs until the visible screen is the one named (no transition left), at most maxSeconds.
    bool runUntilScreen(const std::string& className, double maxSeconds)
    {
        for (int frame = 0; frame < maxSeconds * 60; ++frame) {
            if (screen() == className && !transitionRunning()) return true;
            host.runFrames(1);
        }
        return screen() == className && !transitionRunning();
    }

    HeadlessHost host;

private:
    AppDelegate app_;
};

} // namespace tf::test
