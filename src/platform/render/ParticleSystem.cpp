/*
 * Simulates particles on the CPU and turns them into billboard instances. Update passes the frame
 * time to Simulate, which ages and moves the live particles, drops the expired ones, then emits
 * through Spawn by bursts and rate. When emission is over and the last particle is gone, Finish
 * carries out the stop action. The started_ flag is set by Play and cleared before Finish, so one
 * play leads to at most one stop action.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

void ParticleBurst::Fields(FieldList<ParticleBurst>& f) {
  f.Field("Time", &ParticleBurst::time);
  f.Field("Count", &ParticleBurst::count);
}

void ParticleSystem::MainModule::Fields(FieldList<MainModule>& f) {
  f.Field("Duration", &MainModule::duration);
  f.Field("Loop", &MainModule::loop);
  f.Field("StartLifetime", &MainModule::startLifetime);
  f.Field("StartSpeed", &MainModule::startSpeed);
  f.Field("StartSize", &MainModule::startSize);
  f.Field("StartColor", &MainModule::startColor);
  f.Field("GravityModifier", &MainModule::gravityModifier);
  f.Field("MaxParticles", &MainModule::maxParticles);
  f.Field("PlayOnAwake", &MainModule::playOnAwake);
  f.Field("StopAction", &MainModule::stopAction);
}

COLONY_COMPONENT(ParticleSystem, "Platform.Render", [](auto& f) {
  f.Field("Main", &ParticleSystem::main);
  f.Field("RateOverTime", &ParticleSystem::rateOverTime);
  f.Field("Bursts", &ParticleSystem::bursts);
  f.Field("ConeAngle", &ParticleSystem::coneAngle);
  f.Field("Radius", &ParticleSystem::radius);
  f.Field("RandomSeed", &ParticleSystem::randomSeed);
  f.Field("Material", &ParticleSystem::material);
});

namespace {
constexpr float kGravity = 9.81f;
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F f) {
  f(*this);
  if (!withChildren) return;
  // The search can return this system as well, so it is skipped to keep `f` from running twice on
  // it.
  for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (child != this) f(*child);
}

void ParticleSystem::OnEnable() {
  RenderSystem::EnsureInstalled();
  render_lists::Particles().Add(this);
  // Plays this system alone, so that each child follows its own playOnAwake setting.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  render_lists::Particles().Remove(this);
  particles_.clear();
  // Clearing started_ drops a pending stop, so disabling the component does not itself run the
  // stop action.
  playing_ = emitting_ = started_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    // A system that is still emitting is not restarted. One that only has particles left begins a
    // new cycle and keeps them.
    if (s.playing_ && s.emitting_) return;
    s.playing_ = s.emitting_ = s.started_ = true;
    s.time_ = 0;
    s.emitCarry_ = 0;
    s.nextBurst_ = 0;
    s.random_.Seed(s.randomSeed != 0 ? static_cast<uint64_t>(s.randomSeed)
                                     : static_cast<uint64_t>(Random::Shared().Range(1, INT32_MAX)));
  });
}

// Leaves started_ set, so the stop action comes from a later Simulate, once no particles remain.
// Even when the particles are cleared here, it does not run inside this call.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
    s.playing_ = s.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Works without Play. Such particles move and expire as usual, but on a system that was not played
// their end triggers no stop action.
void ParticleSystem::Emit(int32_t count) { Spawn(count); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  const_cast<ParticleSystem*>(this)->ForEachSystem(withChildren, [&alive](ParticleSystem& s) {
    if (s.playing_ || !s.particles_.empty()) alive = true;
  });
  return alive;
}

void ParticleSystem::Spawn(int32_t count) {
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  // Picking the cosine evenly, rather than the angle, spreads directions evenly over the cone
  // instead of crowding them at its axis. At 180 degrees the limit is -1 and the whole sphere is
  // covered.
  const float cosMax = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
  // Particles beyond maxParticles are dropped, not queued. A zero or negative count adds none.
  for (int32_t i = 0; i < count && static_cast<int32_t>(particles_.size()) < main.maxParticles; ++i) {
    float cosTheta = random_.Range(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random_.Range(0.0f, 2.0f * kPi);
    Vector3 dir = rotation * Vector3{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Particle p;
    p.position = origin + random_.InsideUnitSphere() * radius;
    p.velocity = dir * main.startSpeed;
    // The lower limit keeps the division by lifetime in AppendBillboards away from zero.
    p.lifetime = std::max(main.startLifetime, 0.0001f);
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the live particles.
  const Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  // Runs before emission, so a new particle stays at age 0 and at its starting point until the
  // next call.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (playing_ && emitting_) {
    // With a duration of zero, a looping system would take steps of zero and never leave the loop
    // below.
    const float duration = std::max(main.duration, 0.0001f);
    float remaining = dt;
    // Walk through the cycle, firing the bursts whose time is passed; looping wraps around.
    while (true) {
      // A step ends at the frame's end or the cycle's end, whichever is first. With duration 1,
      // time_ 0.9 and dt 0.3, a looping system steps 0.1, wraps, then steps 0.2 and stops at 0.2.
      float step = std::min(remaining, duration - time_);
      float end = time_ + step;
      for (; nextBurst_ < bursts.size(); ++nextBurst_) {
        // The scan stops at the first burst still to come, so bursts must be listed in ascending
        // time. One at time 0 fires on the first step, even when dt is 0.
        if (bursts[nextBurst_].time > end) break;
        Spawn(bursts[nextBurst_].count);
      }
      // The fraction carries over, so the rate holds at any frame length: 10 per second over 0.25
      // s gives 2.5, which spawns 2 and keeps 0.5.
      emitCarry_ += rateOverTime * step;
      int32_t n = static_cast<int32_t>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Spawn(n);
      time_ = end;
      remaining -= step;
      if (time_ < duration) break;
      if (!main.loop) {
        emitting_ = false;
        break;
      }
      time_ = 0;
      nextBurst_ = 0;
      // A frame that ends exactly with the cycle leaves the bursts at time 0 to the next call.
      if (remaining <= 0) break;
    }
  }
  if (started_ && !emitting_ && particles_.empty()) {
    // The flags are cleared before Finish, because a callback may call Play, and clearing them
    // afterwards would undo that.
    started_ = false;
    playing_ = false;
    Finish();
  }
}

void ParticleSystem::Finish() {
  switch (main.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Callback: {
      // Callbacks may add or destroy components, so the loop runs over a separate list of
      // references and checks each one again before its call.
      std::vector<Ref<Component>> targets;
      for (auto& c : gameObject().components()) targets.emplace_back(c.get());
      for (auto& t : targets) {
        Component* c = t.Get();
        if (!c || c->pendingDestroy()) continue;
        try {
          c->OnParticleSystemStopped();
        } catch (const std::exception& e) {
          Log::Exception(e);
        }
      }
      break;
    }
    case ParticleSystemStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Scene::Destroy(&gameObject());
      break;
  }
}

void ParticleSystem::AppendBillboards(Quaternion cameraRotation, std::vector<InstanceData>& out) const {
  for (const Particle& p : particles_) {
    InstanceData d;
    Matrix4x4 m = Matrix4x4::TRS(p.position, cameraRotation, Vector3::one() * p.size);
    std::copy(m.data(), m.data() + 16, d.matrix);
    // Fades out over the last third of its life.
    float life = p.age / p.lifetime;
    // Dividing by 0.34 starts the fade at full strength: life 0.66 gives 1, 0.83 gives 0.5, and 1
    // gives 0.
    float fade = life > 0.66f ? Mathf::Clamp01((1.0f - life) / 0.34f) : 1.0f;
    d.color[0] = p.color.r;
    d.color[1] = p.color.g;
    d.color[2] = p.color.b;
    d.color[3] = p.color.a * fade;
    out.push_back(d);
  }
}

}  // namespace platform
