/*
 * Keeps the instance records in CPU memory along with one half-open interval of changed slots.
 * Setters write a record and then widen the interval; TakeDirtyRange hands it over and empties it.
 * As there is only one interval, changing slots 2 and 500 marks everything between them as well.
 */
#include "platform/render/InstanceBatch.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Ids start at 1, and the atomic counter keeps them unique across threads.
uint64_t NextBatchId() {
  static std::atomic<uint64_t> id{0};
  return ++id;
}

InstanceData Identity() {
  InstanceData d{};
  d.matrix[0] = d.matrix[5] = d.matrix[10] = d.matrix[15] = 1.0f;
  d.color[0] = d.color[1] = d.color[2] = d.color[3] = 1.0f;
  return d;
}

}  // namespace

// Reserving the full limit up front means growing the batch later does not reallocate its records.
InstanceBatch::InstanceBatch() : id_(NextBatchId()) { data_.reserve(DRAW_MESH_INSTANCED_LIMIT); }

void InstanceBatch::SetCount(int count) {
  if (count < 0 || count > DRAW_MESH_INSTANCED_LIMIT) {
    Log::Error("An instance batch holds 0 to " + std::to_string(DRAW_MESH_INSTANCED_LIMIT) + " instances, not " +
               std::to_string(count) + ".");
    count = std::clamp(count, 0, DRAW_MESH_INSTANCED_LIMIT);
  }
  if (count > count_) {
    data_.resize(static_cast<size_t>(count), Identity());
    // Slots added by growth count as changed. Growing from 10 to 20 with [3, 5) pending gives [3,
    // 20); with nothing pending it gives [10, 20).
    dirtyBegin_ = dirty().empty() ? count_ : std::min(dirtyBegin_, count_);
    dirtyEnd_ = count;
  } else {
    data_.resize(static_cast<size_t>(count));
    // Shrinking trims pending changes to the slots that remain: [3, 8) becomes [3, 5) at a count
    // of 5, and is emptied at a count of 2.
    dirtyEnd_ = std::min(dirtyEnd_, count);
    if (dirtyEnd_ <= dirtyBegin_) dirtyBegin_ = dirtyEnd_ = 0;
  }
  count_ = count;
}

void InstanceBatch::Touch(int slot) {
  if (dirty().empty()) {
    dirtyBegin_ = slot;
    dirtyEnd_ = slot + 1;
  } else {
    dirtyBegin_ = std::min(dirtyBegin_, slot);
    dirtyEnd_ = std::max(dirtyEnd_, slot + 1);
  }
}

void InstanceBatch::SetMatrix(int slot, const Matrix4x4& m) {
  if (slot < 0 || slot >= count_) return;
  std::memcpy(data_[static_cast<size_t>(slot)].matrix, m.data(), sizeof(float) * 16);
  Touch(slot);
}

void InstanceBatch::SetColor(int slot, Vector4 c) {
  if (slot < 0 || slot >= count_) return;
  float* out = data_[static_cast<size_t>(slot)].color;
  out[0] = c.x;
  out[1] = c.y;
  out[2] = c.z;
  out[3] = c.w;
  Touch(slot);
}

void InstanceBatch::SetMatrices(const Matrix4x4* matrices, int n) {
  // A zero or negative n copies nothing and leaves the dirty range alone.
  n = std::min(n, count_);
  for (int i = 0; i < n; ++i)
    std::memcpy(data_[static_cast<size_t>(i)].matrix, matrices[i].data(), sizeof(float) * 16);
  if (n > 0) {
    // Touching both ends is enough, since the interval covers all slots between them.
    Touch(0);
    Touch(n - 1);
  }
}

void InstanceBatch::SetColors(const Vector4* colors, int n) {
  n = std::min(n, count_);
  for (int i = 0; i < n; ++i) {
    float* out = data_[static_cast<size_t>(i)].color;
    out[0] = colors[i].x;
    out[1] = colors[i].y;
    out[2] = colors[i].z;
    out[3] = colors[i].w;
  }
  if (n > 0) {
    Touch(0);
    Touch(n - 1);
  }
}

Matrix4x4 InstanceBatch::GetMatrix(int slot) const {
  Matrix4x4 m;
  if (slot >= 0 && slot < count_) std::memcpy(&m.m[0][0], data_[static_cast<size_t>(slot)].matrix, sizeof(float) * 16);
  return m;
}

Vector4 InstanceBatch::GetColor(int slot) const {
  if (slot < 0 || slot >= count_) return {};
  const float* c = data_[static_cast<size_t>(slot)].color;
  return {c[0], c[1], c[2], c[3]};
}

// Whoever takes the range must send it, because a second call returns an empty one.
InstanceBatch::Range InstanceBatch::TakeDirtyRange() {
  Range r = dirty();
  dirtyBegin_ = dirtyEnd_ = 0;
  return r;
}

void InstanceBatch::MarkAllDirty() {
  dirtyBegin_ = 0;
  dirtyEnd_ = count_;
}

}  // namespace platform
