#pragma once
// A pulsing marker of an item the player lacks: its sprites and texts beat
// between white and red while it grows and shrinks, and a tap opens the
// buy-item popup for that item.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class NotEnoughScript : public engine::Behaviour {
 public:
  static constexpr const char* kNoColliderError = "Add a box collider to ";
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr engine::Color kPulseColor{0.8f, 0.2f, 0.2f, 1};

  int64_t ItemId = 0;
  bool Consumable = false;
  // Collected on the first frame, inactive ones included.
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  std::vector<engine::Ref<engine::TextLabel>> texts;

  void Awake() override;
  void Start() override;
  void Clicked();

 private:
  engine::Routine Pulse();
  void Apply(const engine::Color& color, const engine::Vector3& scale);
};

}  // namespace game
