/*
 * Keeps the count of active lives and mirrors it in a row of icons. SetLives builds the icons and
 * remembers the caller; the other changes set activeLives and go through RefreshLives, which
 * updates each icon and reports to the caller when no life is left.
 */
#include "game/minigames/framework/GameLivesScript.h"

#include <algorithm>

#include "game/minigames/framework/GameLivesLife.h"

namespace game {
namespace {

// The sum comes in as 64 bits, so a huge amount cannot overflow before it is clamped. With 3
// lives, 2 active and 5 added, 7 becomes 3. A negative upper bound counts as 0, since clamp needs
// ordered bounds.
int32_t Clamped(int64_t value, int32_t most) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(most, 0)));
}

}  // namespace

GameLivesScript* GameLivesScript::Instance() {
  engine::GameObject* obj = engine::GameObject::Find(kObjectName);
  return obj ? obj->GetComponent<GameLivesScript>() : nullptr;
}

void GameLivesScript::SetLives(engine::GameObject* caller, int32_t startLives, bool along) {
  caller_ = caller;
  horizontal = along;
  lives = activeLives = startLives;
  // Without an icon prefab the counts still work, only nothing is drawn.
  if (!lifeObject) return;
  engine::Transform* parent = livesParent ? livesParent->transform() : transform();
  for (int32_t i = 0; i < startLives; ++i) {
    engine::GameObject* icon = engine::Instantiate(lifeObject, parent);
    engine::Transform* t = icon->transform();
    t->set_localPosition({0, 0, 0});
    t->set_localScale({1, 1, 1});
    if (auto* life = icon->GetComponent<GameLivesLife>()) life->horizontal = along;
    engine::Vector3 p = t->localPosition();
    (along ? p.x : p.y) = static_cast<float>(i) * positionIncrement;
    t->set_localPosition(p);
    icon->SetActive(true);
    lifeList.emplace_back(icon);
  }
}

void GameLivesScript::SetActiveLives(int32_t amount) {
  activeLives = std::max(amount, 0);
  RefreshLives();
}

void GameLivesScript::RemoveLife(int32_t amount) {
  // With no life left nothing is refreshed, so the caller gets no second message from here.
  if (activeLives <= 0) return;
  activeLives = Clamped(int64_t{activeLives} - amount, lives);
  RefreshLives();
}

void GameLivesScript::AddLife(int32_t amount) {
  if (activeLives >= kAddLimit) return;
  activeLives = Clamped(int64_t{activeLives} + amount, lives);
  RefreshLives();
}

void GameLivesScript::RefreshLives() {
  for (size_t i = 0; i < lifeList.size(); ++i)
    if (lifeList[i])
      if (auto* life = lifeList[i]->GetComponent<GameLivesLife>())
        life->SetActive(static_cast<int64_t>(i) < activeLives);
  if (activeLives < 1) PauseTimer();
}

void GameLivesScript::PauseTimer() {
  if (caller_) caller_->SendMessage(kPauseGame);
}

}  // namespace game
