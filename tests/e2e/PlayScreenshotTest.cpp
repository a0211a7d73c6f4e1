// Level 1 played headless to stages 1 (cut, the helper loaded), 2 (the load sold) and 4 (the
// level passed), each then shown in the real window (Xvfb with Mesa in scripts/checks/play-
// screenshots) as the next start resumes it, and read back from the PNG: the lawn where the
// field lies, the sandy base below it, the HUD's coin icon and capacity bar, and clearly less
// lawn once the level is passed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlayScripts.h"
#include "support/ColonyRun.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using testing_support::RunColony;

// A rectangle of the 720 x 1280 picture, from its top left.
struct Region {
  int left, top, right, bottom;
};

enum class Look { Grass, Sand, Coin, Bar };

bool Is(Look look, int r, int g, int b) {
  switch (look) {
    case Look::Grass: return g > r + 30 && g > b + 30;
    case Look::Sand: return r > 170 && r > g + 10 && g > b + 30;
    case Look::Coin: return r > 200 && g > 160 && b < 120;
    case Look::Bar: return r < 120 && r > b && std::abs(r - g) < 25 && b > 40;
  }
  return false;
}

// The share of the region's pixels that have the look.
double Share(const testing_support::PngImage& image, Region region, Look look) {
  int64_t hits = 0, all = 0;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x, ++all) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
      hits += Is(look, p[0], p[1], p[2]);
    }
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

constexpr Region kField{0, 200, 720, 560}, kBase{0, 640, 720, 1040}, kCoin{470, 48, 514, 92}, kBar{160, 1062, 560, 1098};

TEST(PlayScreenshots, StagesOneTwoAndFourShowLawnBaseAndHud) {
  if (!std::getenv("DISPLAY")) {
    if (std::getenv("COLONY_REQUIRE_DISPLAY")) FAIL() << "no display";
    GTEST_SKIP() << "no display (scripts/checks/play-screenshots runs this under Xvfb)";
  }
  struct Stage {
    int number;
    const char* script;
    int seconds;
  };
  double firstGrass = 0;
  for (const Stage& stage : {Stage{1, "cut-and-sell.json", 20}, Stage{2, "cut-and-sell.json", 60},
                             Stage{4, "mow-level1.json", e2e::kMowSeconds}}) {
    SCOPED_TRACE("stage " + std::to_string(stage.number));
    testing_support::TempDir dir;
    auto run = RunColony({"--headless", "--seconds", std::to_string(stage.seconds), "--data-dir", dir.Path().string(),
                          "--pointer-script", e2e::Script(stage.script)});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string png = (dir.Path() / "stage.png").string();
    run = RunColony({"--screenshot", png, "--frames", "150", "--data-dir", dir.Path().string()}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto image = testing_support::PngImage::Read(png);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    const double grass = Share(image, kField, Look::Grass), sand = Share(image, kBase, Look::Sand);
    std::printf("stage %d picture: lawn %.2f of the field, sand %.2f of the base\n", stage.number, grass, sand);
    EXPECT_GT(sand, 0.5);
    EXPECT_GT(Share(image, kCoin, Look::Coin), 0.5);
    EXPECT_GT(Share(image, kBar, Look::Bar), 0.3);
    if (stage.number == 1) {
      firstGrass = grass;
      EXPECT_GT(grass, 0.5);
    } else if (stage.number == 4) {
      EXPECT_LT(grass, firstGrass * 0.6) << "stage 1 showed " << firstGrass;
    }
    if (const char* keep = std::getenv("COLONY_KEEP_SCREENSHOT"))
      std::filesystem::copy_file(png, std::string(keep) + "-stage" + std::to_string(stage.number) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
