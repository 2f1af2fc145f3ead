#include "game/minigames/action/luggage/LuggageSortingBagSpawner.h"

#include <algorithm>
#include <any>
#include <random>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/minigames/action/luggage/LuggageSortingGameController.h"
#include "game/minigames/action/luggage/LuggageSortingLuggage.h"

namespace game {

void LuggageSortingBagSpawner::Awake() {
  AddHandler(kSpawnBag, [this](const std::any&) { SpawnBag(); });
}

void LuggageSortingBagSpawner::OnEnable() {
  if (enabledBefore_) return;
  enabledBefore_ = true;
  if (!controller) controller = LuggageSortingGameController::instance();
  // The rate of now, not the 10 of creation, for the first gap too.
  UpdateSpawnRate();
  SpawnBag();
}

void LuggageSortingBagSpawner::UpdateSpawnRate() {
  const float t = static_cast<float>(engine::Time::time());
  spawnRate = kSlowestRate - kRateDrop * std::clamp(t / kRampSeconds, 0.0f, 1.0f);
}

std::vector<engine::GameObject*> LuggageSortingBagSpawner::Bags() const {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* t : transform()->children()) {
    engine::GameObject* go = t->gameObject();
    // A bag sorted this frame is on its way out.
    if (go->alive() && go->activeSelf() && go->GetComponent<LuggageSortingLuggage>())
      out.push_back(go);
  }
  return out;
}

LuggageSortingLuggage* LuggageSortingBagSpawner::SpawnBag() {
  LuggageSortingLuggage* made = nullptr;
  if (!controller || !controller->isPaused) {
    if (destinations.empty() || destinations.size() != flagSprites.size() || !bag) {
      if (!warned_) engine::Debug::LogWarning(kNoDestinationsLog);
      warned_ = true;
    } else {
      const size_t i = std::uniform_int_distribution<size_t>(
          0, destinations.size() - 1)(engine::World::Current().random());
      engine::GameObject* go = engine::Instantiate(bag, transform());
      go->transform()->set_position(transform()->position());
      go->transform()->set_rotation({1, 0, 0, 0});
      made = go->GetComponent<LuggageSortingLuggage>();
      if (made) made->dest = destinations[i];
      if (engine::Transform* flag = go->transform()->Find(kFlagName))
        if (auto* sprite = flag->gameObject()->GetComponent<engine::SpriteRenderer>())
          sprite->sprite = flagSprites[i];
    }
  }
  const float delay = std::uniform_real_distribution<float>(
      spawnRate - kRateSpread, spawnRate)(engine::World::Current().random());
  Invoke(kSpawnBag, delay);
  return made;
}

void LuggageSortingBagSpawner::Update() {
  UpdateSpawnRate();
  if (controller && controller->isPaused) FreezeLuggage();
}

void LuggageSortingBagSpawner::GetLuggagePositions() {
  luggagePos.clear();
  for (engine::GameObject* go : Bags()) luggagePos.push_back(go->transform()->position());
}

void LuggageSortingBagSpawner::FreezeLuggage() {
  const std::vector<engine::GameObject*> bags = Bags();
  for (size_t i = 0; i < bags.size() && i < luggagePos.size(); ++i) {
    bags[i]->transform()->set_position(luggagePos[i]);
    // Put back once a frame, a bag would still gather speed in the physics
    // steps between, a belt carry it into a box for pay under the popup, and
    // the popup's own colliders push it about: its body sits out of the
    // physics until play goes on.
    auto* body = bags[i]->GetComponent<engine::Rigidbody2D>();
    if (!body || !body->enabled()) continue;
    held_.push_back({body, body->velocity()});
    body->set_enabled(false);
  }
}

void LuggageSortingBagSpawner::ClearLuggagePositions() {
  luggagePos.clear();
  for (const Held& h : held_) {
    if (!h.body) continue;
    h.body->set_enabled(true);
    h.body->set_velocity(h.velocity);
  }
  held_.clear();
}

}  // namespace game
