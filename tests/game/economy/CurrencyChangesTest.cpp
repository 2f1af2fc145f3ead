// Currency changes against the loopback backend: what each kind of reply
// leaves locally and tells the caller, the energy clamp and the churn boost.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/CityController.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;

namespace {

// Makes changes through CurrencyManager and compares the local record, the callback and the posts
// that reach the server. In the table tests Reply sets what a script answers and Run makes the
// change and waits it out; the last test lets the backend's own scripts answer instead. Record,
// remote config and passed parameters outlive a case, so loops reset what they check or build on
// what the case before left. Waits are bounded by kLimit, and posts are counted before a change so
// that earlier ones are not mistaken for its own.
constexpr double kLimit = 30;

// A reply body, or none for a failed transfer.
struct ReplyCase {
  const char* name;
  const char* body;  // null: the request fails
  // Whether the change stays in the record; if not, the total from before the change is expected.
  bool kept;
  std::optional<bool> callback;  // none: never called back
};

class CurrencyChangesTest : public testing_support::GameTest {
 protected:
  // The device has to exist before a test body runs, since Credit finds the account through its
  // uid.
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
  }

  // What a deciding script would record for the player before a gain.
  void Credit(const std::string& kind, int64_t amount) {
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
    // This leaves Credit but not the calling test, and keeps rows[0] from being read on an empty
    // result.
    ASSERT_FALSE(rows.empty());
    backend::RewardScripts::RecordCredit(server().Db(), rows[0]["account_id"].get<int64_t>(), kind,
                                         amount, "test", 0);
  }

  std::string uid_;

  // Sets the outcome of the script's next requests. Faults are cleared first, so that the failed
  // transfer of one case does not also meet the next case's request.
  void Reply(const char* script, const char* body) {
    server().ClearFaults();
    if (body) {
      Answer(script, body);
    } else {
      server().InjectFault(script, backend::Fault::HttpError(500));
    }
  }

  // Runs the change until it calls back or its reply has surely arrived.
  std::optional<bool> Run(const char* script,
                          const std::function<void(std::function<void(bool)>)>& change) {
    // Taken before the change, because the script may have been posted to by earlier cases.
    const int before = TimesPosted(script);
    std::optional<bool> result;
    // The callback writes into this call's own variable, so Run must not return while a reply is
    // still under way. A wait that times out is not reported here; it shows as an empty result.
    change([&](bool ok) { result = ok; });
    RunUntil([&] { return TimesPosted(script) > before; }, kLimit);
    // The server having the post says nothing of its reply: wait until the
    // client has it, and anything it sent after it.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit);
    // Gives the callback and whatever the reply set off a moment to run after the call has left
    // the pending list.
    Frames(2);
    return result;
  }
};

TEST_F(CurrencyChangesTest, CoinsAreKeptOnlyOnAPlainYes) {
  // Only the last body says success with a true value. A missing success counts as a refusal even
  // when the code is 0.
  const ReplyCase cases[] = {
      {"no reply", nullptr, false, false},
      {"not an object", "[1, 2]", false, false},
      {"no success", R"({"code": 0})", false, false},
      {"refused", R"({"success": false, "code": 1})", false, false},
      {"granted", R"({"success": true, "code": 0, "data": {}})", true, true},
  };
  // A change without a usable answer reads the totals from the server,
  // which holds what the record starts with.
  Answer(CurrencyManager::kUserCurrencyScript,
         R"({"success": true, "code": 0, "data": {"coins": 100}})");
  for (const auto& c : cases) {
    Reply(CurrencyManager::kAddCoinsScript, c.body);
    // Each case starts from 100 and spends 50, so a kept change shows 50 and one taken back shows
    // 100.
    CurrencyManager::Data().coins = 100;
    // Cleared so that a flag left by an earlier failure cannot satisfy the check below.
    CurrencyManager::Data().shouldRefresh = false;
    const auto called = Run(CurrencyManager::kAddCoinsScript,
                            [](auto done) { CurrencyManager::AddCoins(-50, false, done); });
    EXPECT_EQ(CurrencyManager::Coins(), c.kept ? 50 : 100) << c.name;
    EXPECT_EQ(called, c.callback) << c.name;
    if (!c.kept) {
      EXPECT_TRUE(CurrencyManager::ShouldRefresh()) << c.name;
    }
  }
}

TEST_F(CurrencyChangesTest, TicketsAreKeptOnlyOnCodeZero) {
  // Success alone is not enough here: code 1 and code 2 both come with success true and still undo
  // the change. Code 1 also carries a number, which is passed on as the amount parameter.
  const ReplyCase cases[] = {
      {"no reply", nullptr, false, false},
      {"not an object", "\"yes\"", false, false},
      {"no success", R"({"code": 0, "data": {"tickets": 1}})", false, false},
      {"refused", R"({"success": false, "code": 0})", false, false},
      {"too few on the backend", R"({"success": true, "code": 1, "data": 3})", false, false},
      {"an unknown code", R"({"success": true, "code": 2, "data": {}})", false, false},
      {"done", R"({"success": true, "code": 0, "data": {"tickets": "15"}})", true, true},
  };
  // A change without a usable answer reads the totals from the server,
  // which holds what the record starts with.
  Answer(CurrencyManager::kUserCurrencyScript,
         R"({"success": true, "code": 0, "data": {"tickets": 20}})");
  for (const auto& c : cases) {
    Reply(CurrencyManager::kAddTicketsScript, c.body);
    // The parameter outlives the case that set it; without this the notice from code 1 would still
    // be found in the unknown code case that follows.
    ParameterPassing::ClearParameter(CurrencyManager::kAmountParameter);
    CurrencyManager::Data().tickets = 20;
    const auto called = Run(CurrencyManager::kAddTicketsScript,
                            [](auto done) { CurrencyManager::AddTickets(-5, true, done); });
    // Outside a city the total comes from the reply.
    EXPECT_EQ(CurrencyManager::Tickets(), c.kept ? 15 : 20) << c.name;
    EXPECT_EQ(called, c.callback) << c.name;
    const auto bundle = ParameterPassing::GetParameterBundle();
    const bool notice = bundle && bundle->count(CurrencyManager::kAmountParameter);
    // The case is picked out by its name, so renaming it in the table means changing this text
    // too.
    EXPECT_EQ(notice, std::string(c.name) == "too few on the backend") << c.name;
    if (notice) {
      EXPECT_EQ(bundle->at(CurrencyManager::kAmountParameter), "3");
    }
  }
}

// Unlike coins and tickets, the reply's count replaces the local one even when success is false,
// as long as data is an object and success is present. An amount of 4 in a refusal is stored,
// while the 9 without success is ignored.
TEST_F(CurrencyChangesTest, BoostersTakeTheBackendsCountAlsoOnARefusal) {
  struct Case {
    const char* name;
    const char* body;
    int64_t freeze;
    bool callback;
  };
  const Case cases[] = {
      {"refused with a count", R"({"success": false, "code": 1, "data": {"amount": 4}})", 4, false},
      {"done", R"({"success": true, "data": {"amount": "6"}})", 6, true},
      {"done without a count", R"({"success": true, "data": {}})", 0, true},
      {"no data object", R"({"success": true, "data": null})", 0, false},
      {"no success", R"({"data": {"amount": 9}})", 0, false},
      {"no reply", nullptr, 0, false},
  };
  // The count is not reset between cases. The case without a count starts from the 6 stored before
  // it and must end at 0, so a missing amount reads as 0 rather than leaving 5.
  for (const auto& c : cases) {
    Reply(CurrencyManager::kAddBoostersScript, c.body);
    const auto called = Run(CurrencyManager::kAddBoostersScript, [](auto done) {
      CurrencyManager::AddBoosters(BoosterTypes::BoosterFreeze, -1, done);
    });
    EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterFreeze), c.freeze) << c.name;
    EXPECT_EQ(called, c.callback) << c.name;
  }
}

TEST_F(CurrencyChangesTest, ZeroChangesPostNothingAndNeverCallBack) {
  bool called = false;
  CurrencyManager::AddCoins(0, true, [&](bool) { called = true; });
  CurrencyManager::AddTickets(0, true, [&](bool) { called = true; });
  CurrencyManager::AddBoosters(BoosterTypes::BoosterMagnet, 0, [&](bool) { called = true; });
  CurrencyManager::AddEnergy(0);
  // Leaves time for a post to reach the server, as the checks below would pass trivially right
  // after the calls.
  RunFor(1);
  EXPECT_FALSE(called);
  for (const char* script :
       {CurrencyManager::kAddCoinsScript, CurrencyManager::kAddTicketsScript,
        CurrencyManager::kAddBoostersScript, CurrencyManager::kAddEnergyScript})
    EXPECT_FALSE(Posted(script)) << script;
}

TEST_F(CurrencyChangesTest, EnergyIsClampedAtOnceAndTheUnclampedChangePosted) {
  struct Case {
    int64_t energy, change, local;
    const char* posted;
  };
  // 90 + 30 stops at 100 and 10 - 20 stops at 0, yet the posts carry the full 30 and -20, not the
  // 10 and -10 that were applied locally.
  const Case cases[] = {{90, 30, 100, "30"}, {10, -20, 0, "-20"}, {50, -20, 30, "-20"}};
  std::vector<std::string> posted;
  // Records the posted amount and answers with a bare envelope, so the answer itself brings no
  // energy total.
  server().Handle(CurrencyManager::kAddEnergyScript, [&](const backend::ScriptCall& call) {
    posted.push_back(call.Field("e").value_or(""));
    return backend::Reply::Json(backend::Envelope());
  });
  // In a city the reply brings a reload, whose total is the backend's.
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(1);
  for (const auto& c : cases) {
    // Set again for each case because the reload that ended the previous one has overwritten the
    // record.
    CurrencyManager::Data().energy = c.energy;
    CurrencyManager::Data().maxEnergy = 100;
    const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
    CurrencyManager::AddEnergy(c.change);
    // Checked before another frame runs, so this is the local clamp and not a total from the
    // server.
    EXPECT_EQ(CurrencyManager::Energy(), c.local);
    // The reload follows the reply to the energy post, so once it is seen the posted list has its
    // entry.
    ASSERT_TRUE(RunUntil(
        [&] { return TimesPosted(CurrencyManager::kUserCurrencyScript) > reloads; }, kLimit));
    EXPECT_EQ(posted.back(), c.posted);
  }
}

TEST_F(CurrencyChangesTest, AJobsEnergyIsShownSpentWithinRangeAndNeverPosted) {
  struct Case {
    int64_t energy, spent, shown;
  };
  // A missing remote price reads -1 and must not give energy.
  const Case cases[] = {{40, 20, 20}, {10, 20, 0}, {40, 0, 40}, {40, -1, 40}};
  for (const auto& c : cases) {
    CurrencyManager::Data().energy = c.energy;
    CurrencyManager::Data().maxEnergy = 100;
    CurrencyManager::ShowEnergySpent(c.spent);
    EXPECT_EQ(CurrencyManager::Energy(), c.shown) << c.energy << " - " << c.spent;
  }
  // Gives a post the time to show up before its absence is checked.
  RunFor(1);
  EXPECT_FALSE(Posted(CurrencyManager::kAddEnergyScript));
}

TEST_F(CurrencyChangesTest, TheChurnBoostIsOfferedOnlyBelowTheQuestPriceAndWhenDue) {
  FirebaseManager::EnsureCreated();
  (*FirebaseManager::RemoteConfig())[FirebaseManager::kPredictedChurn] = "1";
  CurrencyState& s = CurrencyManager::Data();
  // With a price of 200 and a gap of 3 days, 199 coins qualify and 200 do not; a boost 2 days ago
  // is too recent and one 4 days ago is due.
  s.questCityPrice = 200;
  s.churnBoostDays = 3;
  struct Case {
    const char* name;
    int64_t coins;
    double daysSinceBoost;
    bool offered;
  };
  const Case cases[] = {
      {"below the price, long ago", 199, 30, true},
      {"at the price", 200, 30, false},
      {"boosted two days ago", 10, 2, false},
      {"boosted four days ago", 10, 4, true},
  };
  for (const auto& c : cases) {
    s.coins = c.coins;
    s.lastChurnBoost = DateTime::Now().AddDays(-c.daysSinceBoost);
    EXPECT_EQ(CurrencyManager::ShouldShowChurnBoost(), c.offered) << c.name;
  }
  (*FirebaseManager::RemoteConfig())[FirebaseManager::kPredictedChurn] = "0";
  // No coins and the last case's boost of four days ago would both allow the offer, leaving the
  // remote config value as the one thing that refuses it.
  s.coins = 0;
  EXPECT_FALSE(CurrencyManager::ShouldShowChurnBoost());
}

TEST_F(CurrencyChangesTest, TheChurnRewardIsSaidByTheGuideThenPresented) {
  GameObject* city = GameObject::Create("City");
  auto* controller = city->AddComponent<CityController>();
  // The guide's talks are recorded in this tutorial's list, which the checks below read through
  // the controller.
  controller->Tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialScript>();
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  Frames(1);
  struct Case {
    const char* name;
    const char* body;
    size_t talks;  // talks said so far
    // A false here is not checked; the loop looks for a reload only where one is expected.
    bool reloads;
  };
  // Talks add up over the cases: the two without a reward leave the list empty, the item makes it
  // 1 and the coins 2.
  const Case cases[] = {
      {"nothing granted", R"({"success": true, "data": {"value": 0, "type": "COINS"}})", 0, false},
      {"refused", R"({"success": false, "code": 4})", 0, false},
      {"an item", R"({"success": true, "data": {"value": "15", "type": "ITEM"}})", 1, true},
      {"coins", R"({"success": true, "data": {"value": 150, "type": "other"}})", 2, false},
  };
  for (const auto& c : cases) {
    Reply(CurrencyManager::kChurnBoostScript, c.body);
    const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
    const int posts = TimesPosted(CurrencyManager::kChurnBoostScript);
    CurrencyManager::LoadChurnBoost();
    ASSERT_TRUE(
        RunUntil([&] { return TimesPosted(CurrencyManager::kChurnBoostScript) > posts; }, kLimit));
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    Frames(2);
    // Fatal on purpose of the later indexing: talks[0] and talks[1] are read after the loop and
    // must exist.
    ASSERT_EQ(controller->Tutorial->talks.size(), c.talks) << c.name;
    // The reward is presented once the guide's text has been read.
    while (GameObject* bubble = GameObject::Find(SpeechBubble::kObjectName)) {
      // Clicks until no bubble is found, with a frame after each click so that it takes effect
      // before the next search.
      bubble->GetComponent<SpeechBubble>()->Clicked();
      Frames(1);
    }
    // An item has been granted on the backend: the totals are read again.
    if (c.reloads) {
      EXPECT_TRUE(RunUntil(
          [&] { return TimesPosted(CurrencyManager::kUserCurrencyScript) > reloads; }, kLimit))
          << c.name;
    }
  }
  // The first entry is the item's talk and the second the coins' one; they must differ in both
  // text and key.
  const auto& talks = controller->Tutorial->talks;
  EXPECT_EQ(talks[0].texts.size(), 1u);
  EXPECT_NE(talks[0].texts, talks[1].texts);
  EXPECT_NE(talks[0].keyName, talks[1].keyName);
  // A match at position 0 means that the key starts with the prefix.
  EXPECT_EQ(talks[0].keyName.rfind(CurrencyManager::kChurnKeyPrefix, 0), 0u);
}

// Both sides together: what the backend stores is what the record shows.
TEST_F(CurrencyChangesTest, TheBackendsAnswersAndObjectReadIntoTheRecord) {
  // The backend grants a gain against a recorded credit, so these two cover exactly one gain of 80
  // coins and one of 2 boosters.
  Credit(backend::RewardScripts::kCreditCoins, 80);
  Credit(BoosterTypes::BoosterFreeze, 2);
  std::optional<bool> coins, bought, overspent;
  CurrencyManager::AddCoins(80, false, [&](bool ok) { coins = ok; });
  CurrencyManager::AddBoosters(BoosterTypes::BoosterFreeze, 2, [&](bool ok) { bought = ok; });
  // Asks for 3 of the 2 held; the refusal must leave the count at 2 and not at -1.
  CurrencyManager::AddBoosters(BoosterTypes::BoosterFreeze, -3, [&](bool ok) { overspent = ok; });
  // Waits for the last of three changes, so the checks below also rely on the two earlier answers
  // being in by then.
  ASSERT_TRUE(RunUntil([&] { return overspent.has_value(); }, kLimit));
  EXPECT_EQ(coins, true);
  EXPECT_EQ(bought, true);
  EXPECT_EQ(overspent, false);
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterFreeze), 2);
  // A second gain has no credit left: refused and taken back.
  std::optional<bool> again;
  CurrencyManager::AddCoins(80, false, [&](bool ok) { again = ok; });
  ASSERT_TRUE(RunUntil([&] { return again.has_value(); }, kLimit));
  EXPECT_EQ(again, false);
  // The second 80 would have made 160; the refusal brings the total back to 80.
  EXPECT_EQ(CurrencyManager::Coins(), 80);

  // Emptied so that the 2 checked below can come only from the refreshed object and not from the
  // earlier replies.
  CurrencyManager::Data().boosters.reset();
  CurrencyManager::Refresh();
  ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }, kLimit));
  EXPECT_EQ(CurrencyManager::Coins(), 80);
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterFreeze), 2);
  EXPECT_EQ(CurrencyManager::Data().userLocationData->Earned, 80)
      << "a player not started anywhere yet counts in the start city";
  EXPECT_EQ(CurrencyManager::MaxEnergy(), backend::RewardScripts::kMaxEnergy);
}

}  // namespace
