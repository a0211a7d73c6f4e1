/*
 * Gives the game GPU buffers and compute programs on top of the render backend. A ComputeBuffer is
 * known to the backend by a unique id; a ComputeShader holds a program name, looks it up in
 * ComputeLibrary when needed and collects named values and buffer ids until Dispatch hands them
 * over. Creating, filling, counter setting, releasing and dispatching each leave a GpuCallRecord,
 * while reading back does not. NullRenderBackend keeps buffer contents in ordinary memory, so data
 * can be written and read without a GPU.
 */
#include "platform/render/Compute.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

uint64_t NextBufferId() {
  // Starts at 1 because Release uses 0 to mark a buffer as gone. The atomic gives buffers made on
  // different threads different ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::map<std::string, ComputeSource, std::less<>>& Programs() {
  // std::less<> lets Find search by string_view without building a string. The map is never
  // deleted, so the pointers Find returns outlast static destruction.
  static auto* programs = new std::map<std::string, ComputeSource, std::less<>>();
  return *programs;
}

}  // namespace

// ---- ComputeBuffer ----

ComputeBuffer::ComputeBuffer(int32_t count, int32_t stride, ComputeBufferType type)
    : count_(std::max(count, 0)), stride_(std::max(stride, 1)), type_(type), id_(NextBufferId()) {
  // Passes the clamped members, not the arguments: a count of -5 makes an empty buffer and a
  // stride of 0 becomes 1.
  RenderSystem::backend().CreateBuffer(id_, type_, count_, stride_);
  RenderSystem::RecordGpuCall({GpuCallRecord::Kind::CreateBuffer, id_, {}, count_, stride_});
}

ComputeBuffer::~ComputeBuffer() { Release(); }

bool ComputeBuffer::SetData(const void* data, int32_t start, int32_t records) {
  if (!IsValid()) return false;
  // The sum is done in 64 bits so that a large start can't overflow and slip past the check. In a
  // buffer of 10, start 8 takes 2 records but not 3. Null data is accepted only with zero records.
  if (start < 0 || records < 0 || static_cast<int64_t>(start) + records > count_ || (!data && records > 0)) {
    Log::Error("ComputeBuffer.SetData: records " + std::to_string(start) + " to " +
               std::to_string(static_cast<int64_t>(start) + records) + " are outside the buffer of " +
               std::to_string(count_) + ".");
    return false;
  }
  const size_t s = static_cast<size_t>(stride_);
  // The backend works in bytes: start 8 with a stride of 16 is offset 128.
  RenderSystem::backend().SetBufferData(id_, static_cast<size_t>(start) * s, data, static_cast<size_t>(records) * s);
  RenderSystem::RecordGpuCall({GpuCallRecord::Kind::SetData, id_, {}, start, records});
  return true;
}

void ComputeBuffer::SetCounterValue(uint32_t value) {
  // Only append buffers take a counter; on other types the call does nothing and logs nothing.
  if (!IsValid() || type_ != ComputeBufferType::Append) return;
  RenderSystem::backend().SetBufferCounter(id_, value);
  RenderSystem::RecordGpuCall({GpuCallRecord::Kind::SetCounter, id_, {}, 0, static_cast<int32_t>(value)});
}

bool ComputeBuffer::GetData(void* out, int32_t start, int32_t records) const {
  // A bad range returns false without the error that SetData logs, and out is left untouched.
  if (!IsValid() || start < 0 || records < 0 || static_cast<int64_t>(start) + records > count_) return false;
  const size_t s = static_cast<size_t>(stride_);
  return RenderSystem::backend().ReadBuffer(id_, static_cast<size_t>(start) * s, out, static_cast<size_t>(records) * s);
}

void ComputeBuffer::Release() {
  if (!IsValid()) return;
  RenderSystem::backend().ReleaseBuffer(id_);
  RenderSystem::RecordGpuCall({GpuCallRecord::Kind::ReleaseBuffer, id_, {}, 0, 0});
  // Cleared last, since the calls above need the id. A second Release, such as the destructor's
  // after an explicit one, then returns early.
  id_ = 0;
}

// ---- ComputeLibrary ----

void ComputeLibrary::Register(const std::string& name, ComputeSource source) {
  // Registering a name again assigns into the same map entry, so a pointer from an earlier Find
  // stays valid and sees the new source.
  Programs()[name] = std::move(source);
}

const ComputeSource* ComputeLibrary::Find(std::string_view name) {
  auto it = Programs().find(name);
  return it == Programs().end() ? nullptr : &it->second;
}

// ---- ComputeShader ----

ComputeShader::ComputeShader(std::string program) : program_(std::move(program)) {}

int32_t ComputeShader::FindKernel(std::string_view kernel) const {
  const ComputeSource* source = ComputeLibrary::Find(program_);
  // A program has a single kernel, so its index is 0. The -1 for a wrong name is refused by
  // Dispatch and ignored by SetBuffer.
  if (source && source->kernel == kernel) return 0;
  Log::Error("Compute program \"" + program_ + "\" has no kernel \"" + std::string(kernel) + "\".");
  return -1;
}

void ComputeShader::GetKernelThreadGroupSizes(int32_t kernel, uint32_t& x, uint32_t& y, uint32_t& z) const {
  const ComputeSource* source = ComputeLibrary::Find(program_);
  // Falls back to 1, never 0, so callers can divide a work size by it.
  x = kernel == 0 && source ? static_cast<uint32_t>(std::max(source->threadGroupSizeX, 1)) : 1;
  y = z = 1;
}

// A name has one entry: SetInt followed by SetFloat on the same name leaves a single Float value,
// not two.
ComputeValue& ComputeShader::Slot(std::string_view name, ComputeValue::Kind kind) {
  for (ComputeValue& v : values_)
    if (v.name == name) {
      v.kind = kind;
      return v;
    }
  values_.push_back({std::string(name), kind});
  return values_.back();
}

void ComputeShader::SetInt(std::string_view name, int32_t value) { Slot(name, ComputeValue::Kind::Int).i = value; }
void ComputeShader::SetFloat(std::string_view name, float value) { Slot(name, ComputeValue::Kind::Float).f = value; }
void ComputeShader::SetVector(std::string_view name, Vector4 value) { Slot(name, ComputeValue::Kind::Vector).v = value; }
void ComputeShader::SetMatrix(std::string_view name, const Matrix4x4& value) {
  Slot(name, ComputeValue::Kind::Matrix).m = value;
}

const ComputeValue* ComputeShader::Find(std::string_view name) const {
  for (const ComputeValue& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

void ComputeShader::SetBuffer(int32_t kernel, std::string_view name, const ComputeBufferPtr& buffer) {
  if (kernel != 0 || !buffer) return;
  for (BufferBinding& b : buffers_)
    if (b.name == name) {
      // Stores the id and not the shared pointer, so binding doesn't keep the buffer alive. A
      // buffer created to replace it has a new id and must be bound again.
      b.buffer = buffer->id();
      b.type = buffer->type();
      return;
    }
  buffers_.push_back({std::string(name), buffer->id(), buffer->type()});
}

bool ComputeShader::Dispatch(int32_t kernel, int32_t x, int32_t y, int32_t z) const {
  const ComputeSource* source = ComputeLibrary::Find(program_);
  if (kernel != 0 || !source) {
    Log::Error("Compute program \"" + program_ + "\": no kernel " + std::to_string(kernel) + " to dispatch.");
    return false;
  }
  RenderBackend& backend = RenderSystem::backend();
  if (!backend.SupportsCompute()) {
    Log::Error("Compute program \"" + program_ + "\": this renderer offers no compute.");
    return false;
  }
  DispatchItem item;
  item.program = program_;
  item.source = source;
  // The item points at this shader's own lists instead of copying them, so they reflect whatever
  // was set up to this call.
  item.values = &values_;
  item.buffers = &buffers_;
  // These are group counts, not threads: 100 elements with a group size of 64 need 2 groups. Zero
  // or less is raised to 1.
  item.groupsX = std::max(x, 1);
  item.groupsY = std::max(y, 1);
  item.groupsZ = std::max(z, 1);
  backend.Dispatch(item);
  RenderSystem::RecordGpuCall({GpuCallRecord::Kind::Dispatch, 0, program_, item.groupsX, item.groupsY});
  return true;
}

// ---- NullRenderBackend's buffers ----

void NullRenderBackend::CreateBuffer(uint64_t id, ComputeBufferType, int32_t count, int32_t stride) {
  // Records only the size; the memory is allocated by the first SetBufferData.
  buffers_[id].size = static_cast<size_t>(count) * static_cast<size_t>(stride);
}

void NullRenderBackend::SetBufferData(uint64_t id, size_t offset, const void* data, size_t bytes) {
  auto it = buffers_.find(id);
  if (it == buffers_.end() || offset + bytes > it->second.size) return;
  // Filled with zeros first, so a partial write leaves the rest of the buffer reading as zero.
  if (it->second.bytes.empty()) it->second.bytes.assign(it->second.size, 0);
  if (bytes > 0) std::memcpy(it->second.bytes.data() + offset, data, bytes);
}

void NullRenderBackend::SetBufferCounter(uint64_t id, uint32_t value) {
  if (auto it = buffers_.find(id); it != buffers_.end()) it->second.counter = value;
}

bool NullRenderBackend::ReadBuffer(uint64_t id, size_t offset, void* out, size_t bytes) {
  auto it = buffers_.find(id);
  if (it == buffers_.end() || offset + bytes > it->second.size) return false;
  // A buffer that was never written reads as zeros, though nothing has been allocated for it.
  if (it->second.bytes.empty())
    std::memset(out, 0, bytes);
  else
    std::memcpy(out, it->second.bytes.data() + offset, bytes);
  return true;
}

uint32_t NullRenderBackend::counterOf(uint64_t id) const {
  auto it = buffers_.find(id);
  // An unknown id also gives 0, so the result can't tell a missing buffer from a counter at zero.
  return it == buffers_.end() ? 0 : it->second.counter;
}

}  // namespace platform
