#pragma once
// The piggy bank's popup (scene "PiggybankPopup"): the coins inside, a bar
// filling towards the capacity with a lock where the piggy bank unlocks,
// the time left once it is full, and a help shown the first time.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/economy/PiggybankData.h"

namespace game {

struct PiggyHelpStep {
  // Seconds after the step before it.
  float Delay = 0;
  engine::Ref<engine::CanvasGroup> Container;
  // Set while it plays.
  engine::Tweener fade;
  engine::Tweener bounce;
};

class PiggybankPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "PiggybankPopup";
  static constexpr const char* kSeenHelpPref = "SEEN_PIGGY_HELP";
  static constexpr const char* kFullTerm = "PIGGY_FULL_DESCRIPTION";
  static constexpr const char* kEmptyTerm = "PIGGY_EMPTY_DESCRIPTION";
  static constexpr const char* kNotFullTerm = "PIGGY_NOT_FULL_DESCRIPTION";
  static constexpr const char* kMinCoinsMark = "[MIN_COINS]";
  static constexpr const char* kMaxCoinsMark = "[MAX_COINS]";
  // The bar's full width and its least, in canvas units.
  static constexpr float kBarWidth = 322;
  static constexpr float kBarMinWidth = 18;
  static constexpr float kLockShift = 3;
  static constexpr long kTimerFrames = 30;

  engine::Ref<engine::TextLabel> PiggybankAmount;
  engine::Ref<engine::RectTransform> ProgressFill;
  engine::Ref<engine::Transform> ProgressLock;
  engine::Ref<engine::Transform> TimerArm;
  engine::Ref<engine::GameObject> LockedLock;
  engine::Ref<engine::GameObject> UnlockedLock;
  engine::Ref<engine::GameObject> FullLabel;
  engine::Ref<engine::GameObject> TimerContainer;
  engine::Ref<engine::TextLabel> TimerText;
  engine::Ref<engine::TextLabel> DescriptionText;
  engine::Ref<engine::GameObject> HelpContent;
  std::vector<PiggyHelpStep> HelpSteps;
  engine::Ref<engine::TextLabel> HelpFillText;
  engine::Ref<engine::TextLabel> HelpMaxText;
  // The record as read when the popup opened; none before the user data
  // has loaded.
  std::optional<PiggybankData> userPiggy;

  // The fill's width for an amount.
  static float FillWidth(int64_t amount, int64_t maxAmount);
  // The popup's scene (registered under kSceneName).
  static void BuildScene();

  void ShowHelp();
  void HideHelp();

  void Start() override;
  void Update() override;

 private:
  void RefreshPopup();
  void ShowTimeLeft();
  engine::Routine TurnArm();

  engine::Tweener amount_;
  engine::Tweener fill_;
  engine::Tweener helpCount_;
  engine::Coroutine arm_;
};

}  // namespace game
