#include "game/economy/SoundController.h"

#include "game/config/GameConfig.h"
#include "game/state/PlayerData.h"

namespace CpiTemplate::Game::Scripts::Controllers {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

namespace {

void StopSource(const platform::Ref<platform::AudioSource>& source) {
  if (platform::AudioSource* s = source.Get()) s->Stop();
}

}  // namespace

bool SoundController::BothSwitchesOn() { return PlayerData::SoundEnabled() && GameConfig::Instance().SoundEnabled; }

bool SoundController::EitherSwitchOn() { return PlayerData::SoundEnabled() || GameConfig::Instance().SoundEnabled; }

void SoundController::PlayCutSound() {
  if (_isCutSoundPlaying || !BothSwitchesOn()) return;
  const auto& source = PlayerData::QueenStrengthUpgrade() < kVehicleStrengthLevel ? _antCutSound : _vehicleCutSound;
  _isCutSoundPlaying = true;
  if (platform::AudioSource* s = source.Get()) s->Play();
}

void SoundController::PlayFenceHitSound() {
  if (!BothSwitchesOn()) return;
  if (platform::AudioSource* s = _fenceHitSound.Get()) s->Play();
}

void SoundController::StopBothSounds() {
  StopSource(_antCutSound);
  StopSource(_vehicleCutSound);
  _isCutSoundPlaying = false;
}

void SoundController::StopAntCutSound() {
  StopSource(_antCutSound);
  _isCutSoundPlaying = false;
}

void SoundController::StopAntVehicleCutSound() {
  StopSource(_vehicleCutSound);
  _isCutSoundPlaying = false;
}

void SoundController::SetCutSoundsVolume(float volume) {
  if (!EitherSwitchOn()) return;
  for (const auto* source : {&_antCutSound, &_vehicleCutSound})
    if (platform::AudioSource* s = source->Get()) s->SetVolume(volume);
}

void SoundController::DecreaseSoundsVolume() { SetCutSoundsVolume(kBaseVolume); }

void SoundController::IncreaseSoundsVolume() { SetCutSoundsVolume(kFieldVolume); }

void SoundController::OnQueenStrengthChanged() {
  // Crossing strength level 10 switches from the ant sound to the vehicle sound.
  StopAntCutSound();
  PlayCutSound();
}

void SoundController::OnSoundStatusChanged(bool on) {
  if (on) {
    _isCutSoundPlaying = false;
    PlayCutSound();
  } else {
    StopBothSounds();
  }
}

void SoundController::Start() {
  platform::Ref<SoundController> self(this);
  _subscriptions.Add(PlayerData::QueenStrengthChanged, [self] {
    if (SoundController* s = self.Get()) s->OnQueenStrengthChanged();
  });
  _subscriptions.Add(PlayerData::SoundStatusChanged, [self](bool on) {
    if (SoundController* s = self.Get()) s->OnSoundStatusChanged(on);
  });
  if (PlayerData::SoundEnabled()) PlayCutSound();
}

void SoundController::OnDestroy() { _subscriptions.Clear(); }

void SoundController::DescribeFields(platform::FieldList<SoundController>& fields) {
  fields.Field("_antCutSound", &SoundController::_antCutSound);
  fields.Field("_vehicleCutSound", &SoundController::_vehicleCutSound);
  fields.Field("_fenceHitSound", &SoundController::_fenceHitSound);
}

COLONY_COMPONENT(SoundController, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { SoundController::DescribeFields(f); });

}  // namespace CpiTemplate::Game::Scripts::Controllers
