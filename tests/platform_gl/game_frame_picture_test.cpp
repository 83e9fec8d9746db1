// One in-game frame of stage 1 drawn on the off-screen OpenGL context with the
// generated pictures: the ship's hit point shows against the play field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "player/player.h"
#include "support/back_pixels.h"
#include "support/pin_libraries.h"

namespace {

using testsupport::Colour;
using testsupport::Difference;
using testsupport::PixelAt;

TEST(GameFramePicture, TheShipsCentreStandsOutFromTheField) {
    harness::GameSetup setup;
    setup.glVideo = true;
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
    testsupport::PinLoadedLibraries();
    h.EnterStage(1);
    h.RunFrames(180);  // the ship rises into the field over frames 120 to 140
    CPlayer* ship = h.Game().player;
    ASSERT_NE(ship, nullptr);
    // The ship's picture is drawn from its top-left corner, 16 x 24 up and
    // left of the ship's point: the same rounding finds the centre pixel.
    const float X = ship->x + h.Game().viewOffset;
    const int cx = int(X - 16) + 16, cy = int(ship->y - 24) + 24;
    auto drawAndRead = [&] {
        ClearDrawTarget(0);
        h.Game().DrawFrame(0);
        return PixelAt(cx, cy);
    };
    const Colour withShip = drawAndRead();
    // The same frame with the ship below the screen (it is not drawn there).
    const float y = ship->y;
    ship->y = 700.0f;
    const Colour field = drawAndRead();
    ship->y = y;
    ASSERT_GE(withShip.r, 0) << "no pixel at (" << cx << ", " << cy << ")";
    const int difference = Difference(withShip, field);
    EXPECT_GE(difference, 120) << "ship centre (" << withShip.r << ", " << withShip.g << ", " << withShip.b
                               << ") against the field (" << field.r << ", " << field.g << ", " << field.b << ")";
}

}  // namespace
