/*
 * Spawns copies of a hidden template on a timer. SpawnLoop waits, spawns, and pauses at the cap
 * until finished particles lower CurrentParticles. Spawn draws a start and a target from WorldRect
 * and configures the copy while it is inactive, then places and activates it. From there the
 * particle runs by itself.
 */
#include "game/ui/SimpleUIParticles.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/common/Yielders.h"
#include "game/ui/SimpleUIParticle.h"

namespace game {

void SimpleUIParticles::Awake() {
  // The template serves only as a source of settings, so it must not show or play itself.
  if (Particle) Particle->gameObject()->SetActive(false);
}

void SimpleUIParticles::OnEnable() { StartCoroutine(SpawnLoop()); }

engine::Routine SimpleUIParticles::SpawnLoop() {
  auto belowCap = [this] { return CurrentParticles < StopAfterParticles; };
  while (true) {
    co_await Yielders::Get(Interval);
    Spawn();
    if (StopAfterParticles > 0 && CurrentParticles >= StopAfterParticles)
      co_await engine::WaitUntil(belowCap);
  }
}

void SimpleUIParticles::WorldRect(engine::Vector3& lo, engine::Vector3& hi) const {
  if (const auto* rt = GetComponent<engine::RectTransform>()) {
    const auto corners = rt->GetWorldCorners();
    lo = hi = corners[0];
    // Taking the extremes of the corners keeps lo below hi even when the rectangle is rotated, as
    // the random range in Spawn requires.
    for (const auto& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    return;
  }
  // Without a rectangle, both corners coincide and each particle starts at the emitter's own x and
  // y.
  lo = hi = transform()->position();
}

// The engine cannot clone a live object, so the copy carries what a
// particle shows: its sprite and draw order, and its own settings.
void SimpleUIParticles::Spawn() {
  if (!Particle) return;
  engine::GameObject* source = Particle->gameObject();
  engine::Transform* parent = source->transform()->parent();
  engine::Vector3 lo;
  engine::Vector3 hi;
  WorldRect(lo, hi);
  auto& random = engine::World::Current().random();
  auto pick = [&random](float a, float b) {
    // An empty range has no values to draw, so equal bounds return the bound itself.
    return a == b ? a : std::uniform_real_distribution<float>(a, b)(random);
  };
  const float z = source->transform()->position().z;
  const engine::Vector3 from{pick(lo.x, hi.x), pick(lo.y, hi.y), z};
  const engine::Vector3 to{pick(lo.x, hi.x), pick(lo.y, hi.y), z};

  engine::GameObject* copy = nullptr;
  {
    engine::BuildScope build;
    copy = engine::GameObject::Create(source->name(), parent);
    // Stays inactive until its settings and position are in place, because the particle's Start
    // reads both: its type selects the motion, and MoveRandom begins from the current position.
    // Scale is not copied, since the particle's Awake zeroes it.
    copy->SetActive(false);
    copy->set_layer(source->layer());
    copy->transform()->set_localRotation(source->transform()->localRotation());
    if (const auto* sprite = source->GetComponent<engine::SpriteRenderer>()) {
      auto* s = copy->AddComponent<engine::SpriteRenderer>();
      s->sprite = sprite->sprite;
      s->set_color(sprite->color());
      s->sortingLayerName = sprite->sortingLayerName;
      s->sortingOrder = sprite->sortingOrder;
      s->flipX = sprite->flipX;
      s->flipY = sprite->flipY;
    }
    auto* p = copy->AddComponent<SimpleUIParticle>();
    p->Particles = this;
    p->ParticleType = Particle->ParticleType;
    p->AnimationTime = Particle->AnimationTime;
    p->RandomPosition = to;
  }
  copy->transform()->set_position(from);
  copy->SetActive(true);
  ++CurrentParticles;
}

}  // namespace game
