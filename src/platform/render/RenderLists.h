#pragma once
// The renderer's lists of enabled components, in the order they were enabled (internal to the
// render module).

#include <algorithm>
#include <vector>

namespace platform {

class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;
class VirtualCamera;

template <class T>
class EnabledList {
 public:
  void Add(T* item) {
    Remove(item);
    items_.push_back(item);
  }
  void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }
  T* last() const { return items_.empty() ? nullptr : items_.back(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<T*> items_;
};

namespace render_lists {
EnabledList<MeshRenderer>& Renderers();
EnabledList<Camera>& Cameras();
EnabledList<Light>& Lights();
EnabledList<ParticleSystem>& Particles();
EnabledList<VirtualCamera>& VirtualCameras();
}  // namespace render_lists

}  // namespace platform
