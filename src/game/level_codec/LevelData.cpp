/*
 * Converts a level's model to and from its two saved texts. Each parser fills local objects and
 * assigns the members only once the whole text has been accepted, so a bad text cannot leave the
 * model half changed. In the other direction the level text is written from a Snapshot, which lets
 * the background build work without touching the live model. The synchronous and background paths
 * share the same Append functions and so produce the same format.
 */
#include "game/level_codec/LevelData.h"

#include <optional>
#include <utility>

#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/TaskRunner.h"

namespace CpiTemplate::Game::Scripts::Models {
namespace {

using platform::NumberText;

// The two coordinates, the two flags and the two healths; an entry may carry more fields, which
// are ignored.
constexpr int kEntryFields = 6;

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

// Stores a built text into a per-level list at the entry of the level being played.
void StoreForPlayerLevel(Plugins::Utility::ObservableList<std::string>& list, std::string_view listName,
                         std::string text) {
  const int32_t level = ::Game::Scripts::Models::PlayerData::PlayerLevel();
  // Widened to 64 bits before subtracting, so even the smallest int32_t level cannot overflow.
  // Level 0 gives -1 and is refused.
  const int64_t index = static_cast<int64_t>(level) - 1;
  if (index < 0 || index >= list.Count()) {
    std::string line = "LevelData: ";
    line += listName;
    line += " has no entry for level " + NumberText::Int(level) + " (it holds " + NumberText::Int(list.Count()) +
            "); the built text is not stored";
    platform::Log::Error(line);
    return;
  }
  list.Set(static_cast<int32_t>(index), std::move(text));
}

LevelDataParseResult Failure(std::string error) { return LevelDataParseResult{false, std::move(error)}; }

// Logs a failed read the way every caller expects to find it: the failure, then the text.
LevelDataParseResult Report(LevelDataParseResult result, std::string_view text) {
  // A successful result passes through without logging.
  if (!result) {
    platform::Log::Error(result.Error);
    std::string data = "__Data: ";
    data += text;
    platform::Log::Error(data);
  }
  return result;
}

}  // namespace

// A copy of everything the texts are built from, independent of the LevelData it came from, so
// another thread can read it while the model changes.
struct LevelData::Snapshot {
  int32_t Level = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // The type is fully qualified because inside LevelData the plain name CellStatus means the grid
  // member.
  std::vector<::CpiTemplate::Game::Scripts::Models::CellStatus> Cells;  // column by column
  std::vector<std::vector<bool>> Objects;
};

// The space is reserved once here; clearing the buffer between builds lets them reuse it.
LevelData::LevelData() : textBuffer_(std::make_shared<std::string>()) { textBuffer_->reserve(kTextBufferCapacity); }

LevelData::~LevelData() = default;

LevelDataParseResult LevelData::ParseLevelData(std::string_view text) {
  // The work sits in a lambda so that every early return still passes through Report, which logs
  // the failure together with the text.
  auto parse = [&]() -> LevelDataParseResult {
    std::vector<std::string_view> parts = NumberText::Split(text, '/');
    if (parts.empty()) return Failure("LevelData: the level string has no header");
    // A single part is an error only when the text has no "/" at all. If the separator is there
    // but Split gave just the header, parsing goes on with an empty cell text.
    if (parts.size() < 2 && text.find('/') == std::string_view::npos)
      return Failure("LevelData: the level string has no \"/\" before its cells");

    std::vector<std::string_view> header = NumberText::Split(parts[0], ',');
    if (header.size() < 3) return Failure("LevelData: the header " + Quoted(parts[0]) + " needs level, width and height");
    std::optional<int32_t> numbers[3];
    for (int i = 0; i < 3; ++i) {
      numbers[i] = NumberText::ParseInt32(header[static_cast<size_t>(i)]);
      if (!numbers[i]) return Failure("LevelData: " + Quoted(header[static_cast<size_t>(i)]) + " in the header is not an integer");
    }
    const int32_t level = *numbers[0], width = *numbers[1], height = *numbers[2];
    // Checked before the grid is created, because the grid allocates a slot for each coordinate
    // pair: up to 1000 x 1000, or 1,000,000 slots.
    if (width < 1 || height < 1 || width > kMaxGridSide || height > kMaxGridSide) {
      return Failure("LevelData: the grid size " + NumberText::Int(width) + " x " + NumberText::Int(height) +
                     " is outside 1 to " + NumberText::Int(kMaxGridSide));
    }

    CellStatusGrid grid(width, height);
    LevelDataParseResult result;
    std::string_view cells = parts.size() > 1 ? parts[1] : std::string_view{};
    NumberText::ForEachPiece(cells, '|', [&](std::string_view entry) {
      // The callback cannot stop the iteration, so after a failure the remaining entries are
      // skipped and the first error is the one reported.
      if (!result) return;
      std::string_view fields[kEntryFields];
      int count = 0;
      NumberText::ForEachPiece(entry, ',', [&](std::string_view field) {
        // Counting continues past the sixth field but storing does not, which keeps writes inside
        // the array and gives the message below the true count.
        if (count < kEntryFields) fields[count] = field;
        ++count;
      });
      if (count < kEntryFields) {
        result = Failure("LevelData: the cell entry " + Quoted(entry) + " has " + NumberText::Int(count) +
                         " of its 6 fields");
        return;
      }
      // In "3,4,1,0,1.5,2" the integers are 3, 4, 1 and 0, for cell 3,4 activated and not
      // harvested, and the healths are 1.5 current and 2 maximum.
      std::optional<int32_t> ints[4];
      for (int i = 0; i < 4; ++i) {
        ints[i] = NumberText::ParseInt32(fields[i]);
        if (!ints[i]) {
          result = Failure("LevelData: " + Quoted(fields[i]) + " in the cell entry " + Quoted(entry) +
                           " is not an integer");
          return;
        }
      }
      std::optional<float> healths[2];
      for (int i = 0; i < 2; ++i) {
        healths[i] = NumberText::ParseFloat(fields[4 + i]);
        if (!healths[i]) {
          result = Failure("LevelData: " + Quoted(fields[4 + i]) + " in the cell entry " + Quoted(entry) +
                           " is not a number");
          return;
        }
      }
      const int32_t x = *ints[0], y = *ints[1];
      // CellStatusGrid::Set does not check its coordinates, so a cell outside the header's size
      // has to be refused here.
      if (!grid.Contains(x, y)) {
        result = Failure("LevelData: the cell " + NumberText::Int(x) + "," + NumberText::Int(y) + " is outside the " +
                         NumberText::Int(width) + " x " + NumberText::Int(height) + " grid");
        return;
      }
      // Only the value 1 sets a flag; any other integer reads as false. When two entries name the
      // same cell, the later one replaces the earlier.
      grid.Set(::CpiTemplate::Game::Scripts::Models::CellStatus(x, y, *ints[2] == 1, *ints[3] == 1, *healths[0],
                                                                 *healths[1]));
    });
    if (!result) return result;

    // Nothing below can fail, so the four members change together.
    Level = level;
    Width = width;
    Height = height;
    CellStatus = std::move(grid);
    return result;
  };
  return Report(parse(), text);
}

LevelDataParseResult LevelData::ParseLevelObjectData(std::string_view text) {
  auto parse = [&]() -> LevelDataParseResult {
    std::vector<std::vector<bool>> objects;
    LevelDataParseResult result;
    // Each group becomes one object: "101,0" gives {true, false, true} and {false}.
    NumberText::ForEachPiece(text, ',', [&](std::string_view group) {
      if (!result) return;
      std::vector<bool> pieces;
      pieces.reserve(group.size());
      for (char c : group) {
        if (c < '0' || c > '9') {
          result = Failure("LevelData: " + Quoted(std::string_view(&c, 1)) + " in the object group " + Quoted(group) +
                           " is not a digit");
          return;
        }
        // Digits 2 to 9 are accepted but count as not eaten.
        pieces.push_back(c == '1');
      }
      objects.push_back(std::move(pieces));
    });
    // The old object list is replaced only when every group was valid.
    if (result) ObjectStatus = std::move(objects);
    return result;
  };
  return Report(parse(), text);
}

LevelData::Snapshot LevelData::TakeSnapshot() const {
  Snapshot snapshot;
  snapshot.Level = Level;
  snapshot.Width = Width;
  snapshot.Height = Height;
  // Count is the number of filled slots, not width times height, so a sparse grid reserves only
  // what it needs.
  snapshot.Cells.reserve(CellStatus.Count());
  CellStatus.ForEachColumnMajor([&](const ::CpiTemplate::Game::Scripts::Models::CellStatus& cell) {
    snapshot.Cells.push_back(cell);
  });
  snapshot.Objects = ObjectStatus;
  return snapshot;
}

// Level 4 on a 2 x 1 grid with one activated, unharvested cell at 0,0 and health 1.5 of 2 gives
// "4,2,1/0,0,1,0,1.5,2". Appends to `out` without clearing it.
void LevelData::AppendLevelString(std::string& out, const Snapshot& snapshot) {
  NumberText::AppendInt(out, snapshot.Level);
  out.push_back(',');
  NumberText::AppendInt(out, snapshot.Width);
  out.push_back(',');
  NumberText::AppendInt(out, snapshot.Height);
  out.push_back('/');
  bool first = true;
  for (const auto& cell : snapshot.Cells) {
    if (!first) out.push_back('|');
    first = false;
    NumberText::AppendInt(out, cell.X);
    out.push_back(',');
    NumberText::AppendInt(out, cell.Y);
    out.push_back(',');
    out.push_back(cell.Activated ? '1' : '0');
    out.push_back(',');
    out.push_back(cell.Harvested ? '1' : '0');
    out.push_back(',');
    NumberText::AppendGeneral(out, cell.CurrentHealth, 7);
    out.push_back(',');
    NumberText::AppendGeneral(out, cell.MaxHealth, 7);
  }
}

// An object without pieces still keeps its place between the commas: {true}, {}, {false} gives
// "1,,0".
void LevelData::AppendObjectString(std::string& out, const std::vector<std::vector<bool>>& objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i > 0) out.push_back(',');
    for (bool eaten : objects[i]) out.push_back(eaten ? '1' : '0');
  }
}

std::string LevelData::BuildLevelString() const {
  // Uses its own string rather than textBuffer_, which a background build may be writing at the
  // same moment.
  std::string out;
  out.reserve(kTextBufferCapacity);
  AppendLevelString(out, TakeSnapshot());
  return out;
}

std::string LevelData::BuildObjectString() const {
  std::string out;
  AppendObjectString(out, ObjectStatus);
  return out;
}

void LevelData::GetLevelData() const {
  StoreForPlayerLevel(::Game::Scripts::Models::PlayerData::LevelData(), "LevelData", BuildLevelString());
}

void LevelData::GetLevelObjectData() const {
  StoreForPlayerLevel(::Game::Scripts::Models::PlayerData::LevelObjectData(), "LevelObjectData", BuildObjectString());
}

std::shared_future<LevelDataStrings> LevelData::BuildLevelData() {
  // The model is copied on the calling thread before anything is queued, so later changes do not
  // reach this build.
  auto snapshot = std::make_shared<Snapshot>(TakeSnapshot());
  // A std::promise cannot be copied; holding it through a shared_ptr lets the queued closure be
  // copied.
  auto promise = std::make_shared<std::promise<LevelDataStrings>>();
  std::shared_future<LevelDataStrings> future = promise->get_future().share();
  platform::Ref<LevelData> self(this);
  platform::SerialQueue::Shared().Run([snapshot, promise, buffer = textBuffer_, self]() mutable {
    // Background thread: only the snapshot and the buffer are touched here.
    LevelDataStrings strings;
    // The buffer still holds the text of the previous build, and the Append functions only add to
    // it.
    buffer->clear();
    AppendLevelString(*buffer, *snapshot);
    strings.LevelString = *buffer;
    buffer->clear();
    AppendObjectString(*buffer, snapshot->Objects);
    strings.ObjectString = *buffer;
    // Copied before `strings` is moved into the promise on the next line; the event needs its own
    // texts.
    auto delivered = std::make_shared<LevelDataStrings>(strings);
    promise->set_value(std::move(strings));
    // The object is looked up only when the posted call runs on the main thread. If it is gone by
    // then the event is skipped, though the future has already received its texts.
    platform::MainThread::Post([self, delivered] {
      if (LevelData* data = self.Get()) data->LevelDataBuildCompleted.Raise(delivered->LevelString, delivered->ObjectString);
    });
  });
  return future;
}

}  // namespace CpiTemplate::Game::Scripts::Models
