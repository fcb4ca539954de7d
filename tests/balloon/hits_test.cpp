// What an arrow's tip bursts on its way.
#include <cmath>

#include "engine/query/scene_query.h"
#include "engine/media/particle_system.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "game/levels/balloon/Balloon_Rules.h"
#include "tests/balloon/balloon_fixture.h"

using namespace tf;

namespace {

// Relies on the burst effect being the balloon's first child.
ParticleSystem* Burst_Of(Sprite* balloon) { return static_cast<ParticleSystem*>(balloon->getChildren().front()); }

int Picture_Number(Sprite* balloon)
{
    // The number is read up to the first character that is not a digit, so "Balloon_balloon_7.png"
    // gives 7. It counts from 1, hence the - 1 when it indexes the colours.
    const std::string picture = query::pictureOf(balloon);
    return std::stoi(picture.substr(std::string("Balloon_balloon_").size()));
}

// The point of the path whose height is nearest to y.
Vec2 Nearest_At_Height(const std::vector<Vec2>& path, float y)
{
    // The path must not be empty. On a tie the earlier point stays, as only a strictly nearer one
    // replaces it.
    Vec2 best = path.front();
    for (Vec2 p : path)
        if (std::fabs(p.y - y) < std::fabs(best.y - y)) best = p;
    return best;
}

} // namespace

TEST_F(BalloonLevel, OneArrowBurstsEveryBalloonOnItsWayAndABurstBalloonStaysBurst)
{
    Start_Game();
    Park_Balloons();
    const std::vector<Vec2> path = Tip_Path(5);
    // Guards the fixed indices below: point 30 has to exist, with some flight left after it.
    ASSERT_GT(path.size(), 40u);
    Sprite* first = balloons()[0];
    Sprite* second = balloons()[1];
    Put_Balloon(first, path[12]);
    Put_Balloon(second, path[30]);

    Shoot(5);
    Reload();
    EXPECT_EQ(counter("Score:"), "Score:2");
    EXPECT_EQ(Effects("Balloon_blast.mp3"), 2u);
    for (Sprite* balloon : {first, second}) {
        EXPECT_EQ(balloon->getOpacity(), 0);
        const Color3B& c = balloon::kColours[static_cast<std::size_t>(Picture_Number(balloon) - 1)];
        // Colour channels from 0 to 255 become fractions of 1, and the burst keeps its balloon's
        // colour from start to end.
        EXPECT_EQ(Burst_Of(balloon)->getStartColor(), Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
        EXPECT_EQ(Burst_Of(balloon)->getEndColor(), Burst_Of(balloon)->getStartColor());
    }

    // The same line again: the two burst balloons are still there, transparent, and score nothing.
    Shoot(5);
    Reload();
    EXPECT_EQ(counter("Score:"), "Score:2");
    // Three arrows are gone from 25: the one that recorded the path and the two shots at the
    // balloons.
    EXPECT_EQ(counter("Arrow:"), "Arrow:22");
}

TEST_F(BalloonLevel, OnlyBalloonsWithinTheHeightLimitsBurst)
{
    Start_Game();
    Park_Balloons();
    // The paths are recorded at the bow's two turning limits, the steepest flights up and down, to
    // reach both height limits.
    const std::vector<Vec2> up = Tip_Path(54);
    const std::vector<Vec2> down = Tip_Path(-40);
    struct Case {
        float degrees;
        float balloonY;
        bool bursts;
    };
    // The limits themselves still burst: 640 and -100 count, one unit beyond does not.
    const Case cases[] = {{54, 640, true}, {54, 641, false}, {-40, -100, true}, {-40, -101, false}};
    int score = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "balloon at y " << c.balloonY);
        Park_Balloons();
        Sprite* balloon = balloons()[0];
        // The hit box is centred 45 units above the balloon's position.
        const Vec2 crossing = Nearest_At_Height(c.degrees > 0 ? up : down, c.balloonY + 45);
        // The box is centred where the arrow passes, for y 640 at height 685, so a balloon left
        // whole was spared by its height and not by a poor aim.
        Put_Balloon(balloon, {crossing.x, c.balloonY + 45});
        ASSERT_FLOAT_EQ(balloon->getPositionY(), c.balloonY);
        Shoot(c.degrees);
        Reload();
        // A burst adds 1 and a spared balloon 0, so the expected score runs 1, 1, 2, 2.
        score += c.bursts;
        EXPECT_EQ(counter("Score:"), "Score:" + std::to_string(score));
        EXPECT_EQ(balloon->getOpacity(), c.bursts ? 0 : 255);
    }
}

TEST_F(BalloonLevel, ABurstBalloonComesBackAtTheStartOfItsNextRise)
{
    Start_Game();
    host->runSeconds(4);
    Sprite* burst = nullptr;
    // Shoots whenever the aim offers a drag and otherwise lets a frame pass, until a balloon turns
    // transparent or 3600 rounds are used up.
    for (int frame = 0; frame < 60 * 60 && !burst; ++frame) {
        if (auto drag = autoplay::Next_Balloon_Drag(query::visibleScene())) {
            Play(*drag);
            Reload();
        } else {
            host->runFrames(1);
        }
        for (Sprite* balloon : balloons())
            if (balloon->getOpacity() == 0) burst = balloon;
    }
    ASSERT_NE(burst, nullptr);

    float lowest = burst->getPositionY();
    // Follows the burst balloon until it is opaque again; the -2000 bound ends the loop if it
    // sinks without coming back.
    while (burst->getOpacity() == 0 && lowest > -2000) {
        host->runFrames(1);
        lowest = std::min(lowest, burst->getPositionY());
    }
    EXPECT_EQ(burst->getOpacity(), 255);
    // It came back below the screen, where its column starts.
    EXPECT_LT(burst->getPositionY(), -200);
    // Being at its lowest point in the very frame it turns opaque shows that it was not restored
    // partway through a rise.
    EXPECT_FLOAT_EQ(burst->getPositionY(), lowest);
}
