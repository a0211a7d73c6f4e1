#pragma once
// A level's saved progress as two texts, and the in-memory model read from them.
//
// Level string:  level "," width "," height "/" entry "|" entry "|" ... with each entry
//                x "," y "," activated "," harvested "," current health "," maximum health
//                (flags as 1 or 0, healths in the general form with at most 7 significant
//                digits and "." as the decimal mark, such as 2, 1.5, 0.3333333 or 1E-05).
// Object string: one group of digits per level object, groups joined by ","; one digit per
//                piece, "1" eaten and "0" not.
//
// Parsing and every change of the model happen on the main thread. BuildLevelData copies the
// model there, builds both texts on the shared serial background queue (so builds run one at a
// time, in the order they were asked for) and raises LevelDataBuildCompleted on the main thread;
// a build that finishes after its LevelData is gone is dropped.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/level_codec/CellStatus.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace CpiTemplate::Game::Scripts::Models {

// The outcome of reading a saved text; `Error` says what was wrong when it failed.
struct LevelDataParseResult {
  bool Succeeded = true;
  std::string Error;
  explicit operator bool() const { return Succeeded; }
};

// Both texts of one build.
struct LevelDataStrings {
  std::string LevelString;
  std::string ObjectString;
};

class LevelData : public platform::Trackable {
 public:
  // Sizes a header may give: at least 1 and at most this many columns or rows.
  static constexpr int32_t kMaxGridSide = 1000;
  // Room reserved in the reused build buffer (the longest shipped level string fits).
  static constexpr size_t kTextBufferCapacity = 32000;

  LevelData();
  ~LevelData() override;
  LevelData(const LevelData&) = delete;
  LevelData& operator=(const LevelData&) = delete;

  // Reads a level string into Level, Width, Height and a fresh cell grid. On failure two error
  // lines are logged (what was wrong, then "__Data: " and the whole text) and the model keeps
  // what it held before the call.
  LevelDataParseResult ParseLevelData(std::string_view text);
  // Reads an object string into a fresh ObjectStatus, with the same failure handling.
  LevelDataParseResult ParseLevelObjectData(std::string_view text);

  // Starts a background build of both texts from the model as it is now. The future is ready
  // once the texts are built (on the background thread); LevelDataBuildCompleted follows on the
  // main thread.
  std::shared_future<LevelDataStrings> BuildLevelData();

  // Builds one text on the calling thread.
  std::string BuildLevelString() const;
  std::string BuildObjectString() const;

  // Build one text on the calling thread and store it straight into PlayerData::LevelData (or
  // PlayerData::LevelObjectData) at the index of the level being played, PlayerLevel - 1. When
  // the list has no entry there, an error line says so and nothing is stored.
  void GetLevelData() const;
  void GetLevelObjectData() const;

  int32_t Level = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  ::CpiTemplate::Game::Scripts::Models::CellStatusGrid CellStatus;
  std::vector<std::vector<bool>> ObjectStatus;

  // (level string, object string) of a finished build, raised on the main thread.
  platform::Event<const std::string&, const std::string&> LevelDataBuildCompleted;

 private:
  struct Snapshot;
  static void AppendLevelString(std::string& out, const Snapshot& snapshot);
  static void AppendObjectString(std::string& out, const std::vector<std::vector<bool>>& objects);
  Snapshot TakeSnapshot() const;

  // Reused by the background builds, which run one at a time; shared so that a build still
  // running when this object is destroyed keeps its buffer.
  std::shared_ptr<std::string> textBuffer_;
};

}  // namespace CpiTemplate::Game::Scripts::Models
