/*
 * Collects a frame's draws and hands them to the backend, keeping its state in one process-wide
 * State reached through S(). Graphics calls only check and queue; RenderFrame later walks the
 * enabled renderers, the queue, the indirect draws and the particles. FrameBuilder sends opaque
 * items on at once and holds transparent ones for sorting, counting each as it goes out. Overlays
 * and screenshots follow the scene, then the frame is presented and its statistics are published.
 * Queued draws last for one frame, so callers must queue them again for the next.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/input/Screen.h"
#include "platform/loop/Loop.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderLists.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Shared pointers keep the mesh, material and batch alive until the frame is rendered, even if the
// caller drops its own.
struct QueuedDraw {
  MeshPtr mesh;
  MaterialPtr material;
  std::shared_ptr<const ShaderProperties> block;
  Matrix4x4 model;
  InstanceBatchPtr batch;  // null for a single draw
};

struct QueuedIndirect {
  MaterialPtr material;
  Bounds bounds;
  ComputeBufferPtr arguments;
};

struct State {
  std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
  std::vector<QueuedDraw> queue;
  std::vector<QueuedIndirect> indirect;
  std::vector<GpuCallRecord> gpuCalls, lastGpuCalls;
  // Batches for the draws made from plain matrix arrays and for particles, reused frame to frame.
  std::vector<InstanceBatchPtr> transient;
  size_t transientUsed = 0;
  Event<const OverlayContext&> overlays;
  std::vector<std::pair<std::string, std::function<void(bool)>>> screenshots;
  std::unordered_set<uint64_t> warnedMeshes;
  RenderStats stats;
  std::vector<DrawRecord> draws;
  EnabledList<MeshRenderer> renderers;
  EnabledList<Camera> cameras;
  EnabledList<Light> lights;
  EnabledList<ParticleSystem> particles;
  EnabledList<VirtualCamera> virtualCameras;
};

// Never deleted, so it can still be used while other statics are destroyed at exit.
State& S() {
  static auto* state = new State();
  return *state;
}

// A reused batch for one draw of this frame (the pool is rewound after each render).
const InstanceBatchPtr& NextTransientBatch() {
  State& s = S();
  // The pool grows only when every batch is in use: with 2 batches and transientUsed at 2, a third
  // is added and index 2 is returned.
  if (s.transientUsed == s.transient.size()) s.transient.push_back(std::make_shared<InstanceBatch>());
  return s.transient[s.transientUsed++];
}

const MeshPtr& ParticleQuad() {
  static const MeshPtr quad = [] {
    auto m = std::make_shared<Mesh>("ParticleQuad");
    m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    m->SetNormals({Vector3::back(), Vector3::back(), Vector3::back(), Vector3::back()});
    m->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles wind the same way: the edge from corner 0 to 2 crossed with the edge from 0
    // to 1 points towards -z.
    m->SetTriangles({0, 2, 1, 2, 3, 1});
    return m;
  }();
  return quad;
}

const MaterialPtr& DefaultParticleMaterial() {
  static const MaterialPtr material = [] {
    auto m = std::make_shared<Material>(ShaderKind::Particle, "Default-Particle");
    m->transparent = true;
    return m;
  }();
  return material;
}

FrameInfo BuildFrameInfo() {
  FrameInfo f;
  f.width = Screen::width();
  f.height = Screen::height();
  f.renderScale = Screen::renderScale();
  if (Camera* cam = Camera::main()) {
    f.view = cam->worldToCameraMatrix();
    f.projection = cam->projectionMatrix();
    f.cameraPosition = cam->transform().position();
    f.cameraRotation = cam->transform().rotation();
  } else {
    // No camera: a default view from behind and above the origin.
    f.cameraPosition = {0, 5, -10};
    f.cameraRotation = Quaternion::LookRotation(Vector3::zero() - f.cameraPosition);
    f.view = Matrix4x4::TRS(f.cameraPosition, f.cameraRotation, Vector3::one()).inverse();
    // Cast before dividing: 1280 by 720 as integers would give an aspect of 1 instead of 1.78.
    f.projection = Camera::Perspective(60, static_cast<float>(f.width) / static_cast<float>(f.height), 0.3f, 1000);
  }
  if (Light* light = Light::main()) {
    f.lightDirection = light->transform().forward();
    f.lightColor = light->color * light->intensity;
  } else {
    f.lightDirection = Vector3{0.3f, -1.0f, 0.4f}.normalized();
    f.lightColor = Color{0.9f, 0.9f, 0.9f, 1};
  }
  f.ambient = RenderSettings::ambientLight;
  f.skyTop = RenderSettings::skyTopColor;
  f.skyHorizon = RenderSettings::skyHorizonColor;
  f.skyBottom = RenderSettings::skyBottomColor;
  f.fog = RenderSettings::fog;
  f.fogColor = RenderSettings::fogColor;
  f.fogStart = RenderSettings::fogStartDistance;
  f.fogEnd = RenderSettings::fogEndDistance;
  return f;
}

// One frame's submission: counts, journals and hands items to the backend.
class FrameBuilder {
 public:
  explicit FrameBuilder(const FrameInfo& frame) : frame_(frame) {}

  bool Drawable(const Mesh* mesh) {
    if (mesh && mesh->IsDrawable()) return true;
    // A missing mesh is only counted; an undrawable one is also logged, once per mesh id until the
    // scene reset.
    ++stats.skipped;
    if (mesh && S().warnedMeshes.insert(mesh->id()).second)
      Log::Warning("Mesh \"" + mesh->name + "\" cannot be drawn (no indices, or an index past its vertices); skipped.");
    return false;
  }

  // Opaque items go at once; transparent ones wait to be sorted.
  void Add(DrawItem item, bool particle = false) {
    if (item.material->transparent) {
      // A whole batch is sorted by its first instance. Callers must not pass an empty one, which
      // RenderFrame and AddParticles ensure.
      Vector3 at = item.batch ? item.batch->GetMatrix(0).MultiplyPoint(Vector3::zero())
                              : item.model.MultiplyPoint(Vector3::zero());
      // Squared distances sort like true ones and need no root. From a camera at (0, 5, -10) the
      // origin lies at 125 and (0, 5, 0) at 100, so the origin is drawn first.
      transparent_.push_back({item, (at - frame_.cameraPosition).sqrMagnitude(), particle});
    } else {
      Submit(item, particle);
    }
  }

  void FlushTransparent() {
    // Stable, so items at equal distance keep the order they were added in, as the several
    // materials of one renderer do.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    for (auto& p : transparent_) Submit(p.item, p.particle);
    transparent_.clear();
  }

  RenderStats stats;
  std::vector<DrawRecord> draws;

 private:
  // The item holds bare pointers, so their owners must live until FlushTransparent has run; the
  // queue, for one, is cleared only at the end of the frame.
  struct Pending {
    DrawItem item;
    float distance;
    bool particle;
  };

  // The one place here that calls the backend's Draw, so records are taken in true drawing order
  // rather than in the order of Add.
  void Submit(const DrawItem& item, bool particle) {
    ++stats.drawCalls;
    DrawRecord r;
    r.mesh = item.mesh->name;
    r.material = item.material->name;
    r.shader = item.material->shader;
    r.transparent = item.material->transparent;
    if (item.batch) {
      ++stats.instancedDrawCalls;
      stats.instances += item.instanceCount;
      stats.uploadedInstances += item.upload.size();
      if (particle) ++stats.particleDrawCalls;
      r.instanced = true;
      r.instances = item.instanceCount;
      r.uploaded = item.upload.size();
    }
    draws.push_back(std::move(r));
    S().backend->Draw(item);
  }

  const FrameInfo& frame_;
  std::vector<Pending> transparent_;
};

void AddParticles(FrameBuilder& out, const FrameInfo& frame) {
  std::vector<InstanceData> billboards;
  for (ParticleSystem* ps : S().particles.items()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
    billboards.clear();
    ps->AppendBillboards(frame.cameraRotation, billboards);
    const MaterialPtr& material = ps->material ? ps->material : DefaultParticleMaterial();
    // Splits a large system into several draws: with a limit of 1000, 2500 billboards would make
    // draws of 1000, 1000 and 500. If transparent, each is sorted by its own first billboard.
    for (size_t first = 0; first < billboards.size(); first += DRAW_MESH_INSTANCED_LIMIT) {
      int n = static_cast<int>(std::min<size_t>(DRAW_MESH_INSTANCED_LIMIT, billboards.size() - first));
      // Refers to the batch, not to the pool's pointer: a later NextTransientBatch may move the
      // pointers as the pool grows, but not the batches they own.
      InstanceBatch& batch = *NextTransientBatch();
      batch.SetCount(n);
      for (int i = 0; i < n; ++i) {
        const InstanceData& d = billboards[first + static_cast<size_t>(i)];
        Matrix4x4 m;
        std::copy(d.matrix, d.matrix + 16, &m.m[0][0]);
        batch.Set(i, m, {d.color[0], d.color[1], d.color[2], d.color[3]});
      }
      DrawItem item;
      item.mesh = ParticleQuad().get();
      item.material = material.get();
      item.batch = &batch;
      item.instanceCount = n;
      item.upload = batch.TakeDirtyRange();
      out.Add(item, true);
    }
  }
}

void Install() {
  Loop::AddHook(LoopPhase::CameraDirector, [] { CameraDirector::Apply(); });
  Loop::AddHook(LoopPhase::Render, [] { RenderSystem::RenderFrame(); });
  // Empties what belongs to the scene. The backend, the overlays and the pooled batches stay, and
  // the frame count starts again from 0.
  Scene::RegisterReset([] {
    State& s = S();
    s.queue.clear();
    s.indirect.clear();
    s.gpuCalls.clear();
    s.lastGpuCalls.clear();
    if (auto* null = dynamic_cast<NullRenderBackend*>(s.backend.get())) null->Reset();
    s.transientUsed = 0;
    s.screenshots.clear();
    s.warnedMeshes.clear();
    s.stats = RenderStats{};
    s.draws.clear();
    s.renderers.Clear();
    s.cameras.Clear();
    s.lights.Clear();
    s.particles.Clear();
    s.virtualCameras.Clear();
    CameraDirector::Reset();
    RenderSettings::Reset();
  });
}

}  // namespace

namespace render_lists {
EnabledList<MeshRenderer>& Renderers() { return S().renderers; }
EnabledList<Camera>& Cameras() { return S().cameras; }
EnabledList<Light>& Lights() { return S().lights; }
EnabledList<ParticleSystem>& Particles() { return S().particles; }
EnabledList<VirtualCamera>& VirtualCameras() { return S().virtualCameras; }
}  // namespace render_lists

void RenderSystem::EnsureInstalled() {
  // A function-local static is initialised once, so repeated calls add no second set of hooks.
  static const bool installed = (Install(), true);
  (void)installed;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  EnsureInstalled();
  // A null argument falls back to the null backend, so S().backend is never empty and can be used
  // without a check.
  S().backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

RenderBackend& RenderSystem::backend() { return *S().backend; }

bool RenderSystem::hasGraphics() { return dynamic_cast<NullRenderBackend*>(S().backend.get()) == nullptr; }

EventToken RenderSystem::AddOverlay(std::function<void(const OverlayContext&)> draw) {
  EnsureInstalled();
  return S().overlays.Subscribe(std::move(draw));
}

void RenderSystem::RemoveOverlay(EventToken token) { S().overlays.Unsubscribe(token); }

// Requests wait for the next RenderFrame, and those waiting together share one read of its pixels.
void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
  EnsureInstalled();
  S().screenshots.emplace_back(std::move(path), std::move(done));
}

const RenderStats& RenderSystem::lastFrameStats() { return S().stats; }
const std::vector<DrawRecord>& RenderSystem::lastFrameDraws() { return S().draws; }
const std::vector<GpuCallRecord>& RenderSystem::lastFrameGpuCalls() { return S().lastGpuCalls; }
void RenderSystem::RecordGpuCall(GpuCallRecord call) {
  EnsureInstalled();  // so the test reset forgets these calls too
  S().gpuCalls.push_back(std::move(call));
}

void RenderSystem::RenderFrame() {
  State& s = S();
  // This frame's queued draws and reused batches are done with, even if an overlay throws.
  struct EndOfFrame {
    State& s;
    ~EndOfFrame() {
      s.queue.clear();
      s.indirect.clear();
      s.transientUsed = 0;
    }
  } endOfFrame{s};
  const FrameInfo frame = BuildFrameInfo();
  RenderBackend& backend = *s.backend;
  backend.BeginFrame(frame);
  FrameBuilder out(frame);

  // A snapshot: drawing never changes the lists, but a backend callback must not invalidate them.
  const std::vector<MeshRenderer*> renderers = s.renderers.items();
  for (MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled()) continue;
    MeshPtr mesh = r->mesh();
    if (!out.Drawable(mesh.get())) continue;
    const Matrix4x4 model = r->transform().localToWorldMatrix();
    const PropertyBlockPtr& block = r->GetPropertyBlock();
    // One draw for each material, all over the same mesh: three materials of which one is null
    // give two draws and one skip.
    for (const MaterialPtr& material : r->sharedMaterials) {
      if (!material) {
        ++out.stats.skipped;
        continue;
      }
      DrawItem item;
      item.mesh = mesh.get();
      item.material = material.get();
      item.block = block ? &block->properties() : nullptr;
      item.model = model;
      out.Add(item);
    }
  }

  for (QueuedDraw& q : s.queue) {
    if (!out.Drawable(q.mesh.get())) continue;
    DrawItem item;
    item.mesh = q.mesh.get();
    item.material = q.material.get();
    item.block = q.block.get();
    item.model = q.model;
    if (q.batch) {
      // An empty batch is passed over without counting as skipped; Add would have no first matrix
      // to sort it by.
      if (q.batch->count() == 0) continue;
      item.batch = q.batch.get();
      item.instanceCount = q.batch->count();
      item.upload = q.batch->TakeDirtyRange();
    }
    out.Add(item);
  }
  // Indirect draws go straight to the backend, ahead of the transparent items waiting in the
  // builder, whatever their own material. They count as draw calls but leave no DrawRecord. Two of
  // them journal Barrier, DrawIndirect, Barrier, DrawIndirect.
  for (const QueuedIndirect& q : s.indirect) {
    backend.Barrier();
    RenderSystem::RecordGpuCall({GpuCallRecord::Kind::Barrier});
    IndirectDrawItem item;
    item.material = q.material.get();
    item.arguments = q.arguments->id();
    item.bounds = q.bounds;
    backend.DrawIndirect(item);
    RenderSystem::RecordGpuCall({GpuCallRecord::Kind::DrawIndirect, item.arguments, q.material->name});
    ++out.stats.drawCalls;
  }
  // Particles pass through Add too, so transparent ones are sorted among the other transparent
  // draws, which is why the flush must come after.
  AddParticles(out, frame);
  out.FlushTransparent();
  backend.EndScene();

  s.overlays.Raise(OverlayContext{frame.width, frame.height, hasGraphics()});

  // Read after the overlays so that they are in the picture, and before Present, since a swapped
  // back buffer no longer has defined contents.
  if (!s.screenshots.empty()) {
    // Taken out of the state first: a callback that requests another screenshot then adds to the
    // next frame's list, not to the one being walked.
    auto requests = std::move(s.screenshots);
    s.screenshots.clear();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    bool havePixels = backend.ReadPixels(pixels, w, h);
    if (!havePixels) Log::Error("A screenshot needs a window: the headless renderer has no pixels.");
    for (auto& [path, done] : requests) {
      bool ok = havePixels && Screenshot::WritePng(path, w, h, pixels);
      if (done) done(ok);
    }
  }
  backend.Present();

  // Published only at the end, so an overlay that asks for the last frame's statistics gets those
  // of the frame before. The count carries on from them, 41 becoming 42.
  out.stats.frame = s.stats.frame + 1;
  s.stats = out.stats;
  s.draws = std::move(out.draws);
  s.lastGpuCalls = std::move(s.gpuCalls);
  s.gpuCalls.clear();
}

// ---- Graphics ----

namespace {

// Installs the renderer only once the call has passed, so that what is queued next has a render
// hook to draw and clear it.
bool CheckCall(const MeshPtr& mesh, int submesh, const MaterialPtr& material) {
  if (!mesh || !material) {
    Log::Error("Graphics: a draw call needs a mesh and a material.");
    return false;
  }
  if (submesh != 0) {
    Log::Error("Graphics: mesh \"" + mesh->name + "\" has only sub-mesh 0, not " + std::to_string(submesh) + ".");
    return false;
  }
  RenderSystem::EnsureInstalled();
  return true;
}

// Copies the properties at the call, so the caller may change the block and reuse it for another
// draw before the frame is rendered.
std::shared_ptr<const ShaderProperties> CopyOf(const PropertyBlockPtr& block) {
  return block ? std::make_shared<const ShaderProperties>(block->properties()) : nullptr;
}

}  // namespace

bool Graphics::DrawMeshInstanced(const MeshPtr& mesh, int submesh, const MaterialPtr& material,
                                 const InstanceBatchPtr& batch, const PropertyBlockPtr& block) {
  if (!CheckCall(mesh, submesh, material)) return false;
  if (!batch) {
    Log::Error("Graphics.DrawMeshInstanced: no instance batch.");
    return false;
  }
  // The batch is shared, not copied, so changes made to it before the render still show.
  S().queue.push_back({mesh, material, CopyOf(block), Matrix4x4(), batch});
  return true;
}

bool Graphics::DrawMeshInstanced(const MeshPtr& mesh, int submesh, const MaterialPtr& material,
                                 const Matrix4x4* matrices, int count, const PropertyBlockPtr& block) {
  if (!CheckCall(mesh, submesh, material)) return false;
  if (count < 0 || count > DRAW_MESH_INSTANCED_LIMIT) {
    Log::Error("Graphics.DrawMeshInstanced: " + std::to_string(count) + " instances is outside 0.." +
               std::to_string(DRAW_MESH_INSTANCED_LIMIT) + "; not drawn.");
    return false;
  }
  // Tested before the pointer, so zero instances with null matrices succeed and queue nothing.
  if (count == 0) return true;
  if (!matrices) {
    Log::Error("Graphics.DrawMeshInstanced: no matrices.");
    return false;
  }
  InstanceBatchPtr batch = NextTransientBatch();
  batch->SetCount(count);
  batch->SetMatrices(matrices, count);
  // Instance colours come from the block's vector array under ShaderIds::Colors(), never more than
  // there are instances or colours: 5 instances with 3 colours pass 3.
  if (block)
    if (const ShaderValue* colors = block->properties().Find(ShaderIds::Colors());
        colors && colors->kind == ShaderValue::Kind::VectorArray)
      batch->SetColors(colors->vectors.data(), std::min(count, static_cast<int>(colors->vectors.size())));
  S().queue.push_back({mesh, material, CopyOf(block), Matrix4x4(), std::move(batch)});
  return true;
}

bool Graphics::DrawProceduralIndirect(const MaterialPtr& material, const Bounds& bounds,
                                      const ComputeBufferPtr& arguments) {
  if (!material || !arguments || !arguments->IsValid()) {
    Log::Error("Graphics.DrawProceduralIndirect: a draw needs a material and an arguments buffer.");
    return false;
  }
  RenderSystem::EnsureInstalled();
  if (!S().backend->SupportsCompute()) {
    Log::Error("Graphics.DrawProceduralIndirect: this renderer offers no GPU buffers.");
    return false;
  }
  S().indirect.push_back({material, bounds, arguments});
  return true;
}

bool Graphics::DrawMesh(const MeshPtr& mesh, const Matrix4x4& matrix, const MaterialPtr& material,
                        const PropertyBlockPtr& block) {
  if (!CheckCall(mesh, 0, material)) return false;
  // With no batch, Submit counts this as one plain draw and leaves the instance counts alone.
  S().queue.push_back({mesh, material, CopyOf(block), matrix, nullptr});
  return true;
}

}  // namespace platform
