// Menus of image items.
//
// Guarantees: a menu claims and swallows a touch that begins on one of its
// visible, enabled items (while the menu is visible and running); the item
// shows its selected image while the touch is on it and calls back when the
// touch is released on it. Items pass opacity and colour to their images.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/media/sprite.h"

namespace tf {

class EventListenerTouchOneByOne;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Callback callback);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    void activate();
    void setOpacity(int opacity) override;
    void setColor(const Color3B& color) override;
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

    const char* className() const override { return "MenuItemImage"; }

    MenuItemImage();

private:
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
    bool init() override;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    const char* className() const override { return "Menu"; }

    Menu();
    ~Menu() override;

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItemImage* active_ = nullptr;
    bool enabled_ = true;
};

} // namespace tf
