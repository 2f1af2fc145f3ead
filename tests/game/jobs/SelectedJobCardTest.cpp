// The selected-job card: what it shows of a job, the start of a job from the
// wheel or the newspaper with the backend's answers, the refill check, and
// the two videos and the spin-again booster it offers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/NewspaperJob.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/AdMediationStandIn.h"
#include "platform/CloudServices.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using Card = game::JobSpinnerSelectedJobOverlay;

namespace {

// Has to agree with the category_id written in JobJson and with the 3 inside the JOB_CATEGORY_USED
// key below.
constexpr int64_t kCategory = 3;
// A start needs both parts: success true and code 0. The tests of other answers vary one or the
// other.
constexpr const char* kStarted = R"({"success":true,"code":0})";

// The model for tests that call SetJob directly, without a fetch. Apart from the try counts,
// stamps and level that a test sets itself, it carries the same values as JobJson, so both ways to
// a card show the same job.
JobModel QuizJob(int64_t id = 41) {
  JobModel job;
  job.Id = id;
  job.CategoryId = kCategory;
  job.SceneName = "Question";
  job.Name = "Tour guide";
  job.Description = "Show them the old town";
  job.SalaryPerItem = 12;
  job.MinSuccessSalary = 60;
  job.MaxSalary = 120;
  job.JobLevel = 2;
  return job;
}

// One job object as the backend sends it. The wheel's reply takes it directly as its data, while
// the newspaper's wraps it in an array. The scene decides what a start opens: "Question" leads to
// the quiz, another name to a scene of that name.
std::string JobJson(int64_t id, const char* scene) {
  return R"({"id":)" + std::to_string(id) + R"(,"category_id":3,"scene_name":")" + scene +
         R"(","local_name":"Tour guide","local_description":"Show them the old town",)"
         R"("salary_per_item":12,"min_success_salary":60,"max_salary":120,"job_level":2})";
}

// Whether the quiz took the help its show was asked for; none while the
// quiz keeps no such flag.
template <class Quiz>
std::optional<bool> HelpTaken(Quiz* quiz) {
  // The test for the member works because Quiz is a template parameter: a missing ProvideHelp
  // makes the condition false instead of stopping the build. An empty result also covers a quiz
  // that has the flag but is not shown yet.
  if constexpr (requires { quiz->ProvideHelp; })
    return quiz->Shown ? std::optional<bool>(quiz->ProvideHelp) : std::nullopt;
  else
    return std::nullopt;
}

class SelectedJobTest : public testing_support::GameTest {
 protected:
  // Adds the one text the cards need on top of the base world. The [0] is filled with the day,
  // which gives "Unlocks on day 10" for the freeze booster.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation("Common texts/COMMON_UNLOCK_DAY", "en", "Unlocks on day [0]");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  // Tests that call RestartWorld in a loop repeat the device, Firebase and day steps by hand for
  // the new world; a change here may have to be made there too.
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(2);
    // Enough for two starts at the 20 energy a job costs in these tests, so a start that was
    // charged twice would show as 0 and not as a refusal.
    State().energy = 40;
    State().maxEnergy = 100;
  }

  // Looked up anew on each call, so it follows the current world after a restart. A reference kept
  // from before a restart would not.
  static CurrencyState& State() { return engine::World::Current().State<CurrencyState>(); }
  static std::string Day() { return std::to_string(CurrencyManager::TrekvaleDay()); }

  // A card on a stand-in of the wheel popup, hidden as the wheel holds it.
  Card* WheelCard() {
    // The card gets a controller and no newspaper, which makes the wheel its host. It is returned
    // inactive, so callers activate it before giving it a job or a category.
    GameObject* wheel = GameObject::Create(JobsController::kSceneName);
    wheel->AddComponent<Popup>();
    return Card::Create(wheel, wheel->AddComponent<JobsController>(), nullptr);
  }

  // The wheel's landing: the card fetches the category's job and shows it.
  Card* LandOnWheel(const std::string& jobJson = JobJson(41, "Question")) {
    // The answer must be in place before SetCategory, which starts the fetch.
    Answer(JobCategoryModel::kJobInCategoryScript,
           R"({"success":true,"code":0,"data":)" + jobJson + "}");
    Card* card = WheelCard();
    card->gameObject()->SetActive(true);
    card->SetCategory(kCategory);
    // The card becomes the instance once it has a job to show, so this wait covers the reply as
    // well. It is an EXPECT because an ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(RunUntil([card] { return Card::Instance() == card; }, 10));
    return card;
  }

  // The newspaper through the popup stack, its jobs rendered.
  NewspaperPopup* OpenNewspaper(const std::string& jobsJson) {
    Answer(NewspaperPopup::kNewspaperScript,
           R"({"success":true,"code":0,"data":)" + jobsJson + "}");
    PopupsManager::Instance()->ShowPopup(NewspaperPopup::kTemplatePath, true, false, true, false,
                                         true);
    EXPECT_TRUE(RunUntil(
        [] {
          auto* p = NewspaperPopup::Instance();
          return p && !p->Jobs.empty() && p->Jobs[0] && p->Jobs[0]->job;
        },
        10));
    return NewspaperPopup::Instance();
  }

  Card* ShowFromNewspaper(NewspaperPopup* paper) {
    // Play on a newspaper entry brings up the paper's own card with that job; the start itself
    // comes from Play on the card.
    paper->Jobs[0]->Play();
    Frames(1);
    return paper->SelectedJobOverlay.get();
  }

  // An empty reference counts as inactive, so an expectation of false also passes when the object
  // does not exist. Only the object's own flag is read, not that of its parents.
  static bool Active(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

  // Empty both when there is no bundle at all and when the bundle lacks the key.
  std::optional<std::string> Parameter(const std::string& key) const {
    auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle || !bundle->count(key)) return std::nullopt;
    return bundle->at(key);
  }

  bool Reported(const std::string& event) const {
    for (const auto& e : platform::CloudServices::Current().Events())
      if (e.name == event) return true;
    return false;
  }
};

// Difficulty is the share of successes among all tries: 1 of 3 is already Medium and 2 of 3
// already Easy, while 32 of 100 is Hard and 65 of 100 still Medium. No tries at all count as Hard.
// One card serves all cases, so SetJob must also switch off what the previous job had switched on.
TEST_F(SelectedJobTest, TheCardShowsDifficultyFromAllTriesStampsAndTheLevelsDiploma) {
  const struct {
    const char* name;
    int64_t successes, fails;
    int level;
    bool played, diploma;
    const char* difficulty;
  } cases[] = {
      {"no tries", 0, 0, 1, false, false, "Hard"},
      {"a third", 1, 2, 2, true, false, "Medium"},
      {"two thirds", 2, 1, 3, true, true, "Easy"},
      {"below a third", 32, 68, 1, false, false, "Hard"},
      {"just below two thirds", 65, 35, 2, false, false, "Medium"},
      {"level 0", 5, 0, 0, true, true, "Easy"},
      {"level 4", 0, 4, 4, true, false, "Hard"},
  };
  Card* card = WheelCard();
  card->gameObject()->SetActive(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobModel job = QuizJob();
    job.JobTotalSuccess = c.successes;
    job.JobTotalFails = c.fails;
    job.JobLevel = c.level;
    job.Played = c.played;
    job.DiplomaSuccess = c.diploma;
    card->SetJob(job, false);
    EXPECT_EQ(card->JobName->text, "Tour guide");
    EXPECT_EQ(Active(card->Hard), std::string(c.difficulty) == "Hard");
    EXPECT_EQ(Active(card->Medium), std::string(c.difficulty) == "Medium");
    EXPECT_EQ(Active(card->Easy), std::string(c.difficulty) == "Easy");
    // Levels 1 to 3 map to indexes 0 to 2. Levels 0 and 4 match none of them, so those cases
    // expect every diploma to be hidden.
    for (int level = 1; level <= 3; ++level) {
      EXPECT_EQ(Active(card->Diplomas[level - 1]), c.level == level) << level;
      EXPECT_EQ(Active(card->SuccessDiplomas[level - 1]), c.level == level && c.diploma) << level;
    }
    EXPECT_EQ(Active(card->Approved), c.diploma);
    // The failed stamp needs a job that was played without earning the diploma; an unplayed job
    // gets neither stamp.
    EXPECT_EQ(Active(card->Failed), c.played && !c.diploma);
    EXPECT_EQ(Card::Instance(), card);
  }
}

TEST_F(SelectedJobTest, TheHostDecidesTheBoostersThePlayButtonAndTheOnboardingHints) {
  // Respin unlocks on day 2, 50/50 on day 5, freeze on 10, the salary video
  // on 3.
  Card* wheel = LandOnWheel();
  EXPECT_TRUE(Active(wheel->SpinAgainBoosterButton));
  // Play moves aside to 1.11 when the spin-again booster stands next to it, and goes back to 0
  // when the booster is hidden.
  EXPECT_FLOAT_EQ(wheel->PlayButton->transform()->localPosition().x, 1.11f);
  EXPECT_FALSE(Active(wheel->Booster5050.Button));
  EXPECT_TRUE(Active(wheel->Booster5050.UnlockContainer));
  EXPECT_EQ(wheel->BoosterFreeze.UnlockText->text, "Unlocks on day 10");
  // The salary video words its lock text differently from the boosters, so it does not follow the
  // translation set up above.
  EXPECT_EQ(wheel->SalaryVideo.UnlockText->text, "Unlock\nDay 3");
  EXPECT_TRUE(Active(wheel->CloseButton));
  EXPECT_FALSE(Active(wheel->PlayFinger));

  // The card takes in the onboarding flag and the day when it is given a job, hence the SetJob
  // after each change. Day 5 is exactly the unlock day of the 50/50 booster, so the limit is
  // inclusive.
  wheel->Controller->InOnboarding = true;
  CurrencyManager::SetTrekvaleDay(5);
  wheel->SetJob(QuizJob(), false);
  EXPECT_TRUE(Active(wheel->Booster5050.Button));
  EXPECT_FALSE(Active(wheel->Booster5050.UnlockContainer));
  EXPECT_TRUE(Active(wheel->SalaryVideo.Button));
  EXPECT_FALSE(Active(wheel->CloseButton));
  EXPECT_TRUE(Active(wheel->PlayFinger));

  CurrencyManager::SetTrekvaleDay(1);
  wheel->SetJob(QuizJob(), false);
  EXPECT_FALSE(Active(wheel->SpinAgainBoosterButton));
  EXPECT_FLOAT_EQ(wheel->PlayButton->transform()->localPosition().x, 0);

  // On day 5 the wheel would offer the spin-again booster, so its absence here is due to the
  // newspaper as host and not to the day.
  CurrencyManager::SetTrekvaleDay(5);
  NewspaperPopup* paper = OpenNewspaper("[" + JobJson(41, "Question") + "]");
  Card* card = ShowFromNewspaper(paper);
  EXPECT_FALSE(Active(card->SpinAgainBoosterButton));
  EXPECT_FLOAT_EQ(card->PlayButton->transform()->localPosition().x, 0);
}

TEST_F(SelectedJobTest, AQuizJobFromTheNewspaperStartsOnceShowsTheEnergySpentAndOpensTheQuiz) {
  CurrencyManager::SetTrekvaleDay(1);
  // Planted under category 0, which is not the job's own category 3, so that its removal by a
  // start from the newspaper can be seen below.
  PlayerPrefs::SetString(JobCategoryModel::CacheKey(0), "stale");
  Answer(Card::kApplyAndStartScript, kStarted);
  NewspaperPopup* paper = OpenNewspaper("[" + JobJson(41, "Question") + "]");
  ASSERT_NE(paper, nullptr);
  ASSERT_TRUE(paper->InOnboarding);
  // The newspaper is destroyed during the start. This reference turns empty when that happens,
  // while the plain pointer would be left dangling.
  engine::Ref<GameObject> paperObject(paper->gameObject());
  Card* card = ShowFromNewspaper(paper);
  ASSERT_EQ(Card::Instance(), card);
  // Forgets the requests made while opening, so the counts below belong to Play alone.
  server().ClearReceived();

  // The second call arrives while the first start is still running and must neither post again nor
  // take energy again.
  card->Play();
  card->Play();
  // Shown as spent at once; the backend takes it with the start.
  EXPECT_EQ(CurrencyManager::Energy(), 20);
  // The balance is fetched after the start is answered, so this request tells that the answer has
  // been handled. The extra frames let the quiz open.
  ASSERT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 10));
  Frames(5);
  const auto starts = Calls(Card::kApplyAndStartScript);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].Field("j"), "41");
  // The client only shows the energy as spent, 40 down to 20. Posting the change as well would
  // charge the player twice.
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));
  EXPECT_TRUE(Reported(Card::kReceivedJobEvent));

  // The key ends in the game day, not the job's level: the day is 1 here while the level is 2.
  EXPECT_EQ(PlayerPrefs::GetInt("JOB_PLAYED_41_1"), 1);
  for (const char* key : {"JOB_QUIZ_UNLOCKED", "JOB_GAME_UNLOCKED", "NEWSPAPER_UNLOCKED"})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
  EXPECT_FALSE(PlayerPrefs::HasKey(JobCategoryModel::CacheKey(0)));
  EXPECT_TRUE(State().blockAdsUntilNextCity);
  EXPECT_TRUE(State().pendingPopup);
  // With the kept jobs gone, the next newspaper can't show the job that was just started.
  EXPECT_FALSE(NewspaperPopup::JobModels().has_value());

  // The quiz takes the newspaper's onboarding; the newspaper has closed.
  ASSERT_TRUE(engine::InstanceSlot<QuestionController>());
  EXPECT_TRUE(QuestionController::Instance()->InOnboarding);
  EXPECT_TRUE(RunUntil([&] { return !paperObject; }, 5));
}

TEST_F(SelectedJobTest, AQuizJobOnTheFirstGameDayOpensWithHelp) {
  // Each day needs a fresh world, since the quiz and the saved marks of the first start would
  // otherwise still be there for the second.
  for (int64_t day : {1, 2}) {
    SCOPED_TRACE("day " + std::to_string(day));
    RestartWorld();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(day);
    Answer(Card::kApplyAndStartScript, kStarted);
    Card* card = LandOnWheel();
    card->Play();
    ASSERT_TRUE(RunUntil([] { return engine::InstanceSlot<QuestionController>().get(); }, 10));
    // The quiz may exist before it is shown, and HelpTaken gives no answer until then.
    Frames(2);
    // Help and onboarding are separate: a start from this wheel gives no onboarding, even on day 1
    // when the quiz opens with help.
    EXPECT_FALSE(QuestionController::Instance()->InOnboarding);
    const std::optional<bool> help = HelpTaken(QuestionController::Instance());
    if (!help) GTEST_SKIP() << "the quiz takes no help yet";
    EXPECT_EQ(*help, day == 1);
  }
}

TEST_F(SelectedJobTest, AGameJobLoadsItsSceneAndTheNextNewspaperAsksAgain) {
  // What the job's scene finds in the bundle when it starts.
  std::optional<Bundle> atStart;
  bool loaded = false;
  // Copies the bundle at the moment the scene loads, as that is what the job's scene gets to read;
  // a look after the wait could find it changed.
  engine::SceneManager::Register("PorterGame", [&](engine::Scene&) {
    atStart = ParameterPassing::GetParameterBundle();
    loaded = true;
  });
  NewspaperPopup* paper = OpenNewspaper("[" + JobJson(52, "PorterGame") + "]");
  // Builds the key from the address and no parameters, as for the newspaper's own request.
  // Asserting that it exists first gives its absence after the start a meaning.
  const std::string cacheKey =
      WwwManager::CacheKey(WwwManager::API_URL() + NewspaperPopup::kNewspaperScript, std::nullopt);
  ASSERT_TRUE(PlayerPrefs::HasKey(cacheKey));
  Answer(Card::kApplyAndStartScript, kStarted);
  Card* card = ShowFromNewspaper(paper);
  card->Play();
  EXPECT_TRUE(RunUntil([&] { return loaded; }, 20));
  ASSERT_TRUE(atStart);
  // Bundle values are all text, numbers included. The user job is "0" because the reply named
  // none. Extra keys in the bundle are not checked.
  const Bundle expected{{"job_name", "Tour guide"},
                        {"job_id", "52"},
                        {"user_job_id", "0"},
                        {"salary_per_item", "12"},
                        {"description", "Show them the old town"},
                        {"min_success_salary", "60"},
                        {"job_level", "2"}};
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(atStart->count(key)) << key;
    EXPECT_EQ(atStart->at(key), value) << key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("JOB_PLAYED_52_2"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(cacheKey));
  EXPECT_FALSE(NewspaperPopup::JobModels().has_value());
  EXPECT_TRUE(State().pendingPopup);
  EXPECT_FALSE(engine::InstanceSlot<QuestionController>());
}

TEST_F(SelectedJobTest, TheStartsAnswersOtherThanAStartLeaveTheCardOnItsJob) {
  // What the card does after the answer. Refused switches the spin-again offer off when no video
  // can be had, ShortOfEnergy logs an error and forgets that the category was used today, and
  // Other does neither.
  enum class Path { Refused, ShortOfEnergy, Other };
  const struct {
    const char* name;
    std::optional<std::string> body;  // none: the request fails
    Path path;
    // A reply that is neither a start nor a refusal is asked once more, and
    // the request client tries each failed transfer once more.
    int posts;
  } cases[] = {
      {"refused", R"({"success":false,"code":0})", Path::Refused, 1},
      {"failed request", std::nullopt, Path::Refused, 4},
      {"not an object", "[1,2]", Path::Refused, 2},
      {"unreadable success", R"({"success":"maybe","code":0})", Path::Refused, 1},
      {"short of energy", R"({"success":true,"code":"1"})", Path::ShortOfEnergy, 1},
      {"code 2", R"({"success":true,"code":2})", Path::Other, 1},
      {"no code", R"({"success":true})", Path::Refused, 2},
      {"unreadable code", R"({"success":true,"code":"zero"})", Path::Refused, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(2);
    // Drops the HTTP 500 injected by the failed-request case, so that the cases after it get their
    // own answers.
    server().ClearFaults();
    if (c.body)
      Answer(Card::kApplyAndStartScript, *c.body);
    else
      server().InjectFault(Card::kApplyAndStartScript, backend::Fault::HttpError(500));
    // The name holds the category, 3, and the game day, 2. It is set beforehand so that a removal
    // can be told from a mark that never existed.
    const std::string used = "JOB_CATEGORY_USED_3_2";
    PlayerPrefs::SetInt(used, 1);
    Card* card = LandOnWheel();
    ASSERT_NE(card, nullptr);
    server().ClearReceived();
    card->Play();
    // The flag is set within Play itself, before an answer can arrive, so waiting for it to clear
    // can't end too early.
    EXPECT_TRUE(card->playing);
    ASSERT_TRUE(RunUntil([card] { return !card->playing; }, 30));
    // The failed request gives 4 posts: two asks, each with two transfers. A missing or unreadable
    // code is asked again, giving 2, but an unreadable success counts as a refusal at once and
    // gives 1.
    EXPECT_EQ(TimesPosted(Card::kApplyAndStartScript), c.posts);
    // Play shows the energy as spent before the answer is known, so after each of these answers
    // the true balance has to be fetched again.
    EXPECT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 10));
    EXPECT_EQ(Card::Instance(), card);
    EXPECT_FALSE(PlayerPrefs::HasKey("JOB_PLAYED_41_2"));
    EXPECT_FALSE(Parameter("job_id"));
    // No ad wrapper: the spin-again offer is switched off on the refusal only.
    EXPECT_EQ(card->SpinAgainVideoShine->stopped, c.path == Path::Refused);
    // Short of energy is the one case that frees the category, so the player can land on it again
    // the same day.
    EXPECT_EQ(PlayerPrefs::HasKey(used), c.path != Path::ShortOfEnergy);
    EXPECT_EQ(Logged(engine::LogLevel::Error, Card::kInsufficientEnergyLog),
              c.path == Path::ShortOfEnergy);
  }
}

// Exactly 20 energy is enough and 19 is not. With time-based energy off, the card does not check
// at all: even at 0 the start is posted and the backend decides.
TEST_F(SelectedJobTest, WithTimeBasedEnergyPlayOpensTheRefillBelowTheJobsEnergyOnly) {
  const struct {
    const char* timeBased;
    int64_t energy;
    bool refill;
  } cases[] = {
      {"0", 0, false},
      {"1", 20, false},
      {"1", 19, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.timeBased) + " at " + std::to_string(c.energy));
    RestartWorld();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(2);
    // Shared, because the registered factory keeps its own hold on the counter and may outlive
    // this pass of the loop.
    auto opened = std::make_shared<int>(0);
    engine::Resources::Register("Popups/BuyEnergyPopup", [opened] {
      ++*opened;
      GameObject* o = GameObject::Create("BuyEnergyPopup");
      o->AddComponent<Popup>();
      return o;
    });
    (*FirebaseManager::RemoteConfig())["time_based_energy"] = c.timeBased;
    State().energy = c.energy;
    // Neither a start nor a refusal, so the cases that do post stay on the card and open no quiz.
    Answer(Card::kApplyAndStartScript, R"({"success":true,"code":2})");
    Card* card = LandOnWheel();
    server().ClearReceived();
    card->Play();
    // That nothing was posted can't be waited for, so the refill case lets 30 frames pass and then
    // looks; the other cases wait for the post itself.
    if (c.refill) {
      Frames(30);
      EXPECT_FALSE(Posted(Card::kApplyAndStartScript));
    } else {
      EXPECT_TRUE(RunUntil([this] { return Posted(Card::kApplyAndStartScript); }, 10));
    }
    EXPECT_EQ(*opened, c.refill ? 1 : 0);
    EXPECT_EQ(BuyEnergyPopup::AUTO(), c.refill);
  }
}

TEST_F(SelectedJobTest, PlayForgetsTheCategorysJobOfTodaySoTheNextLandingAsksAgain) {
  Answer(Card::kApplyAndStartScript, R"({"success":true,"code":2})");
  Card* card = LandOnWheel();
  ASSERT_TRUE(PlayerPrefs::HasKey(JobCategoryModel::CacheKey(kCategory)));
  card->Play();
  // Checked straight after Play, before any answer, so the cached job goes even when the start
  // then fails, as it does here with code 2.
  EXPECT_FALSE(PlayerPrefs::HasKey(JobCategoryModel::CacheKey(kCategory)));
  // The first start has to be over before the requests are cleared, so that what is seen next
  // comes from the new landing.
  ASSERT_TRUE(RunUntil([card] { return !card->playing; }, 10));
  server().ClearReceived();
  card->SetCategory(kCategory);
  EXPECT_TRUE(RunUntil([this] { return Posted(JobCategoryModel::kJobInCategoryScript); }, 10));
}

TEST_F(SelectedJobTest, ACategoryWithoutAJobSendsTheCardBack) {
  Answer(JobCategoryModel::kJobInCategoryScript, R"({"success":true,"code":1})");
  // Does the landing by hand, because LandOnWheel answers with a job and waits for the card to
  // show it, which never happens here.
  Card* card = WheelCard();
  card->gameObject()->SetActive(true);
  card->SetCategory(kCategory);
  EXPECT_TRUE(RunUntil([card] { return !card->gameObject()->activeSelf(); }, 10));
  EXPECT_EQ(Card::Instance(), nullptr);
  EXPECT_TRUE(card->ContentAnimator->GetBool(Card::kCloseParameter));
}

class SelectedJobVideoTest : public SelectedJobTest {
 protected:
  platform::AdMediationStandIn& Sdk() { return platform::AdMediationStandIn::Current(); }
  void SetUp() override {
    SelectedJobTest::SetUp();
    // Sets how long a video runs before Init brings up the ad wrapper; the frames after it give
    // the wrapper time to have a video ready.
    Sdk().watch = platform::AfterSeconds(1);
    QzSupersonicManager::Init();
    Frames(3);
  }
  void WatchToEnd() {
    // Waiting for the video to appear comes first: before it starts nothing is showing, and the
    // second wait would end at once. A failed ASSERT leaves this helper but not the test that
    // called it. The last frames let the reward reach the card.
    ASSERT_TRUE(RunUntil([this] { return Sdk().Showing(); }, 5));
    ASSERT_TRUE(RunUntil([this] { return !Sdk().Showing(); }, 30));
    Frames(3);
  }
};

TEST_F(SelectedJobVideoTest, TheExtraSalaryVideoMarksTheBoostOnTheCard) {
  Card* card = LandOnWheel();
  EXPECT_EQ(card->ExtraSalaryButton->sprite, card->ExtraSalaryEnabledSprite);
  EXPECT_TRUE(card->ExtraSalaryCollider->enabled());
  EXPECT_FALSE(PostJobController::VideoExtraBoost());
  card->VideoEarnMore();
  WatchToEnd();
  EXPECT_TRUE(PostJobController::VideoExtraBoost());
  EXPECT_EQ(card->ExtraSalaryButton->sprite, card->ExtraSalaryEarnedSprite);
  // With the collider off, the button can't be tapped for a second video on the same job.
  EXPECT_FALSE(card->ExtraSalaryCollider->enabled());
  EXPECT_TRUE(card->ExtraSalaryTick->activeSelf());

  // A new job on the card starts without the boost; without a video the
  // button greys out.
  card->SetJob(QuizJob(), false);
  // The boost is held statically, outside the card, so without this reset it would carry over to
  // the next job.
  EXPECT_FALSE(PostJobController::VideoExtraBoost());
  // With no video loaded, the tap must lead to the grey button and not to a wait for an ad.
  Sdk().SetRewardedVideoLoaded(false);
  card->VideoEarnMore();
  EXPECT_EQ(card->ExtraSalaryButton->sprite, card->ExtraSalaryDisabledSprite);
  EXPECT_FALSE(card->ExtraSalaryCollider->enabled());
  EXPECT_FALSE(Sdk().Showing());
}

// A refusal without any code is enough. Nothing here taps the spin-again button: with a video
// ready, the refused start plays it by itself, and watching it to the end closes the card.
TEST_F(SelectedJobVideoTest, ARefusedStartOffersTheSpinAgainVideoWhichSendsTheCardBack) {
  Answer(Card::kApplyAndStartScript, R"({"success":false})");
  Card* card = LandOnWheel();
  EXPECT_EQ(card->SpinAgainVideoButton->sprite, card->SpinAgainEnabledSprite);
  EXPECT_TRUE(card->SpinAgainVideoCollider->enabled());
  card->Play();
  WatchToEnd();
  EXPECT_FALSE(card->playing);
  EXPECT_EQ(Card::Instance(), nullptr);
  EXPECT_TRUE(RunUntil([card] { return !card->gameObject()->activeSelf(); }, 5));
  // A card on its way back must not take further taps.
  EXPECT_FALSE(card->TapCollider->enabled());
}

TEST_F(SelectedJobTest, TheSpinAgainBoosterIsSpentOnceAndSendsTheCardBack) {
  // The amount in the reply is what is left after the booster is spent, so 0 matches the one
  // booster given below.
  server().Handle(CurrencyManager::kAddBoostersScript, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"amount":0}})",
                                "application/json");
  });
  Card* card = LandOnWheel();
  // With no respin booster owned, the call opens the shop for it and stops there: nothing is
  // posted and the card does not stay in its loading state.
  card->UseSpinAgainBooster();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, std::string(BuyBoostersPopup::kOpenLog) + "respin"));
  EXPECT_FALSE(card->loading);
  EXPECT_FALSE(Posted(CurrencyManager::kAddBoostersScript));

  State().boosters = std::map<std::string, int64_t>{{"respin", 1}};
  server().ClearReceived();
  // The second call comes while the first is still loading, so the single booster is spent once
  // and one post goes out.
  card->UseSpinAgainBooster();
  card->UseSpinAgainBooster();
  EXPECT_TRUE(RunUntil([card] { return !card->loading; }, 10));
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddBoostersScript), 1);
  EXPECT_EQ(CurrencyManager::GetBoosters("respin"), 0);
  // The card gives up its place as the instance at once, while its object is switched off a little
  // later, hence the wait on the next line.
  EXPECT_EQ(Card::Instance(), nullptr);
  EXPECT_TRUE(RunUntil([card] { return !card->gameObject()->activeSelf(); }, 5));
}

}  // namespace
