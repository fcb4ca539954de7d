// The tea-making scene by touches: the story closed, and the steps of the camp fire
// played the way a child does them, for the tests of the fire and of the brewing.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/levels/teaparty/TeaMaking_View.h"
#include "tests/support/level_fixture.h"

using namespace tf;

class TeaMaking_Test : public Level_Test {
protected:
    TeaMaking_Test() : Level_Test(9) {}
    void SetUp() override
    {
        Run(TeaMaking_View::createScene());
        scene_ = static_cast<TeaMaking_View*>(query::firstByClass(Root(), "TeaMaking_View"));
        ASSERT_NE(scene_, nullptr);
        Close_Story(TMKV_THINK);
        Wait_Hint(TMKV_Hand);
    }
    Sprite* Nth(const std::string& picture, int n) const
    {
        return static_cast<Sprite*>(query::byPicture(Root(), picture).at(n));
    }
    // Takes the thing at `from`, rubs it over `to` until done, and lifts.
    void Drag(Vec2 from, Vec2 to, const std::function<bool()>& done = [] { return false; }, int frames = 4)
    {
        Press(from);
        Move_To((from + to) * 0.5f);
        Rub_Over(to, done, frames);
        Lift(to);
    }
    void Next_Step(int step)
    {
        ASSERT_TRUE(Wait_Until([&] { return scene_->step() == step; }, 10))
            << "step " << scene_->step() << " waiting for " << step;
        Settle();
    }
    void Dig()
    {
        Sprite* tool = static_cast<Sprite*>(Picture("TMV_DigSoil_Tool.png"));
        Drag(Centre(tool), Vec2(600, 200), [&] { return scene_->step() == 1; }, 400);
        Next_Step(1);
    }
    // The loose items of a pile are the second of each pair of pictures.
    void Place_Pile(const char* pattern, int count)
    {
        for (int i = 1; i <= count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, i);
            Sprite* placed = Nth(name, 0);
            Sprite* loose = Nth(name, 1);
            Settle();
            Drag(Centre(loose), placed->getPosition() - Vec2(0, 30));
        }
    }

    void Place_Logs()
    {
        const Vec2 logs[] = {{369, 342}, {787, 342}, {594, 448}};
        for (int i = 0; i < 3; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "TMV_M_WoodThumb_%d.png", i + 1);
            Settle();
            Drag(Centre(Picture(name)), logs[i]);
        }
    }
    // The camp fire by touches up to the match's strike (step 5, its hint showing).
    void Set_Kettle()
    {
        Dig();
        Place_Pile("TMV_Stone_%d.png", 8);
        Next_Step(2);
        Place_Pile("TMV_Wood_%d.png", 5);
        Next_Step(3);
        Place_Logs();
        Next_Step(4);
        Drag(Centre(Picture("TMK_KettleThumb.png")), Vec2(578, 398) + Vec2(0, 25));
        Next_Step(5);
        Wait_Hint(TMKV_Hand);
    }
    // The whole camp fire by touches, up to the lit fire (step 7).
    void Light_Fire()
    {
        Set_Kettle();
        Sprite* striker = static_cast<Sprite*>(Picture("TMK_DummyMatch.png"));
        Drag(Centre(Picture("TMK_Stick_0.png")), striker->getPosition() + Vec2(20, -40),
             [&] { return scene_->step() == 6; }, 400);
        Next_Step(6);
        Drag(Centre(Picture("TMK_Stick_1.png")), Vec2(600, 130), [&] { return scene_->step() == 7; }, 30);
        Next_Step(7);
    }

    // Long enough for a put-back, a slide or a hand-over's hint, which opens the touches again.
    void Settle() { host->runSeconds(1); }

    TeaMaking_View* scene_ = nullptr;
};
