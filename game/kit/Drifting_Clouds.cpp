/*
 * Turns a sky description into moving sprites. Draw_Path fixes the random values, and the builder
 * makes each cloud's endless action from them, so no further draw happens while the clouds move.
 */
#include "game/kit/Drifting_Clouds.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/media/sprite.h"

using namespace tf;

namespace {

// The random values of one cloud's path.
struct Path {
    float startY = 0;
    float passY = 0;
    float returnY = 0;
    float seconds = 0;
};

Path Draw_Path(const Cloud_Sky& sky)
{
    Path path;
    path.startY = static_cast<float>(randomInt(sky.lowY, sky.highY));
    // A passBy cloud keeps its height during a pass, so no target height is drawn.
    if (!sky.passBy) path.passY = static_cast<float>(randomInt(sky.lowY, sky.highY));
    path.returnY = static_cast<float>(randomInt(sky.lowY, sky.highY));
    path.seconds = sky.seconds + sky.spread * random01();
    return path;
}

} // namespace

std::vector<Sprite*> Drifting_Clouds(Node* parent, const Cloud_Sky& sky)
{
    std::vector<Sprite*> made;
    const Path shared = sky.oneDrawForAll ? Draw_Path(sky) : Path{};
    int number = 0;
    for (const Cloud& look : sky.clouds) {
        ++number;
        const Path path = sky.oneDrawForAll ? shared : Draw_Path(sky);
        auto* cloud = Sprite::create(sky.picture.find("%d") != std::string::npos ? formatString(sky.picture.c_str(), number)
                                                                                 : sky.picture);
        cloud->setPosition(look.x, path.startY);
        cloud->setOpacity(sky.opacity);
        cloud->setScale(look.scale);
        cloud->setFlippedX(look.mirrored);
        parent->addChild(cloud, 0);
        FiniteTimeAction* pass = sky.passBy ? static_cast<FiniteTimeAction*>(MoveBy::create(path.seconds, {sky.passX, 0}))
                                            : MoveTo::create(path.seconds, {sky.passX, path.passY});
        // The jump back uses returnY, so only the first pass leaves from startY; with passBy at
        // heights 450 and 520, the first pass runs at 450 and later ones at 520.
        auto* drift = Sequence::create({pass, Place::create({look.x, path.returnY})});
        // The wait stands outside the repeat, so it delays only the first pass.
        cloud->runAction(Sequence::create({DelayTime::create(look.wait), RepeatForever::create(drift)}));
        made.push_back(cloud);
    }
    return made;
}
