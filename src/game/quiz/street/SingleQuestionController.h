#pragma once
// The older street question: a world-space card in the city that plays the
// same single question as the street-question popup (10 energy,
// "get_question.php", "answered_sq.php", the same counters), with 20 s on
// the game timer, the quiz's three boosters, the report flag and the ticket
// offer, where a paid use buys one more try. It removes itself at the end.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/city/CityMusic.h"
#include "game/common/UserPassMissionType.h"
#include "game/net/AsyncImageScript.h"
#include "game/quiz/GameTicket.h"
#include "game/quiz/QuestionItem.h"
#include "game/quiz/QuizBoosters.h"
#include "game/quiz/street/SingleQuestionAnswer.h"
#include "game/ui/GameTimerScript.h"

namespace game {

class SingleQuestionController;

// On the card: its animator's events "Shown" and "Hidden" reach the
// controller through here.
class SingleQuestionContent : public engine::Behaviour {
 public:
  static constexpr const char* kShown = "Shown";
  static constexpr const char* kHidden = "Hidden";

  engine::Ref<SingleQuestionController> Controller;

  void Awake() override;
  void Shown();
  void Hidden();
};

class SingleQuestionController : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Question/SingleQuestion";
  static constexpr const char* kLastPlayedPref = "LAST_SQ_PLAYED";
  static constexpr const char* kShownTrigger = "Shown";
  static constexpr const char* kHideTrigger = "Hide";
  static constexpr const char* kPauseTime = "PauseTime";
  static constexpr const char* kFetchErrorLog = "ERROR FETCHING SQ";
  static constexpr const char* kNoQuestionLog = "QuestionId == ";
  static constexpr const char* kNoCityLog =
      "The street question found no city controller; it removes itself";
  static constexpr const char* kLateTicketLog =
      "A ticket's try came after the street question was answered; it buys nothing";
  static constexpr int kQuestionSeconds = 20;

  // The result dispatcher and what a right answer reports to lie above this
  // area, whose registration fills these; an empty slot is skipped.
  struct Hooks {
    // Runs another pass over the result bundle.
    std::function<void()> refreshResults;
    // Adds to the season pass's unfinished missions of that type.
    std::function<void(UserPassMissionType type, int64_t amount)> collectPassMissionScores;
  };
  static Hooks& hooks();
  static constexpr float kActivateSeconds = 0.1f;
  static constexpr float kFlagFadeSeconds = 0.2f;
  static constexpr float kNextQuestionSeconds = 2;
  static constexpr float kFrozenPitch = 0.4f;
  static constexpr float kPitchDownSeconds = 3;
  static constexpr float kPitchHoldSeconds = 7;
  static constexpr float kPitchUpSeconds = 3;
  static constexpr float kPitchBackSeconds = 2;
  static constexpr float kFrozenEffectSpeed = 5;
  static constexpr float kBoltHitSeconds = 0.2f;
  static constexpr float kDartStepSeconds = 0.2f;
  static constexpr float kDartTurnSeconds = 0.7f;
  static constexpr float kDartScale = 0.6f;
  static constexpr float kDartDepth = -2.5f;
  static constexpr float kFlagScale = 1.2f;
  // Where the report flag sits on the card.
  static constexpr float kFlagX = 4.177f;
  static constexpr float kFlagY = 3.712f;

  static engine::GameObject* BuildTemplate();

  // State.
  bool ProvideHelp = false;
  std::vector<QuestionItem> questions;
  QuestionItem question;
  int currentQuestionNumber = 0;
  int cashGainForSingleCorrect = 50;
  bool mayClick = false;
  engine::Ref<CityMusic> cityMusic;
  // The city music's pitch: slowed by a freeze. Kept here, as the
  // engine's sources play at one speed.
  float musicPitch = 1;
  int currentCash = 0;
  int64_t questionId = 0;
  bool imageLoaded = false;
  bool keyQuestion = false;
  engine::Ref<engine::GameObject> rqGo;
  int lookingIndex = 0;
  int lookingIndexDart = 0;
  std::vector<engine::Ref<engine::Collider2D>> boxColliders;
  bool activated = false;
  // Tries bought with tickets and not yet spent on a wrong answer.
  int extraTries = 0;

  // Layout parts.
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> ObjectToDestroy;
  engine::Ref<engine::TextLabel> questionText;
  engine::Ref<engine::TextLabel> shortQuestionText;
  std::array<engine::Ref<SingleQuestionAnswer>, 4> textAnswerObjects;
  engine::Ref<engine::GameObject> ImageLoadingObject;
  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<GameTimerScript> GameTimer;
  engine::Ref<engine::GameObject> questionObject;
  engine::Ref<engine::GameObject> imageQuestionObject;
  engine::Ref<AsyncImageScript> imageObject;
  engine::Ref<GameTicket> gameTicketObject;
  engine::Ref<engine::GameObject> TextQuestionGlobal;
  engine::Ref<engine::GameObject> TextQuestionCountry;
  engine::Ref<engine::GameObject> TextQuestionCity;
  engine::Ref<engine::GameObject> ImageQuestionGlobal;
  engine::Ref<engine::GameObject> ImageQuestionCountry;
  engine::Ref<engine::GameObject> ImageQuestionCity;
  engine::Ref<engine::SpriteRenderer> imageMaskSprite;
  engine::Ref<engine::SpriteRenderer> imageSprite;
  engine::Ref<engine::GameObject> booster5050ButtonParent;
  engine::Ref<Booster5050> booster5050;
  engine::Ref<BoosterFreeze> boosterFreeze;
  engine::Ref<BoosterBullseye> boosterBullseye;
  engine::Prefab booster5050Bolt;
  engine::Prefab booster5050BoltHit;
  engine::Prefab freezeAnimation;
  engine::Prefab bullseyeDart;
  engine::Prefab bullseyeHitEffect;
  engine::Ref<engine::GameObject> freezeAnimationObj;
  engine::Ref<engine::ParticleSystem> smokeParticles;
  engine::Ref<engine::GameObject> Booster5050Container;
  engine::Ref<engine::GameObject> BoosterBullseyeContainer;
  engine::Ref<engine::GameObject> BoosterFreezeContainer;

  // The answer of the question: from a tapped button with its
  // alternative's index, from the timer with none (0).
  void answered(bool correct, int answerIndex = 0);
  // The question has its answer (a bought try does not count as one).
  bool IsAnswered() const { return answered_; }
  // The card has come in.
  void Shown();
  // The card has gone out.
  void Hidden();
  void hideLoading();
  void activateTimer();
  // Writes the results and takes the card out.
  void EndPopup();
  void goBack();

  void UseBooster5050();
  void UseBoosterFreeze();
  void UseBoosterBullseye();
  void UseTicket();
  void PauseTime(bool pause);
  void SetAnswerButtonsClickable(bool clickable);
  void PauseGame();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Remove();
  void QuestionReplied(const std::optional<std::string>& reply);
  void fixWithJson(const std::optional<std::string>& jsonString);
  void ShowBadges(const std::string& term, engine::GameObject* text, engine::GameObject* image);
  void LogAnswer(bool correct, int answerIndex);
  void TweenMusicPitch(float to, float seconds);
  void SetFreezeEffectSpeed(float speed);
  // The timer holds while a freeze or the bullseye's pause holds it.
  void HoldTimer();
  // Wrong alternatives a try could still be spent on.
  int WrongLeft() const;
  // No more tries are sold than wrong alternatives are left to spend them on.
  void LimitTicketOffer();
  SingleQuestionAnswer* Button(int k) const;
  engine::Routine loadNextQuestion(float delay = 0);
  engine::Routine BoosterRemoveTwo();
  engine::Routine BoosterFreezeTime();
  engine::Routine BoosterThrowDart();
  engine::Routine ParticlesDelay(engine::Ref<engine::Transform> at);
  // A wrong answer tapped while a try is being bought waits for the
  // backend's word on it.
  engine::Routine AwaitTicket(int answerIndex);
  void SetBoostersClickable(bool on);

  bool answered_ = false;
  bool ended_ = false;
  bool removed_ = false;
  bool cardShown_ = false;
  bool freezeHold_ = false;
  bool pauseHold_ = false;
  bool ticketHold_ = false;
  // The boosters applied to this question (their spends went through).
  bool used5050_ = false;
  bool usedFreeze_ = false;
  bool usedBullseye_ = false;
  // The energy taken for the request, given back when no reply comes.
  int64_t energyTaken_ = 0;
  // The reports popup was opened on the way out; its close pays the
  // results.
  bool reportsOpened_ = false;
  engine::Tweener pitchTween_;
};

}  // namespace game
