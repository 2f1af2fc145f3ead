// The post-job popup in the city: what it saves, what moves only once the
// backend kept the result, the reveal on the virtual clock and its five-fold
// speed-up, the shown total with every kind of bonus, the extra salary of a
// video watched on the popup, the chosen diploma, bad input and the tap to
// continue.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PiggybankData.h"
#include "game/economy/UserDataManager.h"
#include "game/jobs/PostJobController.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/startup/ParametersManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/AdMediationStandIn.h"
#include "platform/AttributionStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr const char* kSave = PostJobController::kSaveScript;
constexpr const char* kUserData = "get_user_additional_info.php";
constexpr const char* kUserDataSave = "set_user_additional_info.php";
constexpr int64_t kNow = 1'700'000'000;

// The stored record: a filling piggy bank and a running pass with a jobs
// and a coins mission.
constexpr const char* kRecord =
    R"({"Piggybank":{"ExpiresAt":0,"Amount":100,"Seen":true,"SeenFull":false},)"
    R"("Pass":{"Season":3,"ExpiresAt":1700500000,"Tier":0,"Tokens":0,"ClaimedTiers":[],)"
    R"("Missions":{"ExpiresAt":1700400000,"Missions":[)"
    R"({"MissionType":1,"Reward":5,"Target":10,"Current":0,"Claimed":false},)"
    R"({"MissionType":3,"Reward":5,"Target":5000,"Current":0,"Claimed":false}]}}})";

struct Saved {
  int level = 1;
  int earnings = 120;
  int video = 0;
  int wallet = 0;
  int diploma = 1;
  std::string walletItem = "null";
};

std::string Reply(const Saved& s) {
  return R"({"success":true,"code":0,"data":{"id":7,"job_level":)" + std::to_string(s.level) +
         R"(,"earnings":)" + std::to_string(s.earnings) + R"(,"video_earnings":)" +
         std::to_string(s.video) + R"(,"wallet_earnings":)" + std::to_string(s.wallet) +
         R"(,"has_received_diploma":)" + std::to_string(s.diploma) + R"(,"wallet":)" +
         s.walletItem + R"(,"job_name":"Porter"}})";
}

const Bundle kJob{{"job_id", "7"}, {"earned_cash", "120"}, {"received_diploma", "1"}};

class PostJobTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    world().clock().Set(kNow, 0);
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(20);
    CameraHandler::BuildRig();
    Answer(CurrencyManager::kAddCoinsScript, R"({"success":true,"code":0})");
    Frames(1);
  }
  void TearDown() override { engine::Time::set_timeScale(1); }

  // Opens the popup as the city's result dispatch does.
  void Open(const Bundle& parameters = kJob) {
    for (const auto& [key, value] : parameters) ParameterPassing::PutParameter(key, value);
    PopupsManager::Instance()->ShowPopup(PostJobController::kSceneName, true, true, true);
    ASSERT_TRUE(RunUntil([this] {
      root = GameObject::Find(PostJobController::kSceneName);
      return root.get() != nullptr;
    }));
    popup = root->GetComponent<PostJobController>();
  }
  // Opens it on a saved result and runs until its content shows.
  void Reveal(const Saved& saved = {}, const Bundle& parameters = kJob) {
    Answer(kSave, Reply(saved));
    Open(parameters);
    ASSERT_TRUE(RunUntil([this] { return popup && popup->Content->activeSelf(); }));
  }
  bool TapShown() const { return popup && popup->TapToContinue->activeSelf(); }
  bool RunToTheTap(double limit = 12) {
    return RunUntil([this] { return TapShown(); }, limit);
  }
  bool Closable() const { return !root->GetComponent<game::Popup>()->DisableClosing; }
  std::string Salary() const { return popup->JobEarnings->text; }

  // Loads the player's record, with its piggy bank and pass.
  void LoadRecord() {
    server().Handle(kUserData, [](const backend::ScriptCall&) {
      return backend::Reply::Text(
          std::string(R"({"success":true,"code":0,"data":)") + kRecord + "}", backend::kJsonType);
    });
    Answer(kUserDataSave, R"({"success":true,"code":0})");
    UserDataManager::Init();
    ASSERT_TRUE(RunUntil([] { return !UserDataManager::Instance()->pendingInit; }, 30));
    ASSERT_NE(UserDataManager::GetPiggybankData(), nullptr);
  }
  static int Mission(size_t i) {
    return UserDataManager::GetPassData()->Missions->Missions->at(i).Current;
  }
  static int Attributed(const std::string& name) {
    int n = 0;
    for (const auto& e : platform::AttributionStandIn::Current().Events()) n += e.name == name;
    return n;
  }

  engine::Ref<GameObject> root;
  engine::Ref<PostJobController> popup;
};

TEST_F(PostJobTest, SavesTheResultAndTakesItsKeysFromTheBundle) {
  // The record of calls keeps no "e"; the script itself sees it.
  struct Seen {
    std::mutex mutex;
    std::optional<std::string> earned;
  };
  auto seen = std::make_shared<Seen>();
  server().Handle(kSave, [seen](const backend::ScriptCall& call) {
    std::lock_guard lock(seen->mutex);
    seen->earned = call.Field("e");
    return backend::Reply::Text(Reply(Saved{}), backend::kJsonType);
  });
  PostJobController::VideoExtraBoost() = true;
  Open();
  ASSERT_TRUE(RunUntil([this] { return popup && popup->Content->activeSelf(); }));
  ASSERT_EQ(TimesPosted(kSave), 1);
  const backend::ScriptCall call = Calls(kSave)[0];
  EXPECT_EQ(call.Field("j"), "7");
  {
    std::lock_guard lock(seen->mutex);
    EXPECT_EQ(seen->earned, "120");
  }
  EXPECT_EQ(call.Field("vb"), "1");
  EXPECT_EQ(call.Field("rd"), "1");
  const Bundle left = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(left.count("job_id"), 0u);
  EXPECT_EQ(left.count("earned_cash"), 0u);
  EXPECT_EQ(PlayerPrefs::GetInt(PostJobController::kHasPlayedJobPref), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PostJobController::kLastJobPlayedPref), 20);
  EXPECT_EQ(popup->JobName->text, "Porter");
}

// The card's boost goes with the one save of the popup it was watched for,
// however that popup ends: a later held job posts no video it never had.
TEST_F(PostJobTest, TheCardsBoostIsTakenByOneSaveHoweverThePopupEnds) {
  enum class End { Refused, NoReply, NoResult, BackKey, Tap };
  const struct {
    const char* name;
    End end;
  } cases[] = {{"refused save", End::Refused},
               {"no save reply", End::NoReply},
               {"no job result", End::NoResult},
               {"back key", End::BackKey},
               {"tap to continue", End::Tap}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    PostJobController::VideoExtraBoost() = true;
    switch (c.end) {
      case End::Refused:
        Answer(kSave, R"({"success":false,"code":1})");
        Open();
        break;
      case End::NoReply:
        server().InjectFault(kSave, backend::Fault::HttpError(500));
        Open();
        break;
      case End::NoResult:
        Open({{"job_id", "7"}});
        break;
      case End::BackKey:
      case End::Tap:
        Reveal();
        ASSERT_TRUE(RunToTheTap());
        if (c.end == End::Tap)
          popup->TappedToContinue();
        else
          world().input().PressBack();
        break;
    }
    ASSERT_TRUE(RunUntil([this] { return !root; }, 15));
    EXPECT_FALSE(PostJobController::VideoExtraBoost());
    // The request client's error message, where it showed one.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
    RunFor(1);

    server().ClearFaults();
    const int before = TimesPosted(kSave);
    Reveal();
    ASSERT_EQ(TimesPosted(kSave), before + 1);
    EXPECT_EQ(Calls(kSave).back().Field("vb"), "0");
    ASSERT_TRUE(RunToTheTap());
    popup->TappedToContinue();
    ASSERT_TRUE(RunUntil([this] { return !root; }, 3));
  }
}

// The road back from a job: the city's result dispatch opens this popup
// with the job's keys.
TEST_F(PostJobTest, TheCitysResultDispatchOpensThePopupThatSavesTheJob) {
  Answer(kSave, Reply({}));
  for (const auto& [key, value] : Bundle{
           {"post_job", "1"}, {"job_id", "7"}, {"earned_cash", "120"}, {"received_diploma", "1"}})
    ParameterPassing::PutResult(key, value);
  // Only the dispatcher runs: the city's controller stays inactive.
  GameObject* cityRoot = GameObject::Create("CityRoot");
  GameObject* cityObject = GameObject::Create("City", cityRoot->transform());
  cityObject->SetActive(false);
  ParametersManager::Init(cityObject->AddComponent<CityController>());
  ASSERT_TRUE(RunUntil([] {
    PostJobController* p = PostJobController::Instance();
    return p && p->Content->activeSelf();
  }));
  ASSERT_EQ(TimesPosted(kSave), 1);
  EXPECT_EQ(Calls(kSave)[0].Field("j"), "7");
  EXPECT_EQ(Calls(kSave)[0].Field("rd"), "1");
}

// From the moment the content shows: 0.5 s to the diploma, its stamp and
// shake, the earned mark at 4.8 s (success) and the salary from 6.8 s; the
// tap-to-continue control one second after the reveal has ended.
TEST_F(PostJobTest, TheRevealRunsOnTheClockAndHandsBackANormalClock) {
  const struct {
    const char* name;
    int diploma;
    double tapAt;
  } cases[] = {{"success", 1, 7.3}, {"failure", 0, 7.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Saved saved;
    saved.diploma = c.diploma;
    Reveal(saved);
    EXPECT_FALSE(Closable());
    RunFor(c.tapAt - 0.15);
    EXPECT_FALSE(TapShown());
    EXPECT_FALSE(Closable());
    ASSERT_TRUE(RunToTheTap(0.35));
    EXPECT_TRUE(Closable());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Salary(), "120");
    EXPECT_EQ(popup->Diploma1Earned->activeSelf(), c.diploma == 1);
    EXPECT_EQ(popup->DiplomaHalo->activeSelf(), c.diploma == 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ReceivedDiploma_7"), 1);
    popup->TappedToContinue();
    RunFor(2);
    EXPECT_FALSE(root);
  }
}

TEST_F(PostJobTest, TheFirstTapDuringTheRevealMakesItFiveTimesAsFastOnce) {
  Answer(kSave, Reply({}));
  Open();
  // Before the reveal a tap does nothing.
  root->SendMessage("Clicked");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(RunUntil([this] { return popup->Content->activeSelf(); }));
  EXPECT_EQ(engine::Time::timeScale(), 1);

  root->SendMessage("Clicked");
  EXPECT_EQ(engine::Time::timeScale(), 5);
  engine::Time::set_timeScale(2);  // a later tap must not set it again
  root->SendMessage("Clicked");
  EXPECT_EQ(engine::Time::timeScale(), 2);
  engine::Time::set_timeScale(5);
  // The reveal's 6.3 s at five times the speed, then the normal second
  // before the tap-to-continue control.
  ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 1; }, 1.5));
  EXPECT_FALSE(TapShown());
  ASSERT_TRUE(RunToTheTap(1.1));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  root->SendMessage("Clicked");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

struct CounterCase {
  const char* name;
  std::optional<Saved> saved;  // none: the reply below
  std::string reply;           // a body that is no save
  int completedBefore;
  int completedAfter;
  const char* passedEvent;  // sent once, or none
  int64_t piggy;
  int jobsMission, coinsMission;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class PostJobCounters : public PostJobTest, public testing::WithParamInterface<CounterCase> {};

// The piggy bank, the completed jobs and the pass move after the save's
// reply and only for a kept result; a refused or unreadable save closes the
// popup and leaves them as they were.
TEST_P(PostJobCounters, MoveOnlyForAKeptResult) {
  const CounterCase& c = GetParam();
  LoadRecord();
  PlayerPrefs::SetInt(PostJobController::kJobsCompletedPref, c.completedBefore);
  if (c.saved)
    Answer(kSave, Reply(*c.saved));
  else
    Answer(kSave, c.reply);
  Open();
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSave) == 1; }));
  // The reply handled, then the popup's first steps.
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30));
  RunFor(1.5);

  EXPECT_EQ(PlayerPrefs::GetInt(PostJobController::kJobsCompletedPref), c.completedAfter);
  for (const char* event : {PostJobController::kLevelPassed20, PostJobController::kLevelPassed30})
    EXPECT_EQ(Attributed(event), c.passedEvent && std::string(c.passedEvent) == event ? 1 : 0)
        << event;
  EXPECT_EQ(UserDataManager::GetPiggybankData()->Amount, c.piggy);
  EXPECT_EQ(Mission(0), c.jobsMission);
  EXPECT_EQ(Mission(1), c.coinsMission);
  if (c.saved) {
    ASSERT_TRUE(root);
    EXPECT_TRUE(popup->Content->activeSelf());
  } else {
    // Closable again, at normal speed, said so, and gone.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, PostJobController::kNoSaveLog));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(root);
    EXPECT_EQ(PostJobController::Instance(), nullptr);
  }
}

Saved Failed() {
  Saved s;
  s.diploma = 0;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PostJobCounters,
    testing::Values(
        CounterCase{"TwentiethSuccess", Saved{}, "", 19, 20, PostJobController::kLevelPassed20, 220,
                    1, 120},
        CounterCase{"TwentyFirstSuccess", Saved{}, "", 20, 21, nullptr, 220, 1, 120},
        CounterCase{"ThirtiethSuccess", Saved{}, "", 29, 30, PostJobController::kLevelPassed30, 220,
                    1, 120},
        CounterCase{"FailedJob", Failed(), "", 19, 19, nullptr, 220, 0, 0},
        CounterCase{"RefusedSave", std::nullopt,
                    R"({"success":false,"code":1,"data":{"id":7,"job_level":1,"earnings":120,)"
                    R"("video_earnings":0,"wallet_earnings":0,"has_received_diploma":1}})",
                    19, 19, nullptr, 100, 0, 0},
        CounterCase{"NoSuccessMember", std::nullopt,
                    R"({"code":0,"data":{"id":7,"job_level":1,"earnings":120,)"
                    R"("video_earnings":0,"wallet_earnings":0,"has_received_diploma":1}})",
                    19, 19, nullptr, 100, 0, 0},
        CounterCase{"MissingNumber", std::nullopt,
                    R"({"success":true,"code":0,"data":{"id":7,"job_level":1,"earnings":120,)"
                    R"("video_earnings":0,"has_received_diploma":1}})",
                    19, 19, nullptr, 100, 0, 0},
        CounterCase{"UnreadableNumber", std::nullopt,
                    R"({"success":true,"code":0,"data":{"id":7,"job_level":1,"earnings":"lots",)"
                    R"("video_earnings":0,"wallet_earnings":0,"has_received_diploma":1}})",
                    19, 19, nullptr, 100, 0, 0},
        CounterCase{"NoData", std::nullopt, R"({"success":true,"code":0})", 19, 19, nullptr, 100, 0,
                    0},
        CounterCase{"NotAnObject", std::nullopt, R"([1,2])", 19, 19, nullptr, 100, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing moves on the way out: the request is sent with the counters as
// they were, and they change when its reply is in.
TEST_F(PostJobTest, TheCountersWaitForTheSaveReply) {
  LoadRecord();
  PlayerPrefs::SetInt(PostJobController::kJobsCompletedPref, 19);
  Answer(kSave, Reply({}));
  server().InjectFault(kSave, backend::Fault::Delay(std::chrono::milliseconds(300)));
  Open();
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSave) == 1; }));
  EXPECT_EQ(PlayerPrefs::GetInt(PostJobController::kJobsCompletedPref), 19);
  EXPECT_EQ(UserDataManager::GetPiggybankData()->Amount, 100);
  EXPECT_EQ(Mission(0), 0);
  EXPECT_EQ(Attributed(PostJobController::kLevelPassed20), 0);
  ASSERT_TRUE(RunUntil([this] { return popup->Content->activeSelf(); }));
  EXPECT_EQ(PlayerPrefs::GetInt(PostJobController::kJobsCompletedPref), 20);
  EXPECT_EQ(UserDataManager::GetPiggybankData()->Amount, 220);
  EXPECT_EQ(Mission(0), 1);
  EXPECT_EQ(Attributed(PostJobController::kLevelPassed20), 1);
}

TEST_F(PostJobTest, AMissingSaveReplyClosesThePopupToo) {
  server().InjectFault(kSave, backend::Fault::HttpError(500));
  Open();
  ASSERT_TRUE(RunUntil([this] { return !root; }, 15));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, PostJobController::kNoSaveLog));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A quarter of the salary in single precision, halves to the even number.
class PostJobBoostRounding : public PostJobTest,
                             public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PostJobBoostRounding, AVideoOnThePopupAddsAQuarterOfTheSalaryRoundedHalfToEven) {
  const auto [salary, boost] = GetParam();
  Saved saved;
  saved.earnings = salary;
  Reveal(saved);
  popup->WatchedVideo();
  EXPECT_EQ(popup->videoBoostEarnings, boost);
  EXPECT_EQ(popup->earnings, salary + boost);
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(CurrencyManager::kAddCoinsScript) > 0; }, 2) ==
              (boost > 0));
  if (boost > 0) {
    EXPECT_EQ(Calls(CurrencyManager::kAddCoinsScript)[0].Field("c"), std::to_string(boost));
  }
  ASSERT_TRUE(RunToTheTap());
  EXPECT_EQ(Salary(), std::to_string(salary + boost));
}

INSTANTIATE_TEST_SUITE_P(Salaries, PostJobBoostRounding,
                         testing::Values(std::pair{2, 0}, std::pair{6, 2}, std::pair{10, 2},
                                         std::pair{14, 4}, std::pair{5, 1}, std::pair{7, 2},
                                         std::pair{120, 30}));

struct TotalCase {
  const char* name;
  Saved saved;
  enum { None, Early, Late } boostHere;
  bool videoLine;    // the video-boost line showed in the reveal
  bool videoButton;  // the video button showed in the reveal
  const char* total;
};

void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

class PostJobTotals : public PostJobTest, public testing::WithParamInterface<TotalCase> {};

// The salary text ends on wallet bonus + salary + video salary, each once,
// whether the video came from the job card or from this popup.
TEST_P(PostJobTotals, TheShownTotalCountsEachBonusOnce) {
  const TotalCase& c = GetParam();
  QzSupersonicManager::Init();
  Frames(3);
  ASSERT_TRUE(QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable());
  Reveal(c.saved);
  EXPECT_EQ(popup->VideoBoostEarnings->activeSelf(), c.videoLine);
  EXPECT_EQ(popup->VideoBoostButton->activeSelf(), c.videoButton);
  if (c.boostHere == TotalCase::Early) popup->WatchedVideo();
  ASSERT_TRUE(RunToTheTap());
  if (c.boostHere == TotalCase::Late) {
    popup->WatchedVideo();
    RunFor(1);
  }
  EXPECT_EQ(Salary(), c.total);
  EXPECT_FALSE(popup->WalletContainer->activeSelf());
}

Saved With(int earnings, int video, int wallet) {
  Saved s;
  s.earnings = earnings;
  s.video = video;
  s.wallet = wallet;
  if (wallet) s.walletItem = "{}";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, PostJobTotals,
    testing::Values(
        TotalCase{"SalaryAlone", With(120, 0, 0), TotalCase::None, false, true, "120"},
        TotalCase{"Wallet", With(120, 0, 30), TotalCase::None, false, true, "150"},
        TotalCase{"CardVideo", With(120, 100, 0), TotalCase::None, true, false, "220"},
        TotalCase{"WalletAndCardVideo", With(120, 100, 30), TotalCase::None, true, false, "250"},
        TotalCase{"PopupVideoDuringTheReveal", With(10, 0, 30), TotalCase::Early, false, true,
                  "42"},
        TotalCase{"PopupVideoAfterTheReveal", With(10, 0, 30), TotalCase::Late, false, true, "42"},
        TotalCase{"PopupVideoWithoutWallet", With(10, 0, 0), TotalCase::Early, false, true, "12"},
        // The card's video salary is in already; a stray reward adds nothing.
        TotalCase{"PopupVideoAfterACardVideo", With(120, 100, 0), TotalCase::Early, true, false,
                  "220"}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup closes for 1.6 s after the tap to continue; a video started
// then would be paid to a popup that is gone.
TEST_F(PostJobTest, NoVideoStartsOnceThePlayerTappedToContinue) {
  QzSupersonicManager::Init();
  Frames(3);
  ASSERT_TRUE(QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable());
  Reveal();
  ASSERT_TRUE(RunToTheTap());
  ASSERT_TRUE(popup->VideoBoostButton->activeSelf());
  popup->TappedToContinue();
  EXPECT_FALSE(popup->VideoBoostButton->activeSelf());
  popup->WatchVideo();
  Frames(2);
  EXPECT_FALSE(platform::AdMediationStandIn::Current().Showing());
  ASSERT_TRUE(RunUntil([this] { return !root; }, 3));
}

class PostJobDiplomas : public PostJobTest,
                        public testing::WithParamInterface<std::pair<int, int>> {};

// Level 3 shows the third diploma, 2 the second and anything else the first.
TEST_P(PostJobDiplomas, TheJobLevelChoosesTheDiploma) {
  const auto [level, shown] = GetParam();
  Saved saved;
  saved.level = level;
  Reveal(saved);
  RunFor(2);
  const engine::Ref<GameObject> diplomas[] = {popup->Diploma1, popup->Diploma2, popup->Diploma3};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(diplomas[i]->activeSelf(), i + 1 == shown) << i + 1;
  EXPECT_EQ(popup->SelectedDiplomaInactive.get(), diplomas[shown - 1].get());
  ASSERT_TRUE(RunToTheTap());
  const engine::Ref<GameObject> marks[] = {popup->Diploma1Earned, popup->Diploma2Earned,
                                           popup->Diploma3Earned};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(marks[i]->activeSelf(), i + 1 == shown) << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Levels, PostJobDiplomas,
                         testing::Values(std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2},
                                         std::pair{3, 3}, std::pair{4, 1}));

TEST_F(PostJobTest, WithoutAUsableJobTheResultClosesWithoutARequest) {
  const struct {
    const char* name;
    Bundle parameters;
    bool keepsInstance;  // until it is gone
  } cases[] = {
      {"job id not a number", {{"job_id", "7a"}, {"earned_cash", "120"}}, false},
      {"empty job id", {{"job_id", ""}, {"earned_cash", "120"}}, false},
      {"no earned cash", {{"job_id", "7"}}, true},
      {"no job id", {{"earned_cash", "120"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearParameter("job_id");
    ParameterPassing::ClearParameter("earned_cash");
    Open(c.parameters);
    Frames(2);
    EXPECT_EQ(PostJobController::Instance() != nullptr, c.keepsInstance);
    ASSERT_TRUE(RunUntil([this] { return !root; }, 3));
    EXPECT_EQ(PostJobController::Instance(), nullptr);
    EXPECT_EQ(TimesPosted(kSave), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PostJobController::kJobsCompletedPref), 0);
  }
}

TEST_F(PostJobTest, TheTapToContinueFliesTheCoinsOnceAndClosesAfterTheReload) {
  PostJobController::VideoExtraBoost() = true;
  Reveal();
  ASSERT_TRUE(RunToTheTap());
  engine::Time::set_timeScale(3);
  popup->TapToContinue->SendMessage("Clicked");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(PostJobController::VideoExtraBoost());
  EXPECT_TRUE(popup->ended);
  EXPECT_FALSE(TapShown());
  int coins = 0;
  for (engine::Transform* t : popup->SingleCoin->transform()->parent()->children())
    coins += t->gameObject()->name() == "SingleCoin(Clone)";
  EXPECT_EQ(coins, 4);

  // A second tap does nothing.
  PostJobController::VideoExtraBoost() = true;
  popup->TappedToContinue();
  EXPECT_TRUE(PostJobController::VideoExtraBoost());

  RunFor(1.45);
  EXPECT_TRUE(root) << "closed before the HUD's reload";
  ASSERT_TRUE(RunUntil([this] { return !root; }, 0.4));
  EXPECT_EQ(PostJobController::Instance(), nullptr);
}

}  // namespace
