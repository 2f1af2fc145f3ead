#pragma once
// One icon of a world fly-in. It bursts away from where it was spawned and
// then flies along a curve into its target while it fades and shrinks, or,
// for energy lost, bursts and shrinks away. Every icon destroys itself when
// its motion ends.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace game {

class CurrencyReceivedItem : public engine::Behaviour {
 public:
  // Copies Init makes at most.
  static constexpr int kMaxCopies = 10;
  // How far the burst throws an icon, either way.
  static constexpr float kBurstX = 2;
  static constexpr float kBurstY = 1.5f;
  // Seconds at time scale 1.
  static constexpr float kBurstSeconds = 0.75f;
  static constexpr float kFlightSeconds = 0.75f;
  static constexpr float kFadeSeconds = 1;

  // Spawns min(count, 10) copies of this icon at worldPos that fly to this
  // icon, which stays where it is.
  void Init(const engine::Vector3& worldPos, int count);
  // Burst and flight to `to` (the world origin when null).
  void StartAnim(engine::GameObject* to, float timeScale);
  // Burst and shrink to nothing; does nothing without a sprite.
  void StartDecreaseAnim(float timeScale);
  // An inactive copy beside this icon: same parent, local scale and picture.
  CurrencyReceivedItem* Copy() const;

  void Awake() override;

 private:
  engine::Ref<engine::SpriteRenderer> sprite;
};

}  // namespace game
