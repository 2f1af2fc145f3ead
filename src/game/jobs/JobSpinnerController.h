#pragma once
// The job wheel: eight category bands on a wheel that the player spins by
// a drag or the spin button. The band under the arrow when it stops picks
// the category, which is then locked for the game day, and the card shows
// that category's job of the day. The first spin of a visit takes the
// job's energy.
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"

namespace game {

class ButtonShine;
class JobsController;
class JobSpinnerSelectedJobOverlay;
class JobSpinnerWheel;
class JobSpinnerWheelArea;
class JobsTodaysJobsToggle;
class SingleAlphaScript;

class JobSpinnerController : public engine::Behaviour {
 public:
  static constexpr float kSetupMinDegrees = -90;
  static constexpr float kSetupMaxDegrees = 0;
  static constexpr float kOnboardingTarget = 202.5f;
  static constexpr float kLockedStep = 10;
  static constexpr float kMagnetOffset = 23.82f;
  static constexpr float kTurns = 1800;
  static constexpr float kSpinSeconds = 4;
  static constexpr double kSpinEndedSoundDelay = 3.8;
  static constexpr double kSelectedDelay = 0.3;
  static constexpr double kMagnetSpinDelay = 0.5;
  static constexpr float kButtonFadeSeconds = 0.25f;
  static constexpr float kButtonDimmed = 0.5f;

  engine::Ref<JobsController> Controller;
  engine::Ref<JobsTodaysJobsToggle> TodaysJobsToggle;
  engine::Ref<JobSpinnerSelectedJobOverlay> SelectedJobOverlay;
  std::vector<engine::Ref<JobSpinnerWheelArea>> WheelAreas;
  engine::Ref<engine::SpriteRenderer> CategoryColor;
  // The spin button: its sprite with a fade, shine and circular collider.
  engine::Ref<engine::SpriteRenderer> SpinButtonColor;
  engine::Ref<SingleAlphaScript> SpinButtonFade;
  engine::Ref<ButtonShine> SpinButtonShine;
  engine::Ref<engine::Collider2D> SpinButtonCollider;
  engine::Ref<engine::GameObject> Wheel;
  engine::Ref<JobSpinnerWheel> WheelInput;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> Finger;
  // The spin-again button and its grey look.
  engine::Ref<engine::Collider2D> SpinAgainCollider;
  engine::Ref<engine::SpriteRenderer> SpinAgainSprite;
  std::shared_ptr<engine::Sprite> SpinAgainGreySprite;
  engine::Ref<ButtonShine> SpinAgainShine;
  engine::Ref<engine::AudioSource> SpinSound;
  engine::Ref<engine::AudioSource> SpinEndedSound;

  // 0..360, and the order of the band under the arrow (-1 for none).
  float CurrentRotation = 0;
  int CurrentZone = -1;
  bool SpinEnabled = false;
  bool spinning = false;
  bool EnergyWithdrawn = false;
  bool MagnetUsed = false;
  engine::Ref<JobSpinnerWheelArea> SelectedWheelArea;
  // The landing angle the last spin aimed at, 0..360.
  float LastTarget = 0;

  void Awake() override;
  void Update() override;

  // Turns the wheel to a random angle between -90 and 0 degrees.
  void Setup();
  void EnableSpin();
  void EnableRespin();
  void DisableSpin();
  void Spin(bool spinRight);
  // The spin button.
  void SpinClicked();
  void UseMagnet();
  void ShowMagnet();
  // A magnet went onto a band: spin onto it shortly.
  void MagnetPlaced();

  // The first band containing the rotation, or null.
  JobSpinnerWheelArea* AreaAt(float rotation) const;
  // The angle a spin aims at from a wanted one: past locked bands in steps
  // of 10 degrees. Needs an unlocked band.
  float SkipLocked(float target) const;
  int LockedCount() const;
  float WheelAngle() const;

 private:
  void Land(bool spinRight);
  void Selected(int64_t categoryId);
  void SetSpinButton(bool on);
  engine::Routine ArrowAnimation(bool spinRight);
  engine::Routine MagnetArrowAnimation();
  void SetArrow(float degrees);
};

}  // namespace game
