// Coins and tickets flying to the city HUD against the loopback backend:
// earnings handed back to the city end on the backend's total, each
// currency lands on its own button, and the HUD's settings button opens
// the settings popup once there is one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CurrencyReceivedItem.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/Popup.h"
#include "game/ui/RaycastHandler.h"

using namespace game;
using engine::GameObject;
using engine::SceneManager;
using engine::Vector3;

namespace {

constexpr double kLimit = 15;

class CityFlyInTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid = GiveDevice();
    ASSERT_FALSE(uid.empty());
  }
  // Gives the player's wallet that many coins on the backend.
  void BackendCoins(int64_t coins) {
    auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    ASSERT_EQ(rows.size(), 1u);
    const int64_t account = rows[0]["account_id"].get<int64_t>();
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account, coins});
  }
  // What a right street answer leaves for the city's earnings to take.
  void EarningsCredit(int64_t coins) {
    auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    ASSERT_EQ(rows.size(), 1u);
    backend::RewardScripts::RecordCredit(server().Db(), rows[0]["account_id"].get<int64_t>(),
                                         backend::RewardScripts::kSourceEarnedCash, coins, "test",
                                         0);
  }
  CityHUD* Enter() {
    SceneManager::LoadScene(CityScene::kRomeScene);
    Frames(2);
    EXPECT_TRUE(
        RunUntil([] { return CityController::Instance() && CityController::Instance()->initiated; },
                 kLimit));
    return CityHUD::Instance();
  }
  static std::vector<CurrencyReceivedItem*> Icons() {
    return engine::FindObjectsOfType<CurrencyReceivedItem>();
  }
  // Runs until every icon has gone and returns where each one was last
  // seen.
  std::vector<Vector3> LastPositions() {
    std::map<int, engine::Ref<CurrencyReceivedItem>> alive;
    std::map<int, Vector3> last;
    for (int frame = 0; frame < 300 && (frame < 2 || !Icons().empty()); ++frame) {
      for (auto* icon : Icons()) alive.emplace(icon->GetInstanceID(), icon);
      for (auto& [id, icon] : alive)
        if (icon) last[id] = icon->transform()->position();
      Frames(1);
    }
    std::vector<Vector3> out;
    out.reserve(last.size());
    for (auto& [id, p] : last) out.push_back(p);
    return out;
  }

  std::string uid;
};

TEST_F(CityFlyInTest, EarningsHandedToTheCityEndOnTheBackendsTotal) {
  BackendCoins(1000);
  EarningsCredit(250);
  ParameterPassing::PutResult("earned_cash", "250");
  CityHUD* hud = Enter();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->Coins && hud->Coins->ButtonText);
  engine::TextLabel* counter = hud->Coins->ButtonText.get();

  // The reveal went up from below the middle with the amount.
  auto* effect = engine::FindObjectOfType<FastCurrencyReceived>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->AmountCoins->text, "+250");

  // The coins' burst goes off where they land. The city's own data may
  // bring the new total to the counter before they do.
  ASSERT_NE(CurrencyManager::Instance(), nullptr);
  engine::ParticleSystem* burst = CurrencyManager::Instance()->CoinParticleSystem.get();
  ASSERT_NE(burst, nullptr);
  ASSERT_TRUE(RunUntil([&] { return counter->text == "1250" && burst->gameObject()->activeSelf(); },
                       kLimit))
      << "the counter shows " << counter->text;
  EXPECT_EQ(CurrencyManager::Coins(), 1250);
  EXPECT_EQ(burst->transform()->position(), hud->Coins->Icon->transform()->position());
  EXPECT_GE(TimesPosted(CurrencyManager::kAddCoinsScript), 1);
  ASSERT_TRUE(RunUntil([] { return !engine::FindObjectOfType<FastCurrencyReceived>(); }, kLimit));
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  EXPECT_GE(TimesPosted(CurrencyManager::kUserCurrencyScript), 1);
  RunFor(2);
  EXPECT_EQ(counter->text, "1250");
}

TEST_F(CityFlyInTest, EachCurrencyLandsOnItsOwnButtonOrTheOriginOutsideACity) {
  struct Case {
    const char* name;
    ReceivedItemType type;
    bool inCity;
  } cases[] = {
      {"coins", ReceivedItemType::COINS, true},
      {"tickets", ReceivedItemType::TICKETS, true},
      {"coins outside a city", ReceivedItemType::COINS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    Vector3 aim{0, 0, 0};
    if (c.inCity) {
      CityHUD* hud = Enter();
      ASSERT_NE(hud, nullptr);
      ButtonTemplate* button = c.type == ReceivedItemType::COINS ? hud->Coins : hud->Tickets;
      aim = button->Icon->transform()->position();
    }
    EXPECT_EQ(ReceivedItemScript::ReceivedItem(3, c.type), nullptr);
    auto* effect = engine::FindObjectOfType<FastCurrencyReceived>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->Amount->transform()->position().x,
                    ReceivedItemScript::kCurrencyStart.x);
    EXPECT_FLOAT_EQ(effect->Amount->transform()->position().y,
                    ReceivedItemScript::kCurrencyStart.y);
    const std::vector<Vector3> last = LastPositions();
    ASSERT_EQ(last.size(), 3u);
    for (const Vector3& p : last) {
      EXPECT_NEAR(p.x, aim.x, 1e-3);
      EXPECT_NEAR(p.y, aim.y, 1e-3);
    }
  }
}

TEST_F(CityFlyInTest, TheSettingsButtonOpensTheSettingsPopup) {
  CityHUD* hud = Enter();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->SettingsButton);
  EXPECT_EQ(hud->SettingsButton->SceneToOpen, CityScene::kSettingsPopup);
  // The city's own rig hears the tap; one tap opens one popup.
  ASSERT_TRUE(Tap(CityScene::kSettingsObject));
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(CityScene::kSettingsPopup) != nullptr; }, 5));
  RunFor(1);
  int popups = 0;
  for (Popup* p : engine::FindObjectsOfType<Popup>())
    popups += p->gameObject()->name() == CityScene::kSettingsPopup;
  EXPECT_EQ(popups, 1);
  EXPECT_NE(CityHUD::Instance(), nullptr);
}

}  // namespace
