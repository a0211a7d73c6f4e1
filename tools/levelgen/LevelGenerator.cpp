/*
 * Turns a LevelDescription into a Level of cells, blades and placed objects, and writes levels out
 * as text. Generate reserves the object patches, measures the lawn's distance to its outline,
 * grows the field, numbers its cells breadth first, deals out grass kinds along that order and
 * finally fills in the cells. Each stage reads the grids left by the earlier ones, flat arrays
 * addressed through Canvas::Index, so their order matters. Random choices come from Hash of a
 * position and a seed, which makes equal descriptions give equal levels. A description that cannot
 * be met ends in an exception from Fail.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <queue>
#include <stdexcept>
#include <tuple>

#include "platform/core/NumberText.h"

namespace levelgen {
namespace {

using platform::NumberText;

constexpr int32_t kNone = -1;

// Keeps no state, so a result depends on its arguments alone and not on how many calls came
// before. The casts to unsigned let negative coordinates and overflow wrap in a defined way, and
// the rotation between x and y makes their order count.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Uses the upper 24 bits over 2^24, so the result is in [0, 1).
double Unit(uint32_t h) { return static_cast<double>(h >> 8) / 16777216.0; }

// Smooth value noise in [0, 1): random values on a lattice of the given spacing, blended.
double ValueNoise(double x, double y, double spacing, uint32_t seed) {
  const double fx = x / spacing, fy = y / spacing;
  const double gx = std::floor(fx), gy = std::floor(fy);
  const int32_t ix = static_cast<int32_t>(gx), iy = static_cast<int32_t>(gy);
  // The curve is flat at 0 and 1, so the noise shows no crease where two lattice squares meet. At
  // x = 10 with spacing 7 the lattice column is 1 and the fraction 0.43, which smooths to 0.39.
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double tx = smooth(fx - gx), ty = smooth(fy - gy);
  const double v00 = Unit(Hash(ix, iy, seed)), v10 = Unit(Hash(ix + 1, iy, seed));
  const double v01 = Unit(Hash(ix, iy + 1, seed)), v11 = Unit(Hash(ix + 1, iy + 1, seed));
  const double a = v00 + (v10 - v00) * tx, b = v01 + (v11 - v01) * tx;
  return a + (b - a) * ty;
}

double Noise(int32_t x, int32_t y, uint32_t seed) {
  // The weights add up to 1, which keeps the sum in [0, 1). The shifted seed gives the finer layer
  // lattice values of its own.
  return 0.65 * ValueNoise(x, y, 7.0, seed) + 0.35 * ValueNoise(x, y, 3.0, seed + 101);
}

[[noreturn]] void Fail(const LevelDescription& d, const std::string& what) {
  throw std::runtime_error("Level_" + d.name + ": " + what);
}

struct Canvas {
  int32_t width, height;
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Undone by i % width and i / width. Inside has to be checked first: x = -1 in row 1 would give
  // the last cell of row 0 instead of an error.
  int32_t Index(int32_t x, int32_t y) const { return y * width + x; }
};

// Left, right, below, above: the order of every neighbour list.
constexpr int32_t kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

float Round2(double v) { return static_cast<float>(std::round(v * 100.0) / 100.0); }

}  // namespace

bool Shape::Contains(int32_t x, int32_t y) const {
  if (kind == Kind::Ellipse) {
    // Cells on the outline count as inside. Both radii must be nonzero, since they divide.
    const double dx = (x - x0) / x1, dy = (y - y0) / y1;
    return dx * dx + dy * dy <= 1.0;
  }
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  // Corner rounding: outside the quarter circles at the four corners.
  const double cx = std::clamp<double>(x, x0 + radius, x1 - radius);
  // cx and cy are the nearest point of the box shrunk by the radius, so the distance is zero in
  // the middle and diagonal only at corners. For a box 0 to 9 with radius 3, cell (0, 0) is 18
  // away squared, over 9, and falls out, while (1, 1) gives 8 and stays. std::clamp needs the
  // radius to be at most half of each side. The tiny addition keeps border cells in despite
  // rounding.
  const double cy = std::clamp<double>(y, y0 + radius, y1 - radius);
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= radius * radius + 1e-9;
}

Shape Box(double x0, double y0, double x1, double y1, double radius) {
  return Shape{Shape::Kind::RoundRect, x0, y0, x1, y1, radius};
}

Shape Oval(double cx, double cy, double rx, double ry) { return Shape{Shape::Kind::Ellipse, cx, cy, rx, ry, 0}; }

// An entry's position here is the kind index that Generate builds into a blade's colour number, so
// inserting or reordering rows renumbers the colours of generated blades.
const std::vector<GrassKind>& GrassKinds() {
  static const std::vector<GrassKind> kinds = {
      {1, 0.42f, 0.74f, 0.26f, 1},    {2, 0.36f, 0.68f, 0.22f, 2},    {4, 0.30f, 0.62f, 0.24f, 4},
      {5, 0.52f, 0.70f, 0.20f, 5},    {6, 0.62f, 0.72f, 0.26f, 6},    {7, 0.74f, 0.70f, 0.22f, 7},
      {8, 0.93f, 0.80f, 0.24f, 8},    {9, 0.88f, 0.64f, 0.22f, 9},    {25, 0.28f, 0.60f, 0.30f, 25},
      {30, 0.80f, 0.74f, 0.28f, 30},  {35, 0.58f, 0.78f, 0.30f, 35},  {40, 0.86f, 0.58f, 0.24f, 40},
      {45, 0.46f, 0.72f, 0.62f, 45},  {50, 0.82f, 0.40f, 0.34f, 50},
  };
  return kinds;
}

float ShadeFactor(int32_t shade) {
  static const float factors[kShades] = {0.9f, 1.0f, 1.08f};
  // A shade out of range takes the nearest end of the table, so -1 gets 0.9.
  return factors[std::clamp(shade, 0, kShades - 1)];
}

Level Generate(const LevelDescription& d) {
  const Canvas canvas{d.width, d.height};
  const size_t slots = static_cast<size_t>(d.width) * static_cast<size_t>(d.height);
  Level level;
  // Only the address is kept. The description must outlive the level, because LevelString and
  // Preview read it through this pointer.
  level.description = &d;
  // Puts the middle of the base bay at world x = 0. With baseColumn 20 the origin is -(20 + 5) *
  // 0.5 = -12.5, and column 25 starts at 0.
  level.originX = -(static_cast<float>(d.baseColumn) + kBaseWidth / 2.0f) * kCellSize;
  level.originZ = 0;

  auto inBay = [&](int32_t x, int32_t y) {
    return x >= d.baseColumn && x < d.baseColumn + kBaseWidth && y < kBaseDepth;
  };
  if (d.baseColumn < 0 || d.baseColumn + kBaseWidth > d.width) Fail(d, "the base bay does not fit the grid");

  // Object patches, placed by their world centre.
  std::vector<int32_t> patch(slots, kNone);
  for (size_t i = 0; i < d.objects.size(); ++i) {
    const ObjectPlacement& o = d.objects[i];
    // First column of the patch, which must come out whole. With the origin at -12.5, a centre at
    // 3 and 4 cells across give 31 - 2 = 29; 5 cells would give 28.5 and be refused.
    const double column = (o.centerX - level.originX) / kCellSize - o.sizeX / 2.0;
    const double row = (o.centerZ - level.originZ) / kCellSize - o.sizeY / 2.0;
    if (column != std::floor(column) || row != std::floor(row)) Fail(d, "an object patch is not on cell edges");
    PlacedObject placed;
    placed.pieces = o.pieces;
    placed.centerX = o.centerX;
    placed.centerZ = o.centerZ;
    placed.sizeX = o.sizeX * kCellSize;
    placed.sizeZ = o.sizeY * kCellSize;
    placed.firstColumn = static_cast<int32_t>(column);
    placed.firstRow = static_cast<int32_t>(row);
    for (int32_t y = placed.firstRow; y < placed.firstRow + o.sizeY; ++y) {
      for (int32_t x = placed.firstColumn; x < placed.firstColumn + o.sizeX; ++x) {
        if (!canvas.Inside(x, y)) Fail(d, "an object patch leaves the grid");
        if (patch[static_cast<size_t>(canvas.Index(x, y))] != kNone) Fail(d, "object patches overlap");
        // The grid remembers which object owns a cell. The lawn skips these cells, and
        // neighbouring grass later links to the object through the same number.
        patch[static_cast<size_t>(canvas.Index(x, y))] = static_cast<int32_t>(i);
      }
    }
    level.objects.push_back(placed);
  }

  // The lawn the shapes allow, and each cell's distance to its outline (the bay and the object
  // patches do not count as outline: the grass reaches right up to them).
  std::vector<char> lawn(slots, 0);
  std::vector<int32_t> distance(slots, 1 << 20);
  std::deque<int32_t> frontier;
  for (int32_t y = 0; y < d.height; ++y) {
    for (int32_t x = 0; x < d.width; ++x) {
      const auto i = static_cast<size_t>(canvas.Index(x, y));
      const bool shaped = std::any_of(d.lawn.begin(), d.lawn.end(), [&](const Shape& s) { return s.Contains(x, y); }) &&
                          std::none_of(d.clearings.begin(), d.clearings.end(), [&](const Shape& s) { return s.Contains(x, y); });
      if (!shaped) {
        // Cells outside the shapes are the sources of the flood below. Bay and patch cells within
        // the shapes are not, so distances pass through them like grass.
        distance[i] = 0;
        frontier.push_back(static_cast<int32_t>(i));
      } else if (!inBay(x, y) && patch[i] == kNone) {
        lawn[i] = 1;
        ++level.lawnCells;
      }
    }
  }
  // Breadth first from all sources at once. Steps cost 1 and the queue is first in, first out, so
  // a cell gets its shortest distance to the outline. With no source the large values stay, and
  // outlineDistance falls back on the grid's edges.
  while (!frontier.empty()) {
    const int32_t i = frontier.front();
    frontier.pop_front();
    const int32_t x = i % d.width, y = i / d.width;
    for (const auto& step : kSteps) {
      const int32_t nx = x + step[0], ny = y + step[1];
      if (!canvas.Inside(nx, ny)) continue;
      auto& nd = distance[static_cast<size_t>(canvas.Index(nx, ny))];
      if (nd > distance[static_cast<size_t>(i)] + 1) {
        nd = distance[static_cast<size_t>(i)] + 1;
        frontier.push_back(canvas.Index(nx, ny));
      }
    }
  }
  auto outlineDistance = [&](int32_t x, int32_t y) {
    // The grid's far edges count as outline; the base edge (y = 0) stays straight.
    return std::min({distance[static_cast<size_t>(canvas.Index(x, y))], x + 1, d.width - x, d.height - y});
  };

  // Grow the field from the spread start, most sheltered cells first, until the count is met:
  // what is left out is ragged outline and the odd clearing, and the field stays connected.
  if (!canvas.Inside(d.startX, d.startY) || !lawn[static_cast<size_t>(canvas.Index(d.startX, d.startY))])
    Fail(d, "the spread start is not on the lawn");
  std::vector<char> chosen(slots, 0);
  {
    using Entry = std::tuple<double, int32_t>;
    // std::greater puts the lowest priority value on top. Equal values fall back to the smaller
    // cell index, so ties resolve the same way on each run.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    std::vector<char> queued(slots, 0);
    auto priority = [&](int32_t x, int32_t y) {
      // Falls from 0.83 at distance 1 to 0 at distance 6 and beyond. Noise adds less than 0.55, so
      // a queued cell at distance 1 or 2, with at least 0.67, waits behind any queued cell at 6 or
      // more.
      const double edge = 1.0 - std::min(outlineDistance(x, y), 6) / 6.0;
      return 0.55 * Noise(x, y, d.seed) + edge;
    };
    auto push = [&](int32_t x, int32_t y) {
      const auto i = static_cast<size_t>(canvas.Index(x, y));
      // The queued mark is set on entry, so a cell with several chosen neighbours is still taken
      // and counted once. Bay, patch and unshaped cells stop here because they are not lawn.
      if (!lawn[i] || queued[i]) return;
      queued[i] = 1;
      open.emplace(priority(x, y), static_cast<int32_t>(i));
    };
    push(d.startX, d.startY);
    int32_t count = 0;
    while (count < d.cellCount && !open.empty()) {
      const int32_t i = std::get<1>(open.top());
      open.pop();
      chosen[static_cast<size_t>(i)] = 1;
      ++count;
      const int32_t x = i % d.width, y = i / d.width;
      for (const auto& step : kSteps) {
        if (canvas.Inside(x + step[0], y + step[1])) push(x + step[0], y + step[1]);
      }
    }
    // Reached with too few cells when the queue ran dry: lawn cut off from the spread start does
    // not count, even if lawnCells is large enough.
    if (count < d.cellCount)
      Fail(d, "the lawn holds only " + std::to_string(count) + " connected cells, " + std::to_string(d.cellCount) + " needed");
  }

  // Spread order: breadth first from the cells along the bay, the spread start first.
  auto besideBay = [&](int32_t x, int32_t y) {
    for (const auto& step : kSteps) {
      if (canvas.Inside(x + step[0], y + step[1]) && inBay(x + step[0], y + step[1])) return true;
    }
    return false;
  };
  // Makes the start one of the seeds below. Its distance of 0 then sorts it to the front, so it
  // becomes cell 0 of the level.
  if (!besideBay(d.startX, d.startY)) Fail(d, "the spread start is not beside the base bay");
  std::vector<int32_t> seeds;
  for (int32_t y = 0; y < d.height; ++y) {
    for (int32_t x = 0; x < d.width; ++x) {
      if (chosen[static_cast<size_t>(canvas.Index(x, y))] && besideBay(x, y)) seeds.push_back(canvas.Index(x, y));
    }
  }
  // Sorts by steps across plus steps up from the start. The stable sort leaves equal distances in
  // the row by row order of the scan.
  std::stable_sort(seeds.begin(), seeds.end(), [&](int32_t a, int32_t b) {
    auto far = [&](int32_t i) { return std::abs(i % d.width - d.startX) + std::abs(i / d.width - d.startY); };
    return far(a) < far(b);
  });
  std::vector<int32_t> order;
  std::vector<int32_t> cellIndex(slots, kNone);
  {
    std::deque<int32_t> queue(seeds.begin(), seeds.end());
    std::vector<char> seen(slots, 0);
    for (int32_t s : seeds) seen[static_cast<size_t>(s)] = 1;
    while (!queue.empty()) {
      const int32_t i = queue.front();
      queue.pop_front();
      // Maps a grid slot to its place in the spread order, which is also its index in level.cells.
      // The table is complete before cells are built, so neighbours that come later already have
      // their number.
      cellIndex[static_cast<size_t>(i)] = static_cast<int32_t>(order.size());
      order.push_back(i);
      const int32_t x = i % d.width, y = i / d.width;
      for (const auto& step : kSteps) {
        const int32_t nx = x + step[0], ny = y + step[1];
        if (!canvas.Inside(nx, ny)) continue;
        const auto n = static_cast<size_t>(canvas.Index(nx, ny));
        if (chosen[n] && !seen[n]) {
          seen[n] = 1;
          queue.push_back(static_cast<int32_t>(n));
        }
      }
    }
  }
  if (static_cast<int32_t>(order.size()) != d.cellCount) Fail(d, "the field is not connected to the base bay");

  // Grass kinds: the edible start is the first kind; the rest by distance along the spread with
  // some noise, so harder grass lies deeper in the field, in patches.
  if (d.tiers.empty()) Fail(d, "no grass kinds");
  std::vector<int32_t> tierOf(order.size(), 0);
  {
    std::vector<int32_t> quota;
    int32_t assigned = 0;
    for (size_t t = 0; t < d.tiers.size(); ++t) {
      // The last kind takes what is left, so the quotas add up to cellCount despite rounding:
      // three equal shares of 100 cells give 33, 33 and 34.
      const int32_t n = t + 1 == d.tiers.size() ? d.cellCount - assigned
                                                 : static_cast<int32_t>(std::lround(d.tiers[t].share * d.cellCount));
      quota.push_back(n);
      assigned += n;
    }
    // The cells edible at the start keep kind 0 without passing through the sort, so they use up
    // part of the first quota.
    if (quota[0] < d.activatedCount) Fail(d, "the first grass kind must cover the cells edible at the start");
    std::vector<std::pair<double, int32_t>> rest;
    for (int32_t k = d.activatedCount; k < d.cellCount; ++k) {
      const int32_t i = order[static_cast<size_t>(k)];
      // Depth along the spread runs from 0 to 1 and noise adds less than 0.3. A cell can thus be
      // overtaken only by cells less than 0.3 of the field deeper.
      rest.emplace_back(static_cast<double>(k) / d.cellCount + 0.3 * Noise(i % d.width, i / d.width, d.seed + 7), k);
    }
    std::sort(rest.begin(), rest.end());
    size_t tier = 0;
    int32_t left = quota[0] - d.activatedCount;
    // Deals the sorted cells out kind by kind. The inner loop is a while so that it also steps
    // over a kind whose quota rounded to 0: after quotas 40 and 0 it moves straight on to the
    // third.
    for (const auto& entry : rest) {
      while (left == 0 && tier + 1 < quota.size()) left = quota[++tier];
      tierOf[static_cast<size_t>(entry.second)] = static_cast<int32_t>(tier);
      --left;
    }
  }

  // Cells, with their neighbours, object links and blades.
  const auto& kinds = GrassKinds();
  for (size_t k = 0; k < order.size(); ++k) {
    const int32_t i = order[k];
    const int32_t x = i % d.width, y = i / d.width;
    const GrassTier& tier = d.tiers[static_cast<size_t>(tierOf[k])];
    Cell cell;
    cell.x = x;
    cell.y = y;
    cell.maxHealth = tier.maxHealth;
    cell.legacyMaxHealth = tier.legacyMaxHealth;
    cell.activated = static_cast<int32_t>(k) < d.activatedCount;
    // The half cell gives the centre: column 25 with the origin at -12.5 lands at 0.25.
    cell.worldX = level.originX + (static_cast<float>(x) + 0.5f) * kCellSize;
    cell.worldZ = level.originZ + (static_cast<float>(y) + 0.5f) * kCellSize;
    for (const auto& step : kSteps) {
      const int32_t nx = x + step[0], ny = y + step[1];
      if (!canvas.Inside(nx, ny)) continue;
      const auto n = static_cast<size_t>(canvas.Index(nx, ny));
      if (cellIndex[n] != kNone) cell.neighbours.push_back(cellIndex[n]);
      // The first patch found in kSteps order wins, so a cell between two objects links to one and
      // adds to that one's linkedCells only.
      if (patch[n] != kNone && cell.object == kNone) cell.object = patch[n];
    }
    if (cell.object != kNone) ++level.objects[static_cast<size_t>(cell.object)].linkedCells;

    // An exact float comparison: a kind's maxHealth in the description must equal a GrassKinds
    // entry, or the level is refused.
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const GrassKind& g) { return g.maxHealth == tier.maxHealth; });
    if (kind == kinds.end()) Fail(d, "no grass colour for maximum health " + NumberText::General(tier.maxHealth));
    const int32_t kindIndex = static_cast<int32_t>(kind - kinds.begin());
    const uint32_t h = Hash(x, y, d.seed + 31);
    cell.firstBlade = static_cast<int32_t>(level.blades.size());
    // Gives 4, 5 or 6 blades. Five use the 3 x 2 layout and leave its last place empty.
    cell.bladeCount = 4 + static_cast<int32_t>(h % 3);
    // Blades on a jittered 2 x 2 or 3 x 2 layout inside the cell.
    const int32_t columns = cell.bladeCount == 4 ? 2 : 3;
    for (int32_t b = 0; b < cell.bladeCount; ++b) {
      const uint32_t hb = Hash(i, b, d.seed + 57);
      // Shifts a blade by at most 0.3 of its place either way, so it stays between 0.2 and 0.8 of
      // it and clear of the next. Without a shift, blade 4 of 6 sits at u = 1.5 / 3 = 0.5 and v =
      // 1.5 / 2 = 0.75.
      const double jx = (Unit(hb) - 0.5) * 0.6, jz = (Unit(hb * 2654435761u + 1) - 0.5) * 0.6;
      const double u = ((b % columns) + 0.5 + jx) / columns, v = ((b / columns) + 0.5 + jz) / 2.0;
      Blade blade;
      blade.x = Round2(level.originX + (x + u) * kCellSize);
      blade.z = Round2(level.originZ + (y + v) * kCellSize);
      // Kind and shade share one number: dividing by kShades gives the kind and the remainder the
      // shade.
      blade.color = kindIndex * kShades + static_cast<int32_t>((hb >> 4) % kShades);
      level.blades.push_back(blade);
    }
    level.cells.push_back(std::move(cell));
  }
  // Needs the finished cell loop, since linkedCells is complete only then. An object walled in by
  // bay, outline or trimmed cells ends here.
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (level.objects[i].linkedCells == 0) Fail(d, "object " + std::to_string(i) + " has no grass beside it");
  }
  return level;
}

// Writes "level,width,height/" and then the cells joined by '|', in spread order. An edible cell
// at (12, 5) begins "12,5,1,0," and its health follows twice. The legacy switch changes only which
// health is written.
std::string LevelString(const Level& level, bool legacyHealths) {
  const LevelDescription& d = *level.description;
  std::string out;
  out.reserve(32000);
  NumberText::AppendInt(out, d.level);
  out += ',';
  NumberText::AppendInt(out, d.width);
  out += ',';
  NumberText::AppendInt(out, d.height);
  out += '/';
  for (size_t k = 0; k < level.cells.size(); ++k) {
    const Cell& c = level.cells[k];
    if (k > 0) out += '|';
    const float health = legacyHealths ? c.legacyMaxHealth : c.maxHealth;
    NumberText::AppendInt(out, c.x);
    out += ',';
    NumberText::AppendInt(out, c.y);
    out += c.activated ? ",1,0," : ",0,0,";
    NumberText::AppendGeneral(out, health);
    out += ',';
    NumberText::AppendGeneral(out, health);
  }
  return out;
}

// One '0' per piece, with a comma between objects: 3 and 2 pieces give "000,00", and no objects an
// empty string.
std::string ObjectString(const LevelDescription& d) {
  std::string out;
  for (size_t i = 0; i < d.objects.size(); ++i) {
    if (i > 0) out += ',';
    out.append(static_cast<size_t>(d.objects[i].pieces), '0');
  }
  return out;
}

std::string Preview(const Level& level) {
  const LevelDescription& d = *level.description;
  std::vector<std::string> rows(static_cast<size_t>(d.height), std::string(static_cast<size_t>(d.width), '.'));
  // Marks the bay without a bounds test, so the grid must be at least kBaseDepth rows high.
  for (int32_t y = 0; y < kBaseDepth; ++y)
    for (int32_t x = d.baseColumn; x < d.baseColumn + kBaseWidth; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'B';
  for (const auto& o : level.objects)
    for (int32_t y = o.firstRow; y < o.firstRow + static_cast<int32_t>(o.sizeZ / kCellSize); ++y)
      for (int32_t x = o.firstColumn; x < o.firstColumn + static_cast<int32_t>(o.sizeX / kCellSize); ++x)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'O';
  for (const Cell& c : level.cells) {
    // The first match wins: '+' edible at the start, 'o' linked to an object, '#' first grass
    // kind, '=' second, '%' the others. Slots left as '.' hold no cell.
    char mark = c.activated ? '+' : (c.object >= 0 ? 'o' : (c.maxHealth == d.tiers[0].maxHealth ? '#' : (d.tiers.size() > 1 && c.maxHealth == d.tiers[1].maxHealth ? '=' : '%')));
    rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = mark;
  }
  // The trimmed share is a whole percentage, cut down: 1000 cells of 1200 allowed give 20000 /
  // 1200 = 16. The minimum of 1 prevents a division by zero on an empty lawn.
  std::string out = "Level_" + d.name + " " + std::to_string(d.width) + "x" + std::to_string(d.height) + ": " +
                    std::to_string(level.cells.size()) + " cells of " + std::to_string(level.lawnCells) + " allowed (" +
                    std::to_string((level.lawnCells - static_cast<int32_t>(level.cells.size())) * 100 /
                                   std::max<int32_t>(level.lawnCells, 1)) +
                    "% trimmed)\n";
  for (size_t y = rows.size(); y-- > 0;) out += rows[y] + "\n";  // far side on top, base at the bottom
  return out;
}

}  // namespace levelgen
