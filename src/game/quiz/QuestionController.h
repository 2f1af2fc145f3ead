#pragma once
// The job quiz popup of the city: a persistent singleton that asks a job's,
// a souvenir's, a city event's or a city diploma's questions on a real-time
// timer, pays on the salary curve and writes the quiz's result for the
// city's result dispatcher.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/ParameterPassing.h"
#include "game/net/FormFields.h"
#include "game/quiz/QuestionAnswer.h"
#include "game/quiz/QuestionCashContainer.h"
#include "game/quiz/QuestionGameAward.h"
#include "game/quiz/QuestionGameDoubleCash.h"
#include "game/quiz/QuestionHeaderBarSettings.h"
#include "game/quiz/QuestionItem.h"
#include "game/quiz/QuestionObjectScript.h"
#include "game/quiz/QuestionTicketAward.h"
#include "game/quiz/QuizBoosters.h"

namespace game {

class AsyncImageScript;

class QuestionController : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Question/QuestionPopup";
  static constexpr const char* kObjectName = "QuestionPopup";
  static constexpr const char* kQuestionsScript = "get_job_questions.php";
  static constexpr const char* kCityDiplomaScript = "get_city_diploma_questions.php";
  static constexpr const char* kCityMenuObject = "CityMenu";
  static constexpr const char* kDefaultQuestionCount = "10";
  static constexpr const char* kX2ReceivedPrefix = "X2_RECEIVED_";
  static constexpr const char* kQuestionEvent = "question";
  static constexpr const char* kScreenJob = "Question job";
  static constexpr const char* kScreenCityDiploma = "City diploma";
  static constexpr const char* kTopLayer = "TopLayer";
  static constexpr const char* kGreatJobTerm = "City Diploma/CITY_DIPLOMA_GREAT_JOB";
  static constexpr const char* kOhNoTerm = "City Diploma/CITY_DIPLOMA_OH_NO";
  static constexpr const char* kOhNoLastTerm = "City Diploma/CITY_DIPLOMA_OH_NO_LAST";
  static constexpr int kAnswerButtons = 4;
  static constexpr int kDefaultFactors = 10;
  static constexpr int kCountdownSeconds = 3;
  static constexpr int kCityDiplomaTries = 3;
  static constexpr int kDefaultDiplomaRequirement = 8;
  static constexpr float kStartDelaySeconds = 1;
  static constexpr float kFirstQuestionWait = 0.5f;
  static constexpr float kAwardPollSeconds = 0.1f;
  static constexpr float kAfterAwardsSeconds = 1.5f;
  static constexpr float kCardOutSeconds = 0.75f;
  // A picture that has not called back by then opens the question anyway,
  // counted from the end of the card's slide.
  static constexpr float kPictureDeadlineSeconds = 10;
  static constexpr float kDoubleCashSeconds = 1;
  static constexpr float kTicketDelaySeconds = 1.3f;
  static constexpr float kCoinFlyTimeScale = 1.4f;
  static constexpr float kCashCountDelay = 0.5f;
  static constexpr float kCashCountSeconds = 0.8f;
  static constexpr float kMusicDelaySeconds = 4.3f;
  static constexpr float kClockSoundSeconds = 5;
  // Less than this left counts as no time left, so that a wait of exactly
  // the question's seconds on a stepped clock ends it.
  static constexpr double kTimeUpEpsilon = 1e-6;
  static constexpr float kHeaderInY = 3.58f;
  static constexpr float kHeaderOutY = 7;
  static constexpr float kAwardFadeSeconds = 0.5f;
  static constexpr float kAwardFadeAlpha = 0.5f;
  static constexpr float kFreezeSeconds = 10;
  static constexpr float kFrozenPitch = 0.4f;
  static constexpr float kFreezeSlowDownSeconds = 3;
  static constexpr float kFreezeEndSeconds = 3;
  static constexpr float kFrozenAnimationSpeed = 5;
  static constexpr const char* kFailedReplyLog = "The quiz reply is unusable, the quiz closes: ";
  static constexpr const char* kNoQuestionsLog = "The quiz got no reply; it closes";
  static constexpr const char* kMissingParametersLog = "Missing parameters";
  static constexpr const char* kMissingJobKeyLog = "The quiz reply's job block lacks ";
  static constexpr const char* kSalaryFactorsLog = "sf: ";
  static constexpr const char* kNoCountdownLog = "The quiz has no countdown; it starts at once";

  // The controller, made from its template when there is none.
  static QuestionController* Instance();

  // The result dispatcher belongs to the start-up, above this area, which
  // fills this.
  struct Hooks {
    // Runs another pass over the result bundle.
    std::function<void()> refreshResults;
  };
  static Hooks& hooks();
  // Whether a quiz popup is shown, without making the controller.
  static bool IsShown();
  static engine::GameObject* BuildTemplate();

  // The salary factors' refit to n questions: entry i of n takes the old
  // table's entry at max(floor(i / n * length) - 1, 0), the last one the
  // old table's last. An empty table refits the default one.
  static std::vector<float> RefitSalaryFactors(const std::vector<float>& old, int n);
  static std::vector<float> DefaultSalaryFactors();
  // Reads the quiz's question objects; none with the reason when one is
  // unusable or there are none. The card shows alternatives 0 to 3, so each
  // question needs four with a right one among them.
  static std::optional<std::vector<QuestionItem>> ReadQuestions(const Json* list, std::string& why);
  // The salary-factor table's object form: the values of the entries whose
  // key is a whole number, in the reply's order of the keys; empty for
  // anything but an object.
  static std::vector<float> ReadSalaryFactors(const OrderedJson& table);

  bool InOnboarding = false;
  bool ProvideHelp = false;
  // The job asked for and recorded; the player's job it was taken from
  // (0 for none).
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t JobLevel = 0;
  // The launch keys' salary per item until the reply's decimal one, cut to
  // a whole number, replaces it (an event keeps the launch keys' one).
  int32_t SalaryPerItem = 0;
  // The launch keys' whole diploma salary; minSalary starts from it and
  // takes the reply's decimal one, which the quiz judges by.
  int32_t MinSuccessSalary = 0;
  bool mayClick = false;
  bool started = false;
  int32_t quizTickets = 0;
  int32_t currentCash = 0;
  bool souvenir = false;
  bool diplomaAwardIsActive = false;
  bool souvenirAwardIsActive = false;
  int32_t correctAnswers = 0;
  int64_t souvenirId = 0;
  float minSalary = 0;
  int32_t maxSalary = 200;
  int32_t currentQuestionNumber = 0;
  float requiredPercent = 0;
  std::vector<QuestionItem> questions;
  QuestionItem question;
  int32_t maxTime = 20;
  float currentTime = 20;
  bool soundTimerIsPlaying = false;
  bool hideTickets = false;
  int32_t ticketsUsed = 0;
  bool x2Received = false;
  bool cityDiploma = false;
  std::vector<float> salaryFactors;
  bool keyEarned = false;
  engine::Ref<QuestionObjectScript> currentQuestionObject;
  bool Shown = false;
  bool hasOpenedBuyBoosters = false;
  bool buyBoostersIsOpen = false;
  bool shownCityDiplomaCompleted = false;
  bool timeIsPaused = false;
  float freezeTime = 10;
  bool hasSpedUpMusic = false;
  bool notBoosterPaused = false;
  std::vector<engine::Ref<engine::BoxCollider2D>> boxColliders;
  // Scratch indexes of the 50/50 and the bullseye.
  int32_t lookingIndex = 0;
  int32_t lookingIndexDart = 0;

  // The city-diploma run's streak (what its header counts).
  int32_t cityDiplomaRequirement = kDefaultDiplomaRequirement;
  int32_t cityDiplomaNumber = 1;
  int32_t currentStreak = 0;
  int32_t bestStreak = 0;
  int32_t wrongAnswers = 0;
  // The progress bar's fill (1 when the full salary is paid, 1.1 after a
  // fully right souvenir quiz).
  float progressFill = 0;

  // Scene references of the template.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> QuestionsHeader;
  engine::Ref<engine::GameObject> CityDiplomaHeader;
  engine::Ref<engine::TextLabel> CashContainer;
  engine::Ref<engine::GameObject> CashContainerCoins;
  engine::Ref<engine::GameObject> doubleCashObject;
  engine::Ref<engine::GameObject> ticketAwardObject;
  engine::Ref<engine::GameObject> diplomaAwardObject;
  engine::Ref<engine::GameObject> souvenirAwardObject;
  engine::Ref<engine::GameObject> chestKeyObject;
  engine::Ref<engine::GameObject> QuestionSouvenirImage;
  // Loads the souvenir item's picture or the event's icon for the award.
  engine::Ref<AsyncImageScript> SouvenirImageLoader;
  engine::Ref<engine::GameObject> RegularJobIcon;
  engine::Ref<engine::GameObject> textAnswerObject1;
  engine::Ref<engine::GameObject> textAnswerObject2;
  engine::Ref<engine::GameObject> textAnswerObject3;
  engine::Ref<engine::GameObject> textAnswerObject4;
  // The four answer objects in order (textAnswerObject1 to 4).
  std::vector<engine::Ref<engine::GameObject>> answerObjects;
  engine::Ref<engine::SpriteRenderer> ProgressBar;
  engine::Ref<engine::TextLabel> counterText;
  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<engine::GameObject> IntroContainer;
  engine::Ref<engine::AudioSource> MusicSource;
  engine::Ref<engine::AudioSource> clapSource;
  engine::Ref<engine::GameObject> QuestionObject;
  engine::Ref<engine::GameObject> timerObject;
  engine::Ref<engine::GameObject> headerBars;
  engine::Ref<engine::GameObject> QuestionsContainer;
  engine::Ref<engine::GameObject> boosterButtonParent;
  engine::Ref<engine::GameObject> Booster5050Container;
  engine::Ref<engine::GameObject> BoosterBullseyeContainer;
  engine::Ref<engine::GameObject> BoosterFreezeContainer;
  engine::Ref<Booster5050> booster5050;
  engine::Ref<BoosterFreeze> boosterFreeze;
  engine::Ref<BoosterBullseye> boosterBullseye;
  // The effects of the boosters.
  engine::Prefab booster5050Bolt;
  engine::Prefab booster5050BoltHit;
  engine::Prefab freezeAnimation;
  engine::Prefab bullseyeDart;
  engine::Prefab bullseyeHitEffect;
  engine::Ref<engine::GameObject> freezeAnimationObj;
  engine::Ref<engine::ParticleSystem> smokeParticles;
  engine::Ref<engine::SpriteRenderer> backgroundAlpha;

  void Show(bool souvenirMode = false, bool help = false);
  void ShowCityDiploma(int64_t requirement, int32_t number);
  void Hide();
  void goBack() { Hide(); }
  // Tells the city that results are waiting: the dispatcher, the
  // fireworks, the energy gauge, the totals and the held jobs.
  void Refresh();
  // Reads the reply of the question request; none when it failed.
  void setUpQuestions(const std::optional<std::string>& jsonString, bool isCityDiploma = false);
  void StartGame();
  bool IsCityDiploma() const { return cityDiploma; }
  // Coins the next right answer adds.
  int32_t NextEarnings() const;
  // Coins after k right answers on the salary curve.
  int32_t CashAfter(int32_t k) const;
  // The right answer that pays the full salary: the tenth, or the last
  // question's when there are more.
  int32_t LastAnswer() const;
  void fixSalaryFactors();
  void PlayClapSound();
  static void SetLayerRecursively(engine::GameObject* go, int layerNumber);
  void UseTicket() {}
  // The answer of the current question; auto is a time-out.
  void answered(bool correct = false, bool autoAnswer = false);
  void SetAnswerButtonsClickable(bool isClickable);
  // Which question is on screen: changes each time one opens.
  int QuestionRun() const { return questionRun_; }
  // The boosters' effects, sent by their buttons once the spend went
  // through.
  void UseBooster5050();
  void UseBoosterFreeze();
  void UseBoosterBullseye();
  // The bullseye's pause: the timer stops without using up a freeze.
  void NonBoosterPauseTime(bool shouldPause);
  void SetFreezeAnimationSpeed(float speed);
  void ResetCash();
  // The layout of the questions header, its award objects and the coin
  // display (null when the template lacks them).
  QuestionHeaderBarSettings* Header() const;
  QuestionGameAward* DiplomaAward() const;
  QuestionGameAward* SouvenirAward() const;
  QuestionGameDoubleCash* DoubleCashAward() const;
  QuestionTicketAward* TicketAward() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Initialize();
  // Hides the city's menu and departure board until the close.
  void HideCity();
  void DropCountdown();
  void PostRequest(const Bundle& bundle);
  // Asks the job's questions; a second unusable reply takes the failure path.
  void AskJobQuestions(FormFields fields, bool retried);
  static bool UsableJobQuestions(const std::optional<std::string>& reply);
  // Closes before or without a quiz: the job keys go, no result stays.
  void CloseWithoutResult(const std::string& why);
  bool QuizEnded();
  void Finish();
  void AfterCountdown();
  void OpenQuestion();
  // The question's seconds count from now.
  void StartClock();
  void setCash();
  void SetProgress(float fill);
  QuestionAnswer* Button(int k) const;
  // Shrinks the popup's frame to the view it is seen through.
  void FitToView();
  // A point of the popup's frame, in the world.
  engine::Vector3 FramePoint(engine::Vector3 p) const;
  void MoveHeader(float y, float seconds);
  engine::Routine loadNextQuestion();
  engine::Routine slowLoadNextQuestion();
  void ResetBoosters();
  void TweenMusicPitch(float to, float seconds);
  // The souvenir award, grey and won, shows the picture.
  void GiveSouvenirAward(const std::shared_ptr<engine::Sprite>& picture, bool enableRenderer);
  // The quiz music's pitch, slowed by a freeze; 1 without a music source.
  float MusicPitch() const;
  void SetMusicPitch(float pitch);
  // Whether an award animation of this answer still runs.
  bool AwardsRunning() const;
  engine::Routine BoosterRemoveTwo();
  engine::Routine BoosterFreezeTime();
  engine::Routine BoosterThrowDart();
  engine::Routine ParticlesDelay(engine::Ref<engine::Transform> at);
  engine::Routine slowSetNewCashAmount();
  engine::Routine fadeInSouvenirAward(float duration);
  engine::Routine fadeInDiplomaAward(float duration);
  engine::Routine FadeInAward(engine::Ref<engine::GameObject> award, float duration);
  engine::Routine PictureDeadline(engine::Ref<QuestionObjectScript> card);

  std::vector<engine::Ref<engine::GameObject>> hiddenOnShow_;
  // The running 3-2-1, which sits beside the content, not in it.
  engine::Ref<engine::GameObject> countdown_;
  // Bumped when a question opens, so that an earlier question's freeze
  // does not end this one's pause.
  int questionRun_ = 0;
  // The boosters applied to the question on screen.
  bool used5050_ = false;
  bool usedFreeze_ = false;
  bool usedBullseye_ = false;
  // The request was a souvenir job's ("souvenir_id").
  bool souvenirJob_ = false;
  // The current question has opened (picture in, or given up waiting).
  bool pictureOpened_ = false;
  // Bumped on every opening and closing, so that the callbacks of an
  // earlier quiz do nothing.
  int run_ = 0;
  // The timer in double precision: the seconds left and the real-time
  // clock's reading at the last step.
  double remaining_ = 20;
  double lastStep_ = 0;
};

}  // namespace game
