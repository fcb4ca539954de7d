// A headless game for the advertisement-policy tests: the policy chosen, every advertisement the
// game asks for heard, and the quiet first minute of a family-safe game already behind it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Ad_Requests.h"
#include "game/app/Globals.h"
#include "game/app/SavedSettings.h"
#include "game/furniture/Setting_Panel.h"
#include "platform/headless/headless_host.h"

namespace tf::test {

class Policy_Test {
public:
    explicit Policy_Test(Ad_Setting setting)
    {
        HeadlessHost::Options options;
        options.seed = 5;
        host = std::make_unique<HeadlessHost>(options);
        Write_First_Run_Defaults();
        host->store().setBoolForKey("Mainscreen_First_Effect", true);
        Set_Ad_Setting(setting);
        Set_Ad_Request_Listener([this](const char* kind, double second) { asked.push_back({kind, second}); });
    }
    ~Policy_Test()
    {
        Set_Ad_Request_Listener(nullptr);
        Set_Ad_Setting(Ad_Setting::Default);
    }

    struct Asked {
        std::string kind;
        double second;
    };

    // Game time past the quiet first minute, on an empty scene.
    void Past_The_First_Minute()
    {
        host->director()->runWithScene(Scene::create());
        host->runSeconds(Quiet_Start_Seconds + 1);
    }
    // Both pacing clocks past their delays, as after a minute of play.
    static void Ads_Due()
    {
        Full_Ad_CNT = Full_AD_Delay;
        IS_FULL_AD = true;
        Banner_Ad_CNT = Banner_AD_Delay;
        IS_BANNER_AD = true;
    }
    void Show(Scene* scene, double seconds = 1)
    {
        host->director()->replaceScene(scene);
        host->runSeconds(seconds);
    }
    static Setting_Panel* Panel()
    {
        return dynamic_cast<Setting_Panel*>(query::firstByClass(query::visibleScene(), "Setting_Panel"));
    }
    bool Was_Asked(const std::string& kind) const
    {
        return std::any_of(asked.begin(), asked.end(), [&](const Asked& a) { return a.kind == kind; });
    }

    std::unique_ptr<HeadlessHost> host;
    std::vector<Asked> asked;
};

} // namespace tf::test
