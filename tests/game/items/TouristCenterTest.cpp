// The tourist center: the guide's welcome after an arrival (never in the
// start cities), the start cities' tutorial reset, the city it hides and
// brings back, the leave button's gates, the weather's gift shop and the
// ball, on the loopback backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "backend/TouristCenterScripts.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/city/CityController.h"
#include "game/city/CityMusic.h"
#include "game/city/DepartureSystemScript.h"
#include "game/common/InbetweenOnboardingFlags.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/LotteryTicketPopup.h"
#include "game/items/RioSoccerBall.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/items/TouristCenterStorePopup.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/EventPageFlags.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/CloudServices.h"

using namespace game;
using engine::GameObject;

namespace {

// The scene a player goes on to when leaving the center. Its loader, registered below, creates a
// single object, TheCity, so finding that object shows the scene was really loaded.
constexpr const char* kCityScene = "TouristTestCity";
constexpr const char* kIntro = TouristCenterController::kIntroScript;
constexpr const char* kStore = TouristCenterStorePopup::kStoreScript;
constexpr const char* kPart = TouristCenterController::kTutorialPartPref;

// Fixture that builds centers and reads back what they said and logged. A test that builds several
// must destroy each one before the next, because the lookups by type take no argument that says
// which center is meant.
class TouristCenterTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::SceneManager::Register(kCityScene,
                                   [](engine::Scene&) { GameObject::Create("TheCity"); });
  }
  void SetUp() override {
    GameTest::SetUp();
    FirebaseManager::EnsureCreated();
    PopupsManager::Instance();
  }

  // A center of that city, built as its scene is; an arrival's when asked.
  TouristCenterController* Center(const char* city, int64_t cityId, bool arrival) {
    // The player's city and the arrival flag have to be in place before BuildScene, since the new
    // center takes them up while it starts. For Lisbon the scene name becomes LisbonTouristCenter.
    Player::Data().currentCityId = cityId;
    Player::Data().currentCitySceneName = kCityScene;
    TouristCenterController::FromArrivingScene() = arrival;
    TouristCenterController::BuildScene(std::string(city) + "TouristCenter", city);
    // Two frames let the new objects start before the lookup. A failed EXPECT does not stop the
    // test, so callers still assert that the returned pointer is not null.
    Frames(2);
    TouristCenterController* center = TouristCenterController::Find();
    EXPECT_NE(center, nullptr);
    return center;
  }
  // Plays the guide's talk to its end and returns the texts in the order shown. It stops once no
  // bubble turns up within 2 seconds, or after 20 bubbles, so a talk that never ends cannot hang
  // the test. With no talk at all it returns an empty list after that one wait.
  static std::vector<std::string> Bubbles(TouristCenterTest& test) {
    std::vector<std::string> read;
    for (int i = 0; i < 20; ++i) {
      if (!test.RunUntil([] { return GameObject::Find(SpeechBubble::kObjectName) != nullptr; }, 2))
        break;
      auto* bubble = GameObject::Find(SpeechBubble::kObjectName)->GetComponent<SpeechBubble>();
      // The text is read before the click, because the click may take the bubble away. The half
      // second afterwards keeps the next lookup from finding the same bubble and reading it twice.
      read.push_back(bubble->Container->GetComponent<engine::TextLabel>()->text);
      bubble->Clicked();
      test.RunFor(0.5);
    }
    return read;
  }
  // Counts the screen_name parameters with this value over all events logged so far. Nothing is
  // reset between calls, so expectations are running totals and not the number since the last
  // check.
  static int ScreensLogged(const std::string& screen) {
    int n = 0;
    for (const auto& e : platform::CloudServices::Current().Events())
      for (const auto& [k, v] : e.params) n += k == "screen_name" && v == screen;
    return n;
  }
  static TouristCenterLeaveButton* Leave() {
    return engine::FindObjectOfType<TouristCenterLeaveButton>();
  }
};

TEST_F(TouristCenterTest, AnArrivalHearsTheGuidesWelcomeButNotInTheStartCities) {
  GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  const auto seed = backend::TouristCenterScripts::Load(TREKVALE_SEED_DIR);
  // Lisbon shows that both conditions count: it welcomes on arrival but not when entered from its
  // place. Rome and Washington are the start cities, which stay silent even on arrival.
  const struct {
    const char* city;
    int64_t id;
    bool arrival;
    bool welcomed;
  } cases[] = {{"Lisbon", 1, true, true},
               {"Rome", 6, true, false},
               {"Washington", 34, true, false},
               {"Lisbon", 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.city) + (c.arrival ? " on arrival" : " from its place"));
    // Posts add up over the cases, so each one is measured against the count before its center was
    // built. Lisbon's arrival raises it by one, and Rome's must then leave it where it was.
    const int asked = TimesPosted(kIntro);
    TouristCenterController* center = Center(c.city, c.id, c.arrival);
    ASSERT_NE(center, nullptr);
    // The arrival flag is used up while the center starts, so a later center does not inherit it.
    // Its value lives on in FromTravel, which the next line compares with the case.
    EXPECT_FALSE(TouristCenterController::FromArrivingScene()) << "one arrival only";
    EXPECT_EQ(InbetweenOnboardingFlags::FromTravel(), c.arrival);
    RunFor(1);
    EXPECT_EQ(TimesPosted(kIntro), asked + (c.welcomed ? 1 : 0));
    if (c.welcomed) {
      EXPECT_EQ(Calls(kIntro).back().Field("c"), "1");
      // The expected texts come from the seed data under city id 1, the same id the request
      // carried in field c, so rewording the seed does not break this test.
      EXPECT_EQ(Bubbles(*this), seed.intros.at(1).texts);
      const TutorialScript::Talk& talk = center->Tutorial->talks.back();
      EXPECT_EQ(talk.characterName, seed.intros.at(1).characterName);
      EXPECT_TRUE(talk.withoutImage);
      EXPECT_TRUE(talk.allowSkip);
      // With position 0, rfind can match at the very start alone, which makes this a test for a
      // prefix. Whatever follows TC_INTRO_1 in the key is left open.
      EXPECT_EQ(talk.keyName.rfind("TC_INTRO_1", 0), 0u) << talk.keyName;
      EXPECT_FALSE(CharacterSpeech::NextWithoutImage()) << "used by the talk";
    } else {
      EXPECT_TRUE(center->Tutorial->talks.empty());
    }
    engine::Destroy(center->gameObject());
    // FromTravel is static and outlives the center. Clearing it here means that the value checked
    // in the next case was set by that case's own center.
    InbetweenOnboardingFlags::FromTravel() = false;
    Frames(2);
  }
}

TEST_F(TouristCenterTest, AWelcomeOnEachArrivalAndNoneFromABadReply) {
  GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  // The second case repeats the first for the same city and must be heard in full again, so a
  // welcome is not remembered as given. In the last case one entry that is no string drops the
  // entire reply: the valid "Hello." before it is not spoken either.
  const struct {
    const char* what;
    const char* reply;
    std::vector<std::string> heard;
  } cases[] = {
      {"two texts",
       R"({"success":true,"code":0,"data":["Hello.","Enjoy."]})",
       {"Hello.", "Enjoy."}},
      {"the same again",
       R"({"success":true,"code":0,"data":["Hello.","Enjoy."]})",
       {"Hello.", "Enjoy."}},
      {"refused", R"({"success":false,"code":1,"data":["Hello."]})", {}},
      {"no data", R"({"success":true,"code":0})", {}},
      {"a text that is none", R"({"success":true,"code":0,"data":["Hello.",3]})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reply has to be set up before the center is built, because the center asks for its
    // welcome on its own as it starts.
    Answer(kIntro, c.reply);
    TouristCenterController* center = Center("Athens", 7, true);
    ASSERT_NE(center, nullptr);
    // For a bad reply this also serves as the wait: Bubbles runs its 2 seconds without finding
    // anything, which leaves time for the reply to be handled before the log is checked.
    EXPECT_EQ(Bubbles(*this), c.heard);
    if (c.heard.empty()) {
      EXPECT_TRUE(Logged(engine::LogLevel::Error, std::string("The reply of ") + kIntro));
      // A popup that a bad reply may have left up is closed so that it does not stand over the
      // next case. Existing can return null, hence the check.
      if (auto* stack = PopupsManager::Existing()) stack->ClosePopup();
    }
    engine::Destroy(center->gameObject());
    Frames(2);
  }
}

TEST_F(TouristCenterTest, TheStartCitiesResetTheirTutorialProgress) {
  // In the start cities an unlocked quiz sets the part to 1, from 3 as well as from 0. Without the
  // quiz, part 3 falls back to 0 while part 1 stays. Lisbon keeps its value in both of its cases,
  // whatever the quiz says.
  const struct {
    const char* city;
    int64_t id;
    int part;
    int quizUnlocked;
    int after;
  } cases[] = {{"Rome", 6, 3, 0, 0},  {"Rome", 6, 1, 0, 1},        {"Washington", 34, 3, 0, 0},
               {"Rome", 6, 3, 1, 1},  {"Washington", 34, 0, 1, 1}, {"Lisbon", 1, 3, 0, 3},
               {"Lisbon", 1, 0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " at " + std::to_string(c.part) + ", quiz " +
                 std::to_string(c.quizUnlocked));
    engine::PlayerPrefs::SetInt(kPart, c.part);
    engine::PlayerPrefs::SetInt(JobNewsJobPrefab::kQuizUnlockedPref, c.quizUnlocked);
    TouristCenterController* center = Center(c.city, c.id, false);
    ASSERT_NE(center, nullptr);
    // The default of -1 matches no expected value, so a deleted preference cannot pass for a part
    // reset to 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kPart, -1), c.after);
    engine::Destroy(center->gameObject());
    Frames(2);
  }
}

TEST_F(TouristCenterTest, OpeningHidesTheCityAndHidingBringsItBack) {
  // The menu and the departure system are created under the names the controller knows and before
  // the center opens, so that they are there to be hidden.
  GameObject* menu = GameObject::Create(TouristCenterController::kCityMenuObject);
  GameObject* departures = GameObject::Create(DepartureSystemScript::kObjectName);
  departures->AddComponent<DepartureSystemScript>();
  GameObject* sound = GameObject::Create("CityMusic");
  auto* music = sound->AddComponent<CityMusic>();
  Frames(1);
  // The music must be the current instance beforehand, or the null check after opening would prove
  // nothing.
  ASSERT_EQ(CityMusic::Instance(), music);

  TouristCenterController* center = Center("Lisbon", 1, false);
  ASSERT_NE(center, nullptr);
  EXPECT_TRUE(center->Container->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_FALSE(departures->activeSelf());
  EXPECT_EQ(CityMusic::Instance(), nullptr);
  EXPECT_EQ(ScreensLogged("TouristCenter - Lisbon"), 2);
  EXPECT_EQ(CityController::CurrentCountryCode(), "351");

  center->Hide();
  // Hiding is not immediate, so a second passes before the city is checked. The music has to be
  // the same object as before, not a new one.
  RunFor(1);
  EXPECT_FALSE(center->Container->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(departures->activeSelf());
  EXPECT_EQ(CityMusic::Instance(), music);
  EXPECT_EQ(ScreensLogged("City - Lisbon"), 1);
}

TEST_F(TouristCenterTest, TheLeaveButtonTakesOneTapAfterItsFirstSecondAndGoesOnToTheCity) {
  auto* manager = GameObject::Create("TrekvaleManager")->AddComponent<TrekvaleManager>();
  // The manager is put into its slot by hand, so the leave button finds this one and the test can
  // watch its isInsideTouristCenter flag change.
  engine::InstanceSlot<TrekvaleManager>() = manager;
  manager->isInsideTouristCenter = true;
  TouristCenterController* center = Center("Lisbon", 1, false);
  ASSERT_NE(center, nullptr);
  TouristCenterLeaveButton* leave = Leave();
  ASSERT_NE(leave, nullptr);
  leave->Clicked();
  // The first tap comes right after the center opens. At 0.8 s the button is still closed to taps,
  // and the further 0.3 s below bring it to about 1.1 s, past its first second.
  RunFor(0.8);
  EXPECT_TRUE(center->Container->activeSelf()) << "a tap in the first second is ignored";
  EXPECT_TRUE(manager->isInsideTouristCenter);
  RunFor(0.3);
  ASSERT_TRUE(leave->canClick);
  leave->Clicked();
  // An accepted tap clears the inside flag and locks the button at once, while the center itself
  // is hidden later. The two further taps fall into that gap, at 0 s and 0.2 s, and must not start
  // a second leaving.
  EXPECT_FALSE(manager->isInsideTouristCenter);
  EXPECT_FALSE(leave->canClick);
  leave->Clicked();
  RunFor(0.2);
  leave->Clicked();
  EXPECT_TRUE(center->Container->activeSelf()) << "hidden behind the cover after 0.5 s";
  EXPECT_TRUE(RunUntil([] { return GameObject::Find("TheCity") != nullptr; }, 10))
      << "over no city, the center goes on to it";
  // A second leaving would have logged the city's screen again, so a total of one shows that the
  // extra taps did nothing.
  EXPECT_EQ(ScreensLogged("City - Lisbon"), 1) << "hidden once";
}

TEST_F(TouristCenterTest, TheBackKeyLeavesOnlyWhileNothingElseIsUp) {
  // Each case pairs a way to put something over the center with the way to remove it again. The
  // flags are static, so uncover must undo them or the next case would be blocked by the wrong
  // thing.
  const struct {
    const char* what;
    std::function<void()> cover;
    std::function<void()> uncover;
  } cases[] = {
      {"a popup", [] { PopupsManager::Instance()->ShowPopup(LotteryTicketPopup::kSceneName); },
       [] { PopupsManager::Instance()->ClosePopup(); }},
      {"a text popup", [] { TextPopupScript::Showing() = true; },
       [] { TextPopupScript::Showing() = false; }},
      {"an event page", [] { EventPageFlags::Showing() = true; },
       [] { EventPageFlags::Showing() = false; }},
      {"a speech bubble", [] { SpeechBubble::Show("Hi", {}); },
       [] {
         if (GameObject* b = GameObject::Find(SpeechBubble::kObjectName))
           b->GetComponent<SpeechBubble>()->ForceClosed();
       }},
  };
  TouristCenterController* center = Center("Lisbon", 1, false);
  ASSERT_NE(center, nullptr);
  world().input().PressKey(engine::KeyCode::Escape);
  // The wait outlasts both the first second and the half second before hiding, so an early key
  // press that was merely delayed would show up here.
  RunFor(1.5);
  EXPECT_TRUE(center->Container->activeSelf()) << "the first second takes no back key";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.cover();
    RunFor(0.5);
    world().input().PressKey(engine::KeyCode::Escape);
    RunFor(1);
    EXPECT_TRUE(center->Container->activeSelf());
    // A blocked back key must not use up the button either: canClick stays true, which the final
    // key press of this test depends on.
    EXPECT_TRUE(Leave()->canClick);
    c.uncover();
    RunFor(1);
  }
  world().input().PressKey(engine::KeyCode::Escape);
  RunFor(1);
  EXPECT_FALSE(center->Container->activeSelf()) << "with nothing up it leaves";
}

class TouristCenterShopTest : public TouristCenterTest {
 protected:
  // Returns the shop as soon as its instance exists and has had a frame, which can be before its
  // goods are in. Tests that look at tiles have to wait for rendered or let time pass. On a
  // timeout the result is null, so callers assert it.
  TouristCenterStorePopup* OpenShop() {
    PopupsManager::Instance()->ShowPopup(TouristCenterStorePopup::kSceneName, true, false, false,
                                         true);
    EXPECT_TRUE(RunUntil([] { return TouristCenterStorePopup::Instance() != nullptr; }, 5));
    Frames(1);
    return TouristCenterStorePopup::Instance();
  }
  // Lists the ids of tiles that can be seen: a tile under a hidden parent does not count, nor does
  // an empty entry. The ids come in the order of ItemObjects, and the tests compare them with
  // ascending lists.
  static std::vector<int64_t> Tiles(const TouristCenterStorePopup& shop) {
    std::vector<int64_t> ids;
    for (const auto& [id, tile] : shop.ItemObjects)
      if (tile && tile->activeInHierarchy()) ids.push_back(id);
    return ids;
  }
};

TEST_F(TouristCenterShopTest, TheShopSellsTheWeathersGoodsAndABoughtOneLeavesIt) {
  GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  // The weather is set before the shop opens because it goes out with the shop's request, where
  // Snow is sent as 3. The same number picks the expected goods from the seed.
  Player::Data().weather = WeatherTypes::Snow;
  TouristCenterStorePopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Tickets->text, std::to_string(CurrencyManager::Tickets())) << "from the start";
  EXPECT_EQ(shop->Coins->text, std::to_string(CurrencyManager::Coins()));
  ASSERT_TRUE(RunUntil([shop] { return shop->rendered; }, 10));
  EXPECT_EQ(Calls(kStore).back().Field("wt"), "3");
  const auto seed = backend::TouristCenterScripts::Load(TREKVALE_SEED_DIR);
  std::vector<int64_t> shelf = Tiles(*shop);
  std::vector<int64_t> goods = seed.giftShop.at(3);
  std::sort(goods.begin(), goods.end());
  EXPECT_EQ(shelf, goods);

  // A result without a usable id, or of an item not on the shelf, removes
  // nothing; the bought item's tile goes.
  const struct {
    const char* id;
    size_t left;
  } results[] = {{"", 4}, {"x", 4}, {"999", 4}, {"15", 3}};
  for (const auto& r : results) {
    SCOPED_TRACE(r.id);
    // A purchase is reported through the result bundle and the refresh message makes the shop read
    // it, so both values must be stored before the message is sent.
    ParameterPassing::PutResult(TouristCenterStorePopup::kItemBoughtResult, "1");
    ParameterPassing::PutResult(TouristCenterStorePopup::kItemIdResult, r.id);
    shop->gameObject()->SendMessage(Popup::kRefreshPopup);
    Frames(2);
    EXPECT_EQ(Tiles(*shop).size(), r.left);
    // The bought flag returns to "0" even when the id was of no use, so the next refresh does not
    // handle the same result again.
    EXPECT_EQ(ParameterPassing::GetResultBundle()->at(TouristCenterStorePopup::kItemBoughtResult),
              "0");
  }
  // The tile's entry is erased and not just hidden, a difference that Tiles cannot show.
  EXPECT_FALSE(shop->ItemObjects.contains(15));
}

TEST_F(TouristCenterShopTest, TheShopReadsItsReplyOrClosesOnARefusal) {
  GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  // Closing depends on a missing success or a code other than 0; success false with code 0 stays
  // open. Ids and pivots may be numbers or numeric strings. Of the six bad entries one tile
  // remains, as the second id 5 is a duplicate, and of five goods the first four fill the places.
  const struct {
    const char* what;
    const char* reply;
    bool closes;
    std::vector<int64_t> tiles;
  } cases[] = {
      {"goods",
       R"({"success":true,"code":0,"data":[{"id":17,"image_url":"","pivot_x":"0.5","pivot_y":0.5},{"id":"30","image_url":"","pivot_x":0,"pivot_y":1}]})",
       false,
       {17, 30}},
      {"a false success still renders",
       R"({"success":false,"code":0,"data":[{"id":5,"image_url":"","pivot_x":0,"pivot_y":0}]})",
       false,
       {5}},
      {"an unreadable code counts as 0", R"({"success":true,"code":"x","data":[]})", false, {}},
      {"no data", R"({"success":true,"code":0})", false, {}},
      {"bad entries are skipped",
       R"({"success":true,"code":0,"data":[{"id":"a","pivot_x":0,"pivot_y":0},{"id":3,"pivot_x":"b","pivot_y":0},{"id":4,"pivot_y":0},true,{"id":5,"pivot_x":0,"pivot_y":0},{"id":5,"pivot_x":0,"pivot_y":0}]})",
       false,
       {5}},
      {"no more than its places",
       R"({"success":true,"code":0,"data":[{"id":1,"pivot_x":0,"pivot_y":0},{"id":2,"pivot_x":0,"pivot_y":0},{"id":3,"pivot_x":0,"pivot_y":0},{"id":4,"pivot_x":0,"pivot_y":0},{"id":5,"pivot_x":0,"pivot_y":0}]})",
       false,
       {1, 2, 3, 4}},
      {"no success", R"({"code":0,"data":[]})", true, {}},
      {"a code", R"({"success":true,"code":2,"data":[]})", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(kStore, c.reply);
    TouristCenterStorePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // A refusal destroys the shop, which would leave the plain pointer dangling. The Ref turns
    // empty instead, so everything after the wait goes through it.
    engine::Ref<TouristCenterStorePopup> ref(shop);
    EXPECT_EQ(shop->Tickets->text, std::to_string(CurrencyManager::Tickets())) << "from the start";
    RunFor(1);
    EXPECT_EQ(!ref, c.closes);
    if (c.closes) {
      EXPECT_TRUE(Logged(engine::LogLevel::Error, std::string("The reply of ") + kStore));
      // The shop is already gone at this point, so this call is for what else the refusal left on
      // the stack.
      PopupsManager::Instance()->ClosePopup();
      RunFor(1);
      continue;
    }
    // Rendered also holds for replies without goods: the shop then stays open with an empty shelf.
    EXPECT_TRUE(ref->rendered);
    EXPECT_EQ(Tiles(*ref), c.tiles);
    EXPECT_TRUE(ref->ShopContainer->activeSelf());
    PopupsManager::Instance()->ClosePopup(ref->gameObject());
    RunFor(1);
  }
}

TEST_F(TouristCenterTest, TheBallRollsTwoSecondsAfterItsPreferenceAndIsGoneOnceItWasSet) {
  TouristCenterController* center = Center("Lisbon", 1, false);
  ASSERT_NE(center, nullptr);
  auto* ball = engine::FindObjectOfType<RioSoccerBall>();
  ASSERT_NE(ball, nullptr);
  // Three seconds without the preference leave the ball still, so its wait is not counted from the
  // opening. Once the preference is set, the checks at 1.8 s and 2.2 s enclose the two seconds.
  RunFor(3);
  EXPECT_FALSE(ball->BallAnimator->enabled());
  engine::PlayerPrefs::SetInt(RioSoccerBall::kBallPref, 1);
  RunFor(1.8);
  EXPECT_FALSE(ball->BallAnimator->enabled());
  RunFor(0.4);
  EXPECT_TRUE(ball->BallAnimator->enabled());
  engine::Destroy(center->gameObject());
  Frames(2);

  // The preference is still 1 from above and the first center is gone, so a ball found now could
  // only belong to this new center.
  Center("Lisbon", 1, false);
  EXPECT_EQ(engine::FindObjectOfType<RioSoccerBall>(true), nullptr) << "set before: no ball";
}

}  // namespace
