#pragma once
// The street question: a canvas popup the city's street-question pinpoint
// opens. It takes 10 energy, fetches the city's selected question (an intro
// question until three have been answered right), gives 15 s of real time
// with three boosters, reports the answer and leaves a right answer's
// coins and chest key in the result bundle for the city to pay.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "game/common/JsonReader.h"
#include "game/common/UserPassMissionType.h"
#include "game/net/FormFields.h"
#include "game/quiz/street/SingleQuestion2.h"
#include "game/quiz/street/SingleQuestion2Answer.h"
#include "game/quiz/street/SingleQuestion2BoosterButton.h"
#include "game/quiz/street/StreetQuestionCard.h"
#include "game/ui/Popup.h"

namespace game {

class ShineUIFx;

class SingleQuestion2Controller : public Popup, public StreetQuestionCard {
 public:
  // The stack opens it from its prefab folder under this name.
  static constexpr const char* kTemplateName = "CanvasPopups/SingleQuestion";
  static constexpr const char* kGetQuestionScript = "get_question.php";
  static constexpr const char* kAnsweredScript = "answered_sq.php";
  static constexpr const char* kKeyQuestionParameter = "key_question";
  static constexpr const char* kKeyReceivedResult = "key_received";
  static constexpr const char* kRefreshAchievementsResult = "refresh_achievements";
  static constexpr const char* kEarnedCashResult = "earned_cash";
  static constexpr const char* kAnsweredSingleQuestionPref = "ANSWERED_SINGLE_QUESTION";
  static constexpr const char* kAnsweredSingleQuestionsPref = "ANSWERED_SINGLE_QUESTIONS";
  static constexpr const char* kAnsweredIntroQuestionsPref = "ANSWERED_INTRO_QUESTIONS";
  static constexpr const char* kMenuEnergyPref = "MENU_ENERGY";
  static constexpr const char* kLocationTerm = "Single questions/SINGLE_QUESTION_LOCATION";
  static constexpr const char* kCountryTerm = "Single questions/SINGLE_QUESTION_COUNTRY";
  static constexpr const char* kContinentTerm = "Single questions/SINGLE_QUESTION_CONTINENT";
  static constexpr const char* kWorldTerm = "Single questions/SINGLE_QUESTION_WORLD";
  static constexpr const char* kCorrectEvent = "city_correct_answers";
  static constexpr const char* kWrongEvent = "city_wrong_answers";
  static constexpr const char* kNoQuestionLog =
      "The city has no street question selected; the popup closes";
  static constexpr const char* kUnusableReplyLog =
      "The street question reply is unusable; the popup closes";
  static constexpr const char* kPictureFailedLog = "The street question's picture did not load: ";
  static constexpr const char* kBoosterRefusedLog =
      "The booster spend was refused; nothing is applied: ";
  static constexpr int kEnergyCost = 10;
  static constexpr int kIntroAnswers = 3;
  static constexpr float kPinpointPauseSeconds = 8;
  static constexpr float kBounceDelay = 0.25f;
  static constexpr float kBounceHeight = 25;
  static constexpr float kBounceSeconds = 0.25f;
  static constexpr float kQuestionFadeDelay = 0.35f;
  static constexpr float kQuestionFadeSeconds = 0.1f;
  static constexpr float kFirstAnswerDelay = 0.75f;
  static constexpr float kAnswerDelayStep = 0.1f;

  SingleQuestion2Controller();

  // The template the stack opens.
  static engine::GameObject* BuildTemplate();

  // What a right answer reports to the areas above; an empty slot is skipped.
  struct Hooks {
    // Adds to the season pass's unfinished missions of that type.
    std::function<void(UserPassMissionType type, int64_t amount)> collectPassMissionScores;
  };
  static Hooks& hooks();
  // The header term for a question's weight; none leaves the header as
  // laid out.
  static std::optional<std::string> HeaderTerm(int64_t weight);
  // What both street-question popups share: the fields of
  // "get_question.php" for the selected question (normal) or an intro one,
  // the energy taken locally for it, and the count of right answers (with
  // the pinpoints' pause at the third).
  static FormFields QuestionRequestFields(int64_t selectedId, bool normal);
  static void TakeQuestionEnergy();
  static void CountRightAnswer();

  // Layout parts.
  std::optional<SingleQuestion2> Question;
  engine::Ref<SingleQuestion2BoosterButton> Booster5050;
  engine::Ref<SingleQuestion2BoosterButton> BoosterFreeze;
  engine::Ref<SingleQuestion2BoosterButton> BoosterBullseye;
  engine::Ref<engine::TextLabel> HeaderText;
  engine::Ref<engine::GameObject> Dart;
  std::array<engine::Ref<SingleQuestion2Answer>, 4> Answers;
  engine::Ref<engine::AudioSource> FreezeSource;
  engine::Ref<engine::AudioSource> BullseyeSource;

  // State.
  bool keyQuestion = false;

  void LoadQuestion();
  void Answer(bool correct, int answerIndex) override;
  void Use5050Booster();
  void UseFreezeBooster();
  void UseBullseyeBooster();
  void ZoomImage();
  void Unzoom();

  void Start() override;
  // Replaces the popup's own step: the back key does not close a street
  // question.
  void Update() override;

 private:
  // Clears the result bundle and closes, before any question was asked.
  void CloseWithoutResult(const std::string& why);
  // Whether the reply held a question; it is shown when it did.
  bool QuestionReplied(const std::optional<Json>& reply);
  void LogAnswer(bool correct, int answerIndex);
  // The coins the backend says the answer credited, or none for a reply
  // that does not say.
  static std::optional<int64_t> CreditedCoins(const std::optional<Json>& reply);
  // The backend has kept the answer: a right one is paid what it credited.
  void Recorded(bool correct, int64_t credited);
  std::vector<SingleQuestion2Answer*> AnswerButtons() const override;
  // Spends one booster of the type; `effect` runs once the backend took it.
  // A lambda, not a member pointer: the effects live in the shared base, and
  // a base member called through a derived member pointer trips the
  // sanitizer's type check.
  void SpendBooster(const char* type, bool& used, bool& pending,
                    SingleQuestion2BoosterButton* button, std::function<void()> effect);
  void ApplyFreeze();
  void ApplyBullseye();
  engine::Routine renderQuestion();
  engine::Routine CloseAfter(float seconds);

  // A spend is on its way; a second tap waits for its answer.
  bool pending5050_ = false;
  bool pendingFreeze_ = false;
  bool pendingBullseye_ = false;
  bool closing_ = false;
  // The answer's record has come back, kept or given up on; the popup
  // closes only then.
  bool answerSettled_ = false;
};

}  // namespace game
