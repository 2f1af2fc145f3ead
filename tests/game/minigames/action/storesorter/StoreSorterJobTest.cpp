// The store sorter job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// groceries dragged off the band into their containers as they come and one
// of the kind Other dropped into a container for nothing, time running out
// short of the diploma, a continue bought for tickets, the diploma's salary
// sorted in the extra seconds, and the finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "JobTestSupport.h"
#include "StoreSorterGameSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

class StoreSorterJobTest : public job_test::JobTest<store_test::StoreSorterGameTest> {
 protected:
  // An item on the band in view that the hand may take, of the kind asked
  // (Other or not).
  StoreSorterItem* Next(bool other) const {
    for (StoreSorterItem* item : Items()) {
      const Vector3 at = item->transform()->position();
      if (item->useBandSpeed && item->canClick && !item->removing && !item->followMouse &&
          at.x > -2.4f && at.x < 2.4f && item->IsItemType(ItemType::Other) == other)
        return item;
    }
    return nullptr;
  }
  // Drags each grocery into its container until the end popup is up or
  // `enough` says so.
  void Play(const std::function<bool()>& enough) {
    for (int frame = 0; frame < 60 * 120; ++frame) {
      if (MiniGameEndedPopup::Instance() || enough()) return;
      StoreSorterItem* item = game_->canClick ? Next(false) : nullptr;
      if (item)
        DragTo(item, Container(StoreSorterContainer::NameFor(item->type))->transform()->position());
      else
        Frames(1);
    }
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
};

TEST_F(StoreSorterJobTest,
       AStoreSorterJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("5", "200"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Shelf stocker");
  EXPECT_EQ(intro->IntroText->text, "Sort the groceries");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "80");
  EXPECT_TRUE(Items().empty());
  ASSERT_NO_FATAL_FAILURE(PressStartButton());
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 6));

  // Groceries as they come, to 150; one Other into the nearest container
  // for nothing; then none till the time is up.
  Play([this] { return Cash() >= 150; });
  ASSERT_EQ(MiniGameEndedPopup::Instance(), nullptr) << "earned " << Cash();
  const int firstRound = Cash();
  StoreSorterItem* other = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (other = Next(true)) != nullptr; }, 10));
  DragTo(other, Container(StoreSorterContainer::kBreadName)->transform()->position());
  EXPECT_TRUE(other->removing);
  EXPECT_EQ(Cash(), firstRound);
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_FALSE(game_->canClick);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, firstRound);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_FALSE(band_->started);

  // Ten more seconds for 3 tickets.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  EXPECT_FALSE(game_->canClick) << "input waits for the countdown";
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));
  EXPECT_EQ(ServerTickets(), 2);
  EXPECT_EQ(Cash(), firstRound);
  EXPECT_TRUE(band_->started);

  // Every grocery now, to the end of the extra seconds.
  Play([] { return false; });
  ASSERT_TRUE(EndPopupOpen());
  const int earned = Cash();
  ASSERT_GE(earned, 200);
  EXPECT_EQ(earned % 5, 0);
  ASSERT_NO_FATAL_FAILURE(FinishWithDiploma(earned, "28", "701"));
}

}  // namespace
