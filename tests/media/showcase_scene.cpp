/*
 * Builds one scene holding a tinted card, a label, a progress bar, a tilted title and the effect
 * fixtures, placed at fixed Showcase points so that pixel checks can find them. addShowcaseAssets
 * has to run first, because the sections look their pictures up by file name while the scene is
 * built. Each section helper makes its own nodes and hands them to the scene it is given.
 */
#include "tests/media/showcase_scene.h"

#include "engine/media/label.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "tests/media/media_fixture.h"
#include "tests/media_fx/fx_fixtures.h"

namespace tf::testing {

void addShowcaseAssets(const MediaAssets& assets)
{
    assets.addPicture("white_square.png", 160, 160, {255, 255, 255, 255});
    assets.addPicture("white_card.png", 100, 100, {255, 255, 255, 255});
    assets.addPicture("green_bar.png", 400, 40, {40, 200, 60, 255});
    assets.addPicture("blue_title.png", 200, 120, {40, 80, 255, 255});
    copyFxFixtures(assets.folder());
}

namespace {

void addTintedSprite(Scene* scene)
{
    // A half-transparent red card turned 30 degrees over a white square: the blend shows pink.
    Sprite* under = Sprite::create("white_square.png");
    under->setPosition(Showcase::kTinted);
    scene->addChild(under);
    // The card is added after the square so that it blends over it: 128 of 255 is about half, so
    // red over white comes out near (255, 127, 127).
    Sprite* card = Sprite::create("white_card.png");
    card->setPosition(Showcase::kTinted);
    card->setRotation(30);
    card->setColor(Color3B(255, 0, 0));
    card->setOpacity(128);
    scene->addChild(card);
}

void addBoldLabel(Scene* scene)
{
    Label* label = Label::createWithTTF("Let\u2019s go\u2026\nTumblefern", kTestFont, 65, Size(), TextAlignment::Center);
    label->setTextColor(Color4B(255, 230, 0, 255));
    label->enableBold();
    label->setPosition(Showcase::kLabel);
    scene->addChild(label);
}

void addProgressBar(Scene* scene)
{
    // Midpoint x 0 with rate (1, 0) fills from the left along x alone: 40 percent of 400 units is
    // 160, so the bar ends at x = 528.
    ProgressTimer* bar = ProgressTimer::createBar(Sprite::create("green_bar.png"), Vec2(0, 0.5f), Vec2(1, 0));
    bar->setPercentage(40);
    bar->setAnchorPoint(Vec2(0, 0.5f));
    bar->setPosition(Showcase::kBarLeft);
    scene->addChild(bar);
}

void addTiltedTitle(Scene* scene)
{
    Sprite* title = Sprite::create("blue_title.png");
    title->setPosition(Showcase::kTilted);
    title->setRotationX(40);
    scene->addChild(title);
}

} // namespace

Scene* buildShowcaseScene()
{
    Scene* scene = Scene::create();
    addTintedSprite(scene);
    addBoldLabel(scene);
    addProgressBar(scene);
    addTiltedTitle(scene);
    // Running particles under a parent at opacity 0 (they show: opacity does not cascade) and a
    // skeleton in the middle of its animation.
    addFxToScene(scene);
    return scene;
}

} // namespace tf::testing
