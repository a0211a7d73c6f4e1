// The developer scenes in a real window (Mesa's software OpenGL under Xvfb): `colony --dev
// --scene FILE --screenshot PNG`, with the picture's colours and the log checked. Skipped without
// a display (scripts/checks/compute-grass runs them with one).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/ColonyRun.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using testing_support::RunColony;

// Renders each developer scene to a PNG through the real program and counts the pixels that
// satisfy simple colour rules. A case names the scene, extra environment, a line the log must hold
// and the looks to find in the picture. The minimum counts are far below the 921,600 pixels of the
// window, so the test proves that a colour is present, not where it is.
struct Rgb {
  int r, g, b;
};

TEST(ColonyDevScenes, ScreenshotsShowEachScenesColours) {
  // Without a display the test is skipped, unless COLONY_REQUIRE_DISPLAY is set: a setup meant to
  // have one then fails instead of passing unseen.
  if (!std::getenv("DISPLAY")) {
    if (std::getenv("COLONY_REQUIRE_DISPLAY")) FAIL() << "no display";
    GTEST_SKIP() << "no display (scripts/checks/compute-grass runs this under Xvfb)";
  }
  struct Look {
    const char* what;
    std::function<bool(Rgb)> matches;
    size_t atLeast;  // pixels of 720 × 1280
  };
  struct Case {
    const char* scene;
    std::vector<std::string> env;
    const char* logged;
    std::vector<Look> looks;
  };
  const Look blue{"blue bottom tint", [](Rgb p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 60; }, 20000};
  const Look white{"white top tint", [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }, 20000};
  const Look green{"instanced grass", [](Rgb p) { return p.g > p.r + 40 && p.g > p.b + 40; }, 50000};
  const Look red{"red quads", [](Rgb p) { return p.r > 150 && p.g < 60 && p.b < 100; }, 10000};
  const Look quadBlue{"blue quads", [](Rgb p) { return p.b > 150 && p.g < 60 && p.r < 100; }, 10000};
  // The rules may overlap: a pixel of (160, 40, 90) counts both as red and as between.
  const Look between{"quads between red and blue", [](Rgb p) { return p.r > 70 && p.b > 70 && p.g < 50; }, 10000};
  // The grass scene runs twice. Compute shaders entered core OpenGL with 4.3, so asking for 3.3
  // leads to the instanced blades.
  const std::vector<Case> cases = {
      {"assets/scenes/compute_grass.json", {}, "OpenGL 4.3 core context: compute available.", {blue, white}},
      {"assets/scenes/compute_grass.json",
       {"COLONY_GL_VERSION=3.3"},
       "grass points are drawn as instanced blades",
       {green}},
      {"assets/scenes/devtools.json", {}, "Screenshot written", {red, quadBlue, between}},
  };
  testing_support::TempDir dir;
  // Gives each case its own file, so a picture from an earlier case cannot be read by mistake.
  int shot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.env.empty() ? "" : " " + c.env[0]));
    const std::string png = (dir.Path() / ("shot" + std::to_string(shot++) + ".png")).string();
    std::vector<std::string> env = c.env;
    // SDL's dummy driver lets the program run on a machine without a sound device.
    env.push_back("SDL_AUDIODRIVER=dummy");
    // Named as from the source folder; the program finds it under its assets.
    auto r = RunColony({"--dev", "--scene", c.scene, "--screenshot", png, "--frames", "30", "--data-dir",
                        (dir.Path() / "data").string()},
                       env);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(c.logged), std::string::npos) << r.output;
    const auto image = testing_support::PngImage::Read(png);
    ASSERT_EQ(image.width, 720);
    for (const Look& look : c.looks) {
      size_t n = 0;
      // Four bytes make a pixel; the alpha byte is skipped.
      for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (look.matches({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]})) ++n;
      EXPECT_GE(n, look.atLeast) << look.what;
    }
  }
}

}  // namespace
