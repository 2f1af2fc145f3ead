#pragma once
// One icon of a canvas fly-in: it pops up at the start, springs out to a
// point around it and then, after a short wait, dives along a curve into
// the target and fades just before it lands.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIImage.h"
#include "game/ui/FastCanvasCurrencyReceivedItemConfig.h"

namespace game {

class FastCanvasCurrencyReceivedItem : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  // Seconds at time scale 1; distances in canvas units.
  static constexpr float kMaxStartDelay = 0.2f;
  static constexpr float kPopSeconds = 0.1f;
  static constexpr float kSpreadRadius = 150;
  static constexpr float kSpreadSeconds = 0.75f;
  static constexpr float kCurveWobble = 100;
  static constexpr float kApproachDrop = 500;
  static constexpr float kFlightSeconds = 0.75f;
  static constexpr float kFadeSeconds = 0.05f;
  static constexpr float kFadeStart = 0.68f;
  static constexpr float kWaitSeconds = 1;
  static constexpr float kWaitSpread = 0.2f;

  // The image that moves.
  engine::Ref<engine::UIImage> Icon;

  void Configure(const FastCanvasCurrencyReceivedItemConfig& config);
  // The first leg: pop up at startPos and spread out; the second follows.
  void Appear(const engine::Vector3& startPos, engine::GameObject* target, float timeScale = 1,
              const Callback& onComplete = {});
  // The second leg: the dive into the target (the world origin when it is
  // gone); onComplete runs on arrival, then the item goes.
  void moveToTarget(const engine::Vector3& startPos, engine::GameObject* target,
                    const engine::Vector3& circlePoint, float timeScale = 1,
                    const Callback& onComplete = {});
  // An inactive copy under parent with its own icon.
  FastCanvasCurrencyReceivedItem* Copy(engine::Transform* parent) const;
};

}  // namespace game
