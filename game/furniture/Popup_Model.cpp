/*
 * Keeps one bit mask of open popups per owner node in a single list. Show and Hide set and clear
 * bits, Forget drops the owner's entry, and the visible-scene queries look for a wanted bit among
 * owners whose scene is the one on display.
 */
#include "game/furniture/Popup_Model.h"

#include <algorithm>
#include <vector>

#include "engine/director/director.h"
#include "engine/nodes/acting_scene.h"
#include "game/app/Globals.h"

using namespace tf;

const Open_Reading PopupOpen{&Popup_Model::Hud_Popup_On_Visible_Scene};
const Open_Reading Introduction{&Popup_Model::Story_On_Visible_Scene};

namespace {

constexpr unsigned Bit(Popup popup) { return 1u << static_cast<unsigned>(popup); }
// Each popup's bit follows its place in the enum: Setting is 1, Story 16, Video_Confirm 32 and
// Grown_Up_Gate 64. The modal mask is thus 96 and the HUD mask 111, which leaves out Story.
constexpr unsigned kModalPopups = Bit(Popup::Video_Confirm) | Bit(Popup::Grown_Up_Gate);
constexpr unsigned kHudPopups = Bit(Popup::Setting) | Bit(Popup::Exit) | Bit(Popup::Level_Complete) |
                                Bit(Popup::Game_Over) | kModalPopups;

struct Owner_Popups {
    const Node* owner;
    unsigned open;
};

std::vector<Owner_Popups>& owners()
{
    static std::vector<Owner_Popups> all;
    return all;
}

Owner_Popups* find(const Node* owner)
{
    auto& all = owners();
    auto it = std::find_if(all.begin(), all.end(), [&](const Owner_Popups& o) { return o.owner == owner; });
    // The pointer goes into the vector, so it holds only until the next entry is added or erased.
    return it == all.end() ? nullptr : &*it;
}

unsigned openOf(const Node* owner)
{
    const Owner_Popups* o = find(owner);
    return o ? o->open : 0;
}

bool openOnVisibleScene(unsigned mask)
{
    Director* director = Director::peekInstance();
    Scene* visible = director ? director->getVisibleScene() : nullptr;
    if (!visible) return false;
    for (const Owner_Popups& o : owners())
        if ((o.open & mask) && ActingScene::sceneOf(o.owner) == visible) return true;
    return false;
}

} // namespace

void Popup_Model::Show(const Node* owner, Popup popup)
{
    // Bits are not counted: showing the same popup twice still takes one Hide to clear it.
    if (Owner_Popups* o = find(owner)) o->open |= Bit(popup);
    else owners().push_back({owner, Bit(popup)});
}

void Popup_Model::Hide(const Node* owner, Popup popup)
{
    if (Owner_Popups* o = find(owner)) o->open &= ~Bit(popup);
}

void Popup_Model::Forget(const Node* owner)
{
    auto& all = owners();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Owner_Popups& o) { return o.owner == owner; }),
              all.end());
}

bool Popup_Model::Shown(const Node* owner, Popup popup) { return openOf(owner) & Bit(popup); }

bool Popup_Model::Any_Hud_Popup(const Node* owner) { return openOf(owner) & kHudPopups; }

bool Popup_Model::Hud_Popup_On_Visible_Scene() { return openOnVisibleScene(kHudPopups); }

bool Popup_Model::Story_On_Visible_Scene() { return openOnVisibleScene(Bit(Popup::Story)); }

bool Popup_Model::Modal_On_Visible_Scene() { return openOnVisibleScene(kModalPopups); }
