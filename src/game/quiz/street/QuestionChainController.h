#pragma once
// The question chain: a popup that plays the questions of one quiz job as
// a stack of timed question cards after a 3-2-1 countdown. It reports each
// answer to analytics only; it pays nothing and leaves no result.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "game/quiz/street/QuestionChainJob.h"
#include "game/quiz/street/QuestionChainQuestionScript.h"
#include "game/quiz/street/SingleQuestion2BoosterButton.h"
#include "game/ui/Popup.h"

namespace game {

class QuestionChainController : public Popup {
 public:
  static constexpr const char* kTemplateName = "CanvasPopups/QuestionChain";
  static constexpr const char* kHelpParameter = "help";
  static constexpr const char* kReplyLog = "The question chain's reply: ";
  static constexpr const char* kNoReplyLog = "The question chain got no reply; it closes";
  static constexpr const char* kUnusableReplyLog = "The question chain's reply is unusable: ";
  static constexpr const char* kNoJobBlockLog =
      "The question chain's reply has no job block; the header stays as laid out";
  // The seeded quiz job the layout plays: ten questions, one of them a
  // picture, held by every new player.
  static constexpr int64_t kLayoutJobId = 15;
  static constexpr float kCountdownDelay = 1;
  static constexpr float kCountdownGrowSeconds = 0.5f;
  static constexpr float kCountdownHold = 0.25f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kContainersDelay = 0.25f;
  static constexpr float kContainersFadeSeconds = 0.25f;
  static constexpr float kCountdownFadeDelay = 0.25f;
  static constexpr float kCountdownFadeSeconds = 0.5f;
  static constexpr float kMusicFadeSeconds = 1;
  static constexpr float kCloseDelay = 1;
  static constexpr double kMusicLoopSeconds = 60;
  static constexpr double kCountdownSoundSeconds = 3.5;

  static engine::GameObject* BuildTemplate();

  bool ProvideHelp = false;
  int64_t JobId = kLayoutJobId;
  bool IsCityDiploma = false;
  std::optional<QuestionChainJob> Job;
  engine::Ref<engine::UIImage> ChainProgress;
  std::vector<QuestionChainQuestion> Questions;
  engine::Ref<SingleQuestion2BoosterButton> Booster5050;
  engine::Ref<SingleQuestion2BoosterButton> BoosterFreeze;
  engine::Ref<SingleQuestion2BoosterButton> BoosterBullseye;
  engine::Ref<engine::TextLabel> HeaderText;
  engine::Ref<engine::GameObject> Dart;
  engine::Ref<engine::AudioSource> FreezeSource;
  engine::Ref<engine::AudioSource> BullseyeSource;
  engine::Ref<engine::AudioSource> MusicSource;
  engine::Ref<engine::AudioSource> CountdownSource;
  engine::Ref<engine::TextLabel> CountdownText;
  // The hidden card; each question gets a card made the same way.
  engine::Ref<engine::GameObject> QuestionTemplate;
  std::vector<engine::Ref<QuestionChainQuestionScript>> QuestionObjects;
  int CurrentQuestion = 0;
  engine::Ref<engine::UIImage> ZoomedQuestionImage;
  engine::Ref<engine::CanvasGroup> ZoomedQuestionImageContainer;
  engine::Ref<engine::CanvasGroup> DummyContainer;
  engine::Ref<engine::CanvasGroup> HeaderContainer;
  engine::Ref<engine::CanvasGroup> BoosterContainer;

  void Use5050();
  void UseFreeze();
  void UseBullseye();
  // Shows the card in play's picture full size.
  void ZoomImage();
  void Unzoom();
  void PrepareNextQuestion();
  void LoadNextQuestion();
  // The card in play; none before the first and after the last.
  QuestionChainQuestionScript* CardInPlay() const;
  // Whether play has begun (the countdown's last beat).
  bool PlayStarted() const { return playStarted_; }

  void Start() override;

 private:
  void Replied(const std::optional<std::string>& reply);
  void CloseWithoutResult(const std::string& why);
  void setupChain();
  void StartPlay();
  void renderQuestion();
  engine::Routine EndChain();

  // The card builder: the template and every copy come from it.
  engine::Prefab card_;
  bool playStarted_ = false;
  bool closing_ = false;
};

}  // namespace game
