// The wheel family's category tile: Play, Watch-to-play or neither by the
// day's use and the category's video, and its staggered exit.
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/AlphaScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobCategory.h"
#include "game/jobs/JobCategoryModel.h"

using namespace game;
using engine::GameObject;

namespace {

// Builds one tile by hand, with a label and two buttons as child objects, on game day 4. The tests
// call the tile's methods directly and read back the label, the active buttons and the alpha of
// the fade component on the same object. What the tile shows comes from the category object it was
// given and from flags in the player prefs, so both must be in place before SetCategory runs.
class JobWheelTilesTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CurrencyManager::SetTrekvaleDay(4);
    GameObject* go = GameObject::Create("CategoryTile");
    tile = go->AddComponent<JobCategory>();
    fade = go->AddComponent<AlphaScript>();
    tile->NameText = GameObject::Create("Name", go->transform())->AddComponent<engine::TextLabel>();
    tile->PlayButton = GameObject::Create("Play", go->transform());
    tile->WatchToPlayButton = GameObject::Create("Watch", go->transform());
  }
  JobCategory* tile = nullptr;
  AlphaScript* fade = nullptr;
};

TEST_F(JobWheelTilesTest, ATileOffersPlayWatchOrNothingByTodaysUse) {
  const struct {
    const char* name;
    bool usedToday;
    bool usedYesterday;
    bool playable;
    bool play, watch;
    float alpha;
  } cases[] = {
      {"fresh", false, false, false, false, true, 1},
      {"watched", false, false, true, true, false, 1},
      {"used today", true, false, true, false, false, 0.5f},
      {"used yesterday", false, true, false, false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tile and the prefs outlive a pass of the loop, so a used flag from the row before would
    // otherwise decide this one.
    engine::PlayerPrefs::DeleteAll();
    // The key ends in category id and day. With id 7 on day 4, 7_4 means used today and 7_3 used
    // yesterday, which must not count.
    if (c.usedToday) engine::PlayerPrefs::SetInt("JOB_CATEGORY_USED_7_4", 1);
    if (c.usedYesterday) engine::PlayerPrefs::SetInt("JOB_CATEGORY_USED_7_3", 1);
    auto category = JobCategoryModel::Parse(Json::parse(R"({"id": 7, "name": "Guides"})"));
    category->Playable = c.playable;
    tile->SetCategory(category, false);
    EXPECT_EQ(tile->NameText->text, "Guides");
    EXPECT_EQ(tile->PlayButton->activeSelf(), c.play);
    EXPECT_EQ(tile->WatchToPlayButton->activeSelf(), c.watch);
    EXPECT_FLOAT_EQ(fade->alpha, c.alpha);
  }
}

TEST_F(JobWheelTilesTest, WatchingMakesTheCategoryPlayable) {
  auto category = JobCategoryModel::Parse(Json::parse(R"({"id": 7, "name": "Guides"})"));
  tile->SetCategory(category, false);
  tile->WatchToPlay();
  EXPECT_TRUE(category->Playable);
  EXPECT_TRUE(tile->PlayButton->activeSelf());
  EXPECT_FALSE(tile->WatchToPlayButton->activeSelf());
}

TEST_F(JobWheelTilesTest, ATileLeavesAfterItsTurnInTheRow) {
  tile->PopAndDestroy(4);
  // At 0.15 s the tile is still inside its 0.2 s wait. The next 0.35 s brings the total to 0.5 s,
  // enough for the wait and the exit together.
  RunFor(0.15);
  EXPECT_NE(GameObject::Find("CategoryTile"), nullptr) << "the fourth waits 0.2 s";
  RunFor(0.35);
  EXPECT_EQ(GameObject::Find("CategoryTile"), nullptr);
}

}  // namespace
