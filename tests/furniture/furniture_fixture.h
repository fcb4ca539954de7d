// A bare scene with the HUD trio, for testing the furniture on its own.
#pragma once

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "platform/headless/headless_host.h"

class Furniture_Scene : public Scene_Frame {
public:
    static Setting_Panel* Test_STN;
    static Hand_Indication* Test_Hand;
    static Thought_popup* Test_THINK;
    static bool withStory;

    bool init() override;
    const char* className() const override { return "Furniture_Scene"; }
};

// Runs a Furniture_Scene for the level and layout given, on a host of that surface.
struct Furniture_Stage {
    explicit Furniture_Stage(int level = 1, int direction = 1, bool story = false, tf::Size surface = {1136, 640});
    tf::HeadlessHost::Options options(tf::Size surface);
    tf::HeadlessHost host;
    Setting_Panel* panel() const { return Furniture_Scene::Test_STN; }
    Hand_Indication* hand() const { return Furniture_Scene::Test_Hand; }
    Thought_popup* think() const { return Furniture_Scene::Test_THINK; }
    // Taps the middle of a node as the player sees it.
    void tapNode(const tf::Node* node);
};
