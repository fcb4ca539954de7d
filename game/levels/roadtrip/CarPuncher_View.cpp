/*
 * Runs a puncture repair as a sequence of numbered steps. Tool_Entry_Exit moves the step on and
 * slides in what the new step needs, Tool_Indication shows its hint, and the touch handlers pass
 * drags to the action that belongs to it. When an action succeeds it lets go of the finger, pays a
 * reward and calls Tool_Entry_Exit again, at once or after a short wait. Node tags record what has
 * been used, and a touch counts only when both step and tag agree. Undoing and tightening the
 * bolts loop by setting the step back until five are done.
 */
#include "game/levels/roadtrip/CarPuncher_View.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/app/Effects.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/roadtrip/Road_Car.h"

using namespace tf;
using namespace roadtrip;

// Create_Hud_Trio fills these three in init, so nothing may use them before that.
Setting_Panel* CPV_STN = nullptr;
Hand_Indication* CPV_Hand = nullptr;
Thought_popup* CPV_THINK = nullptr;

namespace {

// Where each bolt stands, in scene space: on the wheel at first, on the raised wheel later,
// where the wrench sits on it and where the turning marker goes.
struct Bolt_Spot {
    Vec2 start;
    // Each later spot is its start raised by 30, the three lifts of 10 in JackUp_Action: the first
    // bolt goes from y 309 to 339. Change the lift and these must change too.
    Vec2 later;
    Vec2 wrench;
    Vec2 marker;
};
constexpr Bolt_Spot kSpots[CarPuncher_View::kBolts] = {
    {{412, 309}, {412, 339}, {415, 347}, {415, 344}},
    {{437, 310}, {437, 340}, {441, 347}, {440, 348}},
    {{445, 286}, {445, 316}, {448, 323}, {449, 314}},
    {{425, 273}, {425, 303}, {429, 310}, {429, 303}},
    {{403, 289}, {403, 319}, {406, 326}, {405, 323}},
};
// These are in the plate's own space, unlike the spots above, because the thumbnails are children
// of the plate.
constexpr Vec2 kThumbAt[CarPuncher_View::kBolts] = {{195, 98}, {263, 90}, {285, 192}, {220, 187}, {322, 112}};
constexpr Vec2 kMarkerHome{276, 209};
constexpr Vec2 kRearWheel{249.71f, 46.93f};
constexpr Vec2 kFrontWheel{1248, 46};
constexpr Vec2 kWheelHub{428, 342};
constexpr Vec2 kTyreHub{425, 345};
constexpr Vec2 kBoltBin{983, 303};
// Covers x 349 to 449 and y 244 to 344 in scene space; NewTyre_Place_Action tests the held tyre
// against it.
constexpr Rect kTyreTarget{349, 244, 100, 100};
// Far outside the screen, so a parked sprite can neither be seen nor meet a bolt's box.
constexpr Vec2 kParked{100000000, 100000000};
// Slides are relative moves of this length, so one in and one out cancel. The start positions in
// Build_Car's neighbours depend on it: the jack waits at y -785 and arrives at 215.
constexpr float kSlide = 1000;
constexpr float kTurnPause = 0.05f;
constexpr float kBoltLift = 50;

// Names given to the wrench thumbnail to tell whether the plate is already in place: the first
// until a bolt is off, the second until one is tightened, the third after that. They are compared
// only with each other, so what matters is that they differ.
const char* const kFirst = "FRIST";
const char* const kSecond = "SECOND";
const char* const kThird = "THRID";

} // namespace

Scene* CarPuncher_View::createScene()
{
    return Create_Scene<CarPuncher_View>();
}

bool CarPuncher_View::init()
{
    if (!Scene_Frame::init()) return false;
    Direction = 5;
    SUB_VIEW_BANNER = true;
    Create_Hud_Trio(&CPV_THINK, &CPV_Hand, &CPV_STN);
    // The background has to exist before Build_Tools, which hands it to both rings.
    reward_.Set_Up(this, 10);
    background_ = Add_Sprite(this, "CV_BG3.png", {788, 790}, 2.8f);
    jack_ = Add_Sprite(this, "CPV_Jack_1.png", {176, -785}, 0.6f);
    Build_Car();
    Build_Tools();
    Register_Touch();
    Apply_Screen_Fit(CPV_STN);
    return true;
}

// Both states of each wheel are stacked on the car and switched by opacity: at the start the rear
// shows the whole tyre and the front the flat one.
void CarPuncher_View::Build_Car()
{
    car_ = Create_Road_Car({-30, 258}, 1);
    addChild(car_, 0);
    const std::string flat = Numbered("CV_Tyre_%d_1.png", TAYER_INDEX);
    const std::string whole = Numbered("CV_Tyre_%d.png", TAYER_INDEX);
    Add_Sprite(car_, flat, kRearWheel, 0.55f, 1)->setOpacity(0);
    frontFlat_ = Add_Sprite(car_, flat, kFrontWheel, 0.55f, 1);
    Add_Sprite(car_, whole, kRearWheel, 0.55f, 1);
    frontWheel_ = Add_Sprite(car_, whole, kFrontWheel, 0.55f, 1);
    frontWheel_->setOpacity(0);
    Add_Car_Trim(car_);

    // A copy of the flat tyre in scene space, over the front wheel. It stays hidden until pulled,
    // but its box already serves as the touch area in step 3.
    looseTyre_ = Add_Sprite(this, flat, {426, 333}, 0.55f);
    looseTyre_->setVisible(false);
}

void CarPuncher_View::Build_Tools()
{
    handle_ = Add_Sprite(this, "CPV_Jack_Handle.png", {276, -795}, 0.6f);
    // Moves the pivot near the handle's lower left corner, so a rotation swings the rest of it
    // around that point.
    handle_->setAnchorPoint({0.1f, 0.1f});
    // The bolts are children of the scene, not of the car, so the jack has to move them
    // separately.
    for (int k = 0; k < kBolts; ++k) bolts_[k] = Add_Sprite(this, "CPV_Bolt_4.png", kSpots[k].start, 0.6f);

    plate_ = Add_Sprite(this, "CPV_Side_Plate.png", {Max_Gap_WIDTH + 2037, 284}, 0.6f);
    wrenchThumb_ = Add_Sprite(plate_, "CPV_wrench_Thumb.png", {243, 148});
    wrenchThumb_->setName(kFirst);
    for (int k = 0; k < kBolts; ++k) {
        boltThumbs_[k] = Add_Sprite(plate_, "CPV_Bolt_Thumb.png", kThumbAt[k]);
        boltThumbs_[k]->setVisible(false);
    }

    wrenchUse_ = Add_Sprite(this, "CPV_wrench_Use.png", kParked, 0.6f);
    // The pivot lies near the left end, the end that sits on the bolt, so the wrench turns around
    // the bolt.
    wrenchUse_->setAnchorPoint({0.08f, 0.5f});
    // Stands in for the real bolt while the wrench is on it; as a child of the wrench it follows
    // its position and rotation.
    wrenchBolt_ = Add_Sprite(wrenchUse_, "CPV_Bolt_4.png", {18, 21});
    wrenchBolt_->setVisible(false);

    marker_ = Add_Sprite(this, "CPV_Round_Indiction.png", kMarkerHome, 0.6f);
    marker_->setOpacity(0);
    newTyre_ = Add_Sprite(this, Numbered("CV_Tyre_%d.png", TAYER_INDEX), {1961, 194}, 0.55f);
    progress_ = Create_Progress_Panel({Max_Gap_WIDTH + 1620, 568});
    progress_.back->setRotation(90);
    inUse_ = Create_In_Use_Sprite();

    boltArea_ = Add_Sprite(this, "CPV_Round_Indiction.png", {430, 338}, 2);
    jackArea_ = Add_Sprite(this, "CPV_Round_Indiction.png", {284, 210}, 2);
    // The two areas are only touch zones; hiding them does not change their bounding boxes.
    boltArea_->setVisible(false);
    jackArea_->setVisible(false);
    // The rings take these sprites as they are now, so this has to follow the creation of all of
    // them.
    jackRing_ = {jackArea_, handle_, marker_, background_};
    boltRing_ = {boltArea_, wrenchUse_, marker_, background_};
}

void CarPuncher_View::Enter_Effect()
{
    BridgeClass::Show_Top_Banner_Ad();
    Later(1.0f, &CarPuncher_View::Tool_Entry_Exit);
}

// The key is picked by comparing the method pointer, so a step other than Tool_Entry_Exit goes
// under the hint's key. Passing a third method here would need a key of its own.
void CarPuncher_View::Later(float seconds, void (CarPuncher_View::*step)())
{
    const std::string key = step == &CarPuncher_View::Tool_Entry_Exit ? "Tool_Entry_Exit" : "Tool_Indication";
    scheduleOnce([this, step](float) { (this->*step)(); }, seconds, key);
}

// The move is relative: calling this twice without a Slide_Out between would leave the node a
// whole slide too far.
void CarPuncher_View::Slide_In(Node* node, Vec2 by)
{
    Play("Tool_Exit.mp3");
    node->setVisible(true);
    node->runAction(EaseBackOut::create(MoveBy::create(1, by)));
}

void CarPuncher_View::Slide_Out(Node* node)
{
    node->setVisible(true);
    node->runAction(EaseBackIn::create(MoveBy::create(1, {kSlide, 0})));
}

void CarPuncher_View::Tool_Entry_Exit()
{
    // The switch sees the old step while step_ already holds the new one, so inside the cases
    // step_ is the step the child does next. Case -1, for example, prepares step 0.
    switch (step_++) {
    case -1:
        Play("Tool_Exit.mp3");
        jack_->setVisible(true);
        jack_->runAction(MoveBy::create(1, {0, kSlide}));
        handle_->setVisible(true);
        handle_->runAction(Sequence::create(
            {MoveBy::create(1, {0, kSlide}), CallFunc::create([this] { marker_->setOpacity(255); })}));
        // Slides last 1 second; the extra 0.1 lets the hint read final positions.
        Later(1.1f, &CarPuncher_View::Tool_Indication);
        break;
    case 0:
        // From the second bolt on the plate is already in view, and another slide would push it
        // out of place.
        if (wrenchThumb_->getName() == kSecond) {
            Tool_Indication();
            break;
        }
        Slide_In(plate_, {-kSlide, 0});
        Later(1.1f, &CarPuncher_View::Tool_Indication);
        break;
    case 1:
    case 6:
        marker_->setPosition(kSpots[currentBolt_ - 1].marker);
        // step_ is already 2 or 7 here, so undoing gets tag 1 and tightening gets tag 2, the tags
        // that Bolt_Open_Action and Bolt_Close_Action ask for.
        marker_->setTag(step_ == 2 ? 1 : 2);
        marker_->setRotation(0);
        marker_->setOpacity(255);
        Tool_Indication();
        break;
    case 2:
        Slide_Out(plate_);
        Later(1.1f, &CarPuncher_View::Tool_Indication);
        break;
    case 3:
        Slide_In(newTyre_, {-kSlide, 0});
        Later(1.1f, &CarPuncher_View::Tool_Indication);
        break;
    case 4:
        wrenchThumb_->setVisible(false);
        for (int k = 0; k < kBolts; ++k) {
            // The bolts were left at the bin when they came off. They now wait, hidden, on the
            // raised wheel, where Bolt_Place_Action finds them by their boxes.
            bolts_[k]->setPosition(kSpots[k].later);
            bolts_[k]->setVisible(false);
            bolts_[k]->setTexture("CPV_Bolt_3.png");
        }
        Slide_In(plate_, {-kSlide, 0});
        Later(1.1f, &CarPuncher_View::Tool_Indication);
        break;
    case 5:
        // As in case 0, after the first tightened bolt the plate stays where it is and only the
        // hint is needed.
        if (wrenchThumb_->getName() == kThird) {
            Tool_Indication();
            break;
        }
        // Bolt_Place_Action left every bolt at tag 2; -1 makes them targets for the wrench again.
        for (Sprite* bolt : bolts_) bolt->setTag(-1);
        wrenchUse_->setRotation(0);
        Slide_Out(plate_);
        // Runs beside Slide_Out: it waits 1.1 seconds until the plate is gone, shows the wrench
        // again, then brings the plate back. It ends at 2.1 seconds, just before the hint at 2.2.
        plate_->runAction(Sequence::create({
            DelayTime::create(1.1f),
            CallFunc::create([this] {
                wrenchThumb_->setVisible(true);
                Play("Tool_Exit.mp3");
            }),
            Show::create(),
            EaseBackOut::create(MoveBy::create(1, {-kSlide, 0})),
        }));
        Later(2.2f, &CarPuncher_View::Tool_Indication);
        break;
    case 7:
        Slide_Out(plate_);
        // Calls the next case directly, since step 8 has nothing for the child to do: the plate
        // leaves, and case 8 sets up the jack for step 9.
        Later(1.1f, &CarPuncher_View::Tool_Entry_Exit);
        break;
    case 8:
        marker_->setRotation(0);
        // The marker was last on a bolt, so its place, angle, opacity and tag are all set anew for
        // the jack.
        marker_->setPosition(kMarkerHome);
        marker_->setOpacity(255);
        marker_->setTag(3);
        Tool_Indication();
        break;
    case 9:
        for (Sprite* part : {jack_, handle_}) {
            part->setVisible(true);
            part->runAction(MoveBy::create(1, {0, -kSlide}));
        }
        scheduleOnce([this](float) { View_Done(); }, 2.0f, "View_Done");
        break;
    default:
        break;
    }
}

// Bolt tags: -1 is waiting for the wrench, 1 has had the wrench on it, 2 is back on the wheel.
// Results count from 1 so that 0 can mean none; subtract 1 before indexing.
int CarPuncher_View::First_Bolt(int tag) const
{
    for (int k = 1; k <= kBolts; ++k)
        if (bolts_[k - 1]->getTag() == tag) return k;
    return 0;
}

int CarPuncher_View::First_Unused_Thumb() const
{
    for (int k = 1; k <= kBolts; ++k)
        if (boltThumbs_[k - 1]->getTag() == -1) return k;
    return 0;
}

// Thumbnail positions are relative to the plate, so they go through world space. The result is
// right only for where the plate is now, so ask again after a slide.
Vec2 CarPuncher_View::On_Scene(Node* plateChild) const
{
    return convertToNodeSpace(plate_->convertToWorldSpace(plateChild->getPosition()));
}

void CarPuncher_View::Tool_Indication()
{
    // Old hints are cleared first, so this can be called again at any point without stacking
    // hands.
    Hide_All_Hints(CPV_Hand);
    const Vec2 lift(0, 50);
    switch (step_) {
    case 0:
    case 2:
    case 7:
    case 9:
        CPV_Hand->OneWayMove(marker_->getPosition() + Vec2(-30, 50), marker_->getPosition() + Vec2(40, 50), 180, 0,
                             0.5f, -1);
        break;
    case 1:
    case 6:
        if (const int k = First_Bolt(-1))
            CPV_Hand->OneWayMove(On_Scene(wrenchThumb_) + lift, bolts_[k - 1]->getPosition() + lift, -180, 0, 0.5f,
                                 -1);
        break;
    case 3:
        CPV_Hand->TapEffect(looseTyre_->getPosition() + lift, 0, 0.5f, -1, 180);
        break;
    case 4:
        CPV_Hand->OneWayMove(newTyre_->getPosition(), kTyreHub, 180, 0, 0.5f, -1);
        break;
    case 5: {
        // Any bolt fits any spot, so the swipe starts from a bolt still on the plate.
        const int k = First_Bolt(1);
        const int thumb = First_Unused_Thumb();
        if (k && thumb)
            CPV_Hand->OneWayMove(On_Scene(boltThumbs_[thumb - 1]) + lift, bolts_[k - 1]->getPosition() + lift, -180,
                                 0, 0.5f, -1);
        break;
    }
    default:
        break;
    }
}

// The hint while something is held: it points at where to drop it, whereas Tool_Indication shows
// the whole drag from the start.
void CarPuncher_View::Tap_Indication()
{
    Hide_All_Hints(CPV_Hand);
    const int target = (step_ == 1 || step_ == 6) ? First_Bolt(-1) : step_ == 5 ? First_Bolt(1) : 0;
    if (target) CPV_Hand->Round1Indi1(bolts_[target - 1]->getPosition() + Vec2(0, 10), 0, 0.5f, -1);
    if (step_ == 4) CPV_Hand->TapEffect(kTyreHub, 0, 0.5f, -1, 180);
}

void CarPuncher_View::Click_Common_Action(Sprite* icon, const std::string& picture, Vec2 point)
{
    Hide_All_Hints(CPV_Hand);
    Play("Button_Press.mp3");
    busy_ = true;
    icon->setVisible(false);
    Show_In_Use(inUse_, picture, point, {0.5f, 0}, 0.6f);
    if (step_ == 5) {
        // A bolt is held a little above the finger, so that the finger does not hide it: the
        // point it hangs from stays under the finger.
        inUse_->setScale(1.0f);
        // A negative anchor puts the picture above its position. With a height of 40 the anchor is
        // -1.25, and 1.25 times 40 gives the lift of 50; this holds because the scale was just set
        // to 1.
        inUse_->setAnchorPoint({0.5f, -kBoltLift / inUse_->getContentSize().height});
    }
    if (step_ == 4) inUse_->setScale(0.55f);
    Tap_Indication();
    CPV_STN->Hide_All_Btn();
}

bool CarPuncher_View::onTouchBegan(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    const Vec2 platePoint = plate_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    // While something still slides or flies home a new grab is refused, so a tool cannot be taken
    // twice. The touch is still claimed, but with busy_ false its moves do nothing.
    if (PopupOpen || Introduction || busy_ ||
        Any_Running({inUse_, progress_.back, progress_.bar, wrenchThumb_, wrenchUse_, plate_, looseTyre_}))
        return true;
    const auto in = [](const Node* node, Vec2 point) { return node->getBoundingBox().containsPoint(point); };
    // A finished turn changes the tag and clears the opacity, so the same ring cannot be started
    // again before the next step sets the marker up.
    const auto markerAt = [this](int tag) { return marker_->getTag() == tag && marker_->getOpacity() == 255; };
    const auto wrenchReady = [&](int tag) {
        return in(wrenchThumb_, platePoint) && wrenchThumb_->getTag() == tag &&
               wrenchThumb_->getNumberOfRunningActions() == 0 && wrenchThumb_->isVisible();
    };

    if (step_ == 0 && in(jackArea_, touchPoint_) && markerAt(-1)) {
        CPV_Hand->HideHand();
        busy_ = true;
    } else if (step_ == 1 && wrenchReady(-1)) {
        Click_Common_Action(wrenchThumb_, "CPV_wrench_Use.png", touchPoint_);
    } else if (step_ == 2 && in(boltArea_, touchPoint_) && markerAt(1)) {
        CPV_Hand->HideHand();
        // Turns set busy_ themselves, as there is no picture to carry and Click_Common_Action is
        // not called.
        busy_ = true;
    } else if (step_ == 3 && in(looseTyre_, touchPoint_) && !looseTyre_->isVisible() && looseTyre_->getTag() == -1) {
        Hide_All_Hints(CPV_Hand);
        Play("Button_Press.mp3");
        looseTyre_->setVisible(true);
        // The copy takes over from the tyre on the car in the same moment, so the change is not
        // seen.
        frontFlat_->setOpacity(0);
        // Stops a second pull during the wait after the tyre has hidden again. busy_ stays false,
        // as this step is a tap and not a drag.
        looseTyre_->setTag(1);
        looseTyre_->runAction(Sequence::create({MoveBy::create(1, {0, -500}), Hide::create(), CallFunc::create([this] {
                                                    reward_.Reward(this, kWheelHub);
                                                    Later(0.51f, &CarPuncher_View::Tool_Entry_Exit);
                                                })}));
    } else if (step_ == 4 && in(newTyre_, touchPoint_) && newTyre_->getTag() == -1 &&
               newTyre_->getNumberOfRunningActions() == 0 && newTyre_->isVisible()) {
        Click_Common_Action(newTyre_, Numbered("CV_Tyre_%d.png", TAYER_INDEX), touchPoint_);
    } else if (step_ == 6 && wrenchReady(1)) {
        Click_Common_Action(wrenchThumb_, "CPV_wrench_Use.png", touchPoint_);
    } else if (step_ == 7 && in(boltArea_, touchPoint_) && markerAt(2)) {
        CPV_Hand->HideHand();
        busy_ = true;
    }

    if (step_ == 9 && in(jackArea_, touchPoint_) && markerAt(3)) {
        CPV_Hand->HideHand();
        busy_ = true;
    }
    for (int k = 1; k <= kBolts && step_ == 5; ++k) {
        Sprite* thumb = boltThumbs_[k - 1];
        // Tag -1 means this thumbnail's bolt is not yet on the wheel; Bolt_Place_Action sets it to
        // 1.
        if (thumb->getTag() != -1 || !in(thumb, platePoint)) continue;
        chosenThumb_ = k;
        Click_Common_Action(thumb, "CPV_Bolt_1.png", touchPoint_);
        break;
    }
    return true;
}

void CarPuncher_View::onTouchMoved(Touch* touch, Event*)
{
    // After a successful drop busy_ is false, so the rest of the same finger movement is ignored
    // until a new touch begins.
    if (!busy_) return;
    touchPoint_ = Touch_Point(touch);
    switch (step_) {
    case 0:
        JackUp_Action();
        break;
    case 1:
    case 6:
        inUse_->setPosition(touchPoint_);
        Wrench_Place_Action();
        break;
    case 2:
        Bolt_Open_Action();
        break;
    case 4:
        inUse_->setPosition(touchPoint_);
        NewTyre_Place_Action();
        break;
    case 5:
        inUse_->setPosition(touchPoint_);
        Bolt_Place_Action();
        break;
    case 7:
        Bolt_Close_Action();
        break;
    case 9:
        JackDown_Action();
        break;
    default:
        break;
    }
}

void CarPuncher_View::onTouchEnded(Touch* touch, Event*)
{
    touchPoint_ = Touch_Point(touch);
    // A finished action has already let go, so only a drag given up halfway goes on to Tool_End.
    if (!busy_) return;
    Tool_End();
    // While the plate slides the step machine's own hint is on its way.
    if (plate_->getNumberOfRunningActions() == 0) Later(0.5f, &CarPuncher_View::Tool_Indication);
}

void CarPuncher_View::Let_Go()
{
    Hide_All_Hints(CPV_Hand);
    background_->stopAllActions();
    SimpleAudioEngine::getInstance()->stopEffect(soundId_);
    CPV_STN->Show_All_Btn();
    busy_ = false;
}

void CarPuncher_View::Tool_End()
{
    inUse_->stopAllActions();
    if (step_ == 5) {
        // Swaps the lifted anchor for the normal one and adds the same 50 to the position, so the
        // bolt does not jump: with the finger at y 300 its lower edge is at 350 before and after.
        inUse_->setAnchorPoint({0.5f, 0});
        inUse_->setPosition(inUse_->getPosition() + Vec2(0, kBoltLift));
    }
    // Turning steps carry nothing, so they get no icon and simply let go; the ring's progress is
    // not reset here.
    Sprite* icon = step_ == 4 ? newTyre_ : step_ == 5 ? boltThumbs_[chosenThumb_ - 1]
                                       : (step_ == 1 || step_ == 6) ? wrenchThumb_
                                                                    : nullptr;
    if (icon) {
        const Vec2 home = step_ == 4 ? newTyre_->getPosition() : On_Scene(icon);
        inUse_->runAction(Sequence::create({MoveTo::create(0.5f, home), Hide::create()}));
        // The icon reappears after 0.5 seconds, just as the carried picture arrives and hides.
        icon->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
    }
    Let_Go();
}

bool CarPuncher_View::Turn(Ring_Turn& ring, int step, int markerTag)
{
    // The tag check ends a turn at its full circle: the caller changes the tag there, so further
    // moves of the same finger are refused.
    if (step_ != step || marker_->getTag() != markerTag) return false;
    if (!ring.Turn(touchPoint_)) return false;
    // Kept so that Let_Go can stop the turning sound.
    soundId_ = ring.soundId;
    return true;
}

void CarPuncher_View::Jack_Milestone(const char* picture, float rise)
{
    jack_->setTexture(picture);
    car_->setPositionY(car_->getPositionY() + rise);
    // Without this the bolts would stay behind while the car moves, being outside its node.
    for (Sprite* bolt : bolts_) bolt->setPositionY(bolt->getPositionY() + rise);
    handle_->runAction(DelayTime::create(kTurnPause));
}

void CarPuncher_View::JackUp_Action()
{
    if (!Turn(jackRing_, 0, -1)) return;
    const float angle = jackRing_.angle();
    // The exact comparisons work because a counted move adds 10 degrees: 90 comes at the 9th, 180
    // at the 18th and 360 at the 36th. A step that does not divide these would skip milestones and
    // the turn would never finish.
    if (angle == 90) Jack_Milestone("CPV_Jack_2.png", 10);
    if (angle == 180) Jack_Milestone("CPV_Jack_3.png", 10);
    if (angle != 360) return;
    Jack_Milestone("CPV_Jack_4.png", 10);
    // A tag other than -1 closes this turn; Tool_Entry_Exit gives the marker its next tag when a
    // bolt is ready.
    marker_->setTag(1);
    handle_->setRotation(0);
    marker_->setOpacity(0);
    // The finger lets go of the jack here, as it does of a bolt, so a finger still down when
    // the plate comes in cannot place the wrench without picking it up.
    Let_Go();
    reward_.Reward(this, kWheelHub);
    Later(0.51f, &CarPuncher_View::Tool_Entry_Exit);
}

// Mirrors JackUp_Action with the pictures in reverse and three drops of 10, so the car and the
// bolts end at their first height.
void CarPuncher_View::JackDown_Action()
{
    if (!Turn(jackRing_, 9, 3)) return;
    const float angle = jackRing_.angle();
    if (angle == 90) Jack_Milestone("CPV_Jack_3.png", -10);
    if (angle == 180) Jack_Milestone("CPV_Jack_2.png", -10);
    if (angle != 360) return;
    Jack_Milestone("CPV_Jack_1.png", -10);
    marker_->setTag(4);
    handle_->setRotation(0);
    marker_->setOpacity(0);
    BridgeClass::Vibrate(35);
    reward_.Reward(this, kWheelHub);
    Later(0.51f, &CarPuncher_View::Tool_Entry_Exit);
}

// The wrench flies back to the plate; its thumbnail shows again half a second later.
void CarPuncher_View::Wrench_Home(std::function<void()> back)
{
    wrenchUse_->runAction(Sequence::create({MoveTo::create(0.5f, On_Scene(wrenchThumb_)), Hide::create()}));
    // The callback comes after the flight, so the next step starts with the wrench back on the
    // plate. An empty function is replaced by one that does nothing, which is what the nullptr
    // from Bolt_Open_Action turns into.
    wrenchThumb_->runAction(
        Sequence::create({DelayTime::create(0.5f), Show::create(), CallFunc::create(back ? back : [] {})}));
}

void CarPuncher_View::Bolt_Open_Action()
{
    if (!Turn(boltRing_, 2, 1)) return;
    const float angle = boltRing_.angle();
    if (angle == 90) wrenchUse_->runAction(DelayTime::create(kTurnPause));
    if (angle != 360) return;
    BridgeClass::Vibrate(35);
    marker_->setTag(2);
    marker_->setOpacity(0);
    wrenchBolt_->setVisible(false);
    // The real bolt was hidden when the wrench was placed; it takes over again from the one on the
    // wrench.
    Sprite* bolt = bolts_[currentBolt_ - 1];
    bolt->setTexture("CPV_Bolt_1.png");
    bolt->setVisible(true);
    Let_Go();
    Wrench_Home(nullptr);
    // Waits for the wrench to fly off, then takes half a second to the bin. The count goes up in
    // Bolt_Off, about a second after the turn.
    bolt->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, kBoltBin), Hide::create(),
                                      CallFunc::create([this] { Bolt_Off(); })}));
}

void CarPuncher_View::Bolt_Off()
{
    ++boltsRemoved_;
    // Thumbnails fill the plate in order of removal, whichever bolt came off, so they do not match
    // the bolts by number.
    boltThumbs_[boltsRemoved_ - 1]->setVisible(true);
    wrenchThumb_->setName(kSecond);
    reward_.Reward(this, {Max_Gap_WIDTH + 975, 301});
    if (boltsRemoved_ == kBolts) {
        // From now on the wrench answers only in step 6, where onTouchBegan asks for tag 1.
        wrenchThumb_->setTag(1);
        step_ = 2;
    } else {
        // Tool_Entry_Exit adds one, so 0 leads to step 1 and the next bolt, and the 2 above leads
        // on to step 3.
        step_ = 0;
    }
    Tool_Entry_Exit();
}

void CarPuncher_View::Bolt_Close_Action()
{
    if (!Turn(boltRing_, 7, 2)) return;
    wrenchBolt_->setTexture("CPV_Bolt_4.png");
    const float angle = boltRing_.angle();
    Sprite* bolt = bolts_[currentBolt_ - 1];
    if (angle == 90) {
        bolt->setTexture("CPV_Bolt_4.png");
        wrenchUse_->runAction(DelayTime::create(kTurnPause));
    }
    if (angle != 360) return;
    // Tag 3 refuses more turning. After the last bolt, case 8 sets the same tag again for letting
    // the jack down.
    marker_->setTag(3);
    marker_->setOpacity(0);
    bolt->setVisible(true);
    wrenchBolt_->setVisible(false);
    Let_Go();
    Wrench_Home([this] { Bolt_Tight(); });
}

void CarPuncher_View::Bolt_Tight()
{
    wrenchThumb_->setName(kThird);
    ++boltsTightened_;
    BridgeClass::Vibrate(35);
    reward_.Reward(this, bolts_[currentBolt_ - 1]->getPosition());
    if (boltsTightened_ == kBolts) {
        wrenchThumb_->setTag(2);
        step_ = 7;
    } else {
        // Goes back through case 5, which finds the third name and leads straight to step 6 for
        // the next bolt. The 7 above leads on to case 7 instead.
        step_ = 5;
    }
    Tool_Entry_Exit();
}

void CarPuncher_View::Wrench_Place_Action()
{
    const Rect box = inUse_->getBoundingBox();
    // Only the working end of the wrench counts: a box from its left edge, 80 wide, and 50 up from
    // its middle.
    const Rect tip(box.getMinX(), box.getMidY(), 80, 50);
    for (int k = 1; k <= kBolts; ++k) {
        Sprite* bolt = bolts_[k - 1];
        if (bolt->getTag() != -1 || !bolt->getBoundingBox().intersectsRect(tip)) continue;
        // Let_Go stops the kept sound, so it has to come before the new one starts or it would cut
        // that off.
        Let_Go();
        soundId_ = SimpleAudioEngine::getInstance()->playEffect("trashcanLand.mp3");
        bolt->setTag(1);
        BridgeClass::Vibrate(35);
        // Remembered for the marker's place and for the turn that follows; it must be set before
        // Tool_Entry_Exit below.
        currentBolt_ = k;
        inUse_->setVisible(false);
        inUse_->setPosition(kParked);
        bolt->setVisible(false);
        wrenchUse_->setPosition(kSpots[k - 1].wrench);
        wrenchUse_->setVisible(true);
        wrenchBolt_->setVisible(true);
        Tool_Entry_Exit();
        return;
    }
}

void CarPuncher_View::NewTyre_Place_Action()
{
    const Rect box = inUse_->getBoundingBox();
    // The tested box reaches 50 right and up from the held tyre's centre, so the drop is generous
    // to the left and below: a centre at x 310 reaches 360 and meets the target, which starts at
    // 349.
    if (newTyre_->getTag() != -1 || !Rect(box.getMidX(), box.getMidY(), 50, 50).intersectsRect(kTyreTarget)) return;
    Let_Go();
    soundId_ = SimpleAudioEngine::getInstance()->playEffect("trashcanJump.mp3");
    newTyre_->setTag(1);
    inUse_->setVisible(false);
    frontWheel_->setVisible(true);
    frontWheel_->setOpacity(255);
    Scale_In_out(frontWheel_, 0, 1);
    BridgeClass::Vibrate(35);
    reward_.Reward(this, kWheelHub);
    Later(0.51f, &CarPuncher_View::Tool_Entry_Exit);
}

void CarPuncher_View::Bolt_Place_Action()
{
    const Rect held = inUse_->getBoundingBox();
    for (int k = 1; k <= kBolts; ++k) {
        Sprite* bolt = bolts_[k - 1];
        // The target bolts are hidden, but their boxes still count. Tag 1 marks a free spot, and
        // the first one met in order is filled.
        if (bolt->isVisible() || bolt->getTag() != 1 || !bolt->getBoundingBox().intersectsRect(held)) continue;
        Let_Go();
        soundId_ = SimpleAudioEngine::getInstance()->playEffect("item_pick_up.mp3");
        boltThumbs_[chosenThumb_ - 1]->setTag(1);
        BridgeClass::Vibrate(35);
        inUse_->setVisible(false);
        bolt->setTag(2);
        bolt->setVisible(true);
        Scale_In_out(bolt, 0, 1);
        BridgeClass::Vibrate(35);
        reward_.Reward(this, bolt->getPosition());
        // Once no spot is left the step moves on; otherwise step 5 stays and only the hint is
        // shown again.
        const bool allBack = First_Bolt(1) == 0 && First_Bolt(-1) == 0;
        Later(0.51f, allBack ? &CarPuncher_View::Tool_Entry_Exit : &CarPuncher_View::Tool_Indication);
        return;
    }
}

void CarPuncher_View::View_Done()
{
    // Undoes what init and Enter_Effect switched on for the banner before the scene is popped.
    SUB_VIEW_BANNER = false;
    BridgeClass::Hide_Banner_Box_Ad();
    Finish_And_Leave(CPV_STN, 2.0f, [] { Director::getInstance()->popScene(); });
}
