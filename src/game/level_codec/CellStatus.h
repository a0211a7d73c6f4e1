#pragma once
// The saved state of one grass cell: its grid coordinates, whether it is edible yet, whether it
// has been eaten down, and its health. The grid keeps one per cell and copies the live cell into
// it whenever the cell changes.

#include <cstdint>
#include <utility>
#include <vector>

namespace CpiTemplate::Game::Scripts::Models {

class CellStatus {
 public:
  CellStatus() = default;
  CellStatus(int32_t x, int32_t y, bool activated, bool harvested, float currentHealth, float maxHealth)
      : X(x), Y(y), Activated(activated), Harvested(harvested), CurrentHealth(currentHealth), MaxHealth(maxHealth) {}

  // Copies activation, harvest state and current health from the live cell; the coordinates and
  // the maximum health stay as they were read.
  template <class Cell>
  void UpdateStatus(const Cell& cell) {
    Activated = cell.Activated;
    Harvested = cell.Harvested;
    CurrentHealth = cell.CurrentHealth();
  }

  friend bool operator==(const CellStatus&, const CellStatus&) = default;

  int32_t X = 0;
  int32_t Y = 0;
  bool Activated = false;
  bool Harvested = false;
  float CurrentHealth = 0;
  float MaxHealth = 0;
};

// The cells of a level by coordinates, [Width, Height]; a slot is empty where the level has no
// cell. Cells are kept densely; the slots hold indexes into them.
class CellStatusGrid {
 public:
  CellStatusGrid() = default;
  CellStatusGrid(int32_t width, int32_t height)
      : width_(width > 0 ? width : 0),
        height_(height > 0 ? height : 0),
        slots_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kEmpty) {}

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The cell at [x, y], or null for an empty slot or coordinates outside the grid.
  CellStatus* At(int32_t x, int32_t y) {
    return const_cast<CellStatus*>(std::as_const(*this).At(x, y));
  }
  const CellStatus* At(int32_t x, int32_t y) const {
    if (!Contains(x, y)) return nullptr;
    int32_t index = slots_[Slot(x, y)];
    return index == kEmpty ? nullptr : &cells_[static_cast<size_t>(index)];
  }

  // Stores a cell at its own coordinates (which must be inside), replacing one already there.
  void Set(const CellStatus& cell) {
    int32_t& index = slots_[Slot(cell.X, cell.Y)];
    if (index == kEmpty) {
      index = static_cast<int32_t>(cells_.size());
      cells_.push_back(cell);
    } else {
      cells_[static_cast<size_t>(index)] = cell;
    }
  }

  // Number of cells (filled slots).
  size_t Count() const { return cells_.size(); }

  // Calls f(cell) for every cell column by column: x from 0, and within a column y from 0.
  template <class F>
  void ForEachColumnMajor(F&& f) const {
    for (int32_t x = 0; x < width_; ++x) {
      for (int32_t y = 0; y < height_; ++y) {
        int32_t index = slots_[Slot(x, y)];
        if (index != kEmpty) f(cells_[static_cast<size_t>(index)]);
      }
    }
  }

 private:
  static constexpr int32_t kEmpty = -1;
  size_t Slot(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<int32_t> slots_;
  std::vector<CellStatus> cells_;
};

}  // namespace CpiTemplate::Game::Scripts::Models
