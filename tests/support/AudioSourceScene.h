#pragma once
// Loads a scene file of one object with a looping AudioSource that names `clip` and plays on
// awake at `volume`, as the game's scene files set up their sounds. Null, with a test failure
// naming the loader's error, when the file is refused.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneFile.h"

namespace testing_support {

inline platform::AudioSource* LoadLoopingSource(const std::string& clip, float volume) {
  const nlohmann::json fields = {{"Clip", clip}, {"Loop", true}, {"Volume", volume}, {"PlayOnAwake", true}};
  const nlohmann::json scene = {
      {"objects", {{{"name", "Sound"}, {"components", {{{"type", "AudioSource"}, {"fields", fields}}}}}}}};
  platform::SceneLoadResult r = platform::SceneFile::LoadSceneText(scene.dump(), "sound.json");
  if (!r.ok || r.roots.empty()) {
    ADD_FAILURE() << r.error;
    return nullptr;
  }
  return r.roots[0]->GetComponent<platform::AudioSource>();
}

}  // namespace testing_support
