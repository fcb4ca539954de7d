// Buttons, plain widgets and menus: hit areas from pictures, callbacks, swallowing, disabled and hidden states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/menu.h"
#include "engine/media/widget.h"
#include "engine/nodes/scene.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

// Indexed by the numeric value of Widget::TouchEventType, so the words have to stay in the order
// of its enumerators.
const char* const kTypeNames[] = {"began", "moved", "ended", "cancelled"};

// A running scene with one button over a counting listener. A test presses through the host, then
// reads log for what the button was told and belowTouches for what got past it. Both callbacks
// capture this, so a stage has to stay where it was constructed.
struct ButtonStage : MediaStage {
    Scene* scene = Scene::create();
    Button* button = nullptr;
    std::vector<std::string> log;
    int belowTouches = 0;
    ButtonStage()
    {
        assets.addPicture("BT_PLAY.png", 100, 60, {255, 255, 255, 255});
        assets.addPicture("BT_BIG.png", 300, 200, {255, 255, 255, 255});
        // A listener under the button that counts what reaches it.
        auto* below = EventListenerTouchOneByOne::create();
        // Returning true claims the touch. The listener hangs on the scene, behind its child the
        // button, so the count rises only when the button leaves a touch alone.
        below->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            return true;
        };
        host.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        button = Button::create("BT_PLAY.png");
        button->setPosition(400, 300);
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            log.push_back(kTypeNames[static_cast<int>(type)]);
        });
        scene->addChild(button);
        host.director()->runWithScene(scene);
        host.runFrames(1);
    }
    // Runs a frame after each step so that the step is handled before the next one. The move is
    // sent even when up equals down, which is why a press on one spot still logs "moved".
    void press(Vec2 down, Vec2 up)
    {
        host.touchDown(down);
        host.runFrames(1);
        host.touchMove(up);
        host.runFrames(1);
        host.touchUp(up);
        host.runFrames(1);
    }
};

} // namespace

// The 100 by 60 button is centred on (400, 300) and covers x 350 to 450 and y 270 to 330. A
// release at (420, 310) is on it, one at (700, 300) is not. In both cases the button keeps the
// touch from the listener below.
TEST(Button, EndedOnlyWhenReleasedOnItElseCancelled)
{
    ButtonStage s;
    s.press({400, 300}, {420, 310});
    EXPECT_EQ(s.log, (std::vector<std::string>{"began", "moved", "ended"}));
    s.log.clear();
    s.press({400, 300}, {700, 300});
    EXPECT_EQ(s.log, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(s.belowTouches, 0);
}

TEST(Button, HitAreaIsThePictureAndFollowsAPictureChange)
{
    ButtonStage s;
    EXPECT_EQ(s.button->getContentSize(), Size(100, 60));
    s.press({449, 329}, {449, 329});  // just inside the corner
    s.press({460, 300}, {460, 300});  // outside: reaches the listener below
    EXPECT_EQ(s.log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(s.belowTouches, 1);

    s.log.clear();
    s.button->loadTextureNormal("BT_BIG.png");
    EXPECT_EQ(s.button->getContentSize(), Size(300, 200));
    EXPECT_EQ(s.button->getPosition(), Vec2(400, 300));
    // The big picture reaches to (550, 400) around the unchanged centre. This point lies in it but
    // outside the old picture, which ended at (450, 330), so a stale hit area would log nothing.
    s.press({540, 390}, {540, 390});
    EXPECT_EQ(s.log, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST(Button, DisabledHiddenOrTouchOffButtonsLetTheTouchThrough)
{
    ButtonStage s;
    Node* holder = Node::create();
    s.scene->addChild(holder);
    // Held here because leaving the scene drops the parent's reference. Once the holder has taken
    // the button, the extra reference is given back.
    s.button->retain();
    s.button->removeFromParentAndCleanup(false);
    holder->addChild(s.button);
    s.button->release();
    s.host.runFrames(1);

    // Each entry switches one condition off and on again. The third hides the parent, so a button
    // that is itself visible must also let touches through when an ancestor is hidden.
    const std::function<void(bool)> states[] = {
        [&](bool on) { s.button->setEnabled(on); },
        [&](bool on) { s.button->setVisible(on); },
        [&](bool on) { holder->setVisible(on); },
        [&](bool on) { s.button->setTouchEnabled(on); },
    };
    for (const auto& set : states) {
        set(false);
        s.press({400, 300}, {400, 300});
        set(true);
    }
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.belowTouches, 4);
    // With every state switched back on, one more press logs its three events, so the silence
    // before came from the states and not from the move to another parent.
    s.press({400, 300}, {400, 300});
    EXPECT_EQ(s.log.size(), 3u);
}

// No release is sent: the cancel has to come from the dispatcher being disabled while the button
// still holds the touch.
TEST(Button, InputSwitchedOffMidTouchCancels)
{
    ButtonStage s;
    s.host.touchDown({400, 300});
    s.host.runFrames(1);
    s.host.director()->getEventDispatcher()->setEnabled(false);
    s.host.runFrames(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"began", "cancelled"}));
}

TEST(Button, OpacityAndColourReachTheImageOnly)
{
    ButtonStage s;
    s.button->setOpacity(100);
    s.button->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(s.button->getRendererNormal()->getOpacity(), 100);
    EXPECT_EQ(s.button->getRendererNormal()->getColor(), Color3B(10, 20, 30));
}

TEST(Widget, PlainWidgetHasSizeZeroAndAPixelBox)
{
    HeadlessHost::Options options;
    options.surface = Size(568, 320);  // half the design size
    HeadlessHost host(options);
    Widget* w = Widget::create();
    EXPECT_EQ(w->getContentSize(), Size());
    w->setPosition(200, 100);
    Rect r = w->getBoundingBoxInPixels();
    // Half scale turns (200, 100) into 100 across and 50 up. The pixel box counts y from the top,
    // so y is 320 - 50 = 270. At 40 by 20 units the box is 20 by 10 pixels around that point,
    // giving the origin (90, 265).
    EXPECT_EQ(r, Rect(100, 270, 0, 0));
    w->setContentSize(Size(40, 20));
    r = w->getBoundingBoxInPixels();
    EXPECT_FLOAT_EQ(r.origin.x, 90);
    EXPECT_FLOAT_EQ(r.origin.y, 265);
    EXPECT_FLOAT_EQ(r.size.width, 20);
    EXPECT_FLOAT_EQ(r.size.height, 10);
}

TEST(Menu, ItemShowsItsSelectedImageAndCallsBackWhenReleasedOnIt)
{
    MediaStage s;
    s.assets.addPicture("Yes.png", 120, 80, {0, 255, 0, 255});
    s.assets.addPicture("Yes_Press.png", 120, 80, {0, 128, 0, 255});
    s.assets.addPicture("No.png", 120, 80, {255, 0, 0, 255});
    std::vector<std::string> calls;
    auto* yes = MenuItemImage::create("Yes.png", "Yes_Press.png", [&](Ref*) { calls.push_back("yes"); });
    auto* no = MenuItemImage::create("No.png", "", [&](Ref*) { calls.push_back("no"); });
    yes->setPosition(300, 200);
    no->setPosition(600, 200);
    Node* board = Node::create();
    board->setPosition(100, 50);
    Menu* menu = Menu::create({yes, no});
    menu->setPosition(0, 0);
    board->addChild(menu);
    Scene* scene = Scene::create();
    scene->addChild(board);
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);

    // The board's offset adds to the item's place: (100, 50) + (300, 200) = (400, 250). In the
    // same way the other item sits at (700, 250).
    s.host.touchDown({400, 250});
    s.host.runFrames(1);
    EXPECT_TRUE(yes->isSelected());
    EXPECT_TRUE(yes->getSelectedImage()->isVisible());
    EXPECT_FALSE(yes->getNormalImage()->isVisible());
    s.host.touchMove({1000, 600});
    s.host.runFrames(1);
    EXPECT_FALSE(yes->isSelected());
    s.host.touchUp({1000, 600});
    s.host.runFrames(1);
    EXPECT_TRUE(calls.empty());

    s.host.tap({700, 250});
    no->setEnabled(false);
    s.host.tap({700, 250});
    s.host.tap({400, 250});
    // The item "no" is tapped twice but appears once, since the second tap came while it was
    // disabled.
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "yes"}));

    yes->setOpacity(50);
    EXPECT_EQ(yes->getNormalImage()->getOpacity(), 50);
    EXPECT_EQ(yes->getSelectedImage()->getOpacity(), 50);
}
