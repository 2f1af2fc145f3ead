// The tourist center's job card: what it shows of a job, its direct
// application with the city reloaded on a yes, and the center's scene the
// tourist-center place opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/items/TouristCenterController.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/jobs/JobObjectScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kApply = JobObjectScript::kApplyScript;
// Serves as the registered scene and as the player's current city scene, so a reload of the city
// ends up in the builder below.
constexpr const char* kCityScene = "TouristTestCity";

// Builds the card by hand, without the center's scene, so that SetJob and Apply can be tested
// alone. A reloaded city is recognised by the object "TheCity", which only the registered test
// scene creates.
class TouristCenterCardTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    // The scene consists of one marker object. Finding "TheCity" therefore means the city scene
    // was really loaded.
    engine::SceneManager::Register(kCityScene,
                                   [](engine::Scene&) { GameObject::Create("TheCity"); });
  }
  void SetUp() override {
    GameTest::SetUp();
    GameObject* o = GameObject::Create("Card");
    card = o->AddComponent<JobObjectScript>();
    // Makes a child with a label on it, which Text needs in order to read the value back.
    auto text = [o](const char* name, const char* start = "") {
      GameObject* t = GameObject::Create(name, o->transform());
      t->AddComponent<engine::TextLabel>()->text = start;
      return t;
    };
    card->JobTitle = text("JobTitle");
    card->QuestionText = text("QuestionText");
    card->JobTypeQuizImage = GameObject::Create("JobTypeQuizImage", o->transform());
    card->JobTypeQuizText = text("JobTypeQuizText");
    card->MiniGameText = text("MiniGameText");
    card->JobTypeMiniGameImage = GameObject::Create("JobTypeMiniGameImage", o->transform());
    card->JobTypeMiniGameText = text("JobTypeMiniGameText");
    // Starts with a text unlike the job's, so the first SetJob must really write the description.
    card->DescriptionText = text("DescriptionText", "Earlier text");
    card->EnergyValueText = text("EnergyValueText");
    card->MaxSalaryText = text("MaxSalaryText");
  }
  static std::string Text(const engine::Ref<GameObject>& o) {
    return o->GetComponent<engine::TextLabel>()->text;
  }
  // Only the scene and the short description vary. The fixed id 7, energy 20 and salary 200 return
  // in the tests as the posted "7" and the labels "-20" and "200".
  static Job AJob(const char* scene, const char* description = "Serve the queue.") {
    Job job;
    job.JobId = 7;
    job.JobName = "gelato_seller";
    job.LocalName = "Gelato seller";
    job.SceneName = scene;
    job.DescriptionShort = description;
    job.Energy = 20;
    job.MaxSalary = 200;
    return job;
  }
  // Counts the Error lines that begin with kFailureLog; rfind from position 0 matches only at the
  // start. The log grows over a test, so callers compare with an earlier count.
  int Failures() const {
    int n = 0;
    for (const auto& line : world_->log().Lines())
      n += line.level == engine::LogLevel::Error &&
           line.text.rfind(JobObjectScript::kFailureLog, 0) == 0;
    return n;
  }
  // True only when each unlock pref is 1. A pref that was never written reads as 0, so a fresh
  // player counts as locked.
  static bool Unlocked() {
    for (const char* key : JobObjectScript::kUnlockPrefs)
      if (engine::PlayerPrefs::GetInt(key, 0) != 1) return false;
    return true;
  }

  // Tests false once the card is destroyed, which the tests use to see whether its scene was left.
  engine::Ref<JobObjectScript> card;
};

TEST_F(TouristCenterCardTest, TheCardShowsItsJobsTypeByTagAndTexts) {
  // The scene name is matched exactly, case included: "Question" makes a quiz job, while
  // "question" is tagged and shown as a mini game.
  const struct {
    const char* scene;
    const char* tag;
    bool quiz;
  } cases[] = {{"Question", "QuestionJobs", true},
               {"GelatoGame", "GameJobs", false},
               {"question", "GameJobs", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    // The same card takes each job in turn, so SetJob has to hide the other group too: after
    // "Question", "GelatoGame" must switch the three quiz objects off.
    card->SetJob(AJob(c.scene));
    EXPECT_EQ(card->gameObject()->tag(), c.tag);
    for (const auto* o : {&card->QuestionText, &card->JobTypeQuizImage, &card->JobTypeQuizText})
      EXPECT_EQ((*o)->activeSelf(), c.quiz) << (*o)->name();
    for (const auto* o :
         {&card->MiniGameText, &card->JobTypeMiniGameImage, &card->JobTypeMiniGameText})
      EXPECT_EQ((*o)->activeSelf(), !c.quiz) << (*o)->name();
    EXPECT_EQ(Text(card->JobTitle), "Gelato seller");
    EXPECT_EQ(Text(card->DescriptionText), "Serve the queue.");
    // Energy is shown as a cost, with a minus in front; the salary below stays as it is.
    EXPECT_EQ(Text(card->EnergyValueText), "-20");
    EXPECT_EQ(Text(card->MaxSalaryText), "200");
  }
  // Without a short description the card keeps the text it had; without a
  // local name it shows the job's own.
  Job bare = AJob("Question", "");
  bare.LocalName.reset();
  card->SetJob(bare);
  // This is the text left by the last pass of the loop, no longer the one the label was created
  // with.
  EXPECT_EQ(Text(card->DescriptionText), "Serve the queue.");
  EXPECT_EQ(Text(card->JobTitle), "gelato_seller");
}

TEST_F(TouristCenterCardTest, AnAcceptedApplicationUnlocksTheJobsAndReloadsTheCity) {
  GiveDevice();
  // The city id is posted as field "c" and the job's id as "j", which gives the "6" and "7"
  // checked below.
  Player::Data().currentCityId = 6;
  Player::Data().currentCitySceneName = kCityScene;
  Answer(kApply, R"({"success":true,"code":0,"data":{"user_job_id":12}})");
  card->SetJob(AJob("Question"));
  card->Apply();
  // Applied again before the first request can be answered. Just one post may go out, or the
  // player would apply twice for the same job.
  card->Apply();
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("TheCity") != nullptr; }));
  ASSERT_EQ(TimesPosted(kApply), 1);
  EXPECT_EQ(Calls(kApply)[0].Field("c"), "6");
  EXPECT_EQ(Calls(kApply)[0].Field("j"), "7");
  EXPECT_TRUE(Unlocked());
  EXPECT_TRUE(Player::Data().isLoadingNewSceneASync);
  // Loading the city takes the card's scene away and the card with it, so nothing may touch the
  // card after this.
  EXPECT_FALSE(card);
}

TEST_F(TouristCenterCardTest, ARefusedOrUnreadableApplicationIsLoggedAndChangesNothing) {
  GiveDevice();
  Player::Data().currentCityId = 6;
  Player::Data().currentCitySceneName = kCityScene;
  card->SetJob(AJob("Question"));
  const std::string error = WwwManager::kErrorTitle;
  const std::string hasJob = JobNewsJobPrefab::kHasJobTitle;
  // Codes 3 and 4 both tell the player that he has a job already; other refusals and a missing or
  // unusable success flag get the general error title. The last three cases leave no failure line
  // and no title from the card.
  const struct {
    const char* name;
    std::string body;  // empty: no reply at all
    bool logged;
    std::string popup;  // the title the player is shown; empty: none
  } cases[] = {
      {"refused", R"({"success":false,"code":2})", true, error},
      {"refused as held", R"({"success":false,"code":3})", true, hasJob},
      {"refused while another job waits", R"({"success":false,"code":4})", true, hasJob},
      {"no success member", R"({"code":0})", true, error},
      {"a success that is no flag", R"({"success":"maybe"})", true, error},
      // A yes that names no job he now holds is told by the request client.
      {"a yes without the job", R"({"success":true,"code":0})", false, ""},
      {"a yes whose job is no number", R"({"success":true,"code":0,"data":{"user_job_id":"x"}})",
       false, ""},
      {"no reply", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The title is static and would otherwise carry over from the case before, hiding that a case
    // shows none.
    TextPopupScript::Title().clear();
    // Faults would outlast their case as well, so each one starts from a server that answers.
    server().ClearFaults();
    if (c.body.empty())
      server().InjectFault(kApply, backend::Fault::HttpError(500));
    else
      Answer(kApply, c.body);
    // Posts and failure lines add up over the loop, so each case is measured against its own
    // starting counts.
    const int before = TimesPosted(kApply);
    const int failures = Failures();
    card->Apply();
    // Until the application has had its answer.
    ASSERT_TRUE(RunUntil(
        [&] { return TimesPosted(kApply) > before && game::WwwManager::PendingCalls().empty(); }));
    // Gives a popup or a wrongly started scene load time to show before the checks that nothing
    // changed.
    RunFor(1);
    EXPECT_EQ(Failures(), failures + (c.logged ? 1 : 0));
    if (c.logged) {
      // The failure line is the prefix followed by the reply's body, word for word.
      EXPECT_TRUE(
          Logged(engine::LogLevel::Error, std::string(JobObjectScript::kFailureLog) + c.body));
    }
    EXPECT_EQ(TextPopupScript::Title(), c.popup);
    EXPECT_FALSE(Unlocked());
    EXPECT_FALSE(Player::Data().isLoadingNewSceneASync);
    EXPECT_EQ(GameObject::Find("TheCity"), nullptr);
    // The card must outlive every failed case, because the next pass and the final application use
    // it again.
    ASSERT_TRUE(card);
  }
  // The player may tap again.
  server().ClearFaults();
  Answer(kApply, R"({"success":true,"code":0,"data":{"user_job_id":12}})");
  // The same card applies once more after eight failures, so none of them may leave it marked as
  // busy.
  card->Apply();
  EXPECT_TRUE(RunUntil([] { return GameObject::Find("TheCity") != nullptr; }));
}

// The city's tourist-center place opens the center's scene, whose card
// holds the center's job and applies for it on the loopback backend.
class TouristCenterPlaceTest : public TouristCenterCardTest {
 protected:
  // Takes the player's way in: a place is put in the city, clicked, and the scene it names loads.
  // The result is null when the center never appears, so callers check it before use.
  TouristCenterController* OpenCenter(int64_t cityId) {
    FirebaseManager::EnsureCreated();
    CameraHandler::BuildRig();
    Player::Data().currentCityId = cityId;
    Player::Data().currentCitySceneName = kCityScene;
    GameObject* city = GameObject::Create("Places");
    // The place carries the center's scene name, which is what the click below opens.
    PinPointScript* place =
        CityPlaces::MakePinPoint(city->transform(), PinPointTypes::TOURIST_CENTER, "TouristCenter",
                                 {0, 0, 0}, false, TouristCenterController::kSceneName, false);
    Frames(1);
    place->TutorialClicked();
    // EXPECT is used because ASSERT cannot return from a function with a result. The null check
    // that follows keeps the next wait from using a missing controller.
    EXPECT_TRUE(RunUntil([] { return TouristCenterController::Find() != nullptr; }, 20));
    TouristCenterController* center = TouristCenterController::Find();
    if (!center) return nullptr;
    // The controller can be found before its container is switched on, so the two are waited for
    // separately.
    EXPECT_TRUE(RunUntil([center] { return center->Container->activeInHierarchy(); }));
    return center;
  }
};

TEST_F(TouristCenterPlaceTest, TheStartCitysCenterOffersItsJobAndTheBackendHoldsIt) {
  GiveDevice();
  // The listing and the application go to the loopback backend itself here, which must know the
  // player first.
  ASSERT_TRUE(RegisterInStartCity());
  TouristCenterController* center = OpenCenter(6);
  ASSERT_NE(center, nullptr);
  ASSERT_TRUE(center->JobCard);
  // The card turns up later than the container, once the center has its job, so it needs a wait of
  // its own.
  ASSERT_TRUE(RunUntil([center] { return center->JobCard->gameObject()->activeInHierarchy(); }));
  // No reply is scripted in this test: the name comes from the backend's own listing and not from
  // AJob.
  EXPECT_EQ(Text(center->JobCard->JobTitle), "Gelato seller");
  EXPECT_EQ(center->JobCard->gameObject()->tag(), "GameJobs");

  center->JobCard->Apply();
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("TheCity") != nullptr; }, 10));
  EXPECT_TRUE(Unlocked());
  // Looks at what the backend stored. Rows flagged as starter are left out, and exactly one row
  // for job 7 means the application was recorded once, in city 6 and not yet played.
  const auto held = server().Db().Query(
      "SELECT job_id, city_id, played FROM user_jobs WHERE job_id = ? AND starter = 0", {7});
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0]["city_id"], 6);
  EXPECT_EQ(held[0]["played"], 0);
}

TEST_F(TouristCenterPlaceTest, TheCardShowsWhicheverJobTheListingNamesAndNoneWithoutOne) {
  GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  // The object is left open on purpose: the first case appends the job and the closing brace, the
  // second only the brace.
  const std::string listing =
      R"({"success":true,"code":0,"data":[],"location_name":"Rome","call_again_price":5,
          "new_paper_price":10)";
  const struct {
    const char* what;
    std::string reply;
    const char* title;  // null: no card
  } cases[] = {
      {"a quiz job", listing + R"(,"tourist_center_job":{"id":8,"name":"museum_attendant",
          "local_name":"Museum attendant","scene_name":"Question","job_level":1,
          "search_preassure":0,"max_salary":90,"energy":6,"applied":0,"played":0,
          "success":0}})",
       "Museum attendant"},
      {"none named", listing + "}", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(City::kJobsForCityScript, c.reply);
    // Taken before the center opens, so that the wait below is for this pass's listing and not for
    // an earlier one.
    const int asked = TimesPosted(City::kJobsForCityScript);
    TouristCenterController* center = OpenCenter(6);
    ASSERT_NE(center, nullptr);
    ASSERT_TRUE(RunUntil([&] { return TimesPosted(City::kJobsForCityScript) > asked; }));
    // Time for the reply to be taken in. Without it the hidden card of the second case could just
    // mean that no answer had come yet.
    RunFor(1);
    ASSERT_TRUE(center->JobCard);
    EXPECT_EQ(center->JobCard->gameObject()->activeInHierarchy(), c.title != nullptr);
    if (!c.title) continue;
    EXPECT_EQ(Text(center->JobCard->JobTitle), c.title);
    // The listed scene "Question" makes this a quiz job, and its energy of 6 is shown as "-6".
    EXPECT_EQ(center->JobCard->gameObject()->tag(), "QuestionJobs");
    EXPECT_EQ(Text(center->JobCard->EnergyValueText), "-6");
    // A bought paper is left for the newspaper: the center sends no key.
    EXPECT_FALSE(Calls(City::kJobsForCityScript).back().Field("nk"));
    Answer(kApply, R"({"success":true,"code":0,"data":{"user_job_id":12}})");
    center->JobCard->Apply();
    // More than 0 is enough, as the case without a job never reaches this line.
    ASSERT_TRUE(RunUntil([this] { return TimesPosted(kApply) > 0; }));
    EXPECT_EQ(Calls(kApply).back().Field("j"), "8");
    // Waits for the city so that the next pass opens the center from there again.
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("TheCity") != nullptr; }, 10));
  }
}

TEST_F(TouristCenterPlaceTest, AnotherCitysCenterShowsNoCard) {
  // Registered in the start city, the player stands in another: the
  // backend lists no other city's jobs.
  GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  // City 34 is only set on the client; the registration above was for the start city.
  TouristCenterController* center = OpenCenter(34);
  ASSERT_NE(center, nullptr);
  ASSERT_TRUE(center->JobCard);
  // Once the listing has been asked for and had a second to arrive, a hidden card means there is
  // no job and not that the reply is still due.
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(City::kJobsForCityScript) > 0; }));
  RunFor(1);
  EXPECT_FALSE(center->JobCard->gameObject()->activeInHierarchy());
  center->Hide();
  // activeSelf shows that Hide switched off the container itself, whatever state its parents are
  // in.
  EXPECT_FALSE(center->Container->activeSelf());
}

}  // namespace
