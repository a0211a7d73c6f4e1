/*
 * Keeps, for each agent, a Detour path corridor (the polygons between it and its goal) beside a
 * plain position, velocity and destination. Enabled agents sit in one shared list, and a hook in
 * the loop's Tweens phase moves them. Snap puts an agent on the mesh and restarts its corridor,
 * SetPath fills that corridor, and Move steers along its corners and writes the transform. Polygon
 * references hold only for the mesh they came from, so a generation number is compared before a
 * path is accepted or walked.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {
namespace {

// Corridor capacity in polygons, allocated once per agent. Detour expects setCorridor to get fewer
// than this, so the paths NavMesh hands out must stay below it.
constexpr int kMaxCorridor = 512;
constexpr int kMaxCorners = 64;
// Slack on the stopping distance, so rounding cannot keep an agent with stoppingDistance 0 from
// arriving.
constexpr float kArrived = 1e-4f;
// How far from the mesh an agent may stand when it is enabled or warped.
const Vector3 kSnapExtents{1.0f, 2.0f, 1.0f};

// The list is never deleted, so agents destroyed during program exit can still remove themselves
// from it.
std::vector<NavMeshAgent*>& Agents() {
  static auto* agents = new std::vector<NavMeshAgent*>();
  return *agents;
}

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kMaxCorridor); }

NavMeshAgent::~NavMeshAgent() {
  if (listed_) {
    auto& list = Agents();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void NavMeshAgent::OnEnable() {
  // The static initialiser registers the hook once, with the first agent enabled; later agents
  // share it.
  static const bool hooked = (Loop::AddHook(LoopPhase::Tweens, [] { MoveAll(); }), true);
  (void)hooked;
  if (!listed_) {
    Agents().push_back(this);
    listed_ = true;
  }
  // The mesh point lies baseOffset below the object. On failure the agent stays listed, but Move
  // skips it until a later Snap succeeds.
  if (!Snap(transform().position() - Vector3(0, baseOffset, 0)))
    Log::Warning("NavMeshAgent \"" + gameObject().name() + "\" is not close enough to the navigation mesh");
}

void NavMeshAgent::OnDisable() {
  if (listed_) {
    auto& list = Agents();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
  }
  // isStopped_ is left alone, so an agent stopped before it was disabled is still stopped when
  // enabled again.
  onMesh_ = false;
  hasPath_ = false;
  velocity_ = {};
  pathStatus_ = NavMeshPathStatus::PathInvalid;
}

void NavMeshAgent::OnMeshChanged() {
  std::vector<NavMeshAgent*> agents = Agents();
  for (NavMeshAgent* a : agents)
    if (a->isActiveAndEnabled()) a->Snap(a->transform().position() - Vector3(0, a->baseOffset, 0));
}

bool NavMeshAgent::isOnNavMesh() const {
  // onMesh_ alone is not enough: it stays true after the mesh is replaced, until the next Snap.
  return onMesh_ && generation_ == NavMesh::generation() && isActiveAndEnabled();
}

// Drops the path and velocity before searching, so a failed snap, including one from Warp, also
// leaves the agent without a path. Position and transform change only on success.
bool NavMeshAgent::Snap(Vector3 position) {
  hasPath_ = false;
  velocity_ = {};
  pathStatus_ = NavMeshPathStatus::PathInvalid;
  uint32_t ref = 0;
  Vector3 nearest;
  onMesh_ = NavMesh::FindNearest(position, kSnapExtents, areaMask, ref, nearest);
  generation_ = NavMesh::generation();
  if (!onMesh_) return false;
  float p[3] = {nearest.x, nearest.y, nearest.z};
  corridor_->reset(ref, p);
  position_ = nearest;
  destination_ = nearest;
  WriteTransform();
  return true;
}

// With updatePosition off, position_ still advances and can be read through nextPosition.
void NavMeshAgent::WriteTransform() {
  if (updatePosition) transform().SetPosition(position_ + Vector3(0, baseOffset, 0));
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!isActiveAndEnabled()) return false;
  return Snap(position);
}

Vector3 NavMeshAgent::steeringTarget() const {
  if (!hasPath_ || !isOnNavMesh()) return position_;
  float corners[3 * 2];
  unsigned char flags[2];
  dtPolyRef refs[2];
  dtQueryFilter filter;
  NavMesh::MakeFilter(areaMask, filter);
  // Room for two corners, because Detour drops a leading one that practically coincides with the
  // agent; the second is then the target.
  int n = corridor_->findCorners(corners, flags, refs, 2, NavMesh::Query(), &filter);
  return n > 0 ? V(corners) : position_;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || !isOnNavMesh()) return 0;
  float corners[3 * kMaxCorners];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  dtQueryFilter filter;
  NavMesh::MakeFilter(areaMask, filter);
  int n = corridor_->findCorners(corners, flags, refs, kMaxCorners, NavMesh::Query(), &filter);
  // Sums the legs: from (0,0,0) over corners (3,0,0) and (3,0,4) the result is 3 + 4 = 7.
  float total = 0;
  Vector3 from = position_;
  for (int i = 0; i < n; ++i) {
    Vector3 c = V(&corners[3 * i]);
    total += Vector3::Distance(from, c);
    from = c;
  }
  // More corners than we look at: the rest counts as a straight line to the end.
  if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END)) total += Vector3::Distance(from, destination_);
  return total;
}

// The path is kept, so clearing the flag resumes the walk.
void NavMeshAgent::SetIsStopped(bool stopped) {
  isStopped_ = stopped;
  if (stopped) velocity_ = {};
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  path.ClearCorners();
  if (!isOnNavMesh()) {
    Log::Error("\"CalculatePath\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  return NavMesh::PathBetween(corridor_->getFirstPoly(), position_, target, areaMask, path);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isOnNavMesh()) {
    Log::Error("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  NavMeshPath path;
  // When no path is found, the agent keeps the one it has.
  if (!NavMesh::PathBetween(corridor_->getFirstPoly(), position_, target, areaMask, path)) return false;
  return SetPath(path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& given) {
  if (!isOnNavMesh() || given.status() == NavMeshPathStatus::PathInvalid || given.polygons_.empty() ||
      given.generation_ != NavMesh::generation())
    return false;
  const NavMeshPath* path = &given;
  NavMeshPath fresh;
  // A path that does not start where the agent stands is walked from here to its end.
  if (given.polygons_.front() != corridor_->getFirstPoly()) {
    if (!NavMesh::PathBetween(corridor_->getFirstPoly(), position_, given.end_, areaMask, fresh)) return false;
    path = &fresh;
  }
  // The path's polygon list is handed over as it is: a path query every frame allocates nothing.
  static_assert(std::is_same_v<dtPolyRef, uint32_t>, "paths keep Detour's polygon references");
  float end[3] = {path->end_.x, path->end_.y, path->end_.z};
  // Replaces the goal and polygons but not the corridor's own position, which is why the first
  // polygon has to be the one the agent stands in.
  corridor_->setCorridor(end, path->polygons_.data(), static_cast<int>(path->polygons_.size()));
  hasPath_ = true;
  destination_ = path->end_;
  pathStatus_ = path->status();
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  pathStatus_ = NavMeshPathStatus::PathInvalid;
  if (!onMesh_) return;
  float p[3] = {position_.x, position_.y, position_.z};
  corridor_->reset(corridor_->getFirstPoly(), p);
  destination_ = position_;
}

void NavMeshAgent::MoveAll() {
  float dt = Time::deltaTime();
  // Works on a copy of references, so the list may change while agents move; a reference that
  // yields null is skipped.
  std::vector<Ref<NavMeshAgent>> agents(Agents().begin(), Agents().end());
  for (auto& ref : agents)
    if (NavMeshAgent* a = ref.Get()) a->Move(dt);
}

void NavMeshAgent::Move(float dt) {
  if (!isActiveAndEnabled() || !onMesh_) return;
  if (generation_ != NavMesh::generation()) {
    // Covers a mesh change the agent has not snapped to yet; walking starts again at a later move.
    Snap(transform().position() - Vector3(0, baseOffset, 0));
    return;
  }
  if (!(dt > 0)) return;
  dtNavMeshQuery* query = NavMesh::Query();
  dtQueryFilter filter;
  NavMesh::MakeFilter(areaMask, filter);

  Vector3 desiredDir;
  if (hasPath_ && !isStopped_) {
    float corners[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = corridor_->findCorners(corners, flags, refs, kMaxCorners, query, &filter);
    float remaining = 0;
    Vector3 from = position_;
    for (int i = 0; i < n; ++i) {
      remaining += Vector3::Distance(from, V(&corners[3 * i]));
      from = V(&corners[3 * i]);
    }
    // hasPath_ stays true on arrival, so callers detect the end by remainingDistance.
    if (n == 0 || remaining <= stoppingDistance + kArrived) {
      velocity_ = {};
    } else {
      Vector3 toCorner = V(corners) - position_;
      // Steering is horizontal; the height comes from the mesh through movePosition.
      desiredDir = Vector3(toCorner.x, 0, toCorner.z).normalized();
      float desiredSpeed = std::max(0.0f, speed);
      // Caps the speed at what can still be braked, sqrt(2 * acceleration * distance). With
      // acceleration 8 and speed 3.5, 1 unit left allows 4, so 3.5 stands; 0.25 left allows 2.
      if (autoBraking)
        desiredSpeed = std::min(desiredSpeed, std::sqrt(2.0f * std::max(acceleration, 0.01f) *
                                                        std::max(0.0f, remaining - stoppingDistance)));
      // Speeding up, slowing and changing direction share one budget: acceleration 8 and dt 0.02
      // change the velocity by at most 0.16.
      velocity_ = Vector3::MoveTowards(velocity_, desiredDir * desiredSpeed, std::max(acceleration, 0.0f) * dt);
      Vector3 step = velocity_ * dt;
      // Above zero here, as the arrival test has already taken the rest. With 0.03 left, a step of
      // 0.07 is cut to 0.03.
      float limit = remaining - stoppingDistance;
      bool arriving = step.magnitude() >= limit;
      if (arriving) step = step.normalized() * limit;  // never past the end
      Vector3 next = position_ + step;
      float target[3] = {next.x, next.y, next.z};
      // Takes the corridor's position rather than `next`, since Detour keeps the move on the mesh
      // and may stop it at an edge.
      if (corridor_->movePosition(target, query, &filter)) position_ = V(corridor_->getPos());
      if (arriving) velocity_ = {};
    }
  } else {
    velocity_ = {};
  }
  // The direction is zero without a path, when stopped or on arrival, and the object then keeps
  // its facing.
  if (updateRotation && desiredDir.sqrMagnitude() > 0) {
    Quaternion want = Quaternion::LookRotation(desiredDir, Vector3::up());
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), want, angularSpeed * dt));
  }
  WriteTransform();
}

}  // namespace platform

using platform::NavMeshAgent;

COLONY_COMPONENT(NavMeshAgent, "platform", [](auto& f) {
  f.Field("speed", &NavMeshAgent::speed);
  f.Field("acceleration", &NavMeshAgent::acceleration);
  f.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  f.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  f.Field("autoBraking", &NavMeshAgent::autoBraking);
  f.Field("radius", &NavMeshAgent::radius);
  f.Field("height", &NavMeshAgent::height);
  f.Field("baseOffset", &NavMeshAgent::baseOffset);
  f.Field("updatePosition", &NavMeshAgent::updatePosition);
  f.Field("updateRotation", &NavMeshAgent::updateRotation);
  f.Field("areaMask", &NavMeshAgent::areaMask);
});
