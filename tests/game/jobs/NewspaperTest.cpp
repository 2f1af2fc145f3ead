// The job newspaper: its reply, the slots that open with street questions,
// the played and replayable jobs, the swap of the whole set and the card it
// hands a job to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/NewspaperJob.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "platform/AdMediationStandIn.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Opens the job newspaper through the popup stack and follows its jobs from the reply into the
// slots and on to the card that starts one. The first fixture feeds it replies written by the
// helpers here, while the derived one at the end lets the server's scripts answer for a registered
// player. The day's set of jobs is kept outside the popup, and played and unlocked marks are kept
// in the player prefs by job id and day. Closing and reopening the newspaper therefore shows what
// was remembered, and tests that need a fresh request must clear that set first.
std::string JobJson(int64_t id, const std::string& name, const std::string& extra = "") {
  // The category runs from 1 to 8: id 7 gives 8 and id 8 gives 1. The extra text is pasted in
  // before the closing brace, so it must bring its own leading comma.
  return R"({"id":)" + std::to_string(id) + R"(,"category_id":)" + std::to_string(id % 8 + 1) +
         R"(,"scene_name":"Question","local_name":")" + name + R"(","job_level":1)" + extra + "}";
}

// Ids and names count up together from firstId, so Jobs(6, 11) gives "Job 11" to "Job 16" and a
// name tells which set a slot came from. A count of 0 gives an empty list.
std::string Jobs(int count, int64_t firstId = 1) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) {
    if (i) out += ",";
    out += JobJson(firstId + i, "Job " + std::to_string(firstId + i));
  }
  return out + "]";
}

// Wraps a list in the form the newspaper accepts: success true and code 0. The bad replies further
// down each break one part of it.
std::string Reply(const std::string& jobs) {
  return R"({"success":true,"code":0,"data":)" + jobs + "}";
}

class NewspaperTest : public testing_support::GameTest {
 protected:
  // The [0] in a text is where the newspaper puts its value: with 15 the locked text becomes
  // "Answer 15 street questions", and with Lisbon the title becomes "The Lisbon Times".
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation("JOB_LOCKED_DESC", "en", "Answer [0] street questions");
    src.SetTranslation("Newspaper/JOB_NEWSPAPER_TITLE", "en", "The [0] Times");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    FirebaseManager::EnsureCreated();
    // Day 2 is why the pref keys in these tests end in _2. It is also past the first day, on which
    // the newspaper would run its intro.
    CurrencyManager::SetTrekvaleDay(2);
    State().energy = 40;
    State().maxEnergy = 100;
    Player::Data().currentCityId = 1;
    Player::Data().currentCityName = "Lisbon";
  }

  // Returns a reference into the current world, so what a test writes here is what the game code
  // reads next.
  static CurrencyState& State() { return engine::World::Current().State<CurrencyState>(); }

  void SetAnswered(int questions) {
    // Starts from new location data each time, so nothing but the question count set below carries
    // a value from the test.
    State().userLocationData.emplace();
    State().userLocationData->SingleQuestions = questions;
  }

  // Opens the newspaper through the popup stack and runs until it has
  // rendered (or closed itself).
  NewspaperPopup* Open() {
    // The popup stack is used instead of creating the object directly, so the newspaper gets the
    // same set-up as in the game.
    PopupsManager::Instance()->ShowPopup(NewspaperPopup::kTemplatePath, true, false, true, false,
                                         true);
    Frames(2);
    NewspaperPopup* paper = NewspaperPopup::Instance();
    if (!paper) return nullptr;
    // The reference turns false once the newspaper is destroyed. The wait below thus ends in two
    // ways: the swap button is shown and no swap is running, or the newspaper has closed itself.
    // In the second case the function returns null, so callers check the result before using it.
    engine::Ref<NewspaperPopup> ref(paper);
    RunUntil([ref] { return !ref || (ref->SwapButtonContainer->activeSelf() && !ref->swapping); },
             10);
    Frames(2);
    return ref.get();
  }

  void Close(NewspaperPopup* paper) {
    // The frames after Destroy let the removal finish, so a following Open does not meet the old
    // instance.
    engine::Destroy(paper->gameObject());
    Frames(2);
  }

  // A tap where the camera shows the object, once its popup has settled
  // (its draw order spreads one level a frame).
  void TapAt(GameObject* go) {
    Frames(10);
    // The world position is turned into screen coordinates because the input takes a pointer
    // position. Press and release land on the same point, which makes it a tap and not a drag.
    engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(go->transform()->position());
    world().input().PointerDown({at.x, at.y});
    world().input().PointerUp({at.x, at.y});
    Frames(2);
  }

  // An unset or destroyed reference counts as not active, so callers need no null check of their
  // own.
  static bool Active(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }
  // Gives one entry per slot, in slot order. A slot without a job or with its content hidden gives
  // an empty string, so positions in the result match positions in the newspaper.
  static std::vector<std::string> Names(NewspaperPopup* paper) {
    std::vector<std::string> out;
    for (auto& slot : paper->Jobs)
      out.push_back(slot->job && Active(slot->Content) ? slot->JobName->text : "");
    return out;
  }
};

TEST_F(NewspaperTest, SlotsOpenByStreetQuestionsAsTheSettingsSay) {
  // Each row gives the settings to change, the city, the answered count and the slots expected
  // open. With "0;5" the first slot needs 0 answers and the second 5, and slots beyond the list
  // are open. So 4 answers leave just the second one shut, and 5 open it.
  const struct {
    const char* name;
    std::map<std::string, std::optional<std::string>> settings;  // none removes it
    int64_t city;
    int answered;
    std::vector<bool> open;
  } cases[] = {
      {"defaults, 12 answered", {}, 1, 12, {true, true, false, false, false, false}},
      {"defaults, 50 answered", {}, 1, 50, {true, true, true, true, true, true}},
      {"unlocks off",
       {{"job_sight_unlocks_enabled", "0"}},
       1,
       0,
       {true, true, true, true, true, true}},
      {"unlocks setting missing",
       {{"job_sight_unlocks_enabled", std::nullopt}},
       1,
       0,
       {true, false, false, false, false, false}},
      {"start city", {}, 6, 0, {true, false, false, true, true, true}},
      {"two parts", {{"job_slot_unlocks", "0;5"}}, 1, 4, {true, false, true, true, true, true}},
      {"two parts, 5 answered",
       {{"job_slot_unlocks", "0;5"}},
       1,
       5,
       {true, true, true, true, true, true}},
  };
  // Taken as a copy, because the rows below edit the live table and each one has to start from the
  // same defaults.
  const RemoteConfigTable defaults = *FirebaseManager::RemoteConfig();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FirebaseManager::RemoteConfig() = defaults;
    for (const auto& [key, value] : c.settings) {
      if (value)
        (*FirebaseManager::RemoteConfig())[key] = *value;
      else
        FirebaseManager::RemoteConfig()->erase(key);
    }
    Player::Data().currentCityId = c.city;
    SetAnswered(c.answered);
    // Fills the day's set by hand with six jobs, one for each slot, so the newspaper opens from it
    // and no reply has to be prepared.
    NewspaperPopup::JobModels() = std::nullopt;
    NewspaperPopup::JobModels().emplace();
    for (int i = 1; i <= 6; ++i) {
      JobModel job;
      job.Id = i;
      job.Name = "Job " + std::to_string(i);
      NewspaperPopup::JobModels()->push_back(job);
    }
    NewspaperPopup* paper = Open();
    ASSERT_NE(paper, nullptr);
    // The rule, the locked face and the play button must agree for each slot: an open slot has a
    // play button and no locked face, a shut one the reverse.
    for (size_t i = 0; i < 6; ++i) {
      NewspaperJob* slot = paper->Jobs[i].get();
      EXPECT_EQ(slot->IsSlotUnlocked(), c.open[i]) << "slot " << i;
      EXPECT_EQ(Active(slot->LockedContent), !c.open[i]) << "slot " << i;
      EXPECT_EQ(Active(slot->PlayButton), c.open[i]) << "slot " << i;
    }
    Close(paper);
  }

  // The locked face tells the requirement and the progress toward it.
  FirebaseManager::RemoteConfig() = defaults;
  Player::Data().currentCityId = 1;
  SetAnswered(12);
  NewspaperPopup* paper = Open();
  NewspaperJob* third = paper->Jobs[2].get();
  // The default for the third slot is 15 questions, so 12 answered leave it shut and give a factor
  // of 12 / 15 = 0.8.
  EXPECT_EQ(third->SlotUnlockedReq(), 15);
  EXPECT_FLOAT_EQ(third->SlotUnlockedFactor(), 12.0f / 15.0f);
  // The bar's width is the factor times its full width of 2.18, here 0.8 * 2.18 = 1.744. Its
  // height does not change with the progress.
  EXPECT_FLOAT_EQ(third->LockedContentBar->size.x, 12.0f / 15.0f * 2.18f);
  EXPECT_FLOAT_EQ(third->LockedContentBar->size.y, 0.17f);
  EXPECT_EQ(third->LockedContentText->text, "Answer 15 street questions");
}

TEST_F(NewspaperTest, TheDaysJobsFillTheSlotsInOrderAndComeBackWithoutARequest) {
  SetAnswered(100);
  // Eight jobs for six slots: the first six are shown, and all eight are kept in the day's set.
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(8)));
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(Names(paper),
            (std::vector<std::string>{"Job 1", "Job 2", "Job 3", "Job 4", "Job 5", "Job 6"}));
  ASSERT_TRUE(NewspaperPopup::JobModels());
  EXPECT_EQ(NewspaperPopup::JobModels()->size(), 8u);
  EXPECT_TRUE(paper->GetComponent<Popup>()->AllowShow);
  EXPECT_EQ(paper->NewspaperName->text, "The Lisbon Times");
  EXPECT_EQ(TimesPosted(NewspaperPopup::kNewspaperScript), 1);
  // An ordinary opening leaves the nk field out. A swap sends it as "1", which the swap test
  // checks.
  EXPECT_FALSE(Calls(NewspaperPopup::kNewspaperScript)[0].Field("nk").has_value());
  Close(paper);

  paper = Open();
  EXPECT_EQ(Names(paper)[5], "Job 6");
  // The count is still 1 after the second opening, so the slots were filled from the kept set.
  EXPECT_EQ(TimesPosted(NewspaperPopup::kNewspaperScript), 1);
}

// A usable reply needs success true, code 0, a list as data and an object for each element. Each
// row breaks one of these. In the last row one bad element is enough to refuse the whole list,
// although the job before it is well formed.
TEST_F(NewspaperTest, ABadReplyClosesTheNewspaperAndIsNotKeptForTheDay) {
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"refused", R"({"success":false,"code":0,"data":[]})"},
      {"no success", R"({"code":0,"data":[]})"},
      {"a code", R"({"success":true,"code":3,"data":[]})"},
      {"data not a list", R"({"success":true,"code":0,"data":"jobs"})"},
      {"a job not an object", R"({"success":true,"code":0,"data":[)" + JobJson(1, "A") + R"(,7]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewspaperPopup::JobModels() = std::nullopt;
    server().ClearReceived();
    Answer(NewspaperPopup::kNewspaperScript, c.body);
    PopupsManager::Instance()->ShowPopup(NewspaperPopup::kTemplatePath, true, false, true, false,
                                         true);
    // Open is not used here because it returns null for a newspaper that closed itself. This
    // reference first proves that the popup existed and then shows it going away.
    engine::Ref<NewspaperPopup> paper(NewspaperPopup::Instance());
    ASSERT_TRUE(paper);
    EXPECT_TRUE(RunUntil([paper] { return !paper; }, 10));
    EXPECT_FALSE(NewspaperPopup::JobModels());
    // The next opening asks the backend again, and a good reply shows.
    Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(1)));
    NewspaperPopup* again = Open();
    ASSERT_NE(again, nullptr);
    // One request got the bad reply and one the good one. A count of 1 would mean the bad reply
    // had been remembered.
    EXPECT_EQ(TimesPosted(NewspaperPopup::kNewspaperScript), 2);
    EXPECT_EQ(Names(again)[0], "Job 1");
    Close(again);
    NewspaperPopup::JobModels() = std::nullopt;
    // Clears what the client may have stored for this script as well, so that this row's good
    // reply cannot answer the next row's request.
    WwwManager::ClearCache(WwwManager::API_URL() + NewspaperPopup::kNewspaperScript, std::nullopt);
  }

  // A failed request closes it behind the client's popup: an empty
  // newspaper would leave nothing to tap.
  server().InjectFault(NewspaperPopup::kNewspaperScript, backend::Fault::HttpError(500));
  PopupsManager::Instance()->ShowPopup(NewspaperPopup::kTemplatePath, true, false, true, false,
                                       true);
  engine::Ref<NewspaperPopup> paper(NewspaperPopup::Instance());
  ASSERT_TRUE(paper);
  EXPECT_TRUE(RunUntil([paper] { return !paper; }, 10));
  EXPECT_NE(SimplePopupHandler::SimplePopupInstance(), nullptr) << "the player is told";
  // After a failed request the day's set stays unset too, so a later opening asks again.
  EXPECT_FALSE(NewspaperPopup::JobModels());
}

TEST_F(NewspaperTest, APlayedJobOffersOneReplayThroughAVideo) {
  auto& sdk = platform::AdMediationStandIn::Current();
  sdk.watch = platform::AfterSeconds(1);
  QzSupersonicManager::Init();
  Frames(3);
  SetAnswered(100);
  // The key ends in job id and day. Jobs 1 and 2 are marked as played on day 2, and job 3 is left
  // unplayed for comparison.
  PlayerPrefs::SetInt("JOB_PLAYED_1_2", 1);
  PlayerPrefs::SetInt("JOB_PLAYED_2_2", 1);
  // The diploma field separates the two played jobs: 0 for the one that failed and 1 for the one
  // that passed.
  Answer(NewspaperPopup::kNewspaperScript,
         Reply("[" + JobJson(1, "Porter", R"(,"diploma_success":0)") + "," +
               JobJson(2, "Guide", R"(,"diploma_success":1)") + "," + JobJson(3, "Cook") + "]"));
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  NewspaperJob* replay = paper->Jobs[0].get();
  NewspaperJob* earned = paper->Jobs[1].get();
  NewspaperJob* fresh = paper->Jobs[2].get();
  // The scale of the diplomas tells the layouts apart. It is 0.6435 where the video button is
  // shown beside them and 0.9 where a played slot has no button.
  const auto scale = [](NewspaperJob* s) {
    return s->DiplomasContainer->transform()->localScale().x;
  };
  EXPECT_FALSE(Active(replay->PlayButton));
  EXPECT_TRUE(Active(replay->UnlockButton));
  EXPECT_FLOAT_EQ(scale(replay), 0.6435f);
  EXPECT_TRUE(Active(replay->Failed[0]));
  // A job whose diploma was earned offers neither a start nor a video, even though a video is
  // loaded.
  EXPECT_FALSE(Active(earned->PlayButton));
  EXPECT_FALSE(Active(earned->UnlockButton));
  EXPECT_FLOAT_EQ(scale(earned), 0.9f);
  EXPECT_FLOAT_EQ(earned->DiplomasContainer->transform()->localPosition().y, -0.2f);
  EXPECT_TRUE(Active(earned->Approved[0]));
  EXPECT_TRUE(Active(earned->SuccessDiplomas[0]));
  EXPECT_TRUE(Active(fresh->PlayButton));
  EXPECT_FALSE(Active(fresh->UnlockButton));

  replay->UnlockVideo();
  // The video has to be seen running before waiting for its end. Otherwise the second wait would
  // succeed at once, before anything was shown.
  ASSERT_TRUE(RunUntil([&] { return sdk.Showing(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return !sdk.Showing(); }, 30));
  Frames(3);
  EXPECT_TRUE(Active(replay->PlayButton));
  EXPECT_FALSE(Active(replay->UnlockButton));
  // The finished video writes its own mark and removes the played mark, which is what brings the
  // play button back.
  EXPECT_EQ(PlayerPrefs::GetInt("VIDEO_JOB_UNLOCKED_1_2"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("JOB_PLAYED_1_2"));

  // Played again: no second video today.
  PlayerPrefs::SetInt("JOB_PLAYED_1_2", 1);
  Close(paper);
  paper = Open();
  replay = paper->Jobs[0].get();
  // With the played mark and the video mark both set, neither button is offered, so the replay is
  // limited to one a day.
  EXPECT_FALSE(Active(replay->PlayButton));
  EXPECT_FALSE(Active(replay->UnlockButton));
  EXPECT_FLOAT_EQ(replay->DiplomasContainer->transform()->localScale().x, 0.9f);

  // Without a video to show, a played job offers none and the button does
  // nothing.
  PlayerPrefs::DeleteKey("VIDEO_JOB_UNLOCKED_1_2");
  // The job is still marked as played and its video mark was just deleted, so the missing video is
  // the one thing left that can withhold the button.
  sdk.SetRewardedVideoLoaded(false);
  Close(paper);
  paper = Open();
  EXPECT_FALSE(Active(paper->Jobs[0]->UnlockButton));
  // Called directly although the button is hidden, to show that the method itself checks for a
  // video.
  paper->Jobs[0]->UnlockVideo();
  Frames(5);
  EXPECT_FALSE(sdk.Showing());
}

TEST_F(NewspaperTest, ASwapSpendsOneBoosterAndTheNewSetStaysForTheDay) {
  SetAnswered(100);
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(6)));
  // Counts the calls that reach the booster script, so a double spend shows up even if the
  // newspaper looks right afterwards.
  int spends = 0;
  server().Handle(CurrencyManager::kAddBoostersScript, [&spends](const backend::ScriptCall&) {
    ++spends;
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"amount":0}})",
                                "application/json");
  });
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);

  // No booster: the shop is asked for and nothing is spent.
  paper->SwitchJobs();
  EXPECT_TRUE(
      Logged(engine::LogLevel::Info, std::string(BuyBoostersPopup::kOpenLog) + "swap_jobs"));
  EXPECT_FALSE(paper->swapping);
  Frames(5);
  EXPECT_EQ(spends, 0);

  // The state is changed behind the popup's back, so RefreshPopup has to be called before the
  // counter shows it.
  State().boosters = std::map<std::string, int64_t>{{"swap_jobs", 1}};
  paper->RefreshPopup();
  EXPECT_TRUE(Active(paper->BoosterCounters[3].AmountContainer));
  EXPECT_EQ(paper->BoosterCounters[3].AmountText->text, "1");
  // Marks job 1 of the old set as played and unlocked, to show that the swap clears both marks.
  PlayerPrefs::SetInt("JOB_PLAYED_1_2", 1);
  PlayerPrefs::SetInt("VIDEO_JOB_UNLOCKED_1_2", 1);
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(6, 11)));
  server().ClearReceived();
  // The second call falls while the first swap is still running. It must do nothing: one booster
  // is spent and one new set is asked for.
  paper->SwitchJobs();
  paper->SwitchJobs();
  ASSERT_TRUE(RunUntil([&] { return Names(paper)[0] == "Job 11"; }, 10));
  EXPECT_EQ(spends, 1);
  ASSERT_EQ(TimesPosted(NewspaperPopup::kNewspaperScript), 1);
  // This field marks the request as one for a new set instead of the day's current one.
  EXPECT_EQ(Calls(NewspaperPopup::kNewspaperScript)[0].Field("nk"), "1");
  EXPECT_FALSE(paper->swapping);
  EXPECT_FALSE(PlayerPrefs::HasKey("JOB_PLAYED_1_2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("VIDEO_JOB_UNLOCKED_1_2"));
  // The one booster is gone, so the counter reads 0 and the plus sign takes the place of the
  // amount.
  EXPECT_EQ(paper->BoosterCounters[3].AmountText->text, "0");
  EXPECT_TRUE(Active(paper->BoosterCounters[3].PlusContainer));
  EXPECT_FALSE(Active(paper->BoosterCounters[3].AmountContainer));

  Close(paper);
  server().ClearReceived();
  paper = Open();
  // The sixth slot shows the last of the ids 11 to 16, and nothing was posted, so the swapped set
  // has replaced the first one for the day.
  EXPECT_EQ(Names(paper)[5], "Job 16");
  EXPECT_FALSE(Posted(NewspaperPopup::kNewspaperScript));

  // A refused spend keeps the jobs and lets him try again.
  server().Handle(CurrencyManager::kAddBoostersScript, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":false,"code":1,"data":{"amount":1}})",
                                "application/json");
  });
  State().boosters = std::map<std::string, int64_t>{{"swap_jobs", 1}};
  paper->SwitchJobs();
  // A refusal must end the swapping state as well, or the button would stay dead.
  ASSERT_TRUE(RunUntil([&] { return !paper->swapping; }, 10));
  // The extra frames give a late request or redraw time to appear before the checks that nothing
  // changed.
  Frames(40);
  EXPECT_EQ(Names(paper)[0], "Job 11");
  EXPECT_FALSE(Posted(NewspaperPopup::kNewspaperScript));
}

TEST_F(NewspaperTest, TheFirstDaysNewspaperRunsItsIntroAndLaterDaysMarkItDone) {
  CurrencyManager::SetTrekvaleDay(1);
  SetAnswered(100);
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(2)));
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  EXPECT_TRUE(paper->InOnboarding);
  EXPECT_TRUE(Active(paper->Tutorial));
  // Calls the slot's method directly, so the tutorial shown on top does not have to be tapped
  // away.
  paper->Jobs[0]->Play();
  Frames(1);
  JobSpinnerSelectedJobOverlay* card = paper->SelectedJobOverlay.get();
  EXPECT_TRUE(card->gameObject()->activeSelf());
  // During the intro the card has no close button and a finger points at play, so starting the job
  // is the way on.
  EXPECT_FALSE(Active(card->CloseButton));
  EXPECT_TRUE(Active(card->PlayFinger));
  Close(paper);

  CurrencyManager::SetTrekvaleDay(2);
  paper = Open();
  // Opening on a later day writes 1000 as the mark of a finished intro, even though the intro was
  // not played to its end here.
  EXPECT_EQ(PlayerPrefs::GetInt(NewspaperPopup::kIntroPref), 1000);
  EXPECT_FALSE(paper->InOnboarding);
  EXPECT_FALSE(Active(paper->Tutorial));
}

TEST_F(NewspaperTest, PlayHandsTheSlotsJobToTheCardAndSkipSendsItBack) {
  SetAnswered(100);
  // A sprite made by the test can be recognised by its pointer, so the card is shown to take the
  // slot's own picture.
  auto guide = std::make_shared<engine::Sprite>();
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(2)));
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  JobSpinnerSelectedJobOverlay* card = paper->SelectedJobOverlay.get();
  EXPECT_FALSE(card->gameObject()->activeSelf());
  paper->Jobs[1]->CategorySprite->sprite = guide;
  paper->Jobs[1]->Play();
  Frames(1);
  EXPECT_TRUE(card->gameObject()->activeSelf());
  // The card counts as the instance while it is open. After Skip the instance is null again,
  // although the object still exists and is merely inactive.
  EXPECT_EQ(JobSpinnerSelectedJobOverlay::Instance(), card);
  ASSERT_TRUE(card->Job);
  EXPECT_EQ(card->Job->Id, 2);
  EXPECT_EQ(card->SelectedCategorySprite->sprite, guide);
  RunFor(0.5);
  // Half a second is enough for the dimming to reach its 0.25. Skip takes it back to 0.
  EXPECT_FLOAT_EQ(card->Overlay->alpha, 0.25f);

  card->Skip();
  RunFor(1);
  EXPECT_FALSE(card->gameObject()->activeSelf());
  EXPECT_EQ(JobSpinnerSelectedJobOverlay::Instance(), nullptr);
  EXPECT_FLOAT_EQ(card->Overlay->alpha, 0);
  // Skip closes the card and leaves the newspaper open for another choice.
  EXPECT_TRUE(paper->gameObject()->activeSelf());
}

TEST_F(NewspaperTest, AJobIdThatIsNotANumberIsRefusedAtTheStartAndTheCardStays) {
  SetAnswered(100);
  Answer(NewspaperPopup::kNewspaperScript,
         Reply(R"([{"id":"abc","scene_name":"Question","local_name":"Odd","job_level":1}])"));
  Answer(JobSpinnerSelectedJobOverlay::kApplyAndStartScript, R"({"success":false,"code":0})");
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  // The id "abc" does not make the list unusable. The job is shown by its name and its id reads as
  // 0.
  EXPECT_EQ(Names(paper)[0], "Odd");
  paper->Jobs[0]->Play();
  Frames(1);
  JobSpinnerSelectedJobOverlay* card = paper->SelectedJobOverlay.get();
  card->Play();
  ASSERT_TRUE(RunUntil([card] { return !card->playing; }, 10));
  // The id that could not be read goes out as 0, and the refusal is left to the server.
  EXPECT_EQ(Calls(JobSpinnerSelectedJobOverlay::kApplyAndStartScript)[0].Field("j"), "0");
  EXPECT_EQ(JobSpinnerSelectedJobOverlay::Instance(), card);
  EXPECT_TRUE(paper->gameObject()->activeSelf());
  // The key would be built from id 0 and day 2. A refused start must leave no played mark and must
  // not take energy.
  EXPECT_FALSE(PlayerPrefs::HasKey("JOB_PLAYED_0_2"));
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));
}

TEST_F(NewspaperTest, TheStartsReplyReloadsTheTotalsInTheCityToo) {
  // Puts a live currency manager in the scene, as the city has one, so the reload is checked with
  // an instance present.
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(1);
  ASSERT_NE(CurrencyManager::Instance(), nullptr);
  SetAnswered(100);
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(1)));
  Answer(JobSpinnerSelectedJobOverlay::kApplyAndStartScript, R"({"success":true,"code":1})");
  NewspaperPopup* paper = Open();
  paper->Jobs[0]->Play();
  Frames(1);
  // Clears the newspaper's own request, so the first script in the list below is the one the card
  // posts.
  server().ClearReceived();
  paper->SelectedJobOverlay->Play();
  // The energy drops from 40 to 20 at once, before the reply has come.
  EXPECT_EQ(CurrencyManager::Energy(), 20);
  ASSERT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 10));
  // The start must be posted before the totals are asked for, or the reload could bring back the
  // energy from before the job.
  EXPECT_EQ(ScriptsPosted()[0], JobSpinnerSelectedJobOverlay::kApplyAndStartScript);
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));
}

}  // namespace

namespace {

TEST_F(NewspaperTest, TheTemplatesButtonsReachTheirOperations) {
  SetAnswered(100);
  Answer(NewspaperPopup::kNewspaperScript, Reply(Jobs(2)));
  Answer(JobSpinnerSelectedJobOverlay::kApplyAndStartScript, R"({"success":true,"code":2})");
  // Without a raycast handler on the camera rig, taps would reach no object. The other tests call
  // the methods directly and need none.
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  JobSpinnerSelectedJobOverlay* card = paper->SelectedJobOverlay.get();

  TapAt(paper->Jobs[1]->PlayButton.get());
  ASSERT_TRUE(card->gameObject()->activeSelf());
  EXPECT_EQ(card->Job->Id, 2);
  // The card holds the taps meant for the slots below it.
  TapAt(paper->Jobs[0]->PlayButton.get());
  // Slot 0 holds job 1. Had the tap gone through, the card would now show id 1.
  EXPECT_EQ(card->Job->Id, 2);
  TapAt(card->PlayButton.get());
  EXPECT_TRUE(
      RunUntil([this] { return Posted(JobSpinnerSelectedJobOverlay::kApplyAndStartScript); }, 10));
  // The card must have finished its start before the close button is tapped. With code 2 in the
  // reply it stays open, so there is still something to close.
  ASSERT_TRUE(RunUntil([card] { return !card->playing; }, 10));
  TapAt(card->CloseButton.get());
  RunFor(1);
  EXPECT_FALSE(card->gameObject()->activeSelf());

  // The container's first child is the button that takes the tap. The player has no booster here,
  // so reaching the swap shows up as the shop's log line.
  TapAt(paper->SwapButtonContainer->transform()->GetChild(0)->gameObject());
  EXPECT_TRUE(
      Logged(engine::LogLevel::Info, std::string(BuyBoostersPopup::kOpenLog) + "swap_jobs"));
}

}  // namespace

namespace {

// Against the backend's own scripts: a new player in the start city.
class NewspaperOnTheBackendTest : public NewspaperTest {
 protected:
  void SetUp() override {
    NewspaperTest::SetUp();
    ASSERT_TRUE(RegisterInStartCity());
    bool loaded = false;
    // Loads the server's totals over the values the base fixture wrote, so energy and boosters in
    // these tests are the player's real ones.
    CurrencyManager::RefreshCoinsAndTickets([&loaded] { loaded = true; });
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 10));
    Player::Data().currentCityId = 6;
    // Drops the requests made while registering and loading, so the tests count what they cause
    // themselves.
    server().ClearReceived();
  }
};

TEST_F(NewspaperOnTheBackendTest, AQuizJobStartsAndTheServersEnergyComesBack) {
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  NewspaperJob* slot = nullptr;
  // Takes the first open slot whose job is a quiz, because the jobs come from the server and their
  // order is not fixed here.
  for (auto& s : paper->Jobs)
    if (s->job && s->IsSlotUnlocked() && s->job->SceneName == "Question") {
      slot = s.get();
      break;
    }
  ASSERT_NE(slot, nullptr);
  // Energy before and the job's cost are copied now, since the slot is gone once the quiz opens.
  const int64_t before = CurrencyManager::Energy();
  const int energy = slot->job->Energy;
  // A quiz job closes the newspaper, slots and all.
  const int64_t jobId = slot->job->Id;
  ASSERT_GT(energy, 0);
  slot->Play();
  Frames(1);
  paper->SelectedJobOverlay->Play();
  // The client takes its own fixed job cost at once and stops at 0, so a cost above what is left
  // gives 0 and not a negative number. The reload then replaces this with the server's figure,
  // which uses the job's own cost.
  EXPECT_EQ(CurrencyManager::Energy(), std::max<int64_t>(before - CurrencyManager::JobEnergy(), 0));
  ASSERT_TRUE(
      RunUntil([] { return engine::InstanceSlot<QuestionController>().get() != nullptr; }, 10));
  // The reload after the start brings what the server took.
  EXPECT_TRUE(RunUntil([&] { return CurrencyManager::Energy() == before - energy; }, 10));
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));
  // The played mark is written under the job's id and the current day, the same key the slots read
  // when they choose their buttons.
  EXPECT_EQ(PlayerPrefs::GetInt("JOB_PLAYED_" + std::to_string(jobId) + "_" +
                                std::to_string(CurrencyManager::TrekvaleDay())),
            1);
}

TEST_F(NewspaperOnTheBackendTest, ASwapBringsANewSetThatStaysForTheDay) {
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  // The new player must own at least one swap booster, or the swap would lead to the shop instead.
  ASSERT_GE(CurrencyManager::GetBoosters("swap_jobs"), 1);
  const int64_t boosters = CurrencyManager::GetBoosters("swap_jobs");
  std::vector<int64_t> before;
  for (const JobModel& job : *NewspaperPopup::JobModels()) before.push_back(job.Id);
  // Called twice on purpose: the server must see one spend and the booster count must fall by
  // exactly one.
  paper->SwitchJobs();
  paper->SwitchJobs();
  ASSERT_TRUE(RunUntil([&] { return !paper->swapping; }, 10));
  Frames(5);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddBoostersScript), 1);
  EXPECT_EQ(CurrencyManager::GetBoosters("swap_jobs"), boosters - 1);
  ASSERT_TRUE(NewspaperPopup::JobModels());
  std::vector<int64_t> after;
  for (const JobModel& job : *NewspaperPopup::JobModels()) after.push_back(job.Id);
  EXPECT_FALSE(after.empty());
  EXPECT_NE(after, before);
  const auto names = Names(paper);

  Close(paper);
  server().ClearReceived();
  paper = Open();
  // The names are compared slot by slot, so after reopening the new set must also be in the same
  // order.
  EXPECT_EQ(Names(paper), names);
  EXPECT_FALSE(Posted(NewspaperPopup::kNewspaperScript));
}

// A played job comes back through its video: the server counts the replay
// and starts it, so the card opens the quiz again.
TEST_F(NewspaperOnTheBackendTest, AJobPlayedTodayStartsAgainAfterItsVideo) {
  auto& sdk = platform::AdMediationStandIn::Current();
  sdk.watch = platform::AfterSeconds(1);
  QzSupersonicManager::Init();
  Frames(3);
  // An open quiz is recognised by its controller's instance slot, which is empty while no quiz
  // runs.
  const auto quizOpen = [] { return engine::InstanceSlot<QuestionController>().get() != nullptr; };
  // Plays the slot's job through the card; true once its quiz is open.
  const auto play = [&](NewspaperJob* slot) {
    slot->Play();
    Frames(1);
    slot->Newspaper->SelectedJobOverlay->Play();
    return RunUntil(quizOpen, 10);
  };
  NewspaperPopup* paper = Open();
  ASSERT_NE(paper, nullptr);
  // The number of slots stands for "none found", since no index can reach it. The assertion after
  // the loop relies on that.
  size_t quiz = paper->Jobs.size();
  for (size_t i = 0; i < paper->Jobs.size(); ++i)
    if (paper->Jobs[i]->job && paper->Jobs[i]->IsSlotUnlocked() &&
        paper->Jobs[i]->job->SceneName == "Question")
      quiz = i;
  ASSERT_LT(quiz, paper->Jobs.size());
  // Copied before the start, because the quiz closes the newspaper and the slot with it.
  const int64_t jobId = paper->Jobs[quiz]->job->Id;

  // Played and saved, as the result screen saves it.
  ASSERT_TRUE(play(paper->Jobs[quiz].get()));
  // The first quiz has to go, or the check for an open quiz would already be true when the replay
  // is started.
  engine::Destroy(engine::InstanceSlot<QuestionController>().get()->gameObject());
  bool saved = false;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + PostJobController::kSaveScript,
      FormFields{{"j", std::to_string(jobId)}, {"e", "10"}, {"vb", "0"}, {"rd", "0"}},
      [&saved](const std::optional<Json>& reply) {
        saved = reply && JsonReader::ToBool(*JsonReader::Find(*reply, "success")) == true;
      });
  ASSERT_TRUE(RunUntil([&] { return saved; }, 10));

  // Played today, it offers its video; after it the card starts it again.
  paper = Open();
  ASSERT_NE(paper, nullptr);
  // The set is kept for the day, so the same index still holds the same job.
  NewspaperJob* replay = paper->Jobs[quiz].get();
  ASSERT_TRUE(Active(replay->UnlockButton));
  replay->UnlockVideo();
  ASSERT_TRUE(RunUntil([&] { return sdk.Showing(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return !sdk.Showing(); }, 30));
  Frames(3);
  ASSERT_TRUE(Active(replay->PlayButton));
  // Read after the first start was paid for, so the difference at the end is the cost of the
  // replay alone.
  const int64_t before = CurrencyManager::Energy();
  const int energy = replay->job->Energy;
  ASSERT_TRUE(play(replay));
  // The replay costs its energy again: the video gives back the chance to play, not a free start.
  EXPECT_TRUE(RunUntil([&] { return CurrencyManager::Energy() == before - energy; }, 10));
}

}  // namespace
