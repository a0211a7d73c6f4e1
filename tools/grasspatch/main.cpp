// grasspatch FILE: writes the GPU grass scene: a camera and a light over a brown ground, and a
// square patch of painted grass points (a ToonGrassPainter with a ToonGrassOperation) whose drawn
// triangles fit in one 128 MiB buffer.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr int kSide = 48;              // points along each side
constexpr double kSpacing = 0.12;      // metres between points
constexpr int kBlades = 6, kSegments = 7;  // the operation's defaults
constexpr int64_t kTriangleBytes = 108;
// With 6 blades of 13 triangles a point takes 6 * 13 * 108 = 8424 bytes. The 48 x 48 patch needs
// 19,408,896 bytes; a side of 126 would still fit the limit and 127 would not.
constexpr int64_t kBufferLimit = int64_t{128} * 1024 * 1024;

// A small fixed generator, so the file is the same on every run.
struct Lcg {
  uint32_t state = 12345;
  // The state wraps modulo 2^32, which unsigned arithmetic defines. Dropping the low 8 bits leaves
  // 24, so the result lies in [0, 1) and never reaches 1.
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  }
};

// Rounds to three decimals, halves away from zero. The cast cuts toward zero, so the half must
// carry the sign of v: -0.0016 becomes -1.6 - 0.5 = -2.1, then -2, then -0.002.
double Round(double v) { return static_cast<double>(static_cast<int64_t>(v * 1000.0 + (v < 0 ? -0.5 : 0.5))) / 1000.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grasspatch FILE\n");
    return 2;
  }
  const int64_t points = int64_t{kSide} * kSide;
  // A blade of 7 segments counts as 2 * 7 - 1 = 13 triangles: two for each segment but one, which
  // has a single triangle. The product is taken in 64 bits because points is int64_t.
  const int64_t bytes = points * kBlades * (2 * kSegments - 1) * kTriangleBytes;
  if (bytes > kBufferLimit) {
    std::fprintf(stderr, "grasspatch: %lld points need %lld bytes of triangles, over one 128 MiB buffer\n",
                 static_cast<long long>(points), static_cast<long long>(bytes));
    return 1;
  }
  nlohmann::json positions = nlohmann::json::array(), colors = nlohmann::json::array(),
                 normals = nlohmann::json::array(), lengths = nlohmann::json::array(),
                 indices = nlohmann::json::array();
  Lcg random;
  // Centres the patch on the origin: 47 gaps of 0.12 span 5.64, so unjittered points run from
  // -2.82 to 2.82.
  const double half = (kSide - 1) * kSpacing / 2;
  for (int z = 0; z < kSide; ++z)
    for (int x = 0; x < kSide; ++x) {
      // Every point takes four draws in a fixed order: x shift, z shift, green, length. Adding or
      // swapping a draw changes all the values after it. The shifts stay within half a spacing
      // either way.
      const double jx = (random.Next() - 0.5) * kSpacing, jz = (random.Next() - 0.5) * kSpacing;
      positions.push_back({Round(x * kSpacing - half + jx), 0, Round(z * kSpacing - half + jz)});
      const double g = 0.55 + 0.2 * random.Next();
      colors.push_back({Round(0.25), Round(g), Round(0.2), 1});
      normals.push_back({0, 1, 0});
      lengths.push_back({1, Round(0.8 + 0.2 * random.Next())});
      // The size is read before the element is added, so the entries count 0, 1, 2 and match the
      // positions in the other four arrays.
      indices.push_back(static_cast<int64_t>(indices.size()));
    }
  // nlohmann::json makes an object of a braced list when each element is a pair starting with a
  // string, and an array otherwise. The brace depth therefore decides the shape: a single
  // component still needs its own outer pair to end up in an array.
  nlohmann::json scene = {
      {"objects",
       {{{"name", "MainCamera"}, {"tag", "MainCamera"}, {"position", {0, 2.2, -4.6}}, {"rotation", {24, 0, 0}},
         {"components", {{{"type", "Camera"}, {"fields", {{"FieldOfView", 60}, {"NearClipPlane", 0.1}, {"FarClipPlane", 200}}}}}}},
        {{"name", "Light"}, {"rotation", {50, 30, 0}},
         {"components", {{{"type", "Light"}, {"fields", {{"Color", "#FFFFFF"}, {"Intensity", 1}}}}}}},
        {{"name", "Ground"}, {"position", {0, -0.05, 0}}, {"scale", {8, 0.1, 8}},
         {"components",
          {{{"type", "MeshFilter"}, {"fields", {{"Mesh", "Box"}}}},
           {{"type", "MeshRenderer"},
            {"fields", {{"Materials", {{{"name", "Ground"}, {"shader", "Lit"}, {"color", "#6B4A2B"}}}}}}}}}},
        {{"name", "GrassPatch"},
         {"components",
          {{{"type", "MeshFilter"}},
           {{"type", "ToonGrassPainter"},
            {"fields",
             {{"positions", positions}, {"colors", colors}, {"indicies", indices}, {"normals", normals},
              {"length", lengths}}}},
           {{"type", "ToonGrassOperation"}}}}}}}};
  std::ofstream out(argv[1]);
  if (!out) {
    std::fprintf(stderr, "grasspatch: cannot write %s\n", argv[1]);
    return 1;
  }
  out << scene.dump() << "\n";
  std::printf("grasspatch: %lld points, %lld bytes of triangles, in %s\n", static_cast<long long>(points),
              static_cast<long long>(bytes), argv[1]);
  return 0;
}
