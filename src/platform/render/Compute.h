#pragma once
// GPU compute: buffers of fixed-size records (structured, append with a counter, indirect draw
// arguments), compute programs registered by name with one kernel each, and their dispatch.
// Buffer writes and dispatches go to the backend at the call; an indirect draw is queued like
// the other Graphics calls and drawn in the frame's render phase, after a barrier. Every call is
// journaled for the frame (RenderSystem::lastFrameGpuCalls()), whichever backend runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class ComputeBufferType { Structured, Append, IndirectArguments };

class ComputeBuffer {
 public:
  // `count` records of `stride` bytes, zeroed.
  ComputeBuffer(int32_t count, int32_t stride, ComputeBufferType type = ComputeBufferType::Structured);
  ~ComputeBuffer();
  ComputeBuffer(const ComputeBuffer&) = delete;
  ComputeBuffer& operator=(const ComputeBuffer&) = delete;

  int32_t count() const { return count_; }
  int32_t stride() const { return stride_; }
  ComputeBufferType type() const { return type_; }
  uint64_t id() const { return id_; }
  bool IsValid() const { return id_ != 0; }

  // Writes `records` records from `data` starting at record `start`; a range outside the buffer
  // is refused with an error.
  bool SetData(const void* data, int32_t start, int32_t records);
  template <class T>
  bool SetData(const std::vector<T>& records) {
    return SetData(records.data(), 0, static_cast<int32_t>(records.size() * sizeof(T) / static_cast<size_t>(stride_)));
  }
  // The append counter (append buffers only).
  void SetCounterValue(uint32_t value);
  // Reads records back; false when the backend keeps no copy it can read.
  bool GetData(void* out, int32_t start, int32_t records) const;
  void Release();

 private:
  int32_t count_, stride_;
  ComputeBufferType type_;
  uint64_t id_ = 0;
};

using ComputeBufferPtr = std::shared_ptr<ComputeBuffer>;

// The GLSL of a compute program: the body after "#version 430 core" and its work-group layout,
// with `kernel` as its one kernel's name.
struct ComputeSource {
  std::string kernel = "Main";
  int32_t threadGroupSizeX = 64;
  std::string glsl;
};

class ComputeLibrary {
 public:
  // Registers (or replaces) a program under `name`.
  static void Register(const std::string& name, ComputeSource source);
  // Null for an unknown name.
  static const ComputeSource* Find(std::string_view name);
};

// The values and buffers one dispatch or indirect draw is given.
struct ComputeValue {
  enum class Kind { Int, Float, Vector, Matrix };
  std::string name;
  Kind kind = Kind::Float;
  int32_t i = 0;
  float f = 0;
  Vector4 v;
  Matrix4x4 m;
};
struct BufferBinding {
  std::string name;
  uint64_t buffer = 0;
  ComputeBufferType type = ComputeBufferType::Structured;
};

// A compute program with its values, like a material for drawing.
class ComputeShader {
 public:
  explicit ComputeShader(std::string program);
  const std::string& name() const { return program_; }

  // The kernel's index, or -1 (and an error line) when the program has no such kernel.
  int32_t FindKernel(std::string_view kernel) const;
  void GetKernelThreadGroupSizes(int32_t kernel, uint32_t& x, uint32_t& y, uint32_t& z) const;

  void SetInt(std::string_view name, int32_t value);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, Vector4 value);
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  void SetBuffer(int32_t kernel, std::string_view name, const ComputeBufferPtr& buffer);
  // The value set under `name`, or null.
  const ComputeValue* Find(std::string_view name) const;
  const std::vector<ComputeValue>& values() const { return values_; }
  const std::vector<BufferBinding>& buffers() const { return buffers_; }

  // Runs the kernel over groups x × y × z. False (with an error) for an unknown kernel or no
  // compute support.
  bool Dispatch(int32_t kernel, int32_t x, int32_t y, int32_t z) const;

  std::shared_ptr<ComputeShader> Clone() const { return std::make_shared<ComputeShader>(*this); }

 private:
  ComputeValue& Slot(std::string_view name, ComputeValue::Kind kind);
  std::string program_;
  std::vector<ComputeValue> values_;
  std::vector<BufferBinding> buffers_;
};

using ComputeShaderPtr = std::shared_ptr<ComputeShader>;

// One journaled GPU call of a frame.
struct GpuCallRecord {
  enum class Kind { CreateBuffer, SetData, SetCounter, ReleaseBuffer, Dispatch, Barrier, DrawIndirect };
  Kind kind;
  uint64_t buffer = 0;    // the buffer written or created, the arguments of an indirect draw
  std::string name;       // the program of a dispatch, the material of a draw
  int32_t first = 0;      // SetData: first record; CreateBuffer: count; Dispatch: groups in x
  int32_t count = 0;      // SetData: records; CreateBuffer: stride; SetCounter: the value
};

}  // namespace platform
