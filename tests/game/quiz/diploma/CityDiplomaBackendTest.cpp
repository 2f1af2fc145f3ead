// The city diploma against the real backend: the levels it reports, a run
// bought once and reported, the celebration of a level the run completed,
// the chests it grants or refuses, and its progress and toplist.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/QuestionGameScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionAnswer.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaCompletedAnimation.h"
#include "game/quiz/diploma/CityDiplomaPlayButton.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/quiz/diploma/CityDiplomaProgress.h"
#include "game/quiz/diploma/CityDiplomaToplist.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using backend::QuestionGameScripts;
using engine::GameObject;

namespace {

// The player's current city and the rows written by SetLevel both use this id; if they differed,
// the popup would not show the levels a test prepares.
constexpr int64_t kCity = 6;
constexpr const char* kTickets = CurrencyManager::kAddTicketsScript;

// The tick is looked at first, so a completed level reads "completed" whatever its collider does.
// Without a tick, an enabled collider means the level can be played.
std::string ButtonState(const CityDiplomaPlayButton& b) {
  if (b.TickContainer->activeSelf()) return "completed";
  return b.GetComponent<engine::BoxCollider2D>()->enabled() ? "active" : "locked";
}

// Tickets live in two places: the server's wallet and the game's own CurrencyState. A test that
// changes one must set the other too, or the two sides disagree on what the player can pay.
class CityDiplomaBackendTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    // The popup gets a bare scene holding one object of the same name, so a test can find it by
    // that name. The pointer is captured by value because the scene is built after this method has
    // returned.
    const char* name = CurrencyManager::kNotEnoughTicketsPopup;
    engine::SceneManager::Register(
        name, [name](engine::Scene&) { GameObject::Create(name)->AddComponent<Popup>(); });
  }
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveLoggedInPlayer(std::time(nullptr), 50);
    ASSERT_FALSE(uid_.empty());
    Player::Data().currentCityId = kCity;
    // Needs uid_, through Account(), so the player must be logged in before this runs.
    SetTickets(20);
    State().tickets = 20;
    State().energy = 50;
    State().maxEnergy = 100;
  }

  static CurrencyState& State() { return engine::World::Current().State<CurrencyState>(); }
  // Throws if the player has no device row, which ends the test at once instead of working on a
  // wrong account.
  int64_t Account() {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
        .at(0)["account_id"]
        .get<int64_t>();
  }
  // Sets the wallet to the given number and adds nothing: 20 and then 1 leaves 1. The game's own
  // count is not touched.
  void SetTickets(int64_t tickets) {
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {Account(), tickets});
  }
  // A player without a wallet row has no tickets, so this gives 0 and not an error.
  int64_t ServerTickets() {
    const auto rows =
        server().Db().Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {Account()});
    return rows.empty() ? 0 : rows[0].at("tickets").get<int64_t>();
  }
  // A level of the start city as the server keeps it for the player.
  void SetLevel(int level, int64_t streak, bool completed, bool claimed) {
    // A second call for the same level overwrites its row, which lets a test turn an unclaimed
    // chest into a claimed one. An open popup knows nothing of the change until it asks the server
    // again.
    server().Db().Execute(
        "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, completed, claimed, "
        "updated_at) VALUES (?, ?, ?, ?, ?, ?, 0) ON CONFLICT(account_id, city_id, level) DO "
        "UPDATE SET max_streak = excluded.max_streak, completed = excluded.completed, claimed = "
        "excluded.claimed",
        {Account(), kCity, static_cast<int64_t>(level), streak, completed ? 1 : 0,
         claimed ? 1 : 0});
  }
  // A level without a row has never been recorded and counts as not completed.
  bool LevelCompleted(int level) {
    const auto rows = server().Db().Query(
        "SELECT completed FROM city_diplomas WHERE account_id = ? AND city_id = ? AND level = ?",
        {Account(), kCity, static_cast<int64_t>(level)});
    return !rows.empty() && rows[0].at("completed").get<int64_t>() == 1;
  }

  // The first frames let pending work send its calls, then the wait lasts until none is open, and
  // the last frames let the replies take effect. Running into the limit is not reported here; it
  // shows in the checks that follow.
  void Settle() {
    Frames(2);
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 20);
    Frames(2);
  }
  // Gives null once the popup is closed, which is how a test sees that a run has taken over.
  static CityDiplomaPopup* Diploma() {
    GameObject* go = GameObject::Find(CityDiplomaPopup::kTemplateName);
    return go ? go->GetComponent<CityDiplomaPopup>() : nullptr;
  }
  template <class T>
  T* Open(const char* name) {
    // Time passes before and after showing the popup so that its calls and opening steps are done
    // when it is returned. The result is null if the object or its component is missing, so
    // callers check it.
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(name, true, false, false, false, true);
    Frames(2);
    Settle();
    RunFor(1.5);
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The city's result handling after a run: the run's result as the
  // popup's parameters, and the popup again.
  CityDiplomaPopup* Return() {
    // The results must be turned into parameters before the popup opens, as it reads them then.
    // Clearing them keeps this run from being reported again after the next one. A missing key
    // makes at() throw, right after the count check has named the problem.
    const Bundle results = ParameterPassing::GetResultBundle().value_or(Bundle{});
    EXPECT_EQ(results.count("city_diploma_results"), 1u);
    ParameterPassing::PutParameter("streak", results.at("answer_streak"));
    ParameterPassing::PutParameter("city_diploma_number", results.at("city_diploma_number"));
    ParameterPassing::ClearResults();
    return Open<CityDiplomaPopup>(CityDiplomaPopup::kTemplateName);
  }
  // Plays the quiz's run: `right` answers right, then wrong ones until it
  // ends.
  void PlayRun(int right) {
    // A failed ASSERT leaves only this method; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(RunUntil([] { return QuestionController::IsShown(); }, 10));
    QuestionController* quiz = QuestionController::Instance();
    // With right = 3, rounds 0 to 2 answer right and later ones wrong. The bound allows three
    // wrong answers at most, so a quiz that never ends can't hold up the test.
    for (int i = 0; QuestionController::IsShown() && i < right + 3; ++i) {
      // Waits until the quiz takes clicks and has counted exactly i answers. Without the count, a
      // tap could land on the question just answered.
      if (!RunUntil(
              [&] { return !QuestionController::IsShown() || (quiz->mayClick && Answered() == i); },
              20))
        break;
      // The quiz may have closed during the wait, and its answers must not be touched after that.
      if (!QuestionController::IsShown()) break;
      // Taps the first answer whose correctness is the wanted one, then stops, so one round gives
      // one answer.
      for (auto& o : quiz->answerObjects)
        if (o->GetComponent<QuestionAnswer>()->answer.correct == (i < right)) {
          o->SendMessage("Clicked");
          break;
        }
    }
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 30));
  }
  // Answers are counted by the events the quiz logs. That log keeps growing within a test, so the
  // events of earlier runs are taken off.
  int Answered() const {
    int n = 0;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      n += e.name == QuestionController::kQuestionEvent;
    return n - answeredBefore_;
  }

  std::string uid_;
  int answeredBefore_ = 0;
};

TEST_F(CityDiplomaBackendTest, TheServersLevelsShowAsButtonsPricesAndClaimableChests) {
  // Completing a level opens the next one. A chest can be claimed when its level is completed and
  // not yet claimed, and a claimed chest disappears. Without energy the open level is locked, but
  // a chest already earned can still be claimed.
  const struct {
    const char* name;
    std::vector<std::vector<int64_t>> levels;  // level, streak, completed, claimed
    int64_t energy;
    std::vector<std::string> buttons;
    std::vector<bool> claimable;
    std::vector<bool> chestShown;
  } cases[] = {
      {"a new player",
       {},
       50,
       {"active", "locked", "locked"},
       {false, false, false},
       {true, true, true}},
      {"level 1 completed",
       {{1, 9, 1, 0}},
       50,
       {"completed", "active", "locked"},
       {true, false, false},
       {true, true, true}},
      {"level 1 claimed, level 2 completed",
       {{1, 9, 1, 1}, {2, 12, 1, 0}},
       50,
       {"completed", "completed", "active"},
       {false, true, false},
       {false, true, true}},
      {"no energy",
       {{1, 9, 1, 0}, {2, 3, 0, 0}},
       0,
       {"completed", "locked", "locked"},
       {true, false, false},
       {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetLevel only writes the levels a case lists, so rows of the case before would otherwise
    // remain.
    server().Db().Execute("DELETE FROM city_diplomas WHERE account_id = ?", {Account()});
    for (const auto& l : c.levels) SetLevel(static_cast<int>(l[0]), l[1], l[2], l[3]);
    State().energy = c.energy;
    CityDiplomaPopup* popup = Open<CityDiplomaPopup>(CityDiplomaPopup::kTemplateName);
    ASSERT_NE(popup, nullptr);
    GameObject* chests[] = {popup->ChestContainer1.get(), popup->ChestContainer2.get(),
                            popup->ChestContainer3.get()};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      const auto& level = QuestionGameScripts::kDiplomaLevels[i];
      EXPECT_EQ(ButtonState(*popup->Buttons[i]), c.buttons[i]);
      // Prices are compared with the backend's own table, so changing a price there needs no
      // change here.
      EXPECT_EQ(popup->Buttons[i]->TicketsPrice->text, std::to_string(level.tickets));
      EXPECT_EQ(popup->ClaimFingers[i]->activeSelf(), c.claimable[i]);
      EXPECT_EQ(chests[i]->activeSelf(), c.chestShown[i]);
    }
    EXPECT_EQ(popup->Requirement1, QuestionGameScripts::kDiplomaLevels[0].requirement);
    EXPECT_EQ(popup->Requirement3, QuestionGameScripts::kDiplomaLevels[2].requirement);
    EXPECT_FALSE(popup->CityName->text.empty());
    // Open finds the popup by name, so the old one has to go before the next case shows its own.
    engine::Destroy(popup->gameObject());
    Settle();
  }
}

TEST_F(CityDiplomaBackendTest, TwoQuickTapsBuyOneRunAndTooFewTicketsOfferMore) {
  // One ticket on both sides, so that the shortage is real whichever side checks it.
  SetTickets(1);
  State().tickets = 1;
  CityDiplomaPopup* popup = Open<CityDiplomaPopup>(CityDiplomaPopup::kTemplateName);
  ASSERT_NE(popup, nullptr);
  popup->StartGame(1);
  Settle();
  EXPECT_NE(GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup), nullptr);
  // The popup offers just what is missing, the price less the one ticket held.
  EXPECT_EQ(ParameterPassing::GetParameterBundle()->at("amount"),
            std::to_string(QuestionGameScripts::kDiplomaLevels[0].tickets - 1));
  // The shortage is noticed on the device: no purchase is sent and the server's wallet stays as it
  // was.
  EXPECT_EQ(TimesPosted(kTickets), 0);
  EXPECT_EQ(ServerTickets(), 1);
  PopupsManager::Instance()->CloseAllPopups();
  Settle();

  SetTickets(20);
  State().tickets = 20;
  popup = Open<CityDiplomaPopup>(CityDiplomaPopup::kTemplateName);
  ASSERT_NE(popup, nullptr);
  // Taps go through the play button's collider.
  popup->Buttons[0]->SendMessage("Clicked");
  // The second tap follows before any frame has run, so nothing but the popup's own guard keeps it
  // from buying again.
  popup->Buttons[0]->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(Diploma(), nullptr);
  EXPECT_EQ(TimesPosted(kTickets), 1);
  // The price is taken once. Together with the single post this rules out a second purchase on
  // either side.
  EXPECT_EQ(ServerTickets(), 20 - QuestionGameScripts::kDiplomaLevels[0].tickets);
  ASSERT_TRUE(QuestionController::IsShown());
  EXPECT_EQ(TimesPosted(QuestionController::kCityDiplomaScript), 1);
  EXPECT_EQ(QuestionController::Instance()->cityDiplomaRequirement,
            QuestionGameScripts::kDiplomaLevels[0].requirement);
}

TEST_F(CityDiplomaBackendTest, ARunIsReportedAndALevelItCompletesIsCelebrated) {
  // The cases share one world: the second starts from the uncompleted level the first has left. It
  // answers exactly as many as required, so reaching the number must be enough.
  const struct {
    const char* name;
    int right;
    bool completed;
  } cases[] = {
      {"short of the requirement", 3, false},
      {"the requirement reached",
       static_cast<int>(QuestionGameScripts::kDiplomaLevels[0].requirement), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityDiplomaPopup* popup = Open<CityDiplomaPopup>(CityDiplomaPopup::kTemplateName);
    ASSERT_NE(popup, nullptr);
    // Answered() already leaves out earlier runs, so adding it brings the base up to all events so
    // far: with 0 noted and 4 logged it becomes 4, and the next run counts from 0.
    answeredBefore_ += Answered();
    popup->StartGame(1);
    PlayRun(c.right);
    popup = Return();
    ASSERT_NE(popup, nullptr);
    // Opening the popup before the run calls the same script, so the last call is the one that
    // reports the result.
    const auto call = Calls(CityDiplomaPopup::kInfoScript).back();
    EXPECT_EQ(call.Field("s"), std::to_string(c.right));
    EXPECT_EQ(call.Field("sn"), "1");
    EXPECT_EQ(LevelCompleted(1), c.completed);
    EXPECT_EQ(popup->Streak1, c.right);
    EXPECT_EQ(popup->CompletedAnimation->gameObject()->activeSelf(), c.completed);
    EXPECT_EQ(ButtonState(*popup->Buttons[0]), c.completed ? "completed" : "active");
    // The reply that completes level 1 also opens level 2, without the popup being opened again.
    EXPECT_EQ(ButtonState(*popup->Buttons[1]), c.completed ? "active" : "locked");
    if (c.completed) {
      EXPECT_EQ(popup->CompletedAnimation->diplomaNo, 1);
    }
    engine::Destroy(popup->gameObject());
    Settle();
  }
}

TEST_F(CityDiplomaBackendTest, AClaimShowsTheChestTheServerGrantsAndARefusalClosesIt) {
  // Both chests start out claimable, one for the granted claim and one for the refusal.
  SetLevel(1, 9, true, false);
  SetLevel(2, 13, true, false);
  CityDiplomaPopup* popup = Open<CityDiplomaPopup>(CityDiplomaPopup::kTemplateName);
  ASSERT_NE(popup, nullptr);
  popup->OpenChest(1);
  Settle();
  auto* overlay = engine::FindObjectOfType<FullScreenClaimController>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(RunUntil([overlay] { return overlay->Ready(); }, 5));
  const auto& chest = QuestionGameScripts::kDiplomaLevels[0];
  EXPECT_EQ(ServerTickets(), 20 + chest.chestTickets);
  // Counts the coins_got events whose amount is that of this chest. The expected 1 rules out both
  // a missing entry and a double one.
  int coinsLogged = 0;
  for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
    if (e.name == "coins_got")
      for (const auto& [k, v] : e.params)
        coinsLogged += k == "amount" && v == std::to_string(chest.coins);
  EXPECT_EQ(coinsLogged, 1);
  // The overlay is removed so that the null check after the second claim can't be confused by the
  // first.
  engine::Destroy(overlay->gameObject());
  Settle();

  // The server granted level 2's chest elsewhere meanwhile: this claim is
  // refused and its overlay closes.
  SetLevel(2, 13, true, true);
  // The popup has been open since before the change, so it still takes level 2 for unclaimed and
  // sends the claim.
  popup->OpenChest(2);
  Settle();
  EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr);
  // The refusal also corrects the popup, which now counts the chest as claimed, and the wallet
  // still holds only the tickets of the first chest.
  EXPECT_TRUE(popup->Claimed2);
  EXPECT_EQ(ServerTickets(), 20 + chest.chestTickets);
}

TEST_F(CityDiplomaBackendTest, TheProgressCountsEveryCityAndTheToplistRanksThePlayer) {
  SetLevel(1, 9, true, false);
  auto* progress = Open<CityDiplomaProgress>(CityDiplomaProgress::kTemplateName);
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(RunUntil([progress] { return progress->Built(); }, 5));
  // The number of cities is read from the database, so the totals hold for whatever cities the
  // backend has been given.
  const auto cities = server().Db().Query("SELECT COUNT(*) AS n FROM cities");
  const std::string of = "/" + std::to_string(cities.at(0).at("n").get<int64_t>());
  EXPECT_EQ(progress->Rows().size(), static_cast<size_t>(cities.at(0).at("n").get<int64_t>()));
  // Completing level 1 in one city counts towards bronze alone; silver and gold stay at 0 of all
  // cities.
  EXPECT_EQ(progress->BronzeAmountText->text, "1" + of);
  EXPECT_EQ(progress->SilverAmountText->text, "0" + of);
  EXPECT_EQ(progress->GoldenAmountText->text, "0" + of);
  engine::Destroy(progress->gameObject());
  Settle();

  auto* toplist = Open<CityDiplomaToplist>(CityDiplomaToplist::kTemplateName);
  ASSERT_NE(toplist, nullptr);
  ASSERT_TRUE(RunUntil([toplist] { return toplist->Built(); }, 5));
  // No one else has a diploma here, so the player is the only row and takes first place with the
  // streak of 9 set above.
  ASSERT_EQ(toplist->Rows().size(), 1u);
  const CityDiplomaToplistItem& me = *toplist->Rows()[0];
  EXPECT_EQ(me.Position->text, "1");
  EXPECT_EQ(me.Streak->text, "9");
  EXPECT_EQ(me.Diploma->sprite->name, "DiplomaBronze");
  // The player's own row is marked by its colour, which is how he finds himself in a longer list.
  EXPECT_EQ(me.GetComponent<engine::SpriteRenderer>()->color(), me.MeColor);
  // A single row leaves nothing to scroll, so scrolling has to be switched off.
  EXPECT_FALSE(toplist->ScrollScript->enabled());
}

}  // namespace
