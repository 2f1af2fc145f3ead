// The store sorter's rules: each kind pays only in its own container and
// Other in none; a drag let go out of reach fades at no cost while an item
// within reach of a container when any touch ends is sorted there; full
// slots show the latest item; the band's ramp and the pace of items; a
// continue resuming from the speed reached; bad input.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <iterator>
#include <memory>
#include <string>

#include "StoreSorterGameSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

// Plays the store sorter scene frame by frame and checks what a drop pays, shows and sounds, and
// how the band speeds up, stops and resumes. Load comes first in each test, since it finds the
// controller, spawner and band that the other helpers use. Begin then runs the countdown, and the
// sorting tests call HoldSpawns so that only groceries from Send arrive. A touch ended by DragTo
// or TapEmpty triggers the sorting, after which cash, slots, outlines and audio sources are read.
// The band tests depend on elapsed game time instead.
class StoreSorterTest : public store_test::StoreSorterGameTest {
 protected:
  // A missing handler or source reads the same as silence, so a false result proves a quiet game
  // only where the audio is known to exist.
  bool WrongSound() const {
    AudioHandler* audio = AudioHandler::Instance();
    return audio && audio->wrongSource && audio->wrongSource->isPlaying();
  }
  bool CorrectSound() const {
    AudioHandler* audio = AudioHandler::Instance();
    return audio && audio->correctSource && audio->correctSource->isPlaying();
  }
  // Called just before a drop, so that a clip still playing from the previous one is not taken for
  // the sound of this one.
  void QuietSounds() {
    AudioHandler* audio = AudioHandler::Instance();
    if (audio && audio->wrongSource) audio->wrongSource->Stop();
    if (audio && audio->correctSource) audio->correctSource->Stop();
  }
  // Returns a reference, so the empty result is a static that outlives the call. The index must be
  // that of an existing child of collectedItems, as the child is used unchecked.
  static const std::shared_ptr<engine::Sprite>& SlotSprite(const StoreSorterContainer* c, int i) {
    static const std::shared_ptr<engine::Sprite> none;
    auto* r = c->collectedItems->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>();
    return r ? r->sprite : none;
  }
  // Reads the slot's own active flag, which does not depend on whether its parents are active.
  static bool SlotShown(const StoreSorterContainer* c, int i) {
    return c->collectedItems->GetChild(i)->gameObject()->activeSelf();
  }
};

TEST_F(StoreSorterTest, EachKindPaysOnlyInItsOwnContainerAndOtherIsWrongInEvery) {
  ASSERT_NE(Load("5", "200"), nullptr);
  ASSERT_TRUE(Begin());
  HoldSpawns();
  ASSERT_NE(AudioHandler::Instance(), nullptr);
  const char* containers[] = {StoreSorterContainer::kSalladName, StoreSorterContainer::kCandyName,
                              StoreSorterContainer::kMeatName, StoreSorterContainer::kBreadName};
  // Each row's flags line up with the container list: bread has only its fourth flag set, and the
  // fourth container is kBreadName. A new container needs an entry in both, in the same place.
  const struct {
    ItemType type;
    const char* name;
    bool right[4];  // in the order of `containers`
  } kinds[] = {
      {ItemType::Sallad, "salad", {true, false, false, false}},
      {ItemType::Candy, "candy", {false, true, false, false}},
      {ItemType::Meat, "meat", {false, false, true, false}},
      {ItemType::Bread, "bread", {false, false, false, true}},
      {ItemType::Other, "other", {false, false, false, false}},
  };
  for (const auto& kind : kinds)
    for (size_t c = 0; c < std::size(containers); ++c) {
      SCOPED_TRACE(std::string(kind.name) + " into " + containers[c]);
      const bool right = kind.right[c];
      StoreSorterContainer* container = Container(containers[c]);
      ASSERT_NE(container, nullptr);
      StoreSorterItem* item = Send(kind.type);
      ASSERT_NE(item, nullptr);
      // The item is destroyed during this pass, so the raw pointer may be used only while this
      // reference still tests true.
      engine::Ref<StoreSorterItem> ref = item;
      // Kept before the drop because the item no longer exists when the slot's sprite is compared
      // with it.
      const std::shared_ptr<engine::Sprite> picture = item->sprite->sprite;
      // The container's i is the slot the next right item fills, so it is read before the drop
      // moves it on.
      const int slotBefore = container->i;
      QuietSounds();
      const int before = Cash();
      DragTo(item, container->transform()->position());
      // The shared sounds play from the next frame.
      Frames(1);
      ASSERT_TRUE(ref);
      EXPECT_TRUE(item->removing);
      EXPECT_EQ(Cash(), before + (right ? 5 : 0));
      EXPECT_EQ(WrongSound(), !right);
      EXPECT_EQ(CorrectSound(), right);
      // Halfway through the pulse the right outline is lit, the other not.
      RunFor(StoreSorterItem::kOutlineSeconds);
      ASSERT_TRUE(ref);
      EXPECT_GT((right ? item->spriteGreenOutline : item->spriteRedOutline)->alpha(), 0.9f);
      EXPECT_EQ((right ? item->spriteRedOutline : item->spriteGreenOutline)->alpha(), 0);
      EXPECT_LT(item->sprite->alpha(), 0.05f);
      // Together with the wait above this covers two outline times, one for the way up and one for
      // the way down, plus 0.1 s of margin.
      RunFor(StoreSorterItem::kOutlineSeconds + 0.1);
      EXPECT_FALSE(ref) << "gone once the pulse is over";
      if (right) {
        EXPECT_TRUE(SlotShown(container, slotBefore));
        EXPECT_EQ(SlotSprite(container, slotBefore), picture);
        EXPECT_EQ(container->i, slotBefore + 1);
      } else {
        EXPECT_EQ(container->i, slotBefore) << "a wrong item shows in no slot";
      }
    }
  // Of the 20 drops, four are right, one for each container, and pay 5 each.
  EXPECT_EQ(Cash(), 20);
}

TEST_F(StoreSorterTest, ADragLetGoOutOfReachFadesAtNoCostAndOneJustInReachIsSorted) {
  ASSERT_NE(Load("5", "200"), nullptr);
  ASSERT_TRUE(Begin());
  HoldSpawns();
  StoreSorterContainer* meat = Container(StoreSorterContainer::kMeatName);
  ASSERT_NE(meat, nullptr);
  // The first two heights bracket the reach: 1.7 above the container still sorts and 1.9 no longer
  // does, so a change of reach past either value fails here.
  const struct {
    float above;  // how far above the meat container the item is let go
    bool sorted;
  } drops[] = {{1.7f, true}, {1.9f, false}, {3, false}};
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.above);
    StoreSorterItem* item = Send(ItemType::Meat);
    ASSERT_NE(item, nullptr);
    engine::Ref<StoreSorterItem> ref = item;
    // Another on the band, not dragged, out of every container's reach.
    StoreSorterItem* rider = Send(ItemType::Other);
    ASSERT_NE(rider, nullptr);
    engine::Ref<StoreSorterItem> riderRef = rider;
    QuietSounds();
    const int before = Cash();
    // DragTo allows for the item riding above the finger, so the height given is where the item
    // ends, not the finger.
    DragTo(item, meat->transform()->position() + Vector3{0, drop.above, 0});
    Frames(1);
    ASSERT_TRUE(ref);
    EXPECT_EQ(item->removing, drop.sorted);
    EXPECT_EQ(Cash(), before + (drop.sorted ? 5 : 0));
    EXPECT_FALSE(WrongSound());
    EXPECT_FALSE(item->followMouse);
    if (!drop.sorted) {
      // Half the fade time must find the item partly transparent, which tells a gradual fade from
      // one that vanishes at once or starts late.
      RunFor(StoreSorterItem::kFadeSeconds / 2);
      ASSERT_TRUE(ref);
      EXPECT_GT(item->sprite->alpha(), 0.05f);
      EXPECT_LT(item->sprite->alpha(), 0.95f);
    }
    // One wait serves both outcomes: the rest of the fade for a dropped item and the whole pulse
    // for a sorted one.
    RunFor(StoreSorterItem::kFadeSeconds + 0.35);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Cash(), before + (drop.sorted ? 5 : 0));
    ASSERT_TRUE(riderRef) << "a touch that ends leaves items out of reach on the band";
    EXPECT_FALSE(rider->removing);
    EXPECT_EQ(rider->sprite->alpha(), 1);
  }
}

TEST_F(StoreSorterTest, AnItemWithinReachOfAContainerWhenAnyTouchEndsIsSortedThere) {
  ASSERT_NE(Load("5", "200"), nullptr);
  ASSERT_TRUE(Begin());
  HoldSpawns();
  const struct {
    ItemType type;
    const char* container;
    int pay;
  } rows[] = {{ItemType::Bread, StoreSorterContainer::kBreadName, 5},
              {ItemType::Candy, StoreSorterContainer::kMeatName, 0},
              {ItemType::Other, StoreSorterContainer::kSalladName, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.container);
    StoreSorterItem* item = Send(row.type);
    ASSERT_NE(item, nullptr);
    // Put there, as a band item pushed by a drag over it could be.
    item->transform()->set_position(Container(row.container)->transform()->position());
    QuietSounds();
    const int before = Cash();
    // The press lands away from the item and never picks it up, so the sorting can come only from
    // the touch ending.
    TapEmpty();
    Frames(1);
    EXPECT_TRUE(item->removing);
    EXPECT_EQ(Cash(), before + row.pay);
    EXPECT_EQ(WrongSound(), row.pay == 0);
    RunFor(1);
  }
}

TEST_F(StoreSorterTest, OnceTheSlotsAreFullTheLastShowsTheLatestItem) {
  ASSERT_NE(Load(), nullptr);
  StoreSorterContainer* candy = Container(StoreSorterContainer::kCandyName);
  ASSERT_NE(candy, nullptr);
  const int slots = candy->collectedItems->childCount();
  ASSERT_EQ(slots, StoreSorterScene::kSlots);
  std::vector<std::shared_ptr<engine::Sprite>> sorted;
  // Two more than fit. With 4 slots, for example, items 0 to 2 keep slots 0 to 2, while items 3, 4
  // and 5 go one after another into slot 3. Each sprite is a separate object, so comparing
  // pointers tells which item a slot shows.
  for (int n = 0; n < slots + 2; ++n) {
    sorted.push_back(std::make_shared<engine::Sprite>());
    candy->ActivateCollectedItem(sorted.back());
  }
  for (int s = 0; s < slots - 1; ++s) {
    EXPECT_TRUE(SlotShown(candy, s));
    EXPECT_EQ(SlotSprite(candy, s), sorted[static_cast<size_t>(s)]) << s;
  }
  EXPECT_EQ(SlotSprite(candy, slots - 1), sorted.back());
  // The index stops at the last slot instead of running past the end, which keeps it valid for the
  // next item.
  EXPECT_EQ(candy->i, slots - 1);
}

// Step k falls at 1 + 2.5 (k - 1) seconds and gives speed 2 + 0.25 k and rate 0.85 - 0.05 k, until
// each meets its limit. The rate reaches 0.4 at step 9, at 21 s, and the speed reaches 6 at step
// 16, at 38.5 s.
TEST_F(StoreSorterTest, TheBandReachesSixAt38AndAHalfSecondsAndItemsComeEveryPoint4From21) {
  ASSERT_NE(Load(), nullptr);
  EXPECT_FALSE(band_->started) << "stopped before play";
  ASSERT_TRUE(Begin());
  const double t0 = engine::Time::time();
  // Each wait is worked out from the clock rather than added to the last, so frame rounding does
  // not build up over the minute. The times asked for must ascend.
  auto until = [&](double at) { RunFor(t0 + at - engine::Time::time()); };
  until(0.5);
  EXPECT_GT(band_->speedX, 0);
  EXPECT_LT(band_->speedX, 2);
  // The first step as the run-up ends, then one every 2.5 s.
  const struct {
    double at;
    float speed;
    float rate;
  } steps[] = {{1.1, 2.25f, 0.8f},  {3.4, 2.25f, 0.8f},  {3.6, 2.5f, 0.75f}, {20.9, 4, 0.45f},
               {21.1, 4.25f, 0.4f}, {38.4, 5.75f, 0.4f}, {38.6, 6, 0.4f},    {60, 6, 0.4f}};
  for (const auto& step : steps) {
    until(step.at);
    SCOPED_TRACE(step.at);
    EXPECT_NEAR(band_->speedX, step.speed, 1e-4);
    EXPECT_NEAR(band_->spawnRate, step.rate, 1e-4);
  }
  // At top speed: an item rides 8.25 local units a second, the texture
  // scrolls 6 a second, and a new item rises every 0.4 s.
  StoreSorterItem* rider = nullptr;
  // Items left of -6 are passed over, since the half second measured next carries the rider
  // another 4.125 units to the left.
  for (StoreSorterItem* item : Items())
    if (item->useBandSpeed && !item->removing && item->transform()->localPosition().x > -6)
      rider = item;
  ASSERT_NE(rider, nullptr);
  const float x = rider->transform()->localPosition().x;
  const float offset = band_->material->mainTextureOffset.x;
  RunFor(0.5);
  EXPECT_NEAR(x - rider->transform()->localPosition().x, 6 * 1.375f * 0.5f, 0.01);
  EXPECT_NEAR(band_->material->mainTextureOffset.x - offset, 3, 0.01);
  int risen = 0;
  // Ten items at 0.4 s apart take 4 s, which is 240 frames of 1/60 s. An item is counted while it
  // stands exactly on the rise point, so the count holds only if it has left that spot by the next
  // frame.
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    for (StoreSorterItem* item : Items())
      if (item->transform()->localPosition() == StoreSorterItemSpawner::kRiseFrom) ++risen;
  }
  EXPECT_NEAR(risen, 10, 1);
}

TEST_F(StoreSorterTest, AContinueResumesFromTheSpeedReachedWithTheItemsLeftOnTheBand) {
  ASSERT_NE(Load(), nullptr);
  // Set before play so that time runs out between the step at 18.5 s and the one due at 21 s,
  // which fixes the speed to resume from at 4.
  game_->CashCounter->GameTimer->SetTimer(game_->gameObject(), 20);
  ASSERT_TRUE(Begin());
  // Steps at 1, 3.5 ... 18.5: 4 and 0.45 when the time is up.
  RunFor(18.7);
  StoreSorterItem* held = nullptr;
  for (StoreSorterItem* item : Items())
    if (item->useBandSpeed && !item->removing) held = item;
  ASSERT_NE(held, nullptr);
  engine::Ref<StoreSorterItem> heldRef = held;
  // Picked up and still held when the time runs out.
  world().input().PointerDown(OnScreen(held->transform()->position()));
  Frames(1);
  ASSERT_TRUE(held->followMouse);
  ASSERT_TRUE(RunUntil([this] { return !game_->canClick; }, 3));
  EXPECT_FALSE(held->followMouse) << "the drag ends with play";
  RunFor(1.5);
  EXPECT_FALSE(band_->started);
  EXPECT_EQ(band_->speedX, 0);
  EXPECT_NEAR(band_->oldSpeedX, 4, 1e-4);
  EXPECT_NEAR(band_->spawnRate, 0.45f, 1e-4);
  // Positions are kept with references, not raw pointers, because items may be destroyed once the
  // band moves again.
  std::vector<std::pair<engine::Ref<StoreSorterItem>, float>> left;
  for (StoreSorterItem* item : Items())
    if (item->useBandSpeed) left.emplace_back(item, item->transform()->localPosition().x);
  ASSERT_FALSE(left.empty());
  const size_t count = Items().size();
  RunFor(3);
  EXPECT_EQ(Items().size(), count) << "nothing comes while play is over";
  for (const auto& [item, at] : left) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform()->localPosition().x, at);
  }
  // Ends the press begun before time ran out, so that the pointer is not still down when the
  // continue starts.
  world().input().PointerUp(OnScreen({0, 0, 0}));
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));

  game_->gameObject()->SendMessage("ContinueGame", 10);
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));
  EXPECT_NEAR(game_->CashCounter->GameTimer->timeLeft, 10, 0.1);
  // Long enough for the run-up of 1 s and the first step after it: 4 + 0.25 gives 4.25, and 0.45 -
  // 0.05 gives 0.4. A restart from the beginning would show 2.25 and 0.8.
  RunFor(1.1);
  EXPECT_NEAR(band_->speedX, 4.25f, 1e-4);
  EXPECT_NEAR(band_->spawnRate, 0.4f, 1e-4);
  int moved = 0;
  // The band carries items towards smaller x. One that has moved is enough, as others may have
  // been removed by now.
  for (const auto& [item, at] : left)
    if (item && item->transform()->localPosition().x < at) ++moved;
  EXPECT_GT(moved, 0) << "the items left on the band ride on";
}

TEST_F(StoreSorterTest, WithoutJobKeysOrSpritesTheGameLogsAndPlaysOn) {
  ASSERT_NE(Load("5", "200", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  // Emptied before play, with all the weight then put on this kind, so that every spawn attempt
  // meets the empty list.
  spawner_->OtherSprites.clear();
  spawner_->probability = {0, 0, 0, 0, 1};
  ASSERT_TRUE(Begin());
  RunFor(3);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, StoreSorterItemSpawner::kNoSpritesLog));
  EXPECT_TRUE(Items().empty());
  // Kinds with sprites come as before, and pay the salary of no job: 0.
  spawner_->probability = {1, 0, 0, 0, 0};
  StoreSorterItem* salad = Send(ItemType::Sallad);
  ASSERT_NE(salad, nullptr);
  DragTo(salad, Container(StoreSorterContainer::kSalladName)->transform()->position());
  EXPECT_TRUE(salad->removing);
  EXPECT_EQ(Cash(), 0);
  // Replaces the time left with one second and starts the timer again, so the end popup comes
  // without playing out the full round.
  game_->CashCounter->GameTimer->SetTimer(game_->gameObject(), 1);
  game_->CashCounter->GameTimer->StartTimer();
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 0);
}

}  // namespace
