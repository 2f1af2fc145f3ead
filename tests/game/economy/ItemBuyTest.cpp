// Buying an item: the fields the purchase sends and what the caller hears
// of each kind of reply.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/net/WwwManager.h"

using namespace game;

namespace {

constexpr const char* kBuy = Item::kBuyScript;

// The fixture gives the player a device and a default reply that accepts the purchase, so a test
// sets up an answer only where the reply is what it studies. Buy turns the callback into a return
// value that the tests can compare.
class ItemBuyTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    Answer(kBuy, R"({"success":true,"code":0})");
  }

  // Buys and runs until the callback; none when it never came.
  std::optional<std::pair<bool, int>> Buy(int64_t id, bool autoConsume = false, int64_t coins = -1,
                                          int64_t tickets = -1) {
    // Stays empty until the callback runs, so a caller that never hears is told apart from one
    // that hears a failure.
    std::optional<std::pair<bool, int>> heard;
    Item::Buy(
        id, [&heard](bool success, int code) { heard.emplace(success, code); }, autoConsume, coins,
        tickets);
    RunUntil([&heard] { return heard.has_value(); }, 20);
    // Waits out calls that may still be running after the callback, so they do not reach into the
    // next case.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    return heard;
  }
};

TEST_F(ItemBuyTest, SendsTheItemThePricesShownAndOnlyTheFlagsThatApply) {
  // A price of -1 is sent as it stands. An empty intro or consume means the field must be missing
  // from the request, not sent as "0".
  const struct {
    const char* name;
    int64_t id;
    bool autoConsume;
    bool backpackMenuOpen;
    int64_t coins;
    int64_t tickets;
    std::optional<std::string> intro;
    std::optional<std::string> consume;
  } cases[] = {
      {"an item", 40, false, false, 120, -1, std::nullopt, std::nullopt},
      {"the first backpack", 1, false, false, 0, 15, "1", std::nullopt},
      {"the first backpack again", 1, false, true, 0, 15, std::nullopt, std::nullopt},
      {"an energy drink drunk at once", 5, true, false, -1, 3, std::nullopt, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The preference outlives a case, so it is cleared first; otherwise the third case would leave
    // its mark for those after it.
    engine::PlayerPrefs::DeleteKey(Item::kMenuBackpackPref);
    if (c.backpackMenuOpen) engine::PlayerPrefs::SetInt(Item::kMenuBackpackPref, 1);
    const int before = TimesPosted(kBuy);
    ASSERT_TRUE(Buy(c.id, c.autoConsume, c.coins, c.tickets));
    ASSERT_EQ(TimesPosted(kBuy), before + 1);
    const backend::ScriptCall call = Calls(kBuy).back();
    EXPECT_EQ(call.Field("i"), std::to_string(c.id));
    EXPECT_EQ(call.Field("cp"), std::to_string(c.coins));
    EXPECT_EQ(call.Field("tp"), std::to_string(c.tickets));
    EXPECT_EQ(call.Field("at"), "1");
    // "it" goes out for item 1 while the backpack preference is unset. The same purchase with the
    // preference at 1 must leave it out.
    EXPECT_EQ(call.Field("it"), c.intro);
    EXPECT_EQ(call.Field("ac"), c.consume);
  }
}

TEST_F(ItemBuyTest, TheCallerHearsSuccessAndTheCodeOfEachReply) {
  // A numeric text such as "2" reads as 2 and an unreadable one as 0, while a missing code gives
  // kNoCode. Without a usable success flag, or with "data" that is null, the whole reply counts as
  // failed and its code 0 is not passed on.
  const struct {
    const char* name;
    const char* body;  // null: the request fails
    bool success;
    int code;
  } cases[] = {
      {"bought", R"({"success":true,"code":0})", true, 0},
      {"cannot pay", R"({"success":true,"code":"2"})", true, 2},
      {"refused", R"({"success":false,"code":1})", false, 1},
      {"no code", R"({"success":true})", true, Item::kNoCode},
      {"a code that is no number", R"({"success":true,"code":"two"})", true, 0},
      {"no success", R"({"code":0})", false, Item::kNoCode},
      {"data not an object", R"({"success":true,"code":0,"data":null})", false, Item::kNoCode},
      {"not an object", "[true]", false, Item::kNoCode},
      {"no reply", nullptr, false, Item::kNoCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the fault of an earlier case, which would otherwise answer in place of the reply set
    // below.
    server().ClearFaults();
    if (c.body)
      Answer(kBuy, c.body);
    else
      server().InjectFault(kBuy, backend::Fault::HttpError(500));
    const auto heard = Buy(40);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->first, c.success);
    EXPECT_EQ(heard->second, c.code);
  }
}

TEST_F(ItemBuyTest, InACityTheTotalsReloadBeforeTheCallerHears) {
  auto* currency = engine::GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  // One frame passes before the manager is expected to be the current instance, which the purchase
  // needs to find for its reload.
  Frames(1);
  ASSERT_EQ(CurrencyManager::Instance(), currency);
  // Both states are sampled inside the callback, since the reload may be over by the time the test
  // looks.
  bool loadingWhenHeard = false;
  bool animatedWhenHeard = false;
  bool heard = false;
  Item::Buy(40, [&](bool, int) {
    heard = true;
    loadingWhenHeard = CurrencyManager::Loading();
    animatedWhenHeard = CurrencyManager::ShouldAnimate();
  });
  ASSERT_TRUE(RunUntil([&heard] { return heard; }, 20));
  EXPECT_TRUE(loadingWhenHeard);
  EXPECT_TRUE(animatedWhenHeard);
  EXPECT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 20));
}

}  // namespace
