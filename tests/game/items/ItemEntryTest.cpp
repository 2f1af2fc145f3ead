// Item records from list entries: the backpack's tab of each, and what the
// backpack's and the stores' builders read differently.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/common/JsonReader.h"
#include "game/economy/Item.h"

using game::BackpackSortingTypes;
using game::Item;
using game::Json;

namespace {

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique among the cases.
struct TabCase {
  const char* name;
  const char* entry;
  BackpackSortingTypes tab;
};

class BackpackTabTest : public testing::TestWithParam<TabCase> {};

TEST_P(BackpackTabTest, LandsInItsTab) {
  // The entry is parsed and built as the backpack does it, so the tab comes out of the builder and
  // is not worked out in the test.
  const std::optional<Item> item = Item::FromBackpackEntry(Json::parse(GetParam().entry));
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->SortingType, GetParam().tab);
}

// Energy outranks the kind: a WEATHER entry with 20 energy is a consumable, and with 0 it goes to
// the weather tab. That tab also takes the guitar, wallet, travel and crime kinds. An entry with
// no kind or an unknown one lands among the consumables.
INSTANTIATE_TEST_SUITE_P(
    Entries, BackpackTabTest,
    testing::Values(
        TabCase{"EnergyWeatherIsConsumable",
                R"({"id":3,"item_type":"WEATHER","consumable_energy":20})",
                BackpackSortingTypes::Consumables},
        TabCase{"WeatherWithoutEnergy", R"({"id":3,"item_type":"WEATHER","consumable_energy":0})",
                BackpackSortingTypes::WeatherItems},
        TabCase{"EnergyAsText", R"({"id":5,"item_type":"ENERGY","consumable_energy":"50"})",
                BackpackSortingTypes::Consumables},
        TabCase{"NoKind", R"({"id":9})", BackpackSortingTypes::Consumables},
        TabCase{"Luck", R"({"id":7,"item_type":"LUCK"})", BackpackSortingTypes::Consumables},
        TabCase{"Unknown", R"({"id":7,"item_type":"HAT"})", BackpackSortingTypes::Consumables},
        TabCase{"Guitar", R"({"id":8,"item_type":"GUITAR"})", BackpackSortingTypes::WeatherItems},
        TabCase{"Wallet", R"({"id":8,"item_type":"WALLET"})", BackpackSortingTypes::WeatherItems},
        TabCase{"Travel", R"({"id":2,"item_type":"TRAVEL"})", BackpackSortingTypes::WeatherItems},
        TabCase{"Crime", R"({"id":70,"item_type":"CRIME"})", BackpackSortingTypes::WeatherItems},
        TabCase{"GiftShop", R"({"id":80,"item_type":"TOURIST_SHOP_ITEM"})",
                BackpackSortingTypes::GiftShopItems},
        TabCase{"Souvenir", R"({"id":41,"item_type":"SOUVENIR"})",
                BackpackSortingTypes::Souvenirs}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST(ItemEntryTest, AnEntryWhoseIdDoesNotReadIsSkippedByBothBuilders) {
  // The ids fail in different ways: text without a number, no id at all, a fraction, 2 to the
  // power 32, which no 32-bit integer holds, and an entry that is a plain string instead of an
  // object.
  for (const char* entry : {R"({"id":"abc"})", R"({"name":"x"})", R"({"id":"4.5"})",
                            R"({"id":4294967296})", R"("id")"}) {
    EXPECT_FALSE(Item::FromBackpackEntry(Json::parse(entry)).has_value()) << entry;
    EXPECT_FALSE(Item::FromStoreEntry(Json::parse(entry)).has_value()) << entry;
  }
  // A number sent as text is read.
  EXPECT_EQ(Item::FromBackpackEntry(Json::parse(R"({"id":"41"})"))->Id, 41);
}

TEST(ItemEntryTest, TheBackpackAndTheStoreReadTheirOwnDefaults) {
  const Json bare = Json::parse(R"({"id":1})");
  // The builders return an optional and it is opened here without a check, which holds because the
  // entry has a readable id.
  const Item pack = *Item::FromBackpackEntry(bare);
  const Item store = *Item::FromStoreEntry(bare);
  // This is the one default that differs: a missing amount is 0 in the backpack and 1 in the
  // store.
  EXPECT_EQ(pack.Amount, 0);
  EXPECT_EQ(store.Amount, 1);
  for (const Item& item : {pack, store}) {
    EXPECT_EQ(item.ItemTypeString, "OTHER");
    EXPECT_FALSE(item.IsConsumable);
    EXPECT_FALSE(item.SceneName.has_value());
    EXPECT_EQ(item.SellPrice, 0);
    EXPECT_EQ(item.TicketsPrice, 0);
  }

  // Only the store reads the price, only the backpack the acquisition.
  const Json full = Json::parse(
      R"({"id":"41","user_item_id":"57","coins_price":"25","sell_price":"12","amount":"3",)"
      R"("consumable":"1","scene_name":"LotteryPopup","consumable_energy":"20",)"
      R"("item_type":"SOUVENIR","local_name":"Coaster","image_url":"u"})");
  // The numbers in this entry are sent as text, so the checks below also cover reading them from
  // strings.
  const Item owned = *Item::FromBackpackEntry(full);
  EXPECT_EQ(owned.UserItemId, 57);
  // The entry does carry a price of 25. The backpack's builder leaves it at 0, just as the store's
  // leaves the user item id 57 at 0.
  EXPECT_EQ(owned.CoinsPrice, 0);
  const Item offered = *Item::FromStoreEntry(full);
  EXPECT_EQ(offered.UserItemId, 0);
  EXPECT_EQ(offered.CoinsPrice, 25);
  EXPECT_EQ(offered.SortingType, BackpackSortingTypes::Souvenirs) << "the store sets no tab";
  for (const Item& item : {owned, offered}) {
    EXPECT_EQ(item.SellPrice, 12);
    EXPECT_EQ(item.Amount, 3);
    EXPECT_TRUE(item.IsConsumable);
    EXPECT_EQ(item.SceneName, "LotteryPopup");
    EXPECT_EQ(item.ConsumableEnergy, 20);
    EXPECT_EQ(item.LocalName, "Coaster");
    EXPECT_EQ(item.ItemTypeString, "SOUVENIR");
  }
}

TEST(ItemEntryTest, NumbersThatDoNotReadGiveZero) {
  // Each value is spoiled in its own way: words, a list in place of a number, "yes" for a flag and
  // a fraction for the energy. The id is sound, so the item is still built.
  const Json odd = Json::parse(
      R"({"id":1,"user_item_id":"new","amount":"lots","sell_price":[1],"coins_price":"free",)"
      R"("consumable":"yes","consumable_energy":"20.5"})");
  const Item pack = *Item::FromBackpackEntry(odd);
  EXPECT_EQ(pack.UserItemId, 0);
  EXPECT_EQ(pack.Amount, 0);
  EXPECT_EQ(pack.SellPrice, 0);
  EXPECT_FALSE(pack.IsConsumable);
  // The text "20.5" gives 0 and not 20: a fraction is not cut down to its whole part.
  EXPECT_EQ(pack.ConsumableEnergy, 0) << "the backpack reads the energy's text strictly";
  const Item store = *Item::FromStoreEntry(odd);
  EXPECT_EQ(store.CoinsPrice, 0);
  // The store's default of 1 is for a missing amount only. Here the amount is there as "lots", so
  // it becomes 0.
  EXPECT_EQ(store.Amount, 0) << "a present amount that does not read is 0, not the default";
}

}  // namespace
