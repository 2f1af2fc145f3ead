// The sights' chain as the city draws it: each sight judged against the
// completed flag of the entry just before it, the marks that the first
// drawing sets and later ones leave to the cinematic, night folding, the
// next sight to point at, and a list it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../city/PinPointTestCity.h"
#include "engine/PlayerPrefs.h"
#include "game/activities/SightsManager.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/economy/CurrencyManager.h"

using namespace game;
using engine::PlayerPrefs;

namespace places_test {
namespace {

constexpr int64_t kIds[] = {11, 12, 13};

class SightsManagerTest : public CityPlacesTestBase {
 protected:
  static PinPointScript* Place(int order) {
    return PinPointManager::GetPinpointOrder(PinPointTypes::SIGHT, order);
  }
  static SightPinPointStatus Status(int order) {
    return Place(order)->GetComponent<SightSeeingPinPoint>()->Status;
  }
  // Three sights with these completed flags ('1' completed).
  static Json List(const std::string& completed) {
    Json list = Json::array();
    for (size_t i = 0; i < completed.size(); ++i)
      list.push_back({{"id", kIds[i]}, {"completed", completed[i] - '0'}, {"order_number", i + 1}});
    return list;
  }
  static int Key(const char* pref, int64_t id) {
    return PlayerPrefs::GetInt(pref + std::to_string(id), -1);
  }
};

using S = SightPinPointStatus;

TEST_F(SightsManagerTest, EachSightIsJudgedByTheOneBeforeIt) {
  struct Case {
    const char* completed;
    S first, second, third;
  } cases[] = {
      {"000", S::Unlocked, S::Locked, S::Locked},
      {"010", S::Unlocked, S::Locked, S::Unlocked},
      {"100", S::Completed, S::Unlocked, S::Locked},
      {"110", S::Completed, S::Completed, S::Unlocked},
      {"111", S::Completed, S::Completed, S::Completed},
  };
  BuildCity(1);
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    // Each case drawn as a city's first list.
    SightsManager::Instance()->firstLoad = true;
    SightsManager::Instance()->RenderSights(List(c.completed));
    Settle();
    EXPECT_EQ(Status(1), c.first);
    EXPECT_EQ(Status(2), c.second);
    EXPECT_EQ(Status(3), c.third);
    for (int order = 1; order <= 3; ++order) {
      const bool locked = Status(order) == S::Locked;
      EXPECT_EQ(Place(order)->mayClick, !locked) << order;
      EXPECT_EQ(Place(order)->IsShown(), !locked) << order;
      EXPECT_EQ(Place(order)->ShouldShowHighlightAnimation, Status(order) == S::Unlocked) << order;
    }
  }
}

// A bad order number passes over its entry without touching the chain; a
// bad id passes its completed flag on.
TEST_F(SightsManagerTest, AnEntryWithoutOrderKeepsTheChainAndOneWithoutIdPassesItOn) {
  BuildCity(1);
  Settle();
  SightsManager::Instance()->RenderSights(
      Json::array({Json{{"id", 11}, {"completed", 1}, {"order_number", 1}},
                   Json{{"id", 99}, {"completed", 0}, {"order_number", "two"}},
                   Json{{"id", 12}, {"completed", 0}, {"order_number", 2}},
                   Json{{"id", "x"}, {"completed", 1}, {"order_number", 3}},
                   Json{{"id", 13}, {"completed", 0}, {"order_number", 3}}}));
  Settle();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "A sight without an order number"));
  EXPECT_EQ(Status(2), S::Unlocked) << "judged against the first";
  EXPECT_EQ(Status(3), S::Unlocked) << "judged by the completed entry without an id";
  EXPECT_EQ(Place(3)->ObjectId, 13);

  // A list that is no list keeps what is drawn.
  SightsManager::Instance()->RenderSights(Json{{"id", 11}});
  Settle();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "The city's sights are no list"));
  EXPECT_EQ(Status(1), S::Completed);
  EXPECT_EQ(Status(2), S::Unlocked);
}

TEST_F(SightsManagerTest, OnlyTheFirstDrawingSetsTheMarksFromTheStates) {
  BuildCity(1);
  Settle();
  SightsManager::Instance()->RenderSights(List("100"));
  Settle();
  EXPECT_EQ(Key(SightPinPointScript::kAllowedCheckMarkPref, kIds[0]), 1);
  EXPECT_EQ(Key(SightPinPointScript::kAllowedUnlockedMarkPref, kIds[1]), 1);
  EXPECT_EQ(Key(SightPinPointScript::kAllowedUnlockedMarkPref, kIds[2]), 0);
  // The second is completed later: no check mark and the third folded
  // until the cinematic allows them.
  SightsManager::Instance()->RenderSights(List("110"));
  Settle();
  EXPECT_EQ(Key(SightPinPointScript::kAllowedCheckMarkPref, kIds[1]), 0);
  EXPECT_EQ(Status(3), S::Unlocked);
  EXPECT_FALSE(Place(3)->IsShown()) << "folded until its cinematic";
}

TEST_F(SightsManagerTest, AtNightOpenSightsFoldAndTheNextSightIsTheFirstUnplayedToday) {
  CurrencyManager::SetTrekvaleDay(4);
  BuildCity(1, DayTime::Night);
  Settle();
  SightsManager* sights = SightsManager::Instance();
  sights->RenderSights(List("010"));
  Settle();
  EXPECT_FALSE(Place(1)->IsShown()) << "folded by night";
  ASSERT_EQ(sights->NextPinpoint(), Place(1)->gameObject());
  PlayerPrefs::SetInt(SightsManager::PlayedKey(kIds[0], 4), 1);
  EXPECT_EQ(sights->NextPinpoint(), Place(3)->gameObject());
  PlayerPrefs::SetInt(SightsManager::PlayedKey(kIds[2], 4), 1);
  EXPECT_EQ(sights->NextPinpoint(), nullptr);
  CurrencyManager::SetTrekvaleDay(5);
  EXPECT_EQ(sights->NextPinpoint(), Place(1)->gameObject()) << "a new day counts again";
}

}  // namespace
}  // namespace places_test
