// A city's souvenirs: finding one, counting the claimed ones, and the
// country's flag the game registers.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "game/activities/Souvenir.h"
#include "game/items/SouvenirItem.h"

using namespace game;

namespace {

class SouvenirItemTest : public testing_support::GameTest {};

// The fixture adds nothing of its own; the test runs in it for the flags the game registers. Two
// of the three souvenirs are claimed, 41 and 45.
TEST_F(SouvenirItemTest, ACityCountsItsClaimedSouvenirsAndShowsItsCountrysFlag) {
  SouvenirItem lisbon(1, "Lisbon", "PT");
  const struct {
    int id;
    bool claimed;
  } souvenirs[] = {{41, true}, {44, false}, {45, true}};
  for (const auto& c : souvenirs) {
    Souvenir s;
    s.id = c.id;
    s.hasClaimed = c.claimed;
    lisbon.addSouvenir(s);
  }
  EXPECT_EQ(lisbon.getSouvenirClaimedCount(), 2);
  ASSERT_NE(lisbon.getSouvenir(44), nullptr);
  EXPECT_FALSE(lisbon.getSouvenir(44)->hasClaimed);
  // 43 lies between ids that were added, so a lookup must match exactly and give null otherwise.
  EXPECT_EQ(lisbon.getSouvenir(43), nullptr);
  const auto flag = lisbon.getFlagImage();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->name, "Flag_PT");
  // A country code without a registered flag gives null.
  EXPECT_EQ(SouvenirItem(99, "Atlantis", "AT").getFlagImage(), nullptr);
}

}  // namespace
