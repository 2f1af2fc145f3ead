// The older result popup of a held job: what it saves and reveals, the bar
// against the job's maximum, the award's one stamp, the result keys it
// leaves for the city, and that a failed save never leaves it stuck or the
// game sped up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/city/ProgressBar.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UpgradeWalletScript.h"
#include "game/jobs/PostJobCollectButton.h"
#include "game/jobs/PostJobControllerOld.h"
#include "game/jobs/PostJobValues.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionGameAward.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Drives the popup from outside: a test scripts the save script's reply, puts the job's keys into
// ParameterPassing, shows the popup and runs frames until its content or its end is seen. Saved
// and Reply build that reply, and the fixture's Open and RunReveal carry a test to the point where
// it checks the popup's fields, PlayerPrefs and the result bundle. Those stores and the time scale
// are shared by the cases of a looped test, so the loops clear what the next case must not
// inherit. The last test scripts no reply and lets the loopback backend answer.
constexpr const char* kSave = PostJobControllerOld::kSaveScript;

// The defaults are a good save with a diploma: 150 earned of 200, plus 15 from the wallet. A test
// changes just the members it is about.
struct Saved {
  int earnings = 150;
  int max = 200;
  int wallet = 15;
  int level = 2;
  int diploma = 1;
  std::string tickets = "";  // the "tickets_granted" member, or none
  std::string scene = "Question";
};

// Builds the body of a successful save. The data object stays open until the last line so that the
// optional tickets can be appended, and the final braces then close data and the reply together.
// The total is derived here, 150 + 15 = 165, so it can't disagree with its parts.
std::string Reply(const Saved& s) {
  const int total = s.earnings + s.wallet;
  std::string data = R"({"job_id":7,"job_level":)" + std::to_string(s.level) + R"(,"max_salary":)" +
                     std::to_string(s.max) + R"(,"min_success_salary_float":"100","earnings":)" +
                     std::to_string(s.earnings) + R"(,"total_earnings":)" + std::to_string(total) +
                     R"(,"wallet_earnings":)" + std::to_string(s.wallet) +
                     R"(,"wallet_factor":10,"has_received_diploma":)" + std::to_string(s.diploma) +
                     R"(,"next_wallet_id":61,"have_maximum_wallet":0,"have_wallet":1,)"
                     R"("wallet_image_url":"","scene_name":")" +
                     s.scene + R"(","next_wallet_image_url":"","job_name":"Porter")";
  // Inserted as raw JSON, so the caller picks the type: 3 goes in as a number, while a value
  // carrying its own quotes goes in as a string.
  if (!s.tickets.empty()) data += R"(,"tickets_granted":)" + s.tickets;
  return R"({"success":true,"code":0,"data":)" + data + "}}";
}

// The popup posts user_job_id as "j". What it shows comes from the reply instead: the bar test
// keeps earned_cash at 150 while the salary shown goes from 0 to 260.
const Bundle kJob{{"user_job_id", "41"}, {"job_id", "7"}, {"earned_cash", "150"}};

class PostJobOldTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    CameraHandler::BuildRig();
    Frames(1);
  }
  // The time scale is global, so a test that stops in the middle of a fast reveal would otherwise
  // pass its speed on to the next one.
  void TearDown() override { engine::Time::set_timeScale(1); }

  // Needs the save's answer or fault set beforehand, because the popup posts without further
  // prompting. A failed ASSERT in here leaves only this helper, not the test that called it.
  void Open(const Bundle& parameters = kJob) {
    for (const auto& [key, value] : parameters) ParameterPassing::PutParameter(key, value);
    PopupsManager::Instance()->ShowPopup(PostJobControllerOld::kSceneName, true, true, true);
    ASSERT_TRUE(RunUntil([this] {
      root = GameObject::Find(PostJobControllerOld::kSceneName);
      return root.get() != nullptr;
    }));
    popup = root->GetComponent<PostJobControllerOld>();
  }
  // Opens it on a saved result and runs until the popup may close again.
  void RunReveal(const Saved& saved = {}) {
    Answer(kSave, Reply(saved));
    Open();
    // The popup reference is tested first because a refused save takes the popup down, and the
    // wait should then time out rather than follow an empty reference.
    ASSERT_TRUE(RunUntil([this] { return popup && popup->PopUpContentObject->activeSelf(); }));
    ASSERT_TRUE(RunUntil([this] { return Closable(); }, 30));
  }
  // Reads through root, so it may be asked only while the popup still exists.
  bool Closable() const { return !root->GetComponent<Popup>()->DisableClosing; }
  // A missing bundle and a missing key both give nullopt, so a test can expect "nothing left"
  // without caring which it was.
  static std::optional<std::string> Result(const std::string& key) {
    const auto results = ParameterPassing::GetResultBundle();
    if (!results || !results->count(key)) return std::nullopt;
    return results->at(key);
  }

  // Becomes empty when the popup is destroyed, which is how the tests wait for it to be gone.
  engine::Ref<GameObject> root;
  engine::Ref<PostJobControllerOld> popup;
};

TEST_F(PostJobOldTest, SavesTheHeldJobsEarningsAndTakesTheJobKeysFromTheBundle) {
  RunReveal();
  // An ASSERT, since the next line indexes the first recorded call.
  ASSERT_EQ(TimesPosted(kSave), 1);
  EXPECT_EQ(Calls(kSave)[0].Field("j"), "41");
  const auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(bundle->count("job_id"));
  EXPECT_FALSE(bundle->count("earned_cash"));
  EXPECT_EQ(PlayerPrefs::GetInt(PostJobControllerOld::kHasPlayedJobPref), 1);
}

TEST_F(PostJobOldTest, TheBarShowsTheSalaryAgainstTheMaximumAndTheCounterItsParts) {
  const struct {
    const char* name;
    int earnings;
    int max;
    float bar;  // the bar's x scale once filled; -1 untouched
    // Each row's reply says a diploma was received, so the two false rows show that this flag
    // alone does not store one: something must be earned and the job must have a maximum.
    bool awarded;
  } cases[] = {
      {"three quarters", 150, 200, 0.75f, true},
      {"the whole salary overshoots a little", 200, 200, 1.06f, true},
      {"above the maximum is full", 260, 200, 1.06f, true},
      {"nothing earned", 0, 200, -1, false},
      {"a job without a maximum", 150, 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An awarded row stores this key, and left in place it would make a later unawarded row read
    // 1.
    PlayerPrefs::DeleteKey("ReceivedDiploma_7");
    ParameterPassing::ClearResults();
    Saved saved;
    saved.earnings = c.earnings;
    saved.max = c.max;
    RunReveal(saved);
    // 150 of 200 gives 0.75. A full 200 of 200 ends at 1.06 rather than 1, and 260 of 200, a ratio
    // of 1.3, stops at the same 1.06.
    const float scale = popup->ProgressBar_->transform()->localScale().x;
    if (c.bar < 0) {
      EXPECT_EQ(scale, 0);
    } else {
      EXPECT_NEAR(scale, c.bar, 1e-4);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("ReceivedDiploma_7", 0), c.awarded ? 1 : 0);
    const PostJobValues* values = popup->PostJobValuesObject.get();
    EXPECT_EQ(values->SalaryValue, c.earnings);
    EXPECT_EQ(values->TotalValue, c.earnings + 15);
    EXPECT_EQ(popup->SalaryWalletPercentObject->text, "+10%");
    if (c.awarded) {
      EXPECT_EQ(values->TotalValueObject->text, std::to_string(c.earnings + 15));
    }
    // The wallet's 15 counts even when the salary is 0, so the "nothing earned" row leaves "15".
    EXPECT_EQ(Result("only_show_cash"), std::to_string(c.earnings + 15));
    EXPECT_EQ(popup->JobNameText->text, "Porter");
    EXPECT_TRUE(popup->AcceptSalaryButton->mayClick);
    EXPECT_EQ(popup->UpgradeWalletButton->NextWalletId, 61);
    PopupsManager::Instance()->ClosePopup(root.get());
    // The next Open finds its popup by name, so the old one has to be gone first or it could be
    // found again.
    ASSERT_TRUE(RunUntil([this] { return !root; }));
  }
}

TEST_F(PostJobOldTest, TheAwardStampsOnlyTheFirstDiplomaOfAJobAndNamesItsItemOnce) {
  PlayerPrefs::SetInt(PostJobControllerOld::kMenuBackpackPref, 1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Without this the second round would still see the first round's "91". The stored diploma is
    // not deleted, so the second round is a repeat for the same job 7.
    ParameterPassing::ClearResults();
    RunReveal();
    EXPECT_EQ(popup->DiplomaAwardObject->GetComponent<QuestionGameAward>()->shouldStamp,
              round == 0);
    EXPECT_EQ(Result("only_show_item"),
              round == 0 ? std::optional<std::string>("91") : std::nullopt);
    EXPECT_EQ(Result("refresh_achievements"), "1");
    PopupsManager::Instance()->ClosePopup(root.get());
    ASSERT_TRUE(RunUntil([this] { return !root; }));
  }
}

TEST_F(PostJobOldTest, OnlyTicketsTheResultGaveAreLeftForTheCity) {
  const struct {
    const char* tickets;
    // A number and a quoted number both count. Zero, no member and unreadable text leave no key at
    // all, rather than a "0".
    std::optional<std::string> key;
  } cases[] = {{"3", "3"},
               {"\"2\"", "2"},
               {"0", std::nullopt},
               {"", std::nullopt},
               {"\"many\"", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tickets);
    ParameterPassing::ClearResults();
    Saved saved;
    saved.tickets = c.tickets;
    // With no diploma nothing else asks for an achievements refresh, and the tickets are shown not
    // to depend on one.
    saved.diploma = 0;
    RunReveal(saved);
    EXPECT_EQ(Result("only_show_tickets"), c.key);
    EXPECT_EQ(Result("refresh_achievements"), std::nullopt);
    PopupsManager::Instance()->ClosePopup(root.get());
    ASSERT_TRUE(RunUntil([this] { return !root; }));
  }
}

// The x2 marker shows on a quiz's header, unless the quiz's double-salary
// booster already paid it; that word is for one popup only.
TEST_F(PostJobOldTest, TheX2MarkerShowsForAQuizUnlessTheBoosterWasReceived) {
  const struct {
    const char* name;
    bool hideX2;
    const char* scene;
    bool shown;
  } cases[] = {{"a quiz", false, "Question", true},
               {"a game", false, "PorterGame", false},
               {"a quiz whose booster paid", true, "Question", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The accessor returns a reference to the flag itself, so it is set here before the popup
    // opens and found cleared again after the reveal.
    PostJobControllerOld::HideX2() = c.hideX2;
    Saved saved;
    saved.scene = c.scene;
    RunReveal(saved);
    EXPECT_EQ(popup->X2Object->activeSelf(), c.shown);
    EXPECT_FALSE(PostJobControllerOld::HideX2());
    PopupsManager::Instance()->ClosePopup(root.get());
    ASSERT_TRUE(RunUntil([this] { return !root; }));
  }
}

// The reveal runs three times as fast once the fast-forward was ever used,
// and only the reveal: its end, or any other end, is back at normal speed.
TEST_F(PostJobOldTest, TheRevealAloneRunsFastAndEveryEndSetsTheSpeedBack) {
  PlayerPrefs::SetInt(PostJobControllerOld::kFastForwardPref, 1);
  Answer(kSave, Reply({}));
  Open();
  ASSERT_TRUE(RunUntil([this] { return popup->PopUpContentObject->activeSelf(); }));
  EXPECT_EQ(engine::Time::timeScale(), 3);
  ASSERT_TRUE(RunUntil([this] { return Closable(); }, 30));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Taken down mid-reveal, it leaves the game at normal speed too.
  PopupsManager::Instance()->ClosePopup(root.get());
  ASSERT_TRUE(RunUntil([this] { return !root; }));
  // The answer registered above still serves this second save.
  Open();
  ASSERT_TRUE(RunUntil([this] { return popup->PopUpContentObject->activeSelf(); }));
  ASSERT_EQ(engine::Time::timeScale(), 3);
  // Destroyed directly instead of closed through the manager, so the reveal never reaches its own
  // end and the speed must be restored as the object goes.
  engine::Destroy(root.get());
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Only a plain yes with every required number is a save; anything else
// closes the popup, closable and at normal speed, with nothing revealed.
TEST_F(PostJobOldTest, AnythingButASaveClosesThePopupUnrevealedAtNormalSpeed) {
  std::string noWallet = Reply({});
  // The count is the exact length of the searched text, as in the two edits below. If Reply's
  // wording or Saved's default level changes, find returns npos and replace throws
  // std::out_of_range.
  noWallet.replace(noWallet.find(R"("have_wallet":1,)"), 16, "");
  std::string refusedWithData = Reply({});
  refusedWithData.replace(refusedWithData.find("true"), 4, "false");
  std::string textLevel = Reply({});
  textLevel.replace(textLevel.find(R"("job_level":2)"), 13, R"("job_level":"two")");
  const struct {
    const char* name;
    std::string body;  // empty: no reply at all
    // In the last two rows the body is a good save, so only the missing or non-numeric user_job_id
    // can be what closes the popup.
    Bundle parameters;
  } cases[] = {
      {"refused", R"({"success":false,"code":3})", kJob},
      {"refused with every number", refusedWithData, kJob},
      {"no success member", R"({"code":0,"data":{}})", kJob},
      {"success without data", R"({"success":true,"code":0})", kJob},
      {"a required number missing", noWallet, kJob},
      {"a required number unreadable", textLevel, kJob},
      {"not an object", R"([1,2])", kJob},
      {"no reply", "", kJob},
      {"no user job id", Reply({}), {{"earned_cash", "10"}}},
      {"a user job id that is no number", Reply({}), {{"user_job_id", "x7"}}},
  };
  // With the fast-forward on, a reveal started by mistake would run at 3 and show up in the speed
  // check below.
  PlayerPrefs::SetInt(PostJobControllerOld::kFastForwardPref, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Keeps the HTTP error of the "no reply" row from reaching the rows after it.
    server().ClearFaults();
    // An id put by an earlier row would otherwise fill in for the one that the "no user job id"
    // row leaves out.
    ParameterPassing::ClearParameter("user_job_id");
    ParameterPassing::ClearResults();
    if (c.body.empty())
      server().InjectFault(kSave, backend::Fault::HttpError(500));
    else
      Answer(kSave, c.body);
    Open(c.parameters);
    bool sped = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          // Latches any odd speed seen along the way; a check after the close would miss one that
          // was set and then restored.
          sped = sped || engine::Time::timeScale() != 1;
          return !root;
        },
        15));
    EXPECT_FALSE(sped);
    EXPECT_EQ(Result("only_show_cash"), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetInt("ReceivedDiploma_7", 0), 0);
    // Clears whatever is still on the stack, such as an error message, before the next row opens
    // its popup.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
    RunFor(1);
  }
}

TEST_F(PostJobOldTest, TheExtraSalaryVideoAddsAQuarterOfTheTotalOnceAndABoughtWalletShows) {
  Answer(CurrencyManager::kAddCoinsScript, R"({"success":true,"code":0})");
  RunReveal();
  popup->WatchedAd();
  // A quarter of 165 is 41.25, rounded to 41, which makes 206. Only the 41 is posted to the coins
  // script.
  EXPECT_EQ(popup->totalEarnings, 165 + 41);
  EXPECT_EQ(Result("only_show_cash"), "206");
  ASSERT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kAddCoinsScript); }));
  EXPECT_EQ(Calls(CurrencyManager::kAddCoinsScript)[0].Field("c"), "41");
  // Halves go to the even number: 10.5 becomes 10 and 11.5 becomes 12.
  EXPECT_EQ(PostJobControllerOld::VideoBonus(42), 10);
  EXPECT_EQ(PostJobControllerOld::VideoBonus(46), 12);

  ParameterPassing::PutResult("item_bought", "1");
  // No frame runs before the checks, so the message must find the bought item already in the
  // results and update the button at once.
  root->SendMessage(Popup::kRefreshPopup);
  EXPECT_TRUE(popup->UpgradeWalletButton->HaveMaximumWalletIcon->activeSelf());
  EXPECT_FALSE(popup->UpgradeWalletButton->Tappable());
}

// The whole road on the loopback backend: a started held job saved by the
// popup, paid once.
TEST_F(PostJobOldTest, AStartedHeldJobIsSavedAndPaidByTheBackend) {
  const std::string uid = GiveLoggedInPlayer(1'700'000'000, 40);
  ASSERT_FALSE(uid.empty());
  // Stays empty if the reply, its data, its jobs or job 6 is missing, and the wait below then
  // fails the test.
  std::string userJob;
  WwwManager::DoPostJson(WwwManager::API_URL() + "get_user_jobs.php", FormFields{{"c", "6"}},
                         [&](const std::optional<Json>& reply) {
                           const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
                           const Json* jobs = data ? JsonReader::Array(*data, "jobs") : nullptr;
                           if (jobs)
                             for (const Json& job : *jobs)
                               if (JsonReader::Long(job, "job_id") == 6)
                                 userJob = std::to_string(JsonReader::Long(job, "user_job_id"));
                         });
  ASSERT_TRUE(RunUntil([&] { return !userJob.empty(); }));
  bool started = false;
  WwwManager::DoPostJson(WwwManager::API_URL() + "start_job.php", FormFields{{"j", userJob}},
                         [&](const std::optional<Json>& reply) {
                           started = reply && JsonReader::Bool(*reply, "success");
                         });
  ASSERT_TRUE(RunUntil([&] { return started; }));
  // He plays it a while: the backend pays no more than that time allows.
  RunFor(10);
  // The id is the one the backend listed and started, so the save refers to a job it knows to be
  // running.
  Open({{"user_job_id", userJob}, {"earned_cash", "40"}});
  ASSERT_TRUE(RunUntil([this] { return popup && popup->PopUpContentObject->activeSelf(); }));
  ASSERT_TRUE(RunUntil([this] { return Closable(); }, 30));
  // By the ratio of the bar test, 0.8 for 40 earned means a maximum of 50 for this job. The total
  // equals the salary, so no wallet bonus was added here.
  EXPECT_NEAR(popup->ProgressBar_->transform()->localScale().x, 0.8f, 1e-4);
  EXPECT_EQ(popup->totalEarnings, 40);
  EXPECT_EQ(Result("refresh_achievements"), "1");
}

}  // namespace
