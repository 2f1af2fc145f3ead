// The coin and ticket showers of the received-item overlay, against a
// small city HUD: how many pieces an amount makes, where they land, the
// gain label and the reload, and the overlay going once the last piece
// has; the gain labels and the coin stack on their own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedCoinStack.h"
#include "game/economy/ReceivedCoinsGainedScript.h"
#include "game/economy/ReceivedCoinsScript.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/ReceivedTicketsScript.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// A coin goes on the frame it arrives, so the last frame it is seen on
// finds it on its final approach, well inside the fall's spread.
constexpr float kArriving = 0.5f;

class ReceivedShowerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveDevice().empty());
  }
  // Coins and Tickets sit two units apart at the same height, four times kArriving, so a piece
  // that flies to the wrong counter can't pass the landing check. One frame runs at the end so the
  // new components are under way before a test uses them.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    CameraHandler::BuildRig();
    GameObject* hudObject = GameObject::Create("HUD");
    hud = hudObject->AddComponent<CityHUD>();
    hud->Coins = Button("Coins", hudObject, {-2, 3.6f, 0});
    hud->Tickets = Button("Tickets", hudObject, {0, 3.6f, 0});
    hud->Backpack = Button("Backpack", hudObject, {3, -3.5f, 0});
    GameObject::Create("Currency")->AddComponent<CurrencyManager>();
    Frames(1);
  }
  static ButtonTemplate* Button(const char* name, GameObject* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->set_position(at);
    auto* button = o->AddComponent<ButtonTemplate>();
    GameObject* icon = GameObject::Create(std::string(name) + "Icon", o->transform());
    button->Icon = icon->AddComponent<engine::UIImage>();
    return button;
  }

  // The overlay in a shower mode, as only its own SetItemId reaches it.
  static ReceivedItemScript* Open(ReceivedItemType type, int64_t amount) {
    GameObject* o = engine::Instantiate(engine::Resources::Load(ReceivedItemScript::kTemplatePath));
    auto* overlay = o->GetComponent<ReceivedItemScript>();
    // SetItemId takes the amount first and the type second, the reverse of Open. No frame has run
    // when Open returns, so callers run one before they read what the mode shows or hides.
    overlay->SetItemId(amount, type);
    return overlay;
  }
  static ReceivedCoinsGainedScript* Label() {
    return engine::FindObjectOfType<ReceivedCoinsGainedScript>();
  }

  CityHUD* hud = nullptr;
};

struct ShowerCase {
  const char* name;
  ReceivedItemType type;
  int64_t amount;
  int pieces;
};

// The expected counts fit a line from 5 pieces to 20, held at both ends: 5 + 15 * amount / 500 for
// coins, and the same over 50 for tickets. 250 coins give 12.5, which rounds to the even 12; 7
// tickets give 7.1, so 7; 9000 coins stay at 20 and -40 at 5.
TEST_F(ReceivedShowerTest, TheAmountSetsThePiecesAndTheyLandOnTheirCounter) {
  const ShowerCase cases[] = {
      {"no coins", ReceivedItemType::COINS, 0, 5},
      {"250 coins round half to even", ReceivedItemType::COINS, 250, 12},
      {"500 coins", ReceivedItemType::COINS, 500, 20},
      {"more than 500 coins", ReceivedItemType::COINS, 9000, 20},
      {"a negative amount", ReceivedItemType::COINS, -40, 5},
      {"25 tickets round half to even", ReceivedItemType::TICKETS, 25, 12},
      {"50 tickets", ReceivedItemType::TICKETS, 50, 20},
      {"7 tickets", ReceivedItemType::TICKETS, 7, 7},
  };
  for (const ShowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, because Label() searches the live objects and would find a
    // leftover of the case before.
    RestartWorld();
    const bool coins = c.type == ReceivedItemType::COINS;
    ReceivedItemScript* overlay = Open(c.type, c.amount);
    // The overlay goes during the frame loop, so it is watched through a Ref, which turns false
    // once its object is destroyed. The plain parent pointer may be read only while root still
    // holds.
    engine::Ref<GameObject> root(overlay->gameObject());
    engine::Ref<ReceivedCoinsScript> coinShower = overlay->ReceivedCoins.get();
    engine::Ref<ReceivedTicketsScript> ticketShower = overlay->ReceivedTickets.get();
    GameObject* parent = coins ? coinShower->CoinParent.get() : ticketShower->TicketParent.get();
    auto started = [&] { return coins ? coinShower->started : ticketShower->started; };
    Frames(1);
    EXPECT_EQ(overlay->ItemContainer->activeSelf(), false);
    EXPECT_EQ(coinShower->gameObject()->activeSelf(), coins);
    EXPECT_EQ(ticketShower->gameObject()->activeSelf(), !coins);
    EXPECT_EQ(TimesPosted(ReceivedItemScript::kItemInfoScript), 0);

    // Every piece is made before any has gone.
    ASSERT_TRUE(RunUntil(started, 3));
    // One child more than the pieces: an inactive one stays under the parent throughout, so 0
    // coins means 5 pieces and 6 children.
    EXPECT_EQ(parent->transform()->childCount(), c.pieces + 1);
    // Above everything else, as the overlay is.
    for (auto* sprite : parent->GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_GE(sprite->sortingOrder, ReceivedItemScript::kSortingOrder);

    // Then the label and the reload with the counters animated, while each
    // piece makes for the counter's icon.
    const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
    const Vector3 icon = (coins ? hud->Coins : hud->Tickets)->Icon->transform()->position();
    // The raw pointer serves as a map key and is not followed; the Ref beside it tells whether the
    // piece still exists.
    std::map<GameObject*, engine::Ref<GameObject>> alive;
    for (engine::Transform* piece : parent->transform()->children())
      if (piece->gameObject()->activeSelf())
        alive.emplace(piece->gameObject(), piece->gameObject());
    std::map<GameObject*, Vector3> last;
    bool label = false;
    bool reloaded = false;
    double allGone = 0;
    // Positions are read before the frame runs, so last keeps where a piece was when it was last
    // seen. The 1200 frames are a bound: an overlay that doesn't end leaves the loop and fails at
    // ASSERT_FALSE(root) instead of hanging the test.
    for (int frame = 0; frame < 1200 && root; ++frame) {
      for (auto& [key, piece] : alive)
        if (piece) last[key] = piece->transform()->position();
      // Checked ahead of the reload, so a label that appears in the same frame as the reload still
      // counts as being there in time.
      if (!label && Label()) {
        label = true;
        EXPECT_EQ(Label()->Text->text, "+" + std::to_string(c.amount));
        EXPECT_EQ(Label()->transform()->position(), ReceivedCoinsGainedScript::kPosition);
      }
      if (!reloaded && CurrencyManager::Loading()) {
        reloaded = true;
        EXPECT_TRUE(label);
        EXPECT_TRUE(CurrencyManager::ShouldAnimate());
      }
      // One child left means the inactive one alone. Zero stands for "not yet", so the time is
      // taken once, on the first pass that finds no piece.
      if (allGone == 0 && parent->transform()->childCount() == 1) allGone = engine::Time::time();
      Frames(1);
    }
    EXPECT_TRUE(label);
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(
        RunUntil([&] { return TimesPosted(CurrencyManager::kUserCurrencyScript) > reloads; }, 5));
    ASSERT_FALSE(root);
    EXPECT_EQ(static_cast<int>(last.size()), c.pieces);
    for (auto& [key, p] : last) {
      EXPECT_NEAR(p.x, icon.x, kArriving);
      EXPECT_NEAR(p.y, icon.y, kArriving);
    }
    // The overlay goes 4.2 s after the last piece.
    ASSERT_GT(allGone, 0);
    EXPECT_NEAR(engine::Time::time() - allGone, ReceivedCoinsScript::kEndDelay, 0.1);
  }
}

// Without the CurrencyManager the shower has no Target, although the HUD's counters are still
// there. 100 coins make 5 + 15 * 100 / 500 = 8 pieces.
TEST_F(ReceivedShowerTest, OutsideACityThePiecesFlyToTheOrigin) {
  engine::Destroy(GameObject::Find("Currency"));
  Frames(1);
  ReceivedItemScript* overlay = Open(ReceivedItemType::COINS, 100);
  Frames(1);
  EXPECT_FALSE(overlay->ReceivedCoins->Target);
  engine::Ref<ReceivedCoinsScript> shower = overlay->ReceivedCoins.get();
  ASSERT_TRUE(RunUntil([&] { return shower->started; }, 3));
  std::vector<engine::Ref<GameObject>> pieces;
  for (engine::Transform* piece : shower->CoinParent->transform()->children())
    if (piece->gameObject()->activeSelf()) pieces.emplace_back(piece->gameObject());
  std::vector<Vector3> last(pieces.size());
  // The loop stops at the last piece, not at the overlay's end. The overlay outlasts that piece by
  // kEndDelay, so shower can still be followed in the condition.
  for (int frame = 0; frame < 600 && shower->CoinParent->transform()->childCount() > 1; ++frame) {
    for (size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i]) last[i] = pieces[i]->transform()->position();
    Frames(1);
  }
  ASSERT_EQ(pieces.size(), 8u);
  for (const Vector3& p : last) {
    EXPECT_NEAR(p.x, 0, kArriving);
    EXPECT_NEAR(p.y, 0, kArriving);
  }
}

// The end of the label's animation is probed from both sides: 0.1 s before it the three objects
// still live, and 0.1 s after it the unowned label and the named overlay are gone.
TEST_F(ReceivedShowerTest, AGainLabelEndsItselfOrTheOverlayItNames) {
  ReceivedCoinsGainedScript* alone =
      ReceivedCoinsGainedScript::Show(ReceivedCoinsGainedScript::kTicketsPath, 3);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->Text->text, "+3");
  engine::Ref<GameObject> aloneObject(alone->gameObject());

  GameObject* overlayObject = GameObject::Create("Overlay");
  // Kept inactive, so the overlay plays nothing of its own and its end can be put down to the
  // label.
  overlayObject->SetActive(false);
  auto* overlay = overlayObject->AddComponent<ReceivedItemScript>();
  engine::Ref<GameObject> overlayRef(overlayObject);
  ReceivedCoinsGainedScript* owned =
      ReceivedCoinsGainedScript::Show(ReceivedCoinsGainedScript::kCoinsPath, 9);
  owned->ReceivedItem = overlay;
  engine::Ref<GameObject> ownedObject(owned->gameObject());

  RunFor(ReceivedCoinsGainedScript::kAnimationSeconds - 0.1);
  EXPECT_TRUE(aloneObject && overlayRef && ownedObject);
  RunFor(0.2);
  EXPECT_FALSE(aloneObject);
  EXPECT_FALSE(overlayRef);
  // The label that named an overlay ends that one, not itself.
  EXPECT_TRUE(ownedObject);
}

TEST_F(ReceivedShowerTest, ACoinStackStopsInItsLastPose) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // The event sits at the very end of the 0.5 s state, so the animator still runs at 0.4 s and is
  // off at 0.6 s.
  controller->AddState("Stack", 0.5).AddEvent(0.5, ReceivedCoinStack::kDisableAnimation);
  GameObject* stack = GameObject::Create("CoinStack");
  auto* animator = stack->AddComponent<engine::Animator>();
  animator->set_controller(controller);
  stack->AddComponent<ReceivedCoinStack>();
  RunFor(0.4);
  EXPECT_TRUE(animator->enabled());
  RunFor(0.2);
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(animator->IsInState("Stack"));
}

}  // namespace
