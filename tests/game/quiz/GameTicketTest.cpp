// The ticket retry button: the price that climbs within a turn, the card
// stacks it draws, when it fades, and that the host hears of a use only
// once the backend has taken the tickets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/common/AlphaScript.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/GameTicket.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kAddTickets = "add_tickets.php";

// The host of the button: counts the uses it is told of.
class TicketHost : public engine::Behaviour {
 public:
  int uses = 0;
  void Awake() override { Handle(GameTicket::kUseTicketMessage, &TicketHost::UseTicket); }
  void UseTicket() { ++uses; }
};

class GameTicketTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    CurrencyState& record = CurrencyManager::Data();
    record.quizTicket1Price = 1;
    record.quizTicket2Price = 2;
    record.quizTicket3Price = 3;
    // The backend's own ticket count: it takes a spend it covers and
    // refuses one it does not with code 1 and the tickets missing.
    auto held = held_;
    server().Handle(kAddTickets, [held](const backend::ScriptCall& call) {
      const int change = std::stoi(call.Field("t").value_or("0"));
      if (*held + change < 0)
        return backend::Reply::Json(backend::Envelope(-(*held + change), true, 1));
      *held += change;
      return backend::Reply::Json(backend::Envelope({{"tickets", held->load()}}));
    });
  }

  // The button over a host with `tickets` known on both sides.
  GameTicket* Make(int tickets, bool withHost = true) {
    *held_ = tickets;
    CurrencyManager::Data().tickets = tickets;
    host_ = withHost ? GameObject::Create("Host")->AddComponent<TicketHost>() : nullptr;
    GameTicket* button = GameTicket::Build(nullptr, host_ ? host_->gameObject() : nullptr);
    Frames(2);
    return button;
  }
  // One tap, then waits until its spend is answered and its cards settled.
  void Use(GameTicket* button) {
    const int posts = TimesPosted(kAddTickets);
    button->gameObject()->SendMessage("Clicked");
    if (host_) {
      EXPECT_TRUE(RunUntil([&] { return TimesPosted(kAddTickets) > posts; }));
    }
    // The client has read the reply once no request is left.
    EXPECT_TRUE(RunUntil([] { return engine::FindObjectsOfType<WwwManager>().empty(); }));
    EXPECT_TRUE(RunUntil([&] { return !button->animating; }, 10));
    Frames(2);
  }
  std::vector<std::string> Spends() const {
    std::vector<std::string> out;
    for (const auto& call : Calls(kAddTickets)) out.push_back(call.Field("t").value_or("?"));
    return out;
  }
  static float Alpha(GameTicket* button) { return button->GetComponent<AlphaScript>()->alpha; }

  std::shared_ptr<std::atomic<int>> held_ = std::make_shared<std::atomic<int>>(0);
  TicketHost* host_ = nullptr;
};

TEST_F(GameTicketTest, ThePriceClimbsWithinATurnAndTheButtonFadesWhenTheNextIsOutOfReach) {
  const struct {
    const char* name;
    int tickets;
    int taps;
    std::vector<std::string> spends;
    // Cards on the button after each use.
    std::vector<size_t> cards;
    int left;
  } cases[] = {
      // 2 tickets remain for a price of 3: the second use drops nothing
      // and the faded button keeps its stack.
      {"five tickets", 5, 2, {"-1", "-2"}, {2, 2}, 2},
      {"exactly the first price", 1, 1, {"-1"}, {1}, 0},
      // After the third use the price stays and no stack is drawn.
      {"ten tickets", 10, 4, {"-1", "-2", "-3", "-3"}, {2, 3, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    GameTicket* button = Make(c.tickets);
    ASSERT_EQ(button->CurrentTickets.size(), 0u);
    button->Show();
    EXPECT_EQ(button->CurrentTickets.size(), 1u);
    for (int i = 0; i < c.taps; ++i) {
      SCOPED_TRACE(i);
      Use(button);
      EXPECT_EQ(button->CurrentTickets.size(), c.cards[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Spends(), c.spends);
    EXPECT_EQ(host_->uses, c.taps);
    EXPECT_EQ(CurrencyManager::Tickets(), c.left);
    EXPECT_FALSE(button->isClickable);
    EXPECT_FALSE(button->shown);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Alpha(button), GameTicket::kFadedAlpha);
    // A tap on the faded button spends nothing.
    button->gameObject()->SendMessage("Clicked");
    RunFor(0.5);
    EXPECT_EQ(Spends().size(), c.spends.size());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameTicket::kUsedPref), 1);
    EXPECT_EQ(ParameterPassing::GetResultBundle()->at("refresh_achievements"), "1");
    engine::Destroy(button->gameObject());
    engine::Destroy(host_->gameObject());
    Frames(1);
  }
}

TEST_F(GameTicketTest, ARefusedSpendGivesNoTryAndKeepsTheTickets) {
  GameTicket* button = Make(5);
  button->Show();
  // The client believes in 5 tickets, the backend holds none.
  *held_ = 0;
  Use(button);
  EXPECT_EQ(Spends(), std::vector<std::string>{"-1"});
  EXPECT_EQ(host_->uses, 0);
  EXPECT_EQ(CurrencyManager::Tickets(), 5);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, GameTicket::kRefusedLog));
  // The refused tap was no use of the turn: the price stays.
  EXPECT_EQ(button->clicks, 0);
  EXPECT_EQ(button->currentPrice, 1);
  EXPECT_TRUE(button->isClickable);
  // An accepted spend after it is heard as usual, at the price not paid.
  *held_ = 5;
  Use(button);
  EXPECT_EQ(Spends(), (std::vector<std::string>{"-1", "-1"}));
  EXPECT_EQ(host_->uses, 1);
  EXPECT_EQ(CurrencyManager::Tickets(), 4);
  EXPECT_EQ(button->clicks, 1);
  EXPECT_EQ(button->currentPrice, 2);
}

// Whatever the tickets: a player without any still gets the free try, and
// the turn then fades at the next price he cannot pay.
TEST_F(GameTicketTest, AFreeTryIsGivenAtOnceWithoutASpend) {
  const struct {
    int price;
    int tickets;
  } cases[] = {{0, 5}, {-1, 5}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", tickets " << c.tickets);
    server().ClearReceived();
    CurrencyManager::Data().quizTicket1Price = c.price;
    GameTicket* button = Make(c.tickets);
    button->Show();
    ASSERT_TRUE(button->isClickable);
    button->gameObject()->SendMessage("Clicked");
    EXPECT_EQ(host_->uses, 1);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(button->currentPrice, 2);
    EXPECT_EQ(button->isClickable, c.tickets >= 2);
    RunFor(1);
    EXPECT_FALSE(Posted(kAddTickets));
    EXPECT_EQ(CurrencyManager::Tickets(), c.tickets);
    EXPECT_EQ(host_->uses, 1);
    engine::Destroy(button->gameObject());
    engine::Destroy(host_->gameObject());
    Frames(1);
  }
}

TEST_F(GameTicketTest, ShowOnAFadedButtonThatIsAffordableFadesItInWithTheFirstPricesStack) {
  GameTicket* button = Make(1);
  button->Show();
  Use(button);
  RunFor(0.5);
  ASSERT_FLOAT_EQ(Alpha(button), GameTicket::kFadedAlpha);
  // Tickets came in meanwhile.
  *held_ = 4;
  CurrencyManager::Data().tickets = 4;
  button->Show();
  EXPECT_TRUE(button->isClickable);
  EXPECT_TRUE(button->shown);
  EXPECT_EQ(button->currentPrice, 1);
  EXPECT_EQ(button->CurrentTickets.size(), 1u);
  RunFor(GameTicket::kFadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(Alpha(button), 1);
  Use(button);
  EXPECT_EQ(host_->uses, 2);
}

TEST_F(GameTicketTest, TooFewTicketsAtTheStartLeaveTheButtonFadedAndATapSpendsNothing) {
  CurrencyManager::Data().quizTicket1Price = 3;
  GameTicket* button = Make(2);
  EXPECT_FALSE(button->isClickable);
  EXPECT_FLOAT_EQ(Alpha(button), GameTicket::kFadedAlpha);
  button->Show();
  EXPECT_TRUE(button->CurrentTickets.empty());
  button->gameObject()->SendMessage("Clicked");
  RunFor(1);
  EXPECT_FALSE(Posted(kAddTickets));
  EXPECT_EQ(host_->uses, 0);
}

TEST_F(GameTicketTest, WithoutAHostNothingIsSpentButThePriceStillAdvances) {
  GameTicket* button = Make(5, /*withHost=*/false);
  button->Show();
  Use(button);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, GameTicket::kNoReceiverLog));
  EXPECT_FALSE(Posted(kAddTickets));
  EXPECT_EQ(CurrencyManager::Tickets(), 5);
  EXPECT_EQ(button->currentPrice, 2);
  EXPECT_EQ(button->clicks, 1);
}

TEST_F(GameTicketTest, TheAttentionPulseRunsOnlyForPlayersWhoUsedTheButtonBefore) {
  for (const bool usedBefore : {false, true}) {
    SCOPED_TRACE(usedBefore);
    engine::PlayerPrefs::SetInt(GameTicket::kUsedPref, usedBefore ? 1 : 0);
    GameTicket* button = Make(5);
    engine::Transform* t = button->transform();
    float widest = 1;
    RunUntil(
        [&] {
          widest = std::max(widest, t->localScale().x);
          return widest > 1.05f;
        },
        GameTicket::kAttentionMaxWait + 2);
    EXPECT_EQ(widest > 1.05f, usedBefore);
    // The first use in the scene ends it for good.
    Use(button);
    RunFor(2);
    widest = 1;
    RunUntil(
        [&] {
          widest = std::max(widest, t->localScale().x);
          return widest > 1.05f;
        },
        GameTicket::kAttentionMaxWait + 2);
    EXPECT_FLOAT_EQ(widest, 1);
    engine::Destroy(button->gameObject());
    engine::Destroy(host_->gameObject());
    Frames(1);
  }
}

}  // namespace
