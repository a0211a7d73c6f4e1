/*
 * Records UI shapes into an ImGui draw list that the class owns. Begin must open each frame,
 * because it resets the list and sets the height that ToWindow needs to flip y. Each shape goes
 * from local units through its frame to canvas units, then through ToWindow to pixels.
 * SetCanvasScale affects only what is recorded after it. Rotation is applied afterwards, to
 * vertices already in the list.
 */
#include "platform/ui/UiDrawList.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "platform/ui/Sprites.h"
#include "platform/ui/UiFont.h"

namespace platform::ui {

uint32_t PackColor(Color c) {
  // Clamping keeps a channel from spilling into its neighbours, and the added 0.5 rounds to
  // nearest: 0.5 becomes 128.
  auto b = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Fills in the shared data that an ImGui context would otherwise provide, so no context is needed.
// The font and the white pixel come from the same atlas, which lets text and plain shapes share
// one texture.
UiDrawList::UiDrawList() : shared_(std::make_unique<ImDrawListSharedData>()) {
  ImFontAtlas* atlas = UiFont::Get().atlas();
  shared_->Font = UiFont::Get().font(false);
  shared_->FontSize = UiFont::kBakeSize;
  shared_->TexUvWhitePixel = atlas->TexUvWhitePixel;
  shared_->TexUvLines = atlas->TexUvLines;
  shared_->CurveTessellationTol = 1.25f;
  shared_->SetCircleTessellationMaxError(0.30f);
  shared_->InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  list_ = IM_NEW(ImDrawList)(shared_.get());
}

// The list holds a raw pointer to shared_, so it is deleted here, before the members are
// destroyed.
UiDrawList::~UiDrawList() { IM_DELETE(list_); }

void UiDrawList::Begin(int32_t w, int32_t h) {
  width_ = w;
  height_ = h;
  shared_->ClipRectFullscreen = ImVec4(0, 0, static_cast<float>(w), static_cast<float>(h));
  // The reset also empties the texture and clip stacks, so both base entries are pushed again
  // after it.
  list_->_ResetForNewFrame();
  list_->PushTextureID(UiFont::Get().atlas()->TexID);
  list_->PushClipRect(ImVec2(0, 0), ImVec2(static_cast<float>(w), static_cast<float>(h)));

}

// With a scale of 2 and a height of 1280, canvas point (10, 100) becomes pixel (20, 1080).
Vector2 UiDrawList::ToWindow(Vector2 c) const { return {c.x * scale_, static_cast<float>(height_) - c.y * scale_}; }

namespace {
ImVec2 V(Vector2 v) { return ImVec2(v.x, v.y); }
}  // namespace

void UiDrawList::AddRect(const RectFrame& frame, Rect local, Color color) {
  Vector2 a = ToWindow(frame.ToWorld({local.x, local.yMax()}));
  Vector2 b = ToWindow(frame.ToWorld({local.xMax(), local.y}));
  // A negative frame scale swaps the corners; min and max put them back in the order ImGui
  // expects.
  list_->AddRectFilled(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)), ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)),
                       PackColor(color));
}

void UiDrawList::AddConvex(const RectFrame& frame, const std::vector<Vector2>& pts, Color color) {
  if (pts.size() < 3) return;
  std::vector<ImVec2> w;
  w.reserve(pts.size());
  for (Vector2 p : pts) w.push_back(V(ToWindow(frame.ToWorld(p))));
  list_->AddConvexPolyFilled(w.data(), static_cast<int>(w.size()), PackColor(color));
}

void UiDrawList::AddShape(const RectFrame& frame, Rect area, const SpriteShape& shape, Color color) {
  Color c = color * shape.shade;
  // Maps the unit square onto `area`: a shape at x 0.35 with width 0.3, in an area at x 100 with
  // width 50, starts at 117.5 and is 15 wide.
  Rect r{area.x + shape.area.x * area.width, area.y + shape.area.y * area.height, shape.area.width * area.width,
         shape.area.height * area.height};
  switch (shape.kind) {
    case SpriteShape::Kind::Rect:
      AddRect(frame, r, c);
      return;
    case SpriteShape::Kind::RoundedRect: {
      Vector2 a = ToWindow(frame.ToWorld({r.x, r.yMax()}));
      Vector2 b = ToWindow(frame.ToWorld({r.xMax(), r.y}));
      ImVec2 mn(std::min(a.x, b.x), std::min(a.y, b.y)), mx(std::max(a.x, b.x), std::max(a.y, b.y));
      // Taken from the pixel size, so no further scaling is needed: a share of 0.2 on a smaller
      // side of 40 pixels gives a radius of 8.
      float rounding = shape.rounding * std::min(mx.x - mn.x, mx.y - mn.y);
      list_->AddRectFilled(mn, mx, PackColor(c), rounding);
      return;
    }
    case SpriteShape::Kind::Ellipse:
    case SpriteShape::Kind::Ring: {
      constexpr int kSegments = 40;
      std::vector<Vector2> pts;
      Vector2 center = r.center();
      for (int i = 0; i < kSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kSegments;
        pts.push_back({center.x + std::cos(a) * r.width / 2, center.y + std::sin(a) * r.height / 2});
      }
      if (shape.kind == SpriteShape::Kind::Ellipse) {
        AddConvex(frame, pts, c);
      } else {
        std::vector<ImVec2> w;
        for (Vector2 p : pts) w.push_back(V(ToWindow(frame.ToWorld(p))));
        // The points are already in pixels, so the thickness must be scaled as well. A share of
        // 0.15 on a ring 100 units across is 7.5 units before scaling.
        float thick = shape.thickness * std::min(r.width, r.height) / 2 * std::fabs(frame.scale.x) * scale_;
        list_->AddPolyline(w.data(), static_cast<int>(w.size()), PackColor(c), ImDrawFlags_Closed, thick);
      }
      return;
    }
    case SpriteShape::Kind::Polygon: {
      std::vector<Vector2> pts;
      for (Vector2 p : shape.points) pts.push_back({r.x + p.x * r.width, r.y + p.y * r.height});
      AddConvex(frame, pts, c);
      return;
    }
  }
}

void UiDrawList::AddText(const RectFrame& frame, Rect box, std::string_view text, float fontSize, bool bold,
                         Color color) {
  if (text.empty()) return;
  Vector2 topLeft = ToWindow(frame.ToWorld({box.x, box.yMax()}));
  float size = fontSize * std::fabs(frame.scale.y) * scale_;
  // Text smaller than one pixel is left out.
  if (size < 1) return;
  // The end pointer is passed because a string_view need not end in a zero.
  list_->AddText(UiFont::Get().font(bold), size, V(topLeft), PackColor(color), text.data(), text.data() + text.size());
}

void UiDrawList::PushClip(Rect canvas) {
  Vector2 a = ToWindow({canvas.x, canvas.yMax()});
  Vector2 b = ToWindow({canvas.xMax(), canvas.y});
  // The last argument intersects with the current clip, so a nested clip can only shrink the
  // visible area. Each PushClip needs its PopClip.
  list_->PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
}

void UiDrawList::PopClip() { list_->PopClipRect(); }

// The mark is the current vertex count. It holds only within this frame, as Begin empties the
// buffer.
size_t UiDrawList::BeginRotation() const { return static_cast<size_t>(list_->VtxBuffer.Size); }

void UiDrawList::EndRotation(size_t start, float degrees, Vector2 canvasPivot) {
  if (degrees == 0) return;
  // Anticlockwise on a y-up canvas is clockwise in y-down window pixels.
  float rad = -degrees * kDeg2Rad;
  float s = std::sin(rad), c = std::cos(rad);
  Vector2 p = ToWindow(canvasPivot);
  for (int i = static_cast<int>(start); i < list_->VtxBuffer.Size; ++i) {
    ImVec2& v = list_->VtxBuffer[i].pos;
    float dx = v.x - p.x, dy = v.y - p.y;
    // For 90 degrees, s is -1 and c is 0, so a vertex 10 pixels right of the pivot moves to 10
    // pixels above it. Clip rectangles are not turned.
    v = ImVec2(p.x + dx * c - dy * s, p.y + dx * s + dy * c);
  }
}

size_t UiDrawList::VertexCount() const { return static_cast<size_t>(list_->VtxBuffer.Size); }
size_t UiDrawList::CommandCount() const { return static_cast<size_t>(list_->CmdBuffer.Size); }

}  // namespace platform::ui
