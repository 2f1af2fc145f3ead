// The gain burst: the label and the spinning pieces by type and amount,
// where the pieces go, and a new burst each time the object is activated.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/economy/ReceivedBurst.h"
#include "game/economy/ReceivedCoinsGainedScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// The settings given to each piece in Make, which are also the limits its last position is checked
// against.
constexpr float kTime = 1;
constexpr float kMaxDiffX = 2;
constexpr float kFromY = 1;
constexpr float kToY = 3;

class BurstTest : public testing_support::GameTest {
 protected:
  ReceivedBurst* Make(ReceivedItemType type, int64_t amount, int pieces) {
    GameObject* o = GameObject::Create("Burst");
    // Inactive before the component is added, so the burst does not start until its fields are
    // filled in. The caller activates it when ready.
    o->SetActive(false);
    o->transform()->set_position({1, -1, 0});
    auto* burst = o->AddComponent<ReceivedBurst>();
    burst->ReceivedType = type;
    burst->Amount = amount;
    burst->Bursts = pieces;
    // The builder hands back an inactive piece for the same reason: its time and its limits must
    // be set before it starts to move.
    burst->BurstItem = engine::Prefab("BurstItem", [] {
      GameObject* piece = GameObject::Create("BurstItem");
      piece->SetActive(false);
      auto* item = piece->AddComponent<ReceivedBurstItem>();
      item->time = kTime;
      item->maxDiffX = kMaxDiffX;
      item->fromY = kFromY;
      item->toY = kToY;
      return piece;
    });
    return burst;
  }
  static std::vector<ReceivedBurstItem*> Pieces() {
    return engine::FindObjectsOfType<ReceivedBurstItem>();
  }
  static std::vector<ReceivedCoinsGainedScript*> Labels() {
    return engine::FindObjectsOfType<ReceivedCoinsGainedScript>();
  }
};

TEST_F(BurstTest, TheTypeAndAmountDecideTheLabelAndThePieces) {
  // Nothing shows for an amount of zero or less, nor for a type that has no label: the pieces stay
  // away as well, although six are asked for.
  const struct {
    const char* name;
    ReceivedItemType type;
    int64_t amount;
    const char* label;  // the label's object, none when nothing shows
    int pieces;
  } cases[] = {
      {"coins", ReceivedItemType::COINS, 7, "CoinsGained(Clone)", 6},
      {"tickets", ReceivedItemType::TICKETS, 2, "TicketsGained(Clone)", 6},
      {"nothing received", ReceivedItemType::COINS, 0, nullptr, 0},
      {"less than nothing", ReceivedItemType::TICKETS, -5, nullptr, 0},
      {"a type without a label", ReceivedItemType::ITEM, 7, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, so labels and pieces of the case before are not counted again.
    RestartWorld();
    ReceivedBurst* burst = Make(c.type, c.amount, 6);
    burst->gameObject()->SetActive(true);
    // Half of a piece's life of 1 second: long enough for all six to appear and too short for the
    // first to vanish.
    RunFor(0.5);
    EXPECT_EQ(static_cast<int>(Pieces().size()), c.pieces);
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), c.label ? 1u : 0u);
    if (!c.label) continue;
    EXPECT_EQ(labels[0]->gameObject()->name(), c.label);
    // The label shows the amount received, not the number of pieces: 7 coins give "+7" with six
    // pieces.
    EXPECT_EQ(labels[0]->Text->text, "+" + std::to_string(c.amount));
    EXPECT_EQ(labels[0]->transform()->position(), ReceivedCoinsGainedScript::kPosition);
  }
}

TEST_F(BurstTest, PiecesFlyApartShrinkAndGoAndEachActivationBurstsAgain) {
  ReceivedBurst* burst = Make(ReceivedItemType::COINS, 30, 5);
  burst->gameObject()->SetActive(true);
  ASSERT_TRUE(RunUntil([] { return Pieces().size() == 5; }, 1));
  // A Ref turns false once its piece is destroyed, where a plain pointer would dangle. The two
  // maps below keep plain values, so they outlive the pieces.
  std::map<int, engine::Ref<ReceivedBurstItem>> alive;
  std::map<int, Vector3> last;
  std::map<int, Vector3> scale;
  // A piece's end can no longer be read once it is gone, so place and scale are noted every frame
  // and the last note stands.
  for (int frame = 0; frame < 180; ++frame) {
    for (auto* piece : Pieces()) alive.emplace(piece->GetInstanceID(), piece);
    for (auto& [id, piece] : alive)
      if (piece) {
        last[id] = piece->transform()->position();
        scale[id] = piece->transform()->localScale();
        // Every piece starts where the burst is.
        EXPECT_EQ(piece->transform()->parent(), burst->transform());
      }
    Frames(1);
  }
  EXPECT_TRUE(Pieces().empty());
  // Five ids in all means that no further piece appeared during the flight.
  ASSERT_EQ(last.size(), 5u);
  for (auto& [id, p] : last) {
    // Sideways the limit counts from the burst at x = 1, giving -1 to 3. The heights are world
    // heights, 1 to 3, and not shifted by the burst's y of -1. The last note is taken just before
    // a piece goes, hence the wider tolerance for its scale.
    EXPECT_LE(std::abs(p.x - 1), kMaxDiffX + 1e-3);
    EXPECT_GE(p.y, kFromY - 1e-3);
    EXPECT_LE(p.y, kToY + 1e-3);
    EXPECT_NEAR(scale[id].x, 0, 0.1);
  }

  // Off and on again is all that a new burst needs; none of the fields are set anew.
  burst->gameObject()->SetActive(false);
  burst->gameObject()->SetActive(true);
  RunFor(0.5);
  EXPECT_EQ(Pieces().size(), 5u);
}

}  // namespace
