// The city's result dispatch: which results open which popups with which
// parameters, the reveals and rewards, the order and the frames between
// them, the refreshes at the end of a pass, bad numbers, and the event
// reward's round trip through the loopback backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/arena/PvPManager.h"
#include "game/city/CityController.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/UserDataManager.h"
#include "game/events/ChestKeyReceived.h"
#include "game/events/EventPage.h"
#include "game/net/WwwManager.h"
#include "game/services/Trekvale.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/ParametersManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// What a popup found in the parameter bundle when it was built.
struct Shown {
  std::string popup;
  // This is a copy taken while the popup is being built, so later passes that clear or refill the
  // shared bundle don't change it. It is empty when there was no bundle at all.
  Bundle parameters;
};

// These popups open as scenes, while the diploma popup below is a prefab from the resources
// folder. That is why the fixture registers the two kinds in different ways.
constexpr const char* kResultPopups[] = {"PostJobPopUpScene", "PostSouvenirPopUpScene",
                                         "RobbedPopup", "TravelPad", "EarlyAccessPopup"};
constexpr const char* kDiplomaPopup = "CityDiplomaPopup";
constexpr const char* kEventPageTemplate = "RomanHolidayPage";

// The coin or ticket fly-ins showing that amount.
int Reveals(FastCurrencyReceivedType type, int64_t amount) {
  int n = 0;
  for (auto* effect : engine::FindObjectsOfType<FastCurrencyReceived>()) {
    engine::TextLabel* label = type == FastCurrencyReceivedType::Coins
                                   ? effect->AmountCoins.get()
                                   : effect->AmountTickets.get();
    // The text must match exactly and the label must be active, so 250 counts for "+250" but not
    // for "+2500" or for a hidden label. A missing label counts as zero.
    n += label && label->gameObject()->activeSelf() && label->text == "+" + std::to_string(amount);
  }
  return n;
}
// Used as a condition, any match is enough. Compared with 1, it also catches a reveal that was
// shown twice.
int CoinReveal(int64_t amount) { return Reveals(FastCurrencyReceivedType::Coins, amount); }
int TicketReveal(int64_t amount) { return Reveals(FastCurrencyReceivedType::Tickets, amount); }

class ParametersManagerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Player::Data().currentCitySceneName = "Rome";
    // The callback captures the name by value because it runs long after the loop has ended. Each
    // popup scene is replaced by a stub that records its parameters.
    for (const char* name : kResultPopups)
      engine::SceneManager::Register(name, [this, name](engine::Scene&) { MakePopup(name); });
    engine::Resources::Register(std::string(PopupsManager::kPrefabFolder) + kDiplomaPopup,
                                [this] { return MakePopup(kDiplomaPopup); });
    CameraHandler::BuildRig();
    stack = PopupsManager::Instance();

    // The city's own start-up stays out of these tests: its controller sits
    // on an inactive object, so only the dispatcher runs under its root.
    GameObject* root = GameObject::Create("CityRoot");
    // The city hangs under a root of its own because the dispatcher attaches itself to the root of
    // the city's transform, not to the city object.
    GameObject* cityObject = GameObject::Create("City", root->transform());
    // Switched off before the component is added, so that the controller is never on an active
    // object, not even for a moment.
    cityObject->SetActive(false);
    city = cityObject->AddComponent<CityController>();
    GameObject* tutorialObject = GameObject::Create("Tutorial", root->transform());
    tutorialObject->SetActive(false);
    city->Tutorial = tutorialObject->AddComponent<TutorialScript>();
    // A second tutorial on an active object holds the singleton at first. Tests can then tell from
    // Instance() whether the city's own tutorial has been switched on and taken over.
    otherTutorial = GameObject::Create("OtherTutorial")->AddComponent<TutorialScript>();
    // Its own start writes one refresh line, which the frame below lets happen. Counts of league
    // refreshes therefore begin at 1 before any pass has run.
    GameObject::Create(PvPManager::kObjectName)->AddComponent<PvPManager>();
    Frames(1);
  }

  // The parameters are recorded before the object is created, as a real popup would find them on
  // opening. The scene callbacks ignore the returned object, and the resource loader uses it.
  GameObject* MakePopup(const std::string& name) {
    shown.push_back({name, ParameterPassing::GetParameterBundle().value_or(Bundle{})});
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Popup>();
    return o;
  }

  // Results are added key by key to whatever is already waiting. A leftover key from an earlier
  // call would stay in the bundle, so tests rely on each pass dropping it.
  void PutResults(const Bundle& results) {
    for (const auto& [key, value] : results) ParameterPassing::PutResult(key, value);
  }

  // Starts the dispatcher as the city does and lets its pass and the popups
  // it opened run out.
  void StartCity() {
    // One second is enough for the whole pass, including the tenth of a second before the tutorial
    // returns. Tests that look at single frames call Init themselves instead.
    manager = ParametersManager::Init(city);
    RunFor(1);
  }

  // A device the backend knows, so coin and event posts are granted.
  void RegisterDevice() {
    // The callback stores its ok flag, so a refused registration leaves done false and the wait
    // runs into its limit. The assertion then ends this helper; in a fixture's SetUp it also keeps
    // the test body from running.
    bool done = false;
    Trekvale::GetUniqueIdentifier([&](bool ok, const std::optional<std::string>&) { done = ok; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));
  }

  int LeagueRefreshes() {
    int n = 0;
    for (const auto& text : world().log().Texts(engine::LogLevel::Info))
      n += text == PvPManager::kRefreshLog;
    return n;
  }

  // Steps frame by frame until first() holds and counts the frames until
  // second() holds as well; -1 when second() came first or either never did.
  int FramesBetween(const std::function<bool()>& first, const std::function<bool()>& second) {
    // First phase: wait up to 60 frames for first(). Since first() is tested before second(), both
    // turning true in the same frame leaves the loop and counts as 0, while second() alone gives
    // -1.
    for (int i = 0; i < 60 && !first(); ++i) {
      if (second()) return -1;
      Frames(1);
    }
    // Second phase: n is the number of frames stepped since first() was seen. If second() holds
    // one frame later the answer is 1. The loop also gives up with -1 when first() stops holding.
    for (int n = 0; n < 60 && first(); ++n) {
      if (second()) return n;
      Frames(1);
    }
    return -1;
  }

  std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (const auto& s : shown) names.push_back(s.popup);
    return names;
  }

  PopupsManager* stack = nullptr;
  CityController* city = nullptr;
  TutorialScript* otherTutorial = nullptr;
  // Null until a test starts the dispatcher. A test that loops over several bundles uses this to
  // choose between the first start and a refresh.
  ParametersManager* manager = nullptr;
  std::vector<Shown> shown;
};

TEST_F(ParametersManagerTest, StartLogsAndDropsTheResultsAfterItsPass) {
  // A quiz match opens nothing, so this test sees the start and the dropping of the results
  // without a popup in the way.
  PutResults({{"quiz_match", "1"}, {"quiz_match_id", "5"}});
  StartCity();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, ParametersManager::kStartLog));
  EXPECT_EQ(ParametersManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject()->transform()->parent(), city->transform()->root());
  // The bundle must be gone altogether: an empty bundle left behind would still have a value and
  // fail here.
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  EXPECT_TRUE(shown.empty());
}

TEST_F(ParametersManagerTest, PostJobWithEarnedCashShowsThePostJobPopupOnly) {
  // With a known device a coin post could succeed, so the zero posts checked below mean that the
  // dispatcher sent none.
  RegisterDevice();
  PutResults({{"post_job", "1"},
              {"job_id", "3"},
              {"user_job_id", "40"},
              {"earned_cash", "120"},
              {"received_diploma", "1"}});
  StartCity();
  ASSERT_EQ(ShownNames(), std::vector<std::string>{"PostJobPopUpScene"});
  // The comparison is exact, so it also shows what is held back: post_job and user_job_id do not
  // reach the popup.
  EXPECT_EQ(shown[0].parameters,
            (Bundle{{"job_id", "3"}, {"earned_cash", "120"}, {"received_diploma", "1"}}));
  // The amount is handed to the popup and the city leaves it alone. Crediting it here too would
  // pay the 120 coins out a second time.
  EXPECT_EQ(CurrencyManager::Coins(), 0);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddCoinsScript), 0);
  EXPECT_FALSE(CoinReveal(120));
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
}

// One bundle of competing results and what may come of it. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct ExclusiveCase {
  const char* name;
  Bundle results;
  std::vector<std::string> popups;  // what opens, in order
  Bundle parameters;                // what the first one found
};

void PrintTo(const ExclusiveCase& c, std::ostream* os) { *os << c.name; }

class ExclusiveResults : public ParametersManagerTest,
                         public testing::WithParamInterface<ExclusiveCase> {};

TEST_P(ExclusiveResults, OnlyTheFirstExclusiveResultIsShown) {
  const ExclusiveCase& c = GetParam();
  PutResults(c.results);
  StartCity();
  EXPECT_EQ(ShownNames(), c.popups);
  // Cases that expect no popup leave the list empty, and reading its first entry would be out of
  // bounds.
  if (!shown.empty()) {
    // Only the listed keys are compared, so a popup may find further parameters without failing
    // the case.
    for (const auto& [key, value] : c.parameters) {
      ASSERT_TRUE(shown[0].parameters.count(key)) << key;
      EXPECT_EQ(shown[0].parameters.at(key), value) << key;
    }
  }
  // Whatever was not shown is gone with the bundle.
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  // A second pass over the dropped bundle must add nothing. A losing result that was kept back,
  // such as the post_job behind the diploma, would open its popup now.
  manager->Refresh();
  RunFor(1);
  EXPECT_EQ(ShownNames(), c.popups);
  EXPECT_EQ(CurrencyManager::Coins(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatch, ExclusiveResults,
    testing::Values(
        ExclusiveCase{"DiplomaBeatsPostJob",
                      {{"city_diploma_results", "1"},
                       {"answer_streak", "9"},
                       {"city_diploma_number", "2"},
                       {"post_job", "1"},
                       {"job_id", "3"},
                       {"earned_cash", "50"}},
                      {kDiplomaPopup},
                      {{"streak", "9"}, {"city_diploma_number", "2"}}},
        ExclusiveCase{"QuizMatchShowsNothing", {{"quiz_match", "1"}, {"post_job", "1"}}, {}, {}},
        ExclusiveCase{
            "PostJobBeatsSouvenir",
            {{"post_job", "1"}, {"job_id", "3"}, {"earned_cash", "50"}, {"souvenir_id", "8"}},
            {"PostJobPopUpScene"},
            {{"job_id", "3"}, {"earned_cash", "50"}}},
        ExclusiveCase{"SouvenirBeatsEarnedCash",
                      {{"souvenir_id", "8"}, {"earned_cash", "30"}, {"correct_answers", "4"}},
                      {"PostSouvenirPopUpScene"},
                      {{"souvenir_id", "8"}, {"earned_cash", "30"}, {"correct_answers", "4"}}},
        ExclusiveCase{"RobbedOfCoins",
                      {{"robbed", "1"}, {"robbed_type", "COINS"}, {"robbed_amount", "40"}},
                      {"RobbedPopup"},
                      {{"robbed_type", "COINS"}, {"robbed_amount", "40"}}},
        ExclusiveCase{"RobbedOfAnItem",
                      {{"robbed", "1"},
                       {"robbed_type", "ITEM"},
                       {"robbed_item_name", "Camera"},
                       {"robbed_item_image_url", "images/red.png"}},
                      {"RobbedPopup"},
                      {{"robbed_type", "ITEM"},
                       {"robbed_item_name", "Camera"},
                       {"robbed_item_image_url", "images/red.png"}}},
        ExclusiveCase{
            "RobbedOtherThanOneShowsNothing", {{"robbed", "0"}, {"robbed_type", "COINS"}}, {}, {}}),
    [](const testing::TestParamInfo<ExclusiveCase>& info) { return std::string(info.param.name); });

TEST_F(ParametersManagerTest, PostJobParametersOfAnEarlierPopupAreNotReadAgain) {
  // This stands for a value that an earlier popup left in the parameter bundle. The new results
  // have no diploma, so finding the key in the popup would mean that the old bundle was carried
  // over.
  ParameterPassing::PutParameter("received_diploma", "1");
  PutResults({{"post_job", "1"}, {"job_id", "3"}, {"earned_cash", "50"}});
  StartCity();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].parameters.count("received_diploma"), 0u);
}

TEST_F(ParametersManagerTest, EarnedCashRevealsAddsAndCountsTheCoins) {
  RegisterDevice();
  UserDataManager::Init();
  ASSERT_TRUE(RunUntil([] { return UserDataManager::Initialized(); }, 30));
  const int64_t now = world().clock().LocalUnixNow();
  UserPassData pass;
  // The pass and its missions end one day (86400 seconds) after the game's own clock, so both are
  // still running when the coins arrive.
  pass.ExpiresAt = now + 86400;
  pass.Missions = UserPassMissions{
      now + 86400, std::vector<UserPassMission>{{UserPassMissionType::Coins, 5, 1000, 10, false},
                                                {UserPassMissionType::Jobs, 5, 3, 0, false}}};
  UserDataManager::SetPassData(pass);

  // The coins stand on what a right street answer credited.
  const auto device =
      server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                          {std::stoll(engine::PlayerPrefs::GetString(Trekvale::kUidPref))});
  ASSERT_EQ(device.size(), 1u);
  // The credit recorded here has the same amount as the result below. It is what the backend's
  // grant of the coin post stands on.
  backend::RewardScripts::RecordCredit(server().Db(), device[0]["account_id"].get<int64_t>(),
                                       backend::RewardScripts::kSourceEarnedCash, 250, "test", 0);
  PutResults({{"earned_cash", "250"}, {"user_job_id", "40"}});
  StartCity();
  EXPECT_TRUE(CoinReveal(250));
  EXPECT_EQ(CurrencyManager::Coins(), 250);
  // The coins are already on the client at this point. This wait is for the post that tells the
  // server, which must go out exactly once.
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(CurrencyManager::kAddCoinsScript) == 1; }, 30));
  for (const auto& call : server().Received()) {
    if (call.script == CurrencyManager::kAddCoinsScript) {
      EXPECT_EQ(call.Field("c"), "250");
    }
  }
  // The server having the post says nothing of its reply: wait until the
  // client has it, and anything it sent after it.
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30));
  RunFor(1);
  // The backend granted them, so they stay; no reload follows.
  EXPECT_EQ(CurrencyManager::Coins(), 250);
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), 0);
  const auto& missions = *UserDataManager::GetPassData()->Missions->Missions;
  // The coin mission began at 10 and the 250 earned coins are added to it: 10 + 250 = 260.
  EXPECT_EQ(missions[0].Current, 260);
  // The job mission stays at 0 although the results carry a user_job_id; on this path the earnings
  // move the coin mission alone.
  EXPECT_EQ(missions[1].Current, 0);
  EXPECT_TRUE(shown.empty());
}

// The seen values are the preferences before the pass and the two After values those following it.
// A hint that was shown is recognised by its preference going from 0 to 1.
struct HintCase {
  const char* name;
  int seenSuggestedItem, seenEnergyTooltip, seenChest;
  bool hasEnergy, chestActive, currencyDisplay;
  int energyTooltipAfter, chestAfter;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class EarnedCashHints : public ParametersManagerTest,
                        public testing::WithParamInterface<HintCase> {};

TEST_P(EarnedCashHints, AtMostOneHintFollowsTheEarnings) {
  const HintCase& c = GetParam();
  PlayerPrefs::SetInt("SEEN_SUGGESTED_ITEM", c.seenSuggestedItem);
  PlayerPrefs::SetInt("SEEN_ENERGY_TOOLTIP", c.seenEnergyTooltip);
  PlayerPrefs::SetInt("SEEN_CHEST", c.seenChest);
  GameObject* hudObject = GameObject::Create("HUD");
  auto* hud = hudObject->AddComponent<CityHUD>();
  // Without this the HUD's energy element stays null, which is how one case checks that the
  // dispatcher passes on to the chest.
  if (c.hasEnergy)
    hud->Energy =
        GameObject::Create("Energy", hudObject->transform())->AddComponent<ButtonTemplate>();
  GameObject* chest = GameObject::Create("Chest", hudObject->transform());
  chest->SetActive(c.chestActive);
  hud->Chest = chest;
  if (c.currencyDisplay) GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(1);

  // Zero coins are enough to reach the hints, so these cases need no registered device and no
  // credit.
  PutResults({{"earned_cash", "0"}});
  StartCity();
  EXPECT_EQ(PlayerPrefs::GetInt("SEEN_ENERGY_TOOLTIP"), c.energyTooltipAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("SEEN_CHEST"), c.chestAfter);
}

// The energy hint needs SEEN_SUGGESTED_ITEM set: with 1, 0, 0 the energy preference becomes 1 and
// the chest stays at 0. With 0, 0, 0 the energy hint is passed over and the chest preference
// becomes 1 instead. Either way one preference changes at most.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, EarnedCashHints,
    testing::Values(HintCase{"EnergyFirst", 1, 0, 0, true, true, true, 1, 0},
                    HintCase{"ChestWhenEnergyWasSeen", 1, 1, 0, true, true, true, 1, 1},
                    HintCase{"ChestBeforeTheSuggestedItem", 0, 0, 0, true, true, true, 0, 1},
                    HintCase{"ChestWithoutEnergyElement", 1, 0, 0, false, true, true, 0, 1},
                    HintCase{"NoHintForAnInactiveChest", 0, 0, 0, true, false, true, 0, 0},
                    HintCase{"NoHintWithoutCurrencyDisplay", 0, 0, 0, true, true, false, 0, 0},
                    HintCase{"NoHintWhenBothWereSeen", 1, 1, 1, true, true, true, 1, 1}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(ParametersManagerTest, CashAndTicketRevealsComeOneFrameApartAndAddNothing) {
  PutResults({{"only_show_cash", "75"}, {"only_show_tickets", "2"}});
  // Init is called directly because StartCity would run a whole second and hide the single frame
  // between the two reveals.
  manager = ParametersManager::Init(city);
  ASSERT_TRUE(RunUntil([&] { return CoinReveal(75); }, 5));
  EXPECT_FALSE(TicketReveal(2));
  Frames(1);
  EXPECT_TRUE(TicketReveal(2));
  RunFor(1);
  // These results are for show: the fly-ins appear, but the totals stay at zero and nothing is
  // posted.
  EXPECT_EQ(CurrencyManager::Coins(), 0);
  EXPECT_EQ(CurrencyManager::Tickets(), 0);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddCoinsScript), 0);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ParametersManagerTest, KeyAndTravelPadAreShownWithTheOtherResults) {
  // Unlike the exclusive results, these three do not shut each other out, and all of them are
  // handled in the same pass.
  PutResults({{"key_received", "1"}, {"open_travel_pad", "1"}, {"only_show_tickets", "3"}});
  StartCity();
  EXPECT_TRUE(TicketReveal(3));
  // The key and the tickets are effects in the city and not popups, so the travel pad is the one
  // entry in the list.
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"TravelPad"});
  auto* key = engine::FindObjectOfType<ChestKeyReceived>();
  ASSERT_NE(key, nullptr);
  // At the origin; it drifts left before its flight.
  EXPECT_EQ(key->transform()->position().y, 0);
  EXPECT_LE(key->transform()->position().x, 0);
  EXPECT_EQ(key->transform()->position().z, ChestKeyReceived::kDepth);
  // The key has already lived through part of the second that StartCity ran, so waiting its full
  // lifetime from here is more than enough for it to be gone.
  RunFor(ChestKeyReceived::kLifetime);
  EXPECT_EQ(engine::FindObjectOfType<ChestKeyReceived>(), nullptr);
}

struct UnlockCase {
  const char* name;
  int menuGlobe;
  Bundle results;
  bool shows;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class LocationUnlocked : public ParametersManagerTest,
                         public testing::WithParamInterface<UnlockCase> {};

TEST_P(LocationUnlocked, EarlyAccessOpensOnlyWhenTheGlobeIsOpen) {
  const UnlockCase& c = GetParam();
  PlayerPrefs::SetInt("MENU_GLOBE", c.menuGlobe);
  PutResults(c.results);
  StartCity();
  // A refused unlock leaves no popup and no seen mark, but its results are dropped all the same
  // and don't come back on a later pass. HasKey is used because even a stored 0 would be a trace.
  if (!c.shows) {
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("SEEN_NEW_EARLY_ACCESS_LOCATION_12"));
    EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
    return;
  }
  ASSERT_EQ(ShownNames(), std::vector<std::string>{"EarlyAccessPopup"});
  // The result key location_unlocked_id reaches the popup under another name,
  // unlocked_location_id.
  EXPECT_EQ(shown[0].parameters.at("unlocked_location_id"), "12");
  // The number of stars is optional. When the result lacks it, the popup still opens and gets "0".
  EXPECT_EQ(shown[0].parameters.at("location_unlocked_stars_required"),
            c.results.count("location_unlocked_stars_required") ? "30" : "0");
  EXPECT_EQ(PlayerPrefs::GetInt("SEEN_NEW_EARLY_ACCESS_LOCATION_12"), 1);
}

// The complete set of unlock keys; the cases below leave one out or spoil one. An id such as "12a"
// is refused as a whole and not read as 12.
const Bundle kUnlock{{"location_unlocked", "1"},
                     {"location_unlocked_id", "12"},
                     {"location_unlocked_name", "Kyoto"},
                     {"location_unlocked_stars_required", "30"}};

INSTANTIATE_TEST_SUITE_P(
    Dispatch, LocationUnlocked,
    testing::Values(
        UnlockCase{"GlobeOpen", 1, kUnlock, true}, UnlockCase{"GlobeClosed", 0, kUnlock, false},
        UnlockCase{"WithoutStars",
                   1,
                   {{"location_unlocked", "1"},
                    {"location_unlocked_id", "12"},
                    {"location_unlocked_name", "Kyoto"}},
                   true},
        UnlockCase{
            "WithoutName", 1, {{"location_unlocked", "1"}, {"location_unlocked_id", "12"}}, false},
        UnlockCase{"UnreadableId",
                   1,
                   {{"location_unlocked", "1"},
                    {"location_unlocked_id", "12a"},
                    {"location_unlocked_name", "Kyoto"}},
                   false}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(ParametersManagerTest, RobberyAndUnlockedCityGoOnWithoutWaitingAFrame) {
  // The first pass runs with no results, so the passes measured below all start from a dispatcher
  // that is already idle.
  StartCity();
  auto hasParameter = [](const char* key) {
    auto parameters = ParameterPassing::GetParameterBundle();
    return parameters && parameters->count(key) > 0;
  };

  // The coin reveal is the marker for how soon the pass goes on: the robbery's parameters appear
  // first, and the reveal must follow within the same frame.
  PutResults({{"robbed", "1"},
              {"robbed_type", "COINS"},
              {"robbed_amount", "40"},
              {"only_show_cash", "5"}});
  manager->Refresh();
  EXPECT_EQ(
      FramesBetween([&] { return hasParameter("robbed_amount"); }, [&] { return CoinReveal(5); }),
      0);
  RunFor(1);

  // The post-job popup, for contrast, lets a frame pass.
  PutResults({{"post_job", "1"}, {"job_id", "7"}, {"only_show_cash", "6"}});
  manager->Refresh();
  EXPECT_EQ(FramesBetween([&] { return hasParameter("job_id"); }, [&] { return CoinReveal(6); }),
            1);
  RunFor(1);

  PlayerPrefs::SetInt("MENU_GLOBE", 1);
  PutResults(kUnlock);
  // Refreshing the currency comes after the unlock in a pass, and its loading flag can be seen at
  // once. That makes it the marker for this measurement.
  ParameterPassing::PutResult("refresh_currency", "1");
  manager->Refresh();
  EXPECT_EQ(FramesBetween([] { return PlayerPrefs::HasKey("SEEN_NEW_EARLY_ACCESS_LOCATION_12"); },
                          [] { return CurrencyManager::Loading(); }),
            0);
}

TEST_F(ParametersManagerTest, AnItemRevealSkipsTheTutorialForThatPass) {
  // A device the backend knows, so the item's info comes and the reveal stays.
  RegisterDevice();
  PutResults({{"only_show_item", "5"}});
  StartCity();
  auto* item = engine::FindObjectOfType<ReceivedItemScript>();
  ASSERT_NE(item, nullptr);
  // The result's text "5" arrives as the item's numeric id.
  EXPECT_EQ(item->id, 5);
  EXPECT_FALSE(city->Tutorial->gameObject()->activeSelf());
  EXPECT_EQ(TutorialScript::Instance(), otherTutorial);
  // The league manager is refreshed all the same: once by its own start,
  // once by the pass.
  EXPECT_EQ(LeagueRefreshes(), 2);

  // The next pass without a reveal brings the tutorial back.
  manager->Refresh();
  RunFor(1);
  EXPECT_TRUE(city->Tutorial->gameObject()->activeSelf());
  EXPECT_EQ(TutorialScript::Instance(), city->Tutorial.get());
  EXPECT_EQ(LeagueRefreshes(), 3);
}

TEST_F(ParametersManagerTest, TheTutorialWaitsATenthOfASecondAfterTheDrop) {
  StartCity();
  // The first pass has switched the tutorial on, so it is switched off by hand to make its return
  // in the next pass visible.
  city->Tutorial->gameObject()->SetActive(false);
  manager->Refresh();
  Frames(2);
  EXPECT_FALSE(city->Tutorial->gameObject()->activeSelf());
  // Slightly more than the tenth of a second, so the check fails if the delay grows noticeably,
  // while the two frames before it catch a delay that is missing.
  RunFor(0.12);
  EXPECT_TRUE(city->Tutorial->gameObject()->activeSelf());
}

TEST_F(ParametersManagerTest, ResultsPutWhileTheCityStaysAreDispatchedWhenTheOverlayHides) {
  PutResults({{"post_job", "1"}, {"job_id", "3"}});
  StartCity();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());

  // The post-job screen hands back a reveal; closing it hides the overlay,
  // which runs the next pass.
  ParameterPassing::PutResult("only_show_tickets", "4");
  // Putting a result starts no pass by itself. Half a second goes by and the tickets are still not
  // shown; closing the popup is what sets the dispatcher going.
  RunFor(0.5);
  EXPECT_FALSE(TicketReveal(4));
  stack->ClosePopup();
  ASSERT_TRUE(RunUntil([&] { return TicketReveal(4); }, 5));
  RunFor(0.5);
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  // The second pass handled the tickets alone. The post-job result was dropped by the first pass,
  // so its popup did not open again.
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ParametersManagerTest, AResultPutDuringAPassWaitsForTheNextPass) {
  PutResults({{"only_show_cash", "5"}});
  manager = ParametersManager::Init(city);
  Frames(1);  // the pass has taken its copy
  ParameterPassing::PutResult("only_show_tickets", "6");
  RunFor(1);
  EXPECT_TRUE(CoinReveal(5));
  EXPECT_FALSE(TicketReveal(6));
  // The pass may drop just the results it copied at its start. Clearing the whole bundle at its
  // end would lose the tickets put in meanwhile.
  ASSERT_TRUE(ParameterPassing::GetResultBundle().has_value());
  manager->Refresh();
  RunFor(1);
  EXPECT_TRUE(TicketReveal(6));
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
}

TEST_F(ParametersManagerTest, OverlappingPassesHandleEachResultOnce) {
  PutResults({{"only_show_cash", "5"}});
  manager = ParametersManager::Init(city);
  Frames(1);  // the first pass has taken its copy
  // Put while the first pass runs: the second pass handles it, the first
  // neither loses it nor handles its own coins twice.
  ParameterPassing::PutResult("only_show_tickets", "6");
  // Refresh is called while the first pass is still running, so for a while two passes are active
  // and each has to keep to its own copy of the results.
  manager->Refresh();
  RunFor(1);
  // Compared with 1 and not merely tested for true, because a second reveal of the same coins is
  // the error to catch here.
  EXPECT_EQ(CoinReveal(5), 1);
  EXPECT_EQ(TicketReveal(6), 1);
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
}

TEST_F(ParametersManagerTest, UnreadableNumbersShowNothing) {
  RegisterDevice();
  const std::vector<Bundle> cases = {
      {{"earned_cash", "abc"}},
      {{"earned_cash", ""}},
      {{"earned_cash", "99999999999"}},
      {{"earned_cash", "-50"}},
      {{"earned_cash", "12.5"}},
      {{"robbed", "yes"}, {"robbed_type", "COINS"}},
      {{"only_show_item", "x"}, {"only_show_cash", "1e3"}, {"only_show_tickets", " "}},
      {{"only_show_item", "0"}, {"only_show_cash", "-3"}, {"only_show_tickets", "99999999999"}},
  };
  // The dispatcher starts without results, so every case below goes through Refresh in the same
  // way. The numbers must be whole, in range and fully readable: "12.5" is not cut to 12, and
  // 99999999999 is beyond a 32-bit integer.
  StartCity();
  for (const Bundle& results : cases) {
    PutResults(results);
    manager->Refresh();
    RunFor(0.5);
    // Unreadable results are dropped like readable ones; otherwise a bad value would stay and mix
    // with the next case's keys.
    EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(engine::FindObjectOfType<ReceivedItemScript>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  EXPECT_EQ(CurrencyManager::Coins(), 0);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddCoinsScript), 0);
  // The tutorial came back after every pass, none of them revealed an item.
  EXPECT_TRUE(city->Tutorial->gameObject()->activeSelf());
}

TEST_F(ParametersManagerTest, RefreshCurrencyReloadsTheTotalsWithoutCounting) {
  // The coins come as a string and the tickets as a number, and the client has to read both forms.
  server().Handle(CurrencyManager::kUserCurrencyScript, [](const backend::ScriptCall&) {
    return backend::Reply::Json(
        backend::Envelope({{"coins", "310"}, {"tickets", 7}, {"trekvale_day", 3}}));
  });
  PutResults({{"refresh_currency", "1"}});
  StartCity();
  ASSERT_TRUE(RunUntil([] { return CurrencyManager::Initiated(); }, 30));
  EXPECT_EQ(CurrencyManager::Coins(), 310);
  EXPECT_EQ(CurrencyManager::Tickets(), 7);
  EXPECT_EQ(CurrencyManager::TrekvaleDay(), 3);
  EXPECT_FALSE(CurrencyManager::ShouldAnimate());
  EXPECT_FALSE(CurrencyManager::Loading());
  for (const auto& call : server().Received()) {
    if (call.script == CurrencyManager::kUserCurrencyScript) {
      // The request's tbe field is "0" in this plain reload. The loop looks at each currency
      // request the server has received so far.
      EXPECT_EQ(call.Field("tbe"), "0");
    }
  }

  // A reply without its currency object leaves the totals and ends the
  // loading all the same.
  server().InjectFault(CurrencyManager::kUserCurrencyScript,
                       backend::Fault::Body(R"({"success":true,"code":0,"data":"none"})"));
  // The reply to this second reload succeeds, but its data is a string where an object is
  // expected. The totals from the first reload must survive it.
  PutResults({{"refresh_currency", "1"}});
  manager->Refresh();
  // Posted counts what the server got; the reply may still be on its way.
  EXPECT_TRUE(RunUntil(
      [&] {
        // The count includes the first reload, hence 2. Waiting for Loading() to end as well makes
        // sure the odd reply has been handled before the coins are compared.
        return TimesPosted(CurrencyManager::kUserCurrencyScript) == 2 &&
               !CurrencyManager::Loading();
      },
      30));
  EXPECT_EQ(CurrencyManager::Coins(), 310);
}

// Adds what the event round trip needs to the city fixture: totals to reload, a page template, the
// bundle manifest, and a registered account with an event game already started.
class EventRewardTest : public ParametersManagerTest {
 protected:
  void SetUp() override {
    ParametersManagerTest::SetUp();
    // 900 and 4 differ from the zero totals at the start, so seeing them proves that the reload
    // after the save took place.
    server().Handle(CurrencyManager::kUserCurrencyScript, [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope({{"coins", 900}, {"tickets", 4}}));
    });
    engine::ContentBundles::RegisterTemplate(kEventPageTemplate, [](const engine::ContentBundle&) {
      GameObject* page = GameObject::Create(kEventPageTemplate);
      page->AddComponent<EventPage>();
      return page;
    });
    // The address must be set before Initialize, which fetches the manifest from it. The fixture
    // does this itself because no loading scene runs in these tests.
    engine::ContentBundles::SetBaseAddress(BaseUrl() + "bundles/" +
                                           LoadingSceneScript::ASSET_BUNDLE_SERVER_PATH);
    auto manifest = engine::ContentBundles::Initialize();
    EXPECT_TRUE(RunUntil([&] { return manifest->isDone(); }, 30));
    // Registration creates the device row that the query below reads, so it has to come first.
    // Without an identifier the lookup falls back to "0" and the assertion on the rows stops the
    // test.
    RegisterDevice();
    const auto rows = server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                                          {std::stoll(WwwManager::UID().value_or("0"))});
    ASSERT_FALSE(rows.empty());
    account_ = rows[0]["account_id"].get<int64_t>();
    // The game's start, as the page's Play made it.
    server().Db().Execute(
        "INSERT INTO user_event_rewards (account_id, reward_id, result, started, open) "
        "VALUES (?, 11, 0, 1, 1)",
        {account_});
  }

  int64_t account_ = 0;

  EventPage* Page() { return engine::FindObjectOfType<EventPage>(); }

  // Looks at closed rewards alone. The row inserted in SetUp is open, so the answer is empty until
  // a save closes it; after that it is the saved result, 6 for instance.
  std::optional<int64_t> StoredResult(int64_t reward) {
    auto rows = server().Db().Query(
        "SELECT result FROM user_event_rewards WHERE reward_id = ? AND account_id = ? AND "
        "open = 0",
        {reward, account_});
    if (rows.empty()) return std::nullopt;
    return rows[0]["result"].get<int64_t>();
  }
};

TEST_F(EventRewardTest, ASavedResultOpensTheEventsPage) {
  PutResults({{"event_reward_id", "11"}, {"earned", "6"}, {"event_id", "1"}});
  StartCity();
  ASSERT_TRUE(RunUntil([&] { return Page() != nullptr; }, 30));
  EventPage* page = Page();
  EXPECT_TRUE(page->gameObject()->activeInHierarchy());
  EXPECT_EQ(page->Event.Id, 1);
  EXPECT_EQ(page->Event.Name, "Roman Holiday");
  EXPECT_EQ(page->Event.EventBundle, "events/roman-holiday");
  // The stored value shows that the save reached the database. The loop below checks the fields of
  // the requests but would pass if none had been sent.
  EXPECT_EQ(StoredResult(11), 6);
  for (const auto& call : server().Received()) {
    if (call.script == "save_event_reward.php") {
      EXPECT_EQ(call.Field("i"), "11");
      EXPECT_EQ(call.Field("r"), "6");
    }
    if (call.script == "get_event.php") {
      EXPECT_EQ(call.Field("i"), "1");
    }
  }
  // The save reloads the totals, with the counting animation.
  ASSERT_TRUE(RunUntil([] { return CurrencyManager::Coins() == 900; }, 30));
  EXPECT_EQ(CurrencyManager::Tickets(), 4);
  EXPECT_FALSE(CurrencyManager::Loading());
  EXPECT_TRUE(CurrencyManager::ShouldAnimate());
  EXPECT_TRUE(shown.empty());
  // The page is the top popup, in front of the city's HUD.
  ASSERT_EQ(stack->Popups.size(), 1u);
  EXPECT_EQ(stack->Popups.back().get(), page->gameObject());
}

TEST_F(EventRewardTest, ARefusedSaveShowsNoPage) {
  // The account has a started game for reward 11 and none for 999, so the backend refuses this
  // save.
  PutResults({{"event_reward_id", "999"}, {"earned", "6"}, {"event_id", "1"}});
  StartCity();
  // Until the client has the refusal, and whatever it sent after it.
  ASSERT_TRUE(RunUntil(
      [&] {
        return TimesPosted("save_event_reward.php") == 1 && WwwManager::PendingCalls().empty();
      },
      30));
  RunFor(1);
  // The save is the first link of the chain: when it is refused, neither the event nor the new
  // totals are asked for.
  EXPECT_EQ(TimesPosted("get_event.php"), 0);
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), 0);
  EXPECT_EQ(Page(), nullptr);
}

TEST_F(EventRewardTest, AnEventWithoutItsPageShowsNothing) {
  // Every event now names a page object for which no template is registered, so the save and the
  // event request work and building the page fails.
  server().Db().Execute("UPDATE city_events SET event_bundle_object_name = 'NoSuchPage'");
  PutResults({{"event_reward_id", "11"}, {"earned", "6"}, {"event_id", "1"}});
  StartCity();
  ASSERT_TRUE(RunUntil([&] { return Logged(engine::LogLevel::Error, "NoSuchPage"); }, 30));
  EXPECT_EQ(Page(), nullptr);
  // The missing page doesn't undo the reward: the result was saved before the page was looked for.
  EXPECT_EQ(StoredResult(11), 6);
}

TEST_F(EventRewardTest, UnreadableEventKeysAreLoggedAndNotSaved) {
  // The three bundles have, in turn, no event_id, an earned value that is a word, and a reward id
  // with a letter behind its digits. One bad key is enough to hold back the whole save.
  for (const Bundle& results :
       std::vector<Bundle>{{{"event_reward_id", "11"}, {"earned", "6"}},
                           {{"event_reward_id", "11"}, {"earned", "six"}, {"event_id", "1"}},
                           {{"event_reward_id", "11x"}, {"earned", "6"}, {"event_id", "1"}}}) {
    // Cleared for each bundle, since the warning from the one before would otherwise satisfy the
    // check.
    world().log().Clear();
    PutResults(results);
    // The dispatcher is created once, for the first bundle; the later ones are handled by further
    // passes of the same instance.
    if (!manager) {
      StartCity();
    } else {
      manager->Refresh();
      RunFor(1);
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, ParametersManager::kEventRewardUnreadableLog));
    EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  }
  EXPECT_EQ(TimesPosted("save_event_reward.php"), 0);
  // The game started in SetUp is still open, so the reward can be saved later with readable
  // values.
  EXPECT_EQ(StoredResult(11), std::nullopt);
}

}  // namespace
