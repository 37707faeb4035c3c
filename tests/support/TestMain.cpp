#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No sound card and no display are needed: SDL's dummy audio and offscreen video
    // drivers stand in, unless the caller chose others.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
