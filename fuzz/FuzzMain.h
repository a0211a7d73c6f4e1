#pragma once
// Shared by the fuzz targets (each includes it once): the readers' error lines are expected by
// the thousand while fuzzing, so the platform log is silenced before the first input.
#include <string_view>

#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Log::SetSink([](platform::LogChannel, std::string_view) {});
  return 0;
}
