#pragma once
// Scales a sprite or box to a share of the view height, and again whenever
// its own height changes; optionally freezes after two seconds.
#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace game {

class FixedHeight : public engine::Behaviour {
 public:
  static constexpr const char* kMinRatioMessage = "No fixed height because of min ratio: ";
  static constexpr float kSlowDisableSeconds = 2;

  bool SlowDisable = false;
  bool RequireMinRatio = false;
  float MinRatio = 0;
  bool UseCollider = false;
  float Factor = 1;

  engine::Ref<engine::Camera> orthographicCamera;
  float worldScreenHeight = 0;
  float lastObjectHeight = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // True (and logged) when the screen is narrower than the minimum.
  bool BelowMinRatio() const;
  // The height to scale against; 0 when the sprite or box is missing.
  float ObjectHeight(bool creation) const;
  void Apply(float h);
  engine::Routine RemoveLater();
};

}  // namespace game
