/*
 * Draws the animated loading picture and, the first time in the process, moves on to the title
 * screen. The bar and the hand-over start from the same init and share one duration, so the bar is
 * full as the title is due. The hand-over asks the host for two delays, stores them in the globals
 * Full_AD_Delay and Banner_AD_Delay, and only then creates the title scene. A strict parser stands
 * between the host's answers and those globals.
 */
#include "game/screens/Loading_Screen.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/input/events.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/media/texture.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Scene_Frame.h"
#include "game/screens/MainScreen.h"

namespace {

// Used for both the bar's fill and the scheduled hand-over; separate values would let the title
// come before the bar is full or leave a full bar waiting.
constexpr float kLoadingSeconds = 6.0f;
constexpr float kTitleDecodeSeconds = 1.0f;

constexpr const char* kBackground = "LD_BG.png";
constexpr const char* kGlobe = "LD_Circle.png";
constexpr const char* kCar = "LD_Car.png";
constexpr const char* kWheel = "LD_Car_Tyre.png";
constexpr const char* kBarBack = "LD_Progress_Back.png";
constexpr const char* kBar = "LD_Progress_Up.png";
// The caption's frames: "LD_Loading_1.png" to "LD_Loading_4.png".
constexpr const char* kCaptionPrefix = "LD_Loading_";
constexpr int kCaptionFrames = 4;

tf::Sprite* Add_Sprite(tf::Node* parent, const char* picture, tf::Vec2 position, float scale)
{
    tf::Sprite* sprite = tf::Sprite::create(picture);
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

void Turn_Forever(tf::Node* node, float seconds, float degrees)
{
    node->runAction(tf::RepeatForever::create(tf::RotateBy::create(seconds, degrees)));
}

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

tf::Scene* Loading_Screen::createScene() { return Scene_Frame::Create_Scene<Loading_Screen>(); }

// Built from the same constants init draws with, so a renamed picture stays in step. The caption's
// frames count from 1, hence the inclusive loop end.
std::vector<std::string> Loading_Screen::Pictures()
{
    std::vector<std::string> pictures{kBackground, kGlobe, kCar, kWheel, kBarBack, kBar};
    for (int frame = 1; frame <= kCaptionFrames; ++frame)
        pictures.push_back(kCaptionPrefix + std::to_string(frame) + ".png");
    return pictures;
}

bool Loading_Screen::init()
{
    if (!tf::Layer::init()) return false;

    tf::SimpleAudioEngine::getInstance()->stopAllEffects();
    BridgeClass::Hide_Icon_Ad();

    inner_ = tf::Layer::create();
    addChild(inner_);

    Add_Sprite(inner_, kBackground, {568, 320}, 1.0f);
    // Turns with the opposite sign to the wheels and ten times slower: 360 degrees in 20 s against
    // their 2 s.
    tf::Sprite* globe = Add_Sprite(inner_, kGlobe, {568, -700}, 0.8f);
    Turn_Forever(globe, 20, -360);

    tf::Sprite* car = Add_Sprite(inner_, kCar, {568, 325}, Item_Scale);
    // The wheels are children of the car, so these points are in the car's own space and the car's
    // Item_Scale already applies to them. Their own scale stays 1 to avoid scaling them twice.
    for (tf::Vec2 wheelAt : {tf::Vec2(724, 25), tf::Vec2(142, 25)}) {
        tf::Sprite* wheel = Add_Sprite(car, kWheel, wheelAt, 1.0f);
        Turn_Forever(wheel, 2, 360);
    }

    tf::Sprite* back = Add_Sprite(inner_, kBarBack, {568, 106}, Item_Scale);
    bar_ = tf::ProgressTimer::createBar(tf::Sprite::create(kBar), {0, 1}, {1, 0});
    const tf::Size backSize = back->getContentSize();
    // The bar is a child of its backing, so half the backing's size centres it there, whatever the
    // backing's scale or place on the screen.
    bar_->setPosition(backSize.width / 2, backSize.height / 2);
    back->addChild(bar_);

    const tf::Size barSize = bar_->getContentSize();
    // Starts without a picture; the frames come from the animation below, which runs only on the
    // first loading screen.
    caption_ = tf::Sprite::create();
    caption_->setPosition(barSize.width / 2, barSize.height / 2 - 130);
    back->addChild(caption_);

    bar_->runAction(tf::ProgressTo::create(kLoadingSeconds, 100));

    // Only the first loading screen of the process animates its caption and hands over:
    // 4 frames of 0.2 s, 7 times, end 0.4 s before the title screen comes.
    if (!First_Time_Enter) {
        First_Time_Enter = true;
        Frame_Animation_WO_SOUND(caption_, 0, 1, kCaptionFrames, kCaptionPrefix, 7, 0.2f);
        // The title's pictures decode (and go to the GPU) during these six seconds, so the
        // hand-over frame has nothing new to decode; from a second in, once this screen shows,
        // so its own first frame has the machine to itself.
        scheduleOnce([](float) { tf::TextureCache::instance().decodeAhead(MainScreen::Pictures()); },
                     kTitleDecodeSeconds, "Decode_Title_Ahead");
        scheduleOnce([this](float) { MainScreen_Scene(); }, kLoadingSeconds, "MainScreen_Scene");
    }

    auto* listener = tf::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tf::Touch*>& t, tf::Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](const std::vector<tf::Touch*>& t, tf::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](const std::vector<tf::Touch*>& t, tf::Event* e) { onTouchesEnded(t, e); };
    tf::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Scales the whole layer at once, so the positions above stay in unscaled layout units.
    setScale(Max_ScaleX, Max_ScaleY);
    return true;
}

void Loading_Screen::MainScreen_Scene()
{
    // Each delay passes its own current value as the fallback, so an unusable answer leaves it as
    // it was. Both are stored before MainScreen::createScene runs, so the title's setup already
    // finds the new values.
    Full_AD_Delay = Ad_Delay_From_Answer(BridgeClass::Show_Level_No(0), Full_AD_Delay);
    Banner_AD_Delay = Ad_Delay_From_Answer(BridgeClass::Show_Level_No(1), Banner_AD_Delay);
    tf::Director::getInstance()->replaceScene(tf::TransitionFade::create(0.5f, MainScreen::createScene()));
}

// Trims the blanks, checks the characters, converts, then checks the result; a failure at any
// stage returns the fallback. For example, " 45.5\n" gives first = 1 and last = 5, so the text is
// "45.5" and the result 45.5.
float Loading_Screen::Ad_Delay_From_Answer(const std::string& answer, float fallback)
{
    std::size_t first = 0, last = answer.size();
    while (first < last && Is_Blank(answer[first])) ++first;
    while (last > first && Is_Blank(answer[last - 1])) --last;
    const std::string text = answer.substr(first, last - first);
    // An answer of blanks alone ends here too: first runs up to last and the substring is empty.
    if (text.empty()) return fallback;
    // Decimal digits, a point, a sign and an exponent only: no hexadecimal, "inf" or "nan".
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
        if (!allowed) return fallback;
    }
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The character check still lets through text such as "1.5.2" or "e5". strtod stops after
    // "1.5" in the first and converts nothing in the second, so end falls short of the text's end.
    // "1e999" is read to its end but sets ERANGE.
    if (end != text.c_str() + text.size() || errno == ERANGE) return fallback;
    const float seconds = static_cast<float>(value);
    // Checked after narrowing to float, because a value that is fine as a double may not survive
    // it: 1e-60 is positive as a double but becomes 0 as a float.
    if (!std::isfinite(seconds) || seconds <= 0) return fallback;
    return seconds;
}
