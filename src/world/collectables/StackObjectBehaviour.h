#pragma once
// Marks of carried objects: a stack object on the helper ant (its renderer is tinted per grass
// kind) and a leaf carried by a worker ant.

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class StackObjectBehaviour : public platform::Component {
 public:
  platform::Ref<platform::MeshRenderer> MeshRenderer;  // editor-set
};

class LeafBehaviour : public platform::Component {
 public:
  platform::Ref<platform::MeshRenderer> _renderer;  // editor-set

  void SetMaterialAndColor(platform::MaterialPtr material) {
    if (platform::MeshRenderer* r = _renderer.Get()) r->SetSharedMaterial(std::move(material));
  }
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
