#include "tumblefern/ad_placeholders.h"

#include <sstream>

#include "engine/jni/jni_helper.h"
#include "engine/media/label.h"
#include "engine/render/draw_list.h"
#include "game/app/Globals.h"
#include "platform/jvm/jvm_host.h"

namespace tf {

namespace {

// A plain box of colour.
class Box : public Node {
public:
    Color4B fill;
    void draw(DrawList& list, const Mat4& transform) override
    {
        const float uv[4] = {0, 0, 1, 1};
        list.addQuad(nullptr, transform, Rect(0, 0, size_.width, size_.height), uv, fill);
    }
};

struct Placement {
    const char* token;  // as the stand-in reports it (before any ':')
    Rect area;          // design units of the fitted screen, like a scene's sprites
    Color4B fill;
    const char* caption;
};

// The rectangle (position code 4) stands left of the popup boards, which all stand right of the
// middle (from x 423), and right of the corner buttons' column (to x 105), on every shape.
// Full-screen placements reach past the bleed of the widest and tallest screens.
const Placement kPlacements[] = {
    {"banner-top", {248, 590, 640, 50}, {30, 30, 30, 220}, "banner advertisement"},
    {"rectangle", {112, 195, 300, 250}, {60, 60, 90, 230}, "rectangle advertisement"},
    {"overlay", {368, 20, 400, 90}, {90, 40, 40, 230}, "overlay advertisement"},
    {"interstitial", {-200, -120, 1536, 880}, {20, 20, 40, 240}, "interstitial advertisement"},
    {"reward-video", {-200, -120, 1536, 880}, {20, 40, 20, 240}, "rewarded video"},
};

} // namespace

AdPlaceholders::AdPlaceholders() : overlay_(Node::create())
{
    // Fitted as every scene layer is: the boxes keep their shape and their place beside the boards.
    overlay_->setContentSize({1136, 640});
    overlay_->setAnchorPoint({0.5f, 0.5f});
    overlay_->setPosition(568, 320);
    overlay_->setScaleX(Max_ScaleX);
    overlay_->setScaleY(Max_ScaleY);
}
AdPlaceholders::~AdPlaceholders() = default;

void AdPlaceholders::rebuild(const std::string& showing)
{
    overlay_->removeAllChildren();
    std::istringstream words(showing);
    std::string word;
    while (words >> word) {
        std::string token = word.substr(0, word.find(':'));
        for (const Placement& p : kPlacements) {
            if (token != p.token) continue;
            auto* box = makeAutoreleased<Box>();
            box->fill = p.fill;
            box->setContentSize(p.area.size);
            box->setPosition(p.area.origin);
            overlay_->addChild(box);
            Label* caption = Label::createWithTTF(p.caption, "arial.ttf", 24);
            caption->setPosition(p.area.getMidX(), p.area.getMidY());
            overlay_->addChild(caption);
        }
    }
}

void AdPlaceholders::draw(DrawList& list)
{
    if (!JvmHost::isRunning()) return;
    std::string showing = JniHelper::callStaticStringMethod(TF_SDK_BRIDGE_CLASS, "showing", "()Ljava/lang/String;");
    if (showing != shown_) {
        shown_ = showing;
        rebuild(showing);
    }
    overlay_->visit(list, Mat4::identity());
}

} // namespace tf
