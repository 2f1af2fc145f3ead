#pragma once
// The popup a job mini game opens when play is over. It tells whether the
// job's diploma was earned, reports the game to analytics and offers the way
// on: a continue for a price (seconds for a timed game, lives for a lives
// game; the offer is TryAgainScript's) or the finish, which writes the job's
// result and takes the player back to the city.
//
// The entry point every game follows: when play is over and the salary bar
// is still, call the full ShowPopup with the controller's object, isGame
// true, the job's level, id and record id, the salary counter's amount as
// earned, success = earned >= the job's minimum success salary, and either
// the seconds of a continue with 0 lives (a timed game) or 0 seconds with
// the lives of a continue (a lives game). When a continue is granted the
// popup sends "ContinueGame" with that number (int32) to the controller's
// object and goes away; play then resumes and may end here again.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/EndPopupBase.h"

namespace game {

class MiniGameEndedPopup : public EndPopupBase {
 public:
  static constexpr const char* kSceneName = "MiniGameEndedPopup";
  static constexpr const char* kEventName = "minigame";
  // The other result key of a granted continue, left by the offer below.
  static constexpr const char* kWatchedAdContinue = ContinueOffer::kWatchedAdContinue;

  // The game that opened the popup last; it receives "ContinueGame".
  static engine::Ref<engine::GameObject>& GameController();
  // What a continue grants, kept from the last full ShowPopup while the
  // app runs.
  static int32_t& ContinueGameLives();
  static int32_t& ContinueGameTime();
  static int32_t GetContinueGameTime() { return ContinueGameTime(); }
  static int32_t GetContinueGameLives() { return ContinueGameLives(); }

  // The entry point for the games: keeps the continue values, then opens
  // the popup as the short form does.
  static void ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                        int64_t jobId, int64_t userJobId, int64_t earned, bool success,
                        int32_t extraTime, int32_t extraLives = 0);
  // Opens the popup with the continue values of the last call.
  static void ShowPopup(engine::GameObject* gameController, bool isGame, int32_t jobLevel,
                        int64_t jobId, int64_t userJobId, int64_t earned, bool success);
  // The open popup, or null.
  static MiniGameEndedPopup* Instance();

  bool IsTime = false;

  engine::Ref<engine::GameObject> TitleGameTime;
  engine::Ref<engine::GameObject> TitleGameLives;
  engine::Ref<engine::GameObject> GameTimeFailContainer;
  engine::Ref<engine::GameObject> GameLivesFailContainer;

  // Whether the failure layout sells a continue: only one that grants
  // something.
  bool OffersContinue() const;
  // Back on top: resumes the game when the offer above left a continue.
  void RefreshPopup();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  void SendEvent() const;
};

// The continue button of a failure layout; its text names what a continue
// grants in place of "[0]".
class MiniGameEndedBuyContinueButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kPlaceholder = ContinueOffer::kPlaceholder;

  engine::Ref<MiniGameEndedPopup> MiniGameEnded;
  engine::Ref<engine::TextLabel> buttonText;
  bool isTime = true;

  void Awake() override;
  void Start() override;
  void Clicked();
};

class MiniGameEndedFinishButtonScript : public engine::Behaviour {
 public:
  engine::Ref<MiniGameEndedPopup> MiniGameEnded;

  void Awake() override;
  void Clicked();
};

}  // namespace game
