/*
 * Builds touchable picture items and the menu that routes touches to them. An item holds two
 * sprites and shows one or the other through selected() and unselected(). The menu's touch
 * handlers share active_, the item now highlighted: a begin sets it, moves hand it from item to
 * item, and an end or cancel clears it. Only the end handler calls activate(), which runs the
 * item's callback.
 */
#include "engine/media/menu.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/media/touch_target.h"

namespace tf {

MenuItemImage::MenuItemImage() { anchor_ = Vec2(0.5f, 0.5f); }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage, Callback callback)
{
    auto* item = makeAutoreleased<MenuItemImage>();
    item->init();
    item->normal_ = Sprite::create(normalImage);
    item->normal_->setAnchorPoint(Vec2(0, 0));
    item->addChild(item->normal_);
    item->selectedImage_ = Sprite::create(selectedImage);
    item->selectedImage_->setAnchorPoint(Vec2(0, 0));
    item->selectedImage_->setVisible(false);
    item->addChild(item->selectedImage_);
    // The item takes the normal picture's size, so a selected picture of another size does not
    // change it.
    item->setContentSize(item->normal_->getContentSize());
    item->callback_ = std::move(callback);
    return item;
}

void MenuItemImage::selected()
{
    selected_ = true;
    // Without a selected picture the normal one stays in view.
    bool hasSelected = selectedImage_->getTexture() != nullptr;
    normal_->setVisible(!hasSelected);
    selectedImage_->setVisible(hasSelected);
}

void MenuItemImage::unselected()
{
    selected_ = false;
    normal_->setVisible(true);
    selectedImage_->setVisible(false);
}

void MenuItemImage::activate()
{
    if (enabled_ && callback_) callback_(this);
}

void MenuItemImage::setOpacity(int opacity)
{
    Node::setOpacity(opacity);
    // The images get the opacity the node reports after the base call, not the raw argument. They
    // are null until create() fills them in.
    for (Sprite* image : {normal_, selectedImage_})
        if (image) image->setOpacity(getOpacity());
}

void MenuItemImage::setColor(const Color3B& color)
{
    Node::setColor(color);
    for (Sprite* image : {normal_, selectedImage_})
        if (image) image->setColor(color);
}

namespace {
// The item a touch is on, unless it has left the menu meanwhile.
MenuItemImage* stillIn(const std::vector<Node*>& children, MenuItemImage* item)
{
    // Compares pointers only and never reads through item, so it can be asked about an item that
    // has since been destroyed. A null item gives null.
    return std::find(children.begin(), children.end(), item) != children.end() ? item : nullptr;
}
} // namespace

Menu::Menu() { anchor_ = Vec2(0.5f, 0.5f); }
Menu::~Menu() = default;

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) { return createWithArray(std::vector<MenuItemImage*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items)
{
    auto* menu = makeAutoreleased<Menu>();
    menu->init();
    for (MenuItemImage* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init()
{
    // A menu covers the screen and stands at its centre, so its items are placed in screen coordinates
    // once the menu is moved to (0, 0).
    Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!enabled_ || !isShownInTree(this)) return false;
        active_ = itemAt(touch->getLocation());
        if (!active_) return false;
        active_->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        MenuItemImage* item = itemAt(touch->getLocation());
        // Checked before active_ is compared or used, as the item may have left the menu since the
        // last event. Sliding off every item leaves active_ null until the touch reaches one
        // again.
        active_ = stillIn(children_, active_);
        if (item == active_) return;
        if (active_) active_->unselected();
        active_ = item;
        if (active_) active_->selected();
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        MenuItemImage* item = itemAt(touch->getLocation());
        if (stillIn(children_, active_)) active_->unselected();
        active_ = nullptr;
        // Runs last, with active_ already cleared, because the callback is outside code that may
        // change the menu or its items.
        if (item) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (stillIn(children_, active_)) active_->unselected();
        active_ = nullptr;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const
{
    // Goes from the last child to the first, so where items overlap the later one gets the touch.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && hitsContent(item, worldPoint)) return item;
    }
    return nullptr;
}

} // namespace tf
