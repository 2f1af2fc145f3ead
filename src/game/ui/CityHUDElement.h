#pragma once
// A sliding button of the city HUD. It knows where it sits when shown and
// how far it moves away when hidden, which storage flag must hold 1 before
// it may appear, whether it works at night or without energy, and what a
// tap opens. The HUD shows and hides all elements at once; features show
// and hide single ones.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "game/common/Player.h"

namespace game {

class BaseButton;

class CityHUDElement : public engine::Behaviour {
 public:
  static constexpr const char* kNotAllowedLog = "Not allowed ";
  // A refused element looks at its gate again on frames whose number is a
  // multiple of this.
  static constexpr long kGateFrames = 30;
  static constexpr float kDefaultAnimationTime = 0.75f;

  // Shown whenever the whole HUD is shown.
  bool AutoShow = false;
  // A feature has asked for this element; it comes back with the HUD.
  bool SelfShow = false;
  // Storage key that must hold 1 before the element may appear; empty for
  // none.
  std::string RequiresPlayerPref;
  // Usable only by day with at least 1 energy.
  bool OnlyDay = false;
  // An OnlyDay element that slides out at night, instead of only greying.
  bool HideOnNight = false;
  // Shown or sliding in.
  bool IsVisible = false;
  engine::Vector3 VisiblePosition{0, 0, 0};
  engine::Vector3 HiddenPositionOffset{0, 0, 0};
  float AnimationTime = kDefaultAnimationTime;
  std::string SceneToOpen;
  bool StandaloneScene = false;
  bool IsCanvasPopup = false;
  bool IsResourcePrefab = false;
  bool FromAssetBundle = false;
  bool FastPopup = false;
  // Set by code to keep the element away for the rest of the scene.
  bool Blocked = false;
  bool SetPosition = true;
  // Refused by its gate; waits to be allowed.
  bool wasBlocked = false;
  DayTime lastSeenTimeState = DayTime::Day;

  // The flag is set (or none is needed) and the element is not blocked.
  bool AllowShow() const;
  // The tap target; null when the element has no button component.
  BaseButton* Button() const;
  // Whether taps open the target now; false while greyed.
  bool ButtonActive() const { return buttonActive_; }

  void Show(bool immediate = false);
  void Hide(bool immediate = false);
  // Applies the day/night and energy rule.
  void RefreshDayState(bool fromAwake);
  // Opens the target as a tap does; the tutorial's tap goes past its own
  // blocking.
  void OpenPopup();
  void TutorialClicked();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Open(bool force);
  void SetButtonActive(bool active);
  void Place(const engine::Vector3& at);
  // Slides from where it is to `target`; `visibleAtEnd` is IsVisible once
  // there.
  void Slide(const engine::Vector3& target, bool visibleAtEnd);
  engine::Routine WaitForCurrency();

  bool buttonActive_ = true;
};

}  // namespace game
