// The real program's queen weapon by saved strength level: the truck from level 10 on, and three
// different looks around the queen for the one-rope, two-rope and truck levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ColonyRun.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using testing_support::RunColony;

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class ColonyWeapon : public ::testing::Test {
 protected:
  std::string Dir() const { return dir_.Path().string(); }
  std::string Db() const { return (dir_.Path() / "prefs.sqlite3").string(); }
  // A first run creates the store; then the saved strength level is set.
  void SaveStrength(int level) {
    if (!std::filesystem::exists(Db())) {
      auto first = RunColony({"--headless", "--frames", "1", "--data-dir", Dir()});
      ASSERT_EQ(first.status, 0) << first.output;
    }
    ASSERT_TRUE(testing_support::StoreInt(Db(), "QueenStrengthUpgrade", level));
  }
  testing_support::TempDir dir_;
};

TEST_F(ColonyWeapon, TheTruckIsUsedFromStrengthTen) {
  for (const auto& [level, expected] : {std::pair{10, size_t{1}}, std::pair{9, size_t{0}}}) {
    SaveStrength(level);
    auto run = RunColony({"--headless", "--frames", "5", "--data-dir", Dir()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Using HarvesterTruck"), expected) << "strength " << level << "\n" << run.output;
  }
}

// In a real window: the one-rope weapon (0), the two-rope weapon (5) and the truck (10) look
// clearly different in the region around the queen.
TEST_F(ColonyWeapon, StrengthLevelsShowThreeLooksAroundTheQueen) {
  if (!std::getenv("DISPLAY")) {
    if (std::getenv("COLONY_REQUIRE_DISPLAY")) FAIL() << "no display";
    GTEST_SKIP() << "no display (scripts/checks/screenshot runs this under Xvfb)";
  }
  const int levels[] = {0, 5, 10};
  testing_support::PngImage shots[3];
  for (int i = 0; i < 3; ++i) {
    SaveStrength(levels[i]);
    const std::string png = Dir() + "/strength" + std::to_string(levels[i]) + ".png";
    auto run = RunColony({"--screenshot", png, "--frames", "40", "--data-dir", Dir()}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(run.status, 0) << run.output;
    shots[i] = testing_support::PngImage::Read(png);
    ASSERT_GT(shots[i].width, 0);
    if (const char* keep = std::getenv("COLONY_KEEP_SCREENSHOT"))
      std::filesystem::copy_file(png, std::string(keep) + "-strength" + std::to_string(levels[i]) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // The follow camera looks down at the queen, who stands in the middle of the picture.
  auto changedPixels = [](const testing_support::PngImage& a, const testing_support::PngImage& b) {
    size_t n = 0;
    const int x0 = a.width / 2 - a.width / 6, x1 = a.width / 2 + a.width / 6;
    const int y0 = a.height / 2 - a.height / 10, y1 = a.height / 2 + a.height / 10;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const platform::Color p = a.At(static_cast<float>(x), static_cast<float>(y));
        const platform::Color q = b.At(static_cast<float>(x), static_cast<float>(y));
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.25f) ++n;
      }
    return n;
  };
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      ASSERT_EQ(shots[i].width, shots[j].width);
      ASSERT_EQ(shots[i].height, shots[j].height);
      EXPECT_GT(changedPixels(shots[i], shots[j]), 400u) << "strength " << levels[i] << " against " << levels[j];
    }
}

}  // namespace
