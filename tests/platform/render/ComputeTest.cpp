// GPU buffers and compute programs on the null renderer: records kept and read back, ranges
// checked, kernels found by name, and every call journaled for its frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Compute.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using Kind = GpuCallRecord::Kind;

class ComputeTest : public testing_support::SceneTest {
 protected:
  // The cast is to a reference, so a backend other than the null one throws std::bad_cast and
  // fails the test instead of yielding a null pointer.
  static NullRenderBackend& Backend() { return dynamic_cast<NullRenderBackend&>(RenderSystem::backend()); }
};

TEST_F(ComputeTest, BuffersKeepWrittenRecordsAndRefuseRangesOutside) {
  // Four records of 8 bytes hold two ints each, and start and count are given in records. Writing
  // 2 records at record 1 therefore fills ints 2 to 5, and the untouched records read back as
  // zeros.
  ComputeBuffer buffer(4, 8);
  const int32_t two[4] = {1, 2, 3, 4};
  EXPECT_TRUE(buffer.SetData(two, 1, 2));
  int32_t all[8] = {};
  ASSERT_TRUE(buffer.GetData(all, 0, 4));
  EXPECT_EQ(std::vector<int32_t>(all, all + 8), (std::vector<int32_t>{0, 0, 1, 2, 3, 4, 0, 0}));

  LogCapture log;
  struct Case {
    int32_t start, records;
  };
  // The buffer ends at record 4: 3 + 2 is 5, 4 + 1 is 5, and five records from 0 are one too many.
  // The refusal has to come before any copying, since five records would read ten ints from a
  // four-int array.
  for (const Case& c : {Case{3, 2}, Case{-1, 1}, Case{0, 5}, Case{4, 1}}) EXPECT_FALSE(buffer.SetData(two, c.start, c.records));
  EXPECT_EQ(log.Count(LogChannel::Error), 4u);
  EXPECT_FALSE(buffer.GetData(all, 3, 2));

  buffer.Release();
  EXPECT_FALSE(buffer.IsValid());
  EXPECT_FALSE(buffer.SetData(two, 0, 1));
  EXPECT_EQ(Backend().bufferCount(), 0u);
}

TEST_F(ComputeTest, KernelsByNameAndDispatchesWhereComputeIsOffered) {
  ComputeLibrary::Register("TestProgram", {"Main", 32, "void main() {}"});
  ComputeShader shader("TestProgram");
  EXPECT_EQ(shader.FindKernel("Main"), 0);
  uint32_t x = 0, y = 0, z = 0;
  shader.GetKernelThreadGroupSizes(0, x, y, z);
  EXPECT_EQ(std::vector<uint32_t>({x, y, z}), (std::vector<uint32_t>{32, 1, 1}));
  LogCapture log;
  EXPECT_EQ(shader.FindKernel("Other"), -1);
  EXPECT_EQ(ComputeShader("Missing").FindKernel("Main"), -1);
  EXPECT_EQ(log.Count(LogChannel::Error), 2u);

  auto args = std::make_shared<ComputeBuffer>(1, 16, ComputeBufferType::IndirectArguments);
  auto material = std::make_shared<Material>();
  EXPECT_TRUE(shader.Dispatch(0, 3, 1, 1));
  EXPECT_TRUE(Graphics::DrawProceduralIndirect(material, Bounds{}, args));
  RunFrames(1);
  std::vector<Kind> calls;
  for (const GpuCallRecord& c : RenderSystem::lastFrameGpuCalls()) calls.push_back(c.kind);
  // The one buffer made since the reset is the argument buffer. The test asks for no barrier: the
  // renderer puts it between the dispatch and the indirect draw.
  EXPECT_EQ(calls, (std::vector<Kind>{Kind::CreateBuffer, Kind::Dispatch, Kind::Barrier, Kind::DrawIndirect}));
  RunFrames(1);
  EXPECT_TRUE(RenderSystem::lastFrameGpuCalls().empty()) << "an indirect draw is queued for one frame";

  // The switch sits on the backend, not on the shader or the buffer, so objects that worked a
  // moment ago are now refused.
  Backend().SetComputeSupported(false);
  EXPECT_FALSE(shader.Dispatch(0, 1, 1, 1));
  EXPECT_FALSE(Graphics::DrawProceduralIndirect(material, Bounds{}, args));
  ResetWorld();
  EXPECT_TRUE(Backend().SupportsCompute()) << "the test reset offers compute again";
}

}  // namespace
