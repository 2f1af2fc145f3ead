// The bag button: its fill against the capacity, red with the full mark at
// capacity, the upgrade mark or the check mark, a picture loaded only when
// it changes, and a tap that offers only a bag that exists.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "game/common/ParameterPassing.h"
#include "game/items/BackpackUpgradeController.h"
#include "game/net/AsyncImageScript.h"

using namespace game;
using engine::GameObject;

namespace {

class BackpackUpgradeControllerTest : public testing_support::WorldTest {
 protected:
  // The bag is built on a new object for each test. The pointer does not own it; the component
  // belongs to its game object.
  void SetUp() override {
    WorldTest::SetUp();
    bag_ = BackpackUpgradeController::Build(GameObject::Create("Bag"));
  }
  BackpackUpgradeController* bag_ = nullptr;
};

TEST_F(BackpackUpgradeControllerTest, ShowsTheFillAndTheMarks) {
  // A bag counts as full from its capacity upwards, so an overfull 21/20 is full, and so is a bag
  // without any room, 0/0.
  struct Case {
    int32_t fill, capacity;
    bool hasNext;
    const char* text;
    bool full;
  } cases[] = {{20, 20, true, "20/20", true},
               {19, 20, true, "19/20", false},
               {21, 20, false, "21/20", true},
               {0, 0, false, "0/0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bag_->SetCurrentBackpack("", c.hasNext, c.hasNext ? 7 : 0, c.fill, c.capacity);
    EXPECT_EQ(bag_->CurrentItemsText->text, c.text);
    EXPECT_EQ(bag_->CurrentItemsText->color(),
              c.full ? BackpackUpgradeController::kFullColor : engine::Color::white());
    EXPECT_EQ(bag_->BackpackFullIcon->activeSelf(), c.full);
    EXPECT_EQ(bag_->UpgradeIcon->activeSelf(), c.hasNext);
    EXPECT_EQ(bag_->CheckMarkIcon->activeSelf(), !c.hasNext);
  }
}

TEST_F(BackpackUpgradeControllerTest, LoadsTheBagPictureOnlyWhenItChanges) {
  AsyncImageScript* image = bag_->BagImage.get();
  bag_->SetCurrentBackpack("a.png", true, 7, 1, 6);
  EXPECT_EQ(image->ImageUrl, "a.png");
  // An emptied address and a doubled scale serve as marks: a second load of the picture would
  // overwrite both. The call below changes only the fill.
  image->ImageUrl.clear();
  image->transform()->set_localScale({2, 2, 2});
  bag_->SetCurrentBackpack("a.png", true, 7, 2, 6);
  EXPECT_TRUE(image->ImageUrl.empty()) << "the same bag is not loaded again";
  EXPECT_EQ(image->transform()->localScale().x, 2);
  bag_->SetCurrentBackpack("b.png", true, 7, 2, 6);
  EXPECT_EQ(image->ImageUrl, "b.png");
  // A new picture also brings the scale back to 1.
  EXPECT_EQ(image->transform()->localScale().x, 1);
}

TEST_F(BackpackUpgradeControllerTest, ATapWithoutABiggerBagOffersNothing) {
  bag_->SetCurrentBackpack("", false, 0, 6, 6);
  GameObject::Find("BackpackUpgradeButton")->SendMessage("Clicked");
  const std::optional<Bundle> asked = ParameterPassing::GetParameterBundle();
  // There may be no bundle at all, or one without the item's id; either means nothing was offered.
  EXPECT_FALSE(asked && asked->count("item_id"));
}

}  // namespace
