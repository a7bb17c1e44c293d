/*
 * Runs the built lifesim program as a child process under SDL's dummy video driver, has it quit
 * after five frames, and loads the PNG it leaves behind to check that it measures 1280 by 720.
 */
#include <SDL2/SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The game binary renders a frame without a display and writes it as a PNG.
TEST(RenderScreenshot, LifesimWritesThePngOfTheLastFrame) {
    namespace fs = std::filesystem;
    fs::path bin = fs::path(LIFESIM_BINARY_DIR) / "lifesim";
    if (!fs::exists(bin)) GTEST_SKIP() << "lifesim not built";
    // The process id in the name keeps test processes that run at the same time from deleting each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("lifesim_render_screenshot_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path png = dir / "out.png";
    std::string cmd = "SDL_VIDEODRIVER=dummy '" + bin.string() + "' --screenshot '" + png.string() +
                      "' --quit-after-frames 5 --user-dir '" + (dir / "user").string() + "' > '" +
                      (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}
