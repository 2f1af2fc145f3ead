#pragma once
// One band of the job wheel: an eighth of the turn bound to a job
// category. A band landed on today is locked (greyed) and the spin passes
// over it; a magnet on a band pulls the next spin onto it.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobsController;
class JobSpinnerSymbol;

class JobSpinnerWheelArea : public engine::Behaviour {
 public:
  static constexpr float kBandDegrees = 45;
  static constexpr float kLockFadeSeconds = 0.25f;
  static constexpr float kLockedSymbolAlpha = 0.5f;
  static constexpr float kMagnetDrop = 10;
  static constexpr float kMagnetSeconds = 0.4f;
  static constexpr const char* kLockedPrefix = "CategoryLocked_";

  engine::Ref<JobsController> Controller;
  int WheelOrder = 0;
  int64_t CategoryId = 0;
  // Localisation term of the category's name.
  std::string CategoryI2Name;
  // The grey cover, with an AlphaScript.
  engine::Ref<engine::GameObject> GreyArea;
  engine::Ref<engine::GameObject> Magnet;
  engine::Ref<engine::GameObject> Finger;
  engine::Ref<JobSpinnerSymbol> Symbol;

  float MinRotation = 0;
  float MaxRotation = 0;
  bool Locked = false;
  bool HasMagnet = false;

  // "CategoryLocked_" + category + "_" + game day.
  static std::string LockedKey(int64_t categoryId);
  static bool LockedToday(int64_t categoryId);

  void Awake() override;
  void Start() override;
  // MinRotation < rotation ≤ MaxRotation.
  bool IsRotationInArea(float rotation) const;
  void Lock();
  void Unlock();
  void SetMagnet();
  void RemoveMagnet();
  // The player picked this band's row as the magnet's target.
  void MagnetPlaced();

 private:
  engine::Vector3 magnetPlace_{0, 0, 0};
};

}  // namespace game
