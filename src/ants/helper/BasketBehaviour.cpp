/*
 * Shows the state of the load on the basket in answer to capacity, award and power-up events. The
 * full-box events set or clear _isFull, and Update starts a pulse when _isFull and _fullGreen are
 * both true. _fullGreen is false while a pulse runs; the pulse's completion or HideBox sets it
 * back. Awake must run before FixBasketPos and Start before the first pulse, since they fill the
 * references and colours used there.
 */
#include "ants/helper/BasketBehaviour.h"

#include <cmath>

#include "ants/helper/HelperAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/state/PlayerData.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "screens/elements/CapacityBarElement.h"
#include "screens/popups/AwardPopup.h"

namespace Game::Scripts::Behaviours {

using CpiTemplate::Game::Scripts::Behaviours::HelperAntBehaviour;

COLONY_COMPONENT(BasketBehaviour, "Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_layerMask", &BasketBehaviour::_layerMask);
  f.Field("_coinParticle", &BasketBehaviour::_coinParticle);
  f.Field("_basketFullBox", &BasketBehaviour::_basketFullBox);
  f.Field("_parentObject", &BasketBehaviour::_parentObject);
  f.Field("_minDistance", &BasketBehaviour::_minDistance);
});

void BasketBehaviour::Awake() { _transform = &transform(); }

void BasketBehaviour::Start() {
  if (platform::GameObject* box = _basketFullBox.Get()) _boxRenderer = box->GetComponent<platform::MeshRenderer>();
  // A pulse fades up to green at alpha 0.5 and then down to alpha 0, so a finished one leaves the
  // box invisible.
  _green1 = {0, 1, 0, 0.5f};
  _green2 = {0, 1, 0, 0};
  platform::Ref<BasketBehaviour> self(this);
  // Held until OnDestroy and not cleared by OnDisable, so a capacity change hides the box even
  // while the component is disabled.
  _startSubscriptions.Add(Models::PlayerData::QueenCapacityChanged, [self] {
    if (auto* b = self.Get()) b->HideBox();
  });
}

void BasketBehaviour::OnEnable() {
  // Particles are stopped on enabling and play once the event reports true.
  CoinParticleStart(false);
  platform::Ref<BasketBehaviour> self(this);
  _enabledSubscriptions.Add(CpiTemplate::Game::Scripts::Controllers::InfiniteCapacityController::InfiniteCapacityTriggered,
                            [self](bool on) {
                              if (auto* b = self.Get()) b->CoinParticleStart(on);
                            });
  _enabledSubscriptions.Add(CpiTemplate::Game::Scripts::Views::Elements::CapacityBarElement::CapacityFullBox,
                            [self](bool full) {
                              if (auto* b = self.Get()) b->CapacityBoxTrigger(full);
                            });
  _enabledSubscriptions.Add(CpiTemplate::Game::Scripts::Views::Popups::AwardPopup::InfinityAward, [self] {
    if (auto* b = self.Get()) b->CapacityBoxTriggerFalse();
  });
}

void BasketBehaviour::OnDisable() { _enabledSubscriptions.Clear(); }

void BasketBehaviour::OnDestroy() {
  _startSubscriptions.Clear();
  _enabledSubscriptions.Clear();
}

void BasketBehaviour::CoinParticleStart(bool on) {
  platform::ParticleSystem* particles = _coinParticle.Get();
  if (!particles) return;
  if (on)
    particles->Play();
  else
    particles->Stop();
}

void BasketBehaviour::Update() {
  // Clearing _isFull only prevents the next pulse; one already running fades out by itself.
  if (_isFull && _fullGreen) {
    Pulse();
    _fullGreen = false;
  }
}

void BasketBehaviour::Pulse() {
  platform::GameObject* box = _basketFullBox.Get();
  if (!box) return;
  const HelperAntBehaviour* helper = HelperAntBehaviour::Instance();
  const int32_t carried = helper ? helper->CollectedObjectsCount() : 0;
  const int32_t mode = Models::GameConfig::Instance().ObjectSpawnerModeValue;
  // Only z depends on the load. With mode 4 and 40 pieces carried, the integer division gives 10
  // stacks, 10 / 4 rounds up to 3, and z becomes 3 * 0.45 - 1 = 0.35.
  platform::Vector3 scale = box->transform().localScale();
  const float stacks = static_cast<float>(mode > 0 ? carried / mode : 0);
  scale.z = std::ceil(stacks / static_cast<float>(mode)) * kBoxStep - 1.0f;
  box->transform().SetLocalScale(scale);

  platform::MeshRenderer* renderer = _boxRenderer.Get();
  if (!renderer) return;
  platform::MaterialPtr material = renderer->material();
  auto get = [material] { return material->color(); };
  auto set = [material](platform::Color c) { material->SetColor(c); };
  platform::Ref<BasketBehaviour> self(this);
  // The renderer is the sequence's target so that HideBox can find and kill the pulse through it.
  platform::Tweens::NewSequence()
      .Append(platform::Tweens::To<platform::Color>(get, set, _green1, kPulseHalf))
      .Append(platform::Tweens::To<platform::Color>(get, set, _green2, kPulseHalf))
      .SetTarget(*renderer)
      .OnComplete([self] {
        if (auto* b = self.Get()) b->_fullGreen = true;
      });
}

void BasketBehaviour::HideBox() {
  _isFull = false;
  if (platform::MeshRenderer* renderer = _boxRenderer.Get()) {
    // The kill comes before the colour, since a running pulse would write its own colour over the
    // transparent one.
    platform::Tweens::Kill(*renderer);
    renderer->material()->SetColor(platform::Color{0, 0, 0, 0});
  }
  // A killed pulse runs no completion, so the box is made ready for the next one here.
  _fullGreen = true;
}

void BasketBehaviour::FixBasketPos() {
  platform::Transform& t = *_transform;
  platform::RaycastHit hit;
  // Ground at y 2 with _minDistance 0.3 puts the basket at y 2.3. Without a hit the basket stays
  // where it is.
  if (platform::Physics::Raycast(t.position(), platform::Vector3::down(), hit, kGroundRayLength, _layerMask)) {
    platform::Vector3 p = t.position();
    p.y = hit.point.y + _minDistance;
    t.SetPosition(p);
  }
}

}  // namespace Game::Scripts::Behaviours
