// The backpack popup against a scripted backpack: the first opening's
// pause and closing lock, the fill, the upgrade arrow or tick, tiles in
// rows of four whose pictures load one by one, the "new" mark and the
// amount badge, the tabs, and reloads after a purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyItemPopup.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItem.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/BackpackMenu.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kScript = BackpackController::kBackpackScript;

class BackpackPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }

  // A souvenir entry whose picture is a missing file of the backend.
  std::string Souvenir(int id, int userItemId = 1, int amount = 1) const {
    return R"({"id":")" + std::to_string(id) + R"(","user_item_id":")" +
           std::to_string(userItemId) + R"(","amount":")" + std::to_string(amount) +
           R"(","item_type":"SOUVENIR","local_name":"Thing )" + std::to_string(id) +
           R"(","image_url":")" + BaseUrl() + "missing/" + std::to_string(id) + R"(.png"})";
  }
  void Reply(const std::string& items, const std::string& bag = R"({"owned_items_size":"3",)"
                                                                R"("size":"6","image_url":""})") {
    Answer(kScript, R"({"success":true,"code":0,"data":{"backpack":)" + bag + R"(,"items":[)" +
                        items + "]}}");
  }

  // Opens the popup as the HUD's button does; returns once it has started.
  BackpackController* Open() {
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(BackpackController::kSceneName, true, false, false, true);
    RunUntil([] { return BackpackController::Instance() != nullptr; }, 5);
    return BackpackController::Instance();
  }
  // Runs until the tiles of the reply are laid out.
  static bool LaidOut(BackpackController* pack) {
    return pack->Masker && pack->Masker->activeSelf() && !pack->loadingItems;
  }
};

TEST_F(BackpackPopupTest, TheFirstOpeningShowsSouvenirsAfterAPauseAndMayNotCloseAtOnce) {
  Reply(Souvenir(41) + R"(,{"id":5,"item_type":"ENERGY","consumable_energy":50})");
  BackpackController* pack = Open();
  ASSERT_NE(pack, nullptr);
  const double opened = engine::Time::time();
  const auto until = [&](double seconds) { RunFor(opened + seconds - engine::Time::time()); };
  engine::Ref<BackpackController> popup(pack);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(BackpackController::kOpenedPref), 1);
  auto* guard = pack->GetComponent<Popup>();
  EXPECT_TRUE(guard->DisableClosing);

  until(0.35);
  EXPECT_TRUE(pack->Tiles(BackpackSortingTypes::Souvenirs).empty()) << "tiles before 0.4 s";
  ASSERT_TRUE(RunUntil([&] { return LaidOut(pack); }, 2));
  EXPECT_EQ(pack->Tiles(BackpackSortingTypes::Souvenirs).size(), 1u);
  EXPECT_EQ(pack->Tiles(BackpackSortingTypes::Consumables).size(), 1u);
  EXPECT_TRUE(pack->SouvenirItemsContainer->activeSelf());
  EXPECT_FALSE(pack->ConsumablesItemsContainer->activeSelf());
  EXPECT_EQ(pack->Menu->ActiveTab()->SortingType, BackpackSortingTypes::Souvenirs);

  // The close button is refused until 1.25 s after the start, then works.
  engine::GameObject* close = pack->transform()->Find("CloseButton")->gameObject();
  until(1.2);
  EXPECT_TRUE(guard->DisableClosing);
  close->SendMessage("Clicked");
  until(1.3);
  ASSERT_TRUE(popup) << "closed while closing was forbidden";
  EXPECT_FALSE(guard->DisableClosing);
  close->SendMessage("Clicked");
  EXPECT_TRUE(RunUntil([&] { return !popup; }, 3));
}

TEST_F(BackpackPopupTest, TheFillAndTheBiggerBagOnOffer) {
  struct Case {
    const char* name;
    const char* bag;
    const char* fill;
    bool offered;
  } cases[] = {
      {"next bag 7", R"({"owned_items_size":12,"size":"12","next_item_id":"7"})", "12/12", true},
      {"largest bag", R"({"owned_items_size":"12","size":12})", "12/12", false},
      {"sizes missing", R"({"next_item_id":7})", "0/0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply("", c.bag);
    BackpackController* pack = Open();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(RunUntil([&] { return LaidOut(pack); }, 3));
    EXPECT_EQ(pack->CapacityText->text, c.fill);
    EXPECT_EQ(pack->UpgradeBackpackArrow->activeSelf(), c.offered);
    EXPECT_EQ(pack->UpgradeBackpackTick->activeSelf(), !c.offered);
    EXPECT_EQ(pack->UpgradeBackpackButton->GetComponent<engine::Collider2D>()->enabled(),
              c.offered);

    ParameterPassing::ClearParameter(BuyItemPopup::kItemIdKey);
    pack->UpgradeBackpack();
    const auto params = ParameterPassing::GetParameterBundle();
    const bool asked = params && params->contains(BuyItemPopup::kItemIdKey);
    EXPECT_EQ(asked, c.offered);
    if (asked) {
      EXPECT_EQ(params->at(BuyItemPopup::kItemIdKey), "7");
      EXPECT_EQ(params->at(BuyItemPopup::kIsBackpackKey), "1");
      EXPECT_EQ(params->at(BuyItemPopup::kConsumableKey), "0");
    }
    // Closed, with the buy popup it may have opened, before the next case.
    RunFor(1.5);
    for (int k = 0; k < 3 && !PopupsManager::Instance()->Popups.empty(); ++k) {
      PopupsManager::Instance()->ClosePopup();
      RunFor(1);
    }
    ASSERT_EQ(BackpackController::Instance(), nullptr);
  }
}

TEST_F(BackpackPopupTest, TenSouvenirsLayOutInRowsOfFourAndLoadTheirPicturesOneByOne) {
  std::string items;
  for (int i = 0; i < 10; ++i) items += (i ? "," : "") + Souvenir(101 + i);
  Reply(items);
  BackpackController* pack = Open();
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(RunUntil([&] { return LaidOut(pack); }, 3));
  const std::vector<GameObject*> tiles = pack->Tiles(BackpackSortingTypes::Souvenirs);
  ASSERT_EQ(tiles.size(), 10u);
  const engine::Vector3 origin = pack->BackpackItemTemplate->transform()->localPosition();
  const int rows[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2};
  for (int i = 0; i < 10; ++i) {
    const engine::Vector3 at = tiles[i]->transform()->localPosition();
    EXPECT_NEAR(at.x, origin.x + static_cast<float>(i % 4) * 2.97f, 1e-4) << i;
    EXPECT_NEAR(at.y, origin.y - static_cast<float>(rows[i]) * 2.72f, 1e-4) << i;
  }
  auto* ninth = tiles[8]->GetComponent<BackpackItem>();
  auto* tenth = tiles[9]->GetComponent<BackpackItem>();
  EXPECT_EQ(ninth->orderPosition, 8);

  // The third row lies below the band where tiles load as they come near:
  // the ninth loads by its own start, 0.8 s after the layout.
  RunFor(0.7);
  EXPECT_FALSE(ninth->imageLoaded);
  EXPECT_TRUE(tiles[0]->GetComponent<BackpackItem>()->imageLoaded);
  RunFor(0.2);
  EXPECT_TRUE(ninth->imageLoaded);
  EXPECT_FALSE(ninth->ItemImage->ImageUrl.empty());
  RunFor(2);
  EXPECT_FALSE(tenth->imageLoaded) << "the tenth loaded before it was scrolled near";

  // Scrolled as far as the list goes, it comes near and loads.
  EXPECT_GT(pack->SouvenirItemsMaxScroll, 0);
  pack->Scroller->AnimateTo(pack->Scroller->MaxScroll, 0);
  EXPECT_TRUE(RunUntil([&] { return tenth->imageLoaded; }, 3));
}

TEST_F(BackpackPopupTest, ATileMarksANewAcquisitionOnceAndShowsTheAmountOfAStack) {
  struct Case {
    const char* name;
    std::optional<int> seen;
    int amount;
    bool marked;
  } cases[] = {
      {"seen an older one", 56, 1, true},
      {"never seen", std::nullopt, 2, true},
      {"seen this one", 57, 3, false},
  };
  GameObject* host = GameObject::Create("Tiles");
  const std::string key = std::string(BackpackItem::kSeenPrefPrefix) + "41";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.seen)
      engine::PlayerPrefs::SetInt(key, *c.seen);
    else
      engine::PlayerPrefs::DeleteKey(key);
    Item item;
    item.Id = 41;
    item.UserItemId = 57;
    item.Amount = c.amount;
    for (const bool marked : {c.marked, false}) {
      BackpackItem* tile = BackpackItem::BuildTemplate(host->transform());
      tile->gameObject()->SetActive(true);
      tile->item = item;
      tile->StartCoroutine(tile->SetItem(0));
      EXPECT_EQ(tile->ExclamationMark->activeSelf(), marked) << "first showing: " << c.marked;
      EXPECT_EQ(tile->ItemAmountContainer->activeSelf(), c.amount > 1);
      EXPECT_EQ(tile->ItemAmountText->text, std::to_string(c.amount));
      if (marked) {
        // A tap clears the mark and opens the item's popup.
        tile->gameObject()->SendMessage("Clicked");
        EXPECT_FALSE(tile->ExclamationMark->activeSelf());
        EXPECT_EQ(ParameterPassing::GetParameterBundle()->at(BackpackItemPopUp::kItemIdKey), "41");
      }
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 57);
  }
}

TEST_F(BackpackPopupTest, TabsAndPurchasesReloadFromTheBackend) {
  Reply(Souvenir(41) + R"(,{"id":3,"item_type":"WEATHER"})");
  BackpackController* pack = Open();
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(RunUntil([&] { return LaidOut(pack); }, 3));
  AudioHandler* hub = AudioHandler::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->bagPage);
  const int loads = TimesPosted(kScript);

  // The active tab: nothing.
  BackpackMenuTab* souvenirs = pack->Menu->MenuTabs[0].get();
  BackpackMenuTab* weather = pack->Menu->MenuTabs[3].get();
  souvenirs->gameObject()->SendMessage("Clicked");
  RunFor(0.5);
  EXPECT_EQ(TimesPosted(kScript), loads);
  EXPECT_FALSE(hub->bagPage->isPlaying());

  // Another: a fresh load shows that tab, with the page sound.
  weather->gameObject()->SendMessage("Clicked");
  Frames(2);
  EXPECT_TRUE(hub->bagPage->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return LaidOut(pack) && TimesPosted(kScript) == loads + 1; }, 3));
  RunFor(0.2);
  EXPECT_TRUE(weather->IsActive);
  EXPECT_FALSE(souvenirs->IsActive);
  EXPECT_EQ(pack->LastSortingType, BackpackSortingTypes::WeatherItems);
  EXPECT_TRUE(pack->WeatherItemsContainer->activeSelf());
  EXPECT_FALSE(pack->SouvenirItemsContainer->activeSelf());
  EXPECT_EQ(pack->Tiles(BackpackSortingTypes::WeatherItems).size(), 1u);

  // Back on top of the stack: only a purchase reloads, the shown tab.
  struct Case {
    const char* name;
    std::optional<const char*> bought;
    int reloads;
  } cases[] = {{"bought", "1", 1}, {"not bought", "0", 0}, {"no result", std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    if (c.bought) ParameterPassing::PutResult(BackpackController::kItemBoughtResult, *c.bought);
    const int before = TimesPosted(kScript);
    pack->gameObject()->SendMessage(Popup::kRefreshPopup);
    RunFor(0.5);
    EXPECT_EQ(TimesPosted(kScript), before + c.reloads);
    EXPECT_TRUE(pack->WeatherItemsContainer->activeSelf());
    // The result stays for the screens below.
    if (c.bought) {
      EXPECT_EQ(ParameterPassing::GetResultBundle()->at(BackpackController::kItemBoughtResult),
                *c.bought);
    }
  }
}

TEST_F(BackpackPopupTest, AReplyWithoutItemsUpdatesTheBagAndDrawsNoTile) {
  Answer(kScript, R"({"success":true,"data":{"backpack":{"owned_items_size":"2","size":"6"},)"
                  R"("items":{"id":41}}})");
  BackpackController* pack = Open();
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(RunUntil([&] { return LaidOut(pack); }, 3));
  EXPECT_EQ(pack->CapacityText->text, "2/6");
  EXPECT_TRUE(pack->UpgradeBackpackTick->activeSelf());
  for (const auto type : {BackpackSortingTypes::Souvenirs, BackpackSortingTypes::Consumables})
    EXPECT_TRUE(pack->Tiles(type).empty());
}

}  // namespace
