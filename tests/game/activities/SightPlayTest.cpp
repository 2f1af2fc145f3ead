// A sight in Rome on the loopback backend: its card, the start of its quiz
// for the sight's own tickets and energy, the saved result with the server's
// coins, and the cinematic that opens the next sight the first time only.
// Also what the card and the result do with refusals and unusable replies,
// and the energy item and bag buttons the card shows in place of the start.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/SightsManager.h"
#include "game/activities/Souvenir.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/CityDragController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/common/AlphaScript.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyUpgradeController.h"
#include "game/items/BackpackUpgradeController.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/travel/TimelineController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 20;
constexpr int64_t kFirstSight = 1;
constexpr int64_t kFirstEnergy = 5;

class SightPlayTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, 10) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {account_});
    EnterCity(CityArrival::FromStartScreen);
    bool read = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }, kLimit));
    CurrencyState::Current().energy = 40;
    server().ClearReceived();
  }
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.5);
  }
  int64_t Server(const char* sql) {
    const auto rows = server().Db().Query(sql, {account_});
    return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
  }
  static PinPointScript* Place(int order) {
    return PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, order);
  }
  static SightPinPointStatus Status(int order) {
    auto* s = Place(order) ? Place(order)->GetComponent<SightSeeingPinPoint>() : nullptr;
    return s ? s->Status : SightPinPointStatus::Locked;
  }
  static SouvenirPopupScript* Card() {
    GameObject* go = GameObject::Find(SouvenirPopupScript::kPopupName);
    return go ? go->GetComponent<SouvenirPopupScript>() : nullptr;
  }
  static PostSouvenirPopupScript* Result() {
    GameObject* go = GameObject::Find(PostSouvenirPopupScript::kPopupName);
    return go ? go->GetComponent<PostSouvenirPopupScript>() : nullptr;
  }
  // Opens the card as the sight's place does and waits for its reply.
  SouvenirPopupScript* OpenCard(int64_t sight, SightPinPointStatus status) {
    ParameterPassing::PutParameter("souvenir_id", std::to_string(sight));
    SightPopupState::SouvenirStatus() = status;
    PopupsManager::Instance()->ShowPopup(SouvenirPopupScript::kPopupName);
    if (!RunUntil([] { return Card() && Card()->JobId > 0; }, kLimit)) return nullptr;
    RunFor(1.2);  // the start button arms after a second
    return Card();
  }
  // Taps start and lets the quiz fetch its questions; the quiz is then put
  // away, as its end would, with the result the client claims.
  void StartAndServe(SouvenirPopupScript* card) {
    card->StartButtonContainer->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([this] { return Posted("get_job_questions.php"); }, kLimit));
    Settle();
    if (QuestionController* quiz = QuestionController::Instance())
      quiz->gameObject()->SetActive(false);
  }
  // The result as the city's dispatcher opens it, played to its tap.
  PostSouvenirPopupScript* OpenResult(int64_t sight, int64_t coins, int64_t answers) {
    ParameterPassing::PutParameter("souvenir_id", std::to_string(sight));
    ParameterPassing::PutParameter("earned_cash", std::to_string(coins));
    ParameterPassing::PutParameter("correct_answers", std::to_string(answers));
    PopupsManager::Instance()->ShowPopup(PostSouvenirPopupScript::kPopupName, true, true, true);
    if (!RunUntil([] { return Result() && Result()->waitingForTap; }, kLimit)) return nullptr;
    return Result();
  }

  size_t UnusableSaves() const {
    size_t n = 0;
    for (const auto& line : world_->log().Lines())
      n += line.text.find(PostSouvenirPopupScript::kUnusableSaveLog) != std::string::npos;
    return n;
  }

  int64_t account_ = 0;
};

TEST_F(SightPlayTest, ASightPlayedToItsResultRunsTheNextSightsCinematicOnlyTheFirstTime) {
  ASSERT_NE(Place(1), nullptr);
  EXPECT_EQ(Status(1), SightPinPointStatus::Unlocked);
  EXPECT_EQ(Status(2), SightPinPointStatus::Locked);

  SouvenirPopupScript* card = OpenCard(kFirstSight, Status(1));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->SouvenirViewType, SouvenirPopupScript::kPlay);
  ASSERT_TRUE(card->StartButton->activeSelf())
      << card->description << " energy " << CurrencyState::Current().energy << " cost "
      << card->EnergyCostWithFactor << " bag " << CurrencyState::Current().backpackCapacity << "/"
      << CurrencyState::Current().ownedItemsSize;
  ASSERT_NO_FATAL_FAILURE(StartAndServe(card));
  const auto start = Calls(Souvenir::kApplyScript);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(Server("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?"), 9);
  EXPECT_EQ(CurrencyState::Current().energy, 40 - kFirstEnergy);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(
                SightsManager::PlayedKey(kFirstSight, CurrencyManager::TrekvaleDay()), 0),
            1);

  TimelineController::Model() = std::make_shared<TimelineModel>();
  // The client claims far more than the quiz allows; the server's 70 stand.
  PostSouvenirPopupScript* result = OpenResult(kFirstSight, 99999, 99);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->souvenirCompleted);
  EXPECT_EQ(result->coinsGained, 70);
  EXPECT_EQ(TimelineController::Model(), nullptr) << "a first completion drops the timeline";
  EXPECT_FALSE(result->GetComponent<Popup>()->DisableClosing);
  result->TappedToContinue();
  ASSERT_TRUE(RunUntil([] { return Result() == nullptr; }, kLimit));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PostSouvenirPopupScript::kMenuBackpackPref, 0), 1);
  auto* halo = Place(1)->gameObject()->GetComponentInChildren<SightPinPointScript>(true);
  ASSERT_NE(halo, nullptr);
  EXPECT_TRUE(halo->RunningCinematic || SightPinPointScript::PendingCinematic());
  ASSERT_TRUE(RunUntil([] { return !SightPinPointScript::PendingCinematic(); }, 40));
  Settle();
  EXPECT_EQ(Status(1), SightPinPointStatus::Completed);
  EXPECT_EQ(Status(2), SightPinPointStatus::Unlocked);
  EXPECT_TRUE(Place(2)->IsShown()) << "unveiled by the cinematic";

  // A replay of the completed sight: the next stays, no cinematic.
  card = OpenCard(kFirstSight, SightPinPointStatus::Completed);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->SouvenirViewType, SouvenirPopupScript::kView);
  EXPECT_TRUE(SouvenirPopupScript::AlreadyCompleted());
  ASSERT_NO_FATAL_FAILURE(StartAndServe(card));
  TimelineController::Model() = std::make_shared<TimelineModel>();
  result = OpenResult(kFirstSight, 70, 10);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->souvenirCompleted);
  EXPECT_NE(TimelineController::Model(), nullptr) << "a replay keeps the timeline";
  EXPECT_TRUE(Place(2)->IsShown());
  result->TappedToContinue();
  ASSERT_TRUE(RunUntil([] { return Result() == nullptr; }, kLimit));
  EXPECT_FALSE(halo->RunningCinematic);
  EXPECT_FALSE(SightPinPointScript::PendingCinematic());
}

// Before the first sight result in Rome only a card whose start button shows
// keeps the player in; one short of energy lets him close it.
TEST_F(SightPlayTest, ClosingIsRefusedOnlyWhileTheStartButtonShows) {
  engine::PlayerPrefs::SetInt(SouvenirPopupScript::kMenuBackpackPref, 0);
  Player::Data().currentCityId = 6;
  struct Case {
    const char* name;
    int64_t energy;
    bool refused;
  } cases[] = {{"may start", 40, true}, {"short of energy", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrencyState::Current().energy = c.energy;
    SouvenirPopupScript* card = OpenCard(kFirstSight, SightPinPointStatus::Unlocked);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->StartButton->activeSelf(), c.refused);
    EXPECT_EQ(card->GetComponent<Popup>()->DisableClosing, c.refused);
    EXPECT_EQ(card->CloseButton->activeSelf(), !c.refused);
    card->GetComponent<Popup>()->DisableClosing = false;
    PopupsManager::Instance()->ClosePopup(card->gameObject());
    ASSERT_TRUE(RunUntil([] { return Card() == nullptr; }, kLimit));
  }
}

// A refusal other than too few tickets gives the energy back and re-arms the
// button; too few tickets opens the not-enough popup with the energy back.
TEST_F(SightPlayTest, AFailedStartGivesTheEnergyBackAndReArmsTheButton) {
  SouvenirPopupScript* card = OpenCard(kFirstSight, SightPinPointStatus::Unlocked);
  ASSERT_NE(card, nullptr);
  Answer(Souvenir::kApplyScript, R"({"success": true, "code": 5})");
  card->StartButtonContainer->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(CurrencyState::Current().energy, 40);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, SouvenirPopupScript::kFailedStartLog));
  auto* button = card->StartButtonContainer->GetComponent<SouvenirButtonScript>();
  EXPECT_FALSE(button->clicked) << "tappable again";
  EXPECT_NE(Card(), nullptr) << "the card stays";

  Answer(Souvenir::kApplyScript, R"({"success": true, "code": 1, "data": "3"})");
  card->StartButtonContainer->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(CurrencyState::Current().energy, 40);
  EXPECT_FALSE(Posted("get_job_questions.php"));
}

// A player's tap lands on the start's face, not on its container: it starts
// the sight all the same.
TEST_F(SightPlayTest, ATapOnTheStartButtonStartsTheSight) {
  SouvenirPopupScript* card = OpenCard(kFirstSight, SightPinPointStatus::Unlocked);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(Tap("StartButton"));
  // The start's post is the tap's effect; the card may be gone once its
  // reply came, so nothing of it is read after.
  EXPECT_TRUE(RunUntil([this] { return Posted(Souvenir::kApplyScript); }, kLimit));
}

// A save reply the reveal cannot read is a failed save: the popup goes, the
// sights are read again, nothing is paid.
TEST_F(SightPlayTest, AnUnusableSaveReplyRemovesTheResult) {
  const char* replies[] = {
      R"({"success": true})",
      R"({"success": true, "data": {"coins_gained": 5, "souvenir_id": 1, "order_number": 1}})",
      R"({"success": true, "data": {"coins_gained": "x", "souvenir_id": 1, "order_number": 1,
          "success": 1}})",
  };
  size_t told = 0;
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    server().ClearReceived();
    Answer(Souvenir::kSaveScript, reply);
    ParameterPassing::PutParameter("souvenir_id", "1");
    ParameterPassing::PutParameter("earned_cash", "5");
    PopupsManager::Instance()->ShowPopup(PostSouvenirPopupScript::kPopupName, true, true, true);
    ASSERT_TRUE(RunUntil([this] { return Posted(Souvenir::kSaveScript); }, kLimit));
    ASSERT_TRUE(RunUntil([] { return Result() == nullptr; }, kLimit));
    EXPECT_EQ(UnusableSaves(), ++told) << "told for this reply";
    Settle();
    EXPECT_TRUE(Posted(SightsManager::kSightsScript));
  }
}

}  // namespace

namespace {

// The collect button stays dim and deaf through the reveal, then a tap on it
// flies the coins and ends the result. A first completion holds the city
// still until the next sight's cinematic ends; a sight without a place of
// its own has no cinematic, and closing frees the city itself.
TEST_F(SightPlayTest, TheCollectButtonEndsTheResultAndTheCityIsFreedAfter) {
  struct Case {
    int order;
    bool cinematic;
  };
  for (const Case c : {Case{7, false}, Case{1, true}}) {
    SCOPED_TRACE(c.order);
    SightPopupState::AlreadyCompleted() = false;
    Answer(Souvenir::kSaveScript,
           R"({"success": true, "data": {"coins_gained": 30, "souvenir_id": 1, "order_number": )" +
               std::to_string(c.order) +
               R"(, "success": 1, "sight_image_url": "", "local_name": "Colosseum"}})");
    ParameterPassing::PutParameter("souvenir_id", "1");
    ParameterPassing::PutParameter("earned_cash", "30");
    PopupsManager::Instance()->ShowPopup(PostSouvenirPopupScript::kPopupName, true, true, true);
    ASSERT_TRUE(RunUntil([] { return Result() && Result()->Content->activeSelf(); }, kLimit));
    PostSouvenirPopupScript* result = Result();
    ASSERT_NE(result->CollectButton, nullptr);
    EXPECT_FALSE(result->CollectButton->active);
    ASSERT_TRUE(Tap("SouvenirCollectButton"));
    EXPECT_FALSE(result->ended) << "no tap reaches it during the reveal";
    EXPECT_NE(GameObject::Find(SightPinPointScript::kClickBlock), nullptr);
    ASSERT_NE(CityDragController::Instance(), nullptr);
    EXPECT_FALSE(CityDragController::Instance()->canDrag);

    ASSERT_TRUE(RunUntil([] { return Result() && Result()->waitingForTap; }, kLimit));
    EXPECT_TRUE(result->CollectButton->active);
    EXPECT_EQ(result->JobEarnings->text, "30");
    ASSERT_TRUE(Tap("SouvenirCollectButton"));
    EXPECT_TRUE(result->ended);
    EXPECT_NE(GameObject::Find("SingleCoin(Clone)"), nullptr) << "the coins fly";
    ASSERT_TRUE(RunUntil([] { return Result() == nullptr; }, kLimit));
    EXPECT_EQ(SightPinPointScript::PendingCinematic(), c.cinematic);
    ASSERT_TRUE(RunUntil([] { return !SightPinPointScript::PendingCinematic(); }, 40));
    RunFor(0.5);
    EXPECT_EQ(GameObject::Find(SightPinPointScript::kClickBlock), nullptr);
    EXPECT_TRUE(CityDragController::Instance()->canDrag);
  }
}

}  // namespace

namespace {

// The card shows the quiz boosters he owns, the sight's own photo, and a
// change of weather in its energy cost without being opened again.
TEST_F(SightPlayTest, TheCardShowsBoostersItsPhotoAndANewWeathersCost) {
  auto& owned = CurrencyState::Current().boosters;
  if (!owned) owned.emplace();
  (*owned)[BoosterTypes::BoosterFreeze] = 2;
  SouvenirPopupScript* card = OpenCard(kFirstSight, Status(1));
  ASSERT_NE(card, nullptr);
  auto up = [](const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); };
  EXPECT_TRUE(up(card->BoosterFreeze.AmountContainer));
  EXPECT_EQ(card->BoosterFreeze.AmountText->text, "2");
  EXPECT_TRUE(up(card->Booster5050.PlusContainer) || up(card->Booster5050.UnlockContainer));
  EXPECT_EQ(card->EnergyCostText->text, "-5");

  ASSERT_TRUE(RunUntil(
      [card, up] { return card->SouvenirPhoto->Image->sprite && !up(card->PhotoLoadingObject); },
      kLimit));
  EXPECT_NE(card->SouvenirPhoto->Image->sprite, AsyncImageScript::BadConnectionSprite())
      << "the sight's own picture is served";

  Player::SetWeatherEnergyFactor(1.5f);
  Frames(SouvenirPopupScript::kWeatherCheckFrames + 1);
  EXPECT_EQ(card->EnergyCostText->text, "-8") << "7.5 rounds to the even 8";
}

}  // namespace

namespace {

bool Up(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// Short of energy the card offers his energy item in place of the start:
// with drinks owned it shows their count and a tap drinks one, after which
// the start shows; with none it shows a plus and a tap offers one for sale.
TEST_F(SightPlayTest, ShortOfEnergyTheCardOffersHisEnergyItem) {
  constexpr int64_t kDrink = 5;
  constexpr int64_t kTrekkingPack = 6;
  // Drinks take room: a bag holds them, so that the start shows after one.
  server().Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
      {account_, kTrekkingPack});
  struct Case {
    const char* name;
    int64_t owned;
  };
  for (const Case c : {Case{"none owned", 0}, Case{"two owned", 2}}) {
    SCOPED_TRACE(c.name);
    server().Db().Execute("UPDATE accounts SET energy = 1 WHERE id = ?", {account_});
    server().Db().Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ?",
                          {account_, kDrink});
    if (c.owned > 0)
      server().Db().Execute(
          "INSERT INTO granted_items (account_id, item_id, granted_at, amount) "
          "VALUES (?, ?, 0, ?)",
          {account_, kDrink, c.owned});
    bool read = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }, kLimit));
    ASSERT_LT(CurrencyState::Current().energy, kFirstEnergy);
    ASSERT_EQ(CurrencyState::Current().energyItems, c.owned);

    SouvenirPopupScript* card = OpenCard(kFirstSight, SightPinPointStatus::Unlocked);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->EnergyUpgradeButton, nullptr);
    EnergyUpgradeController* drink = card->EnergyUpgradeButton.get();
    EXPECT_TRUE(drink->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Up(card->StartButton));
    EXPECT_FALSE(Up(card->BuyBackpackButton));
    EXPECT_EQ(Up(drink->PlusIcon), c.owned == 0);
    EXPECT_EQ(Up(drink->AmountObject), c.owned > 0);
    if (c.owned > 0) {
      EXPECT_EQ(drink->AmountText->text, std::to_string(c.owned));
    }
    EXPECT_EQ(card->description, TrekvaleManager::GetTranslatedTerm(
                                     c.owned > 0 ? SouvenirPopupScript::kNoEnergyHasItemTerm
                                                 : SouvenirPopupScript::kNoEnergyNoItemTerm));

    ASSERT_TRUE(Tap("EnergyItemButton"));
    if (c.owned == 0) {
      ASSERT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName); }, kLimit));
      const std::optional<Bundle> asked = ParameterPassing::GetParameterBundle();
      ASSERT_TRUE(asked);
      EXPECT_EQ(asked->at("item_id"), std::to_string(kDrink));
      EXPECT_EQ(asked->at("auto_consume"), "1");
      EXPECT_FALSE(Posted(EnergyUpgradeController::kConsumeScript));
      Settle();
      PopupsManager::Instance()->ClosePopup(GameObject::Find(BuyItemPopup::kSceneName));
      ASSERT_TRUE(RunUntil([] { return !GameObject::Find(BuyItemPopup::kSceneName); }, kLimit));
    } else {
      // The drink reloads the totals and the card lays itself out again.
      ASSERT_TRUE(RunUntil([card] { return Up(card->StartButton); }, kLimit));
      EXPECT_EQ(TimesPosted(EnergyUpgradeController::kConsumeScript), 1);
      EXPECT_FALSE(drink->gameObject()->activeInHierarchy());
      EXPECT_GE(CurrencyState::Current().energy, kFirstEnergy);
      EXPECT_EQ(
          Server("SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = 5"),
          c.owned - 1);
    }
    card->GetComponent<Popup>()->DisableClosing = false;
    PopupsManager::Instance()->ClosePopup(card->gameObject());
    ASSERT_TRUE(RunUntil([] { return Card() == nullptr; }, kLimit));
  }
}

// A souvenir that does not fit the bag dims the item; with a bigger bag to
// buy the card shows the bag's fill and a tap offers that bag, with none it
// says he has the largest.
TEST_F(SightPlayTest, AFullBackpackOffersTheNextBag) {
  const std::string souvenir =
      R"({"success": true, "code": 0, "data": {"id": 1, "order_number": 1, "completed": "0",
          "allow_play": "1", "local_name": "Colosseum", "city_name": "Rome",
          "tickets_price": 1, "energy": 5, "job_id": 1, "scene_name": "Question",
          "item_backpack_size": 1, "image_url": "", "item_image_url": ""}})";
  Answer(Souvenir::kSouvenirScript, souvenir);
  struct Case {
    const char* name;
    int64_t nextBag;
  };
  for (const Case c : {Case{"a bigger bag", 2}, Case{"the largest bag", 0}}) {
    SCOPED_TRACE(c.name);
    CurrencyState& s = CurrencyState::Current();
    s.backpackCapacity = 6;
    s.ownedItemsSize = 6;
    s.nextBackpackId = c.nextBag;
    s.backpackImageUrl = BaseUrl() + "/images/red.png";
    SouvenirPopupScript* card = OpenCard(kFirstSight, SightPinPointStatus::Unlocked);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(Up(card->StartButton));
    EXPECT_FALSE(card->EnergyUpgradeButton->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(card->AlphaItemsScript->alpha, SouvenirPopupScript::kDimPhotoAlpha);
    EXPECT_EQ(card->description, TrekvaleManager::GetTranslatedTerm(
                                     c.nextBag ? SouvenirPopupScript::kBackpackFullTerm
                                               : SouvenirPopupScript::kBackpackFullLargestTerm));
    EXPECT_EQ(Up(card->BuyBackpackButton), c.nextBag > 0);
    if (c.nextBag > 0) {
      auto* bag = card->BuyBackpackButton->GetComponent<BackpackUpgradeController>();
      ASSERT_NE(bag, nullptr) << "the items area makes the bag button";
      EXPECT_EQ(bag->CurrentItemsText->text, "6/6");
      EXPECT_TRUE(Up(bag->BackpackFullIcon));
      EXPECT_TRUE(Up(bag->UpgradeIcon));
      EXPECT_EQ(bag->NextBagId, c.nextBag);
      ASSERT_TRUE(Tap("BackpackUpgradeButton"));

      ASSERT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName); }, kLimit));
      const std::optional<Bundle> asked = ParameterPassing::GetParameterBundle();
      ASSERT_TRUE(asked);
      EXPECT_EQ(asked->at("item_id"), std::to_string(c.nextBag));
      EXPECT_EQ(asked->at("is_backpack"), "1");
      Settle();
      PopupsManager::Instance()->ClosePopup(GameObject::Find(BuyItemPopup::kSceneName));
      ASSERT_TRUE(RunUntil([] { return !GameObject::Find(BuyItemPopup::kSceneName); }, kLimit));
    }
    PopupsManager::Instance()->ClosePopup(card->gameObject());
    ASSERT_TRUE(RunUntil([] { return Card() == nullptr; }, kLimit));
  }
}

}  // namespace
