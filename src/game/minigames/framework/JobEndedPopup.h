#pragma once
// The time-only end popup, the simpler twin of MiniGameEndedPopup that some
// games open: the diploma earned or missed, a continue of seconds for
// tickets only (BuyContinueScript's offer), and the finish with the same
// results. It reports nothing to analytics.
//
// A game ends by calling ShowPopup with its controller's object, isGame,
// its job's level, id and record id, the earned salary and success = earned
// >= the minimum success salary, and, in the long form, the seconds of a
// continue (0 keeps the last ones, 10 at first). A bought continue sends
// "ContinueGame" with the seconds (int32) to the controller's object.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/EndPopupBase.h"

namespace game {

class JobEndedPopup : public EndPopupBase {
 public:
  static constexpr const char* kSceneName = "JobEndedPopup";
  static constexpr int32_t kDefaultContinueSeconds = 10;

  // The game that opened the popup last; it receives "ContinueGame".
  static engine::Ref<engine::GameObject>& GameController();
  // The seconds a continue grants; 10 when the app starts.
  static int32_t& ContinueGameTime();
  static int32_t GetContinueGameTime() { return ContinueGameTime(); }

  static void ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                        int64_t jobId, int64_t userJobId, int64_t earned, bool success);
  // The same; seconds above 0 become what a continue grants.
  static void ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                        int64_t jobId, int64_t userJobId, int64_t earned, bool success,
                        int32_t extraTime);
  // The open popup, or null.
  static JobEndedPopup* Instance();

  engine::Ref<engine::GameObject> TitleGame;
  engine::Ref<engine::GameObject> GameFailContainer;

  // Back on top: resumes the game when a continue was bought.
  void RefreshPopup();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The popup's scene (registered under kSceneName).
  static void BuildScene();
};

// The continue button; its text names the seconds in place of "[0]".
class JobEndedBuyContinueButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kPlaceholder = ContinueOffer::kPlaceholder;

  engine::Ref<JobEndedPopup> JobEnded;
  engine::Ref<engine::TextLabel> buttonText;

  void Awake() override;
  void Start() override;
  void Clicked();
};

class JobEndedFinishButtonScript : public engine::Behaviour {
 public:
  engine::Ref<JobEndedPopup> JobEnded;

  void Awake() override;
  void Clicked();
};

}  // namespace game
