/*
 * Builds the car from numbered pictures picked by the global garage choices, in two calls so that
 * the caller can add wheels and door in between. The parts are placed in the car's own unscaled
 * space, so they follow its scale and moves.
 */
#include "game/levels/roadtrip/Road_Car.h"

#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/app/Effects.h"

using namespace tf;

namespace roadtrip {

Sprite* Add_Sprite(Node* parent, const std::string& picture, Vec2 at, float scale, int z)
{
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

std::string Numbered(const char* pattern, int n)
{
    // Holds 63 characters and the closing zero; snprintf cuts a longer name short instead of
    // writing past the end.
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

Sprite* Create_Road_Car(Vec2 at, float scale)
{
    Sprite* car = Sprite::create(Numbered("GRG_MainCar_%d.png", CAR_INDEX));
    car->setScale(scale);
    car->setAnchorPoint({0.5f, 0});
    car->setPosition(at);
    Add_Sprite(car, "GRG_CarShadow.png", {783.9f, 23.04f}, 1, -1);
    Add_Sprite(car, Numbered("GRG_Sticker_%d.png", STICKER_INDEX), {684, 120}, 1, 0);
    return car;
}

void Add_Car_Trim(Sprite* car)
{
    Add_Sprite(car, "GRG_Light_5.png", {1440, 175}, 1, 1);
    Add_Sprite(car, "GRG_Full_Glass.png", {1060.38f, 366.94f}, 1, 1);
    Add_Sprite(car, Numbered("GRG_Car_%d_Bonet_1.png", CAR_INDEX), {1364, 332}, 1, 1);
    Add_Sprite(car, Numbered("GRG_Tank_%d_1.png", CAR_INDEX), {151.57f, 252.59f}, 1, 1);
}

} // namespace roadtrip
