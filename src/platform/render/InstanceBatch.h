#pragma once
// One batch of instances for instanced drawing: up to 512 instances, each a 4×4 matrix and a
// colour (80 bytes, the layout of the per-instance vertex attributes). The batch remembers which
// slots changed since it was last drawn, so the renderer re-sends only those, once per frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// The most instances one instanced draw call takes.
constexpr int DRAW_MESH_INSTANCED_LIMIT = 512;

struct InstanceData {
  float matrix[16];  // column-major
  float color[4];
};
static_assert(sizeof(InstanceData) == 80);

class InstanceBatch {
 public:
  InstanceBatch();

  int count() const { return count_; }
  // Sets the number of instances drawn (0..512; outside that range it is clamped with an error).
  // New slots hold the identity matrix and white.
  void SetCount(int count);

  // Slots outside [0, count) are ignored.
  void SetMatrix(int slot, const Matrix4x4& m);
  void SetColor(int slot, Vector4 rgba);
  void Set(int slot, const Matrix4x4& m, Vector4 rgba) {
    SetMatrix(slot, m);
    SetColor(slot, rgba);
  }
  // Replaces the first `n` matrices (n ≤ count).
  void SetMatrices(const Matrix4x4* matrices, int n);
  void SetColors(const Vector4* colors, int n);

  Matrix4x4 GetMatrix(int slot) const;
  Vector4 GetColor(int slot) const;
  const InstanceData* data() const { return data_.data(); }

  // The range of slots changed since the last TakeDirtyRange, [begin, end); empty when clean.
  struct Range {
    int begin = 0, end = 0;
    bool empty() const { return end <= begin; }
    int size() const { return end > begin ? end - begin : 0; }
  };
  Range dirty() const { return {dirtyBegin_, dirtyEnd_}; }
  Range TakeDirtyRange();
  void MarkAllDirty();

  uint64_t id() const { return id_; }

 private:
  void Touch(int slot);
  std::vector<InstanceData> data_;
  int count_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
  uint64_t id_;
};

using InstanceBatchPtr = std::shared_ptr<InstanceBatch>;

}  // namespace platform
