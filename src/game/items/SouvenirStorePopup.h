#pragma once
// "SouvenirStorePopup": the souvenir store of a city, opened from its place.
// A salesman sells souvenirs from his shelf and buys back the ones the
// player carries; every price is bargained on a slider, and he accepts or
// refuses by a draw whose odds fall with the distance from his price and
// depend on his mood. The third refusal of a game day throws the player out
// and shuts the store for that day and the two after. The player drags a
// shelf item onto the desk to bargain for it, and taps a carried item in the
// strip to offer it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class SliderScript;
class SouvenirStore3dItem;
class SouvenirStoreDeskHighlight;
class SouvenirStoreMyItemsContainer;

// One shelf item or one carried item, as the store's reply lists it.
struct SouvenirStoreItem {
  int64_t Id = 0;
  int64_t ItemId = 0;
  int64_t SellLocationId = 0;
  std::string ItemType;
  std::string ImageUrl;
  int64_t PurchasePrice = 0;
  int64_t PurchasePriceTickets = 0;
  int64_t DefaultSellPrice = 0;
  int64_t BestSellPrice = 0;
  std::string Name;
  std::string ItemBuyDescription;
  std::string ItemSellDescription;

  bool IsTicketPrice() const { return PurchasePriceTickets > 0; }
  // A "shelf_items" entry, or with `carried` a "my_items" one (its name
  // under "item_name", no ticket price).
  static SouvenirStoreItem FromJson(const Json& entry, bool carried);
};

class SouvenirStorePopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "SouvenirStorePopup";
  static constexpr const char* kStoreScript = "get_souvenir_store.php";
  static constexpr const char* kBuyScript = "buy_tourist_shop_item.php";
  static constexpr const char* kSellScript = "sell_tourist_shop_item.php";
  static constexpr const char* kSeenPref = "SOUVENIR_STORE_SEEN";
  static constexpr const char* kTicketsCurrency = "TICKETS";
  static constexpr const char* kCoinsCurrency = "COINS";
  static constexpr const char* kTitleTerm = "Souvenir store/SOUVENIR_STORE_TITLE";
  static constexpr const char* kIntroTerms[] = {"Souvenir store/SOUVENIR_STORE_INTRO_1",
                                                "Souvenir store/SOUVENIR_STORE_INTRO_2",
                                                "Souvenir store/SOUVENIR_STORE_INTRO_3"};
  static constexpr const char* kSellPrefix = "Souvenir store/SOUVENIR_STORE_SELL_";
  static constexpr const char* kBuyPrefix = "Souvenir store/SOUVENIR_STORE_BUY_";
  static constexpr const char* kBuyBubbleTerm = "Souvenir store/SOUVENIR_STORE_BUY_BUBBLE";
  static constexpr const char* kSellBubbleTerm = "Souvenir store/SOUVENIR_STORE_SELL_BUBBLE";
  static constexpr const char* kKickedOutTerm = "Souvenir store/SOUVENIR_STORE_KICKED_OUT";
  static constexpr const char* kBuyFailedTerm = "Souvenir store/SOUVENIR_STORE_BUY_FAILED";
  static constexpr const char* kSellFailedTerm = "Souvenir store/SOUVENIR_STORE_SELL_FAILED";
  static constexpr const char* kLargestBagTerm =
      "Souvenirs/SOUVENIR_BACKPACK_FULL_LARGEST_BACKPACK";
  static constexpr const char* kTradeFailedTerm = "Common texts/COMMON_SCRIPT_ERROR";
  static constexpr const char* kTradeFailedLog = "The souvenir store's trade did not go through: ";
  static constexpr int kFailsToKickOut = 3;
  static constexpr float kKnobSeconds = 0.5f;
  static constexpr float kOverlaySeconds = 1;
  static constexpr const char* kTreasureType = "TREASURE";
  static constexpr const char* kItemTemplate = "SouvenirStore/3dItem";
  // A carried item flies to the desk, and the salesman looks at it a while.
  static constexpr float kToDeskSeconds = 0.5f;
  static constexpr float kToDeskScale = 2;
  static constexpr float kLookSeconds = 0.35f;
  static constexpr float kEpicSeconds = 1.6f;
  static constexpr float kCorrectLocationSeconds = 0.7f;
  static constexpr float kTrashSeconds = 0.6f;
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr size_t kShelfSlots = 6;
  static constexpr const char* kNoFreeSlotLog =
      "The souvenir store's shelf is full; it leaves out ";

  enum class Mood { Happy, Normal, Mad };

  // The salesman's mood ranges (percent) and bargain factors; a reply's
  // "settings" replaces them.
  struct Settings {
    float happyMinFrom = 5, happyMinTo = 10, happyMaxFrom = 40, happyMaxTo = 70;
    float normalMinFrom = 1, normalMinTo = 5, normalMaxFrom = 30, normalMaxTo = 60;
    float madMinFrom = 1, madMinTo = 2, madMaxFrom = 30, madMaxTo = 40;
    float bargainSell = 1.2f;
    float bargainBuy = 0.8f;
    // Keys that are missing or no number keep their value.
    void Read(const Json& settings);
  };

  // Scene links.
  engine::Ref<engine::TextLabel> CoinsText;
  engine::Ref<engine::TextLabel> TicketsText;
  engine::Ref<engine::TextLabel> BagText;
  engine::Ref<engine::GameObject> SalesmanHappy;
  engine::Ref<engine::GameObject> SalesmanNormal;
  engine::Ref<engine::GameObject> SalesmanMad;
  engine::Ref<engine::GameObject> Shelf;
  engine::Ref<SouvenirStoreMyItemsContainer> MyItemsContainer;
  // The shelf slots, the template a carried item's desk copy is made from
  // (it stands where the bag is), and the desk's highlight.
  std::vector<engine::Ref<SouvenirStore3dItem>> Items;
  engine::Ref<SouvenirStore3dItem> BackpackItem;
  engine::Ref<SouvenirStoreDeskHighlight> DeskHighlight;
  engine::Ref<engine::GameObject> Bubble;
  engine::Ref<engine::TextLabel> BubbleText;
  engine::Ref<engine::TextLabel> DeskText;
  engine::Ref<engine::GameObject> Bidding;
  engine::Ref<SliderScript> Slider;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::GameObject> SellButton;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::GameObject> IntroOverlay1;
  engine::Ref<engine::GameObject> IntroOverlay2;
  engine::Ref<engine::AudioSource> EpicSound;
  engine::Ref<engine::AudioSource> CorrectLocationSound;
  std::vector<engine::Ref<engine::AudioSource>> TrashSounds;

  // This visit's shelf, less what he bought.
  std::vector<SouvenirStoreItem> StoreItems;

  // The desk: the item on it, and whether it is his.
  engine::Ref<SouvenirStore3dItem> SelectedItem;
  bool Selling = false;
  // A carried item is on its way to the desk; a shelf item is dragged.
  bool slowSelecting = false;
  bool HoldingItem = false;
  bool InIntro = false;
  bool isBuying = false;
  bool isSelling = false;
  bool firstBubbleDown = true;
  bool refreshing = false;
  bool shelfLoaded = false;

  Settings settings;
  Mood mood = Mood::Normal;
  int moodDraw = 0;
  bool firstVisit = false;
  float minPercent = 0;
  float maxPercent = 0;
  int64_t lastSeenBackpack = 0;
  int64_t lastSeenCoins = 0;
  int64_t lastSeenTickets = 0;

  // The closing rule lives in the city, which asks it for its door.
  static bool StoreLocked();
  static void LockStore();
  int incFails();

  // trunc(factor x price) in single precision: 0.8 x 7 = 5.6 gives 5.
  static int64_t Bargained(float factor, int64_t price);
  // The chance (percent) of an offer below the list price, and of an ask
  // above the sell price, on a slider from low to high.
  static float BuyChance(int64_t offer, int64_t low, int64_t high, float minPct, float maxPct);
  static float SellChance(int64_t ask, int64_t low, int64_t high, float minPct, float maxPct);
  // With r the draw from 0 to 99: an offer at the list price, or an ask at
  // the sell price, passes without one.
  static bool OfferAccepted(int64_t offer, int64_t list, int64_t low, int64_t high, float minPct,
                            float maxPct, int r);
  static bool AskAccepted(int64_t ask, int64_t price, int64_t low, int64_t high, float minPct,
                          float maxPct, int r);
  // The mood a draw from 0 to 99 gives (always happy on the first visit).
  static Mood MoodOf(int r, bool firstVisit);

  // An item is on the desk or on its way: no other can be picked.
  bool IsItemSelected() const;
  // The shelf slot showing StoreItems[index]; null when there is none.
  SouvenirStore3dItem* ShelfSlotOf(size_t index) const;
  // The record on the desk; null when the desk is empty.
  const SouvenirStoreItem* DeskItem() const;
  // The price the desk item is dealt at: its sell price here, or its list
  // price in its own currency.
  int64_t DeskPrice() const;

  // Puts an item on the desk and starts the salesman's talk; none clears it.
  void ItemSelected(SouvenirStore3dItem* selectedItem, bool selling = false,
                    bool fromClosebutton = false);
  // Brings a carried item to the desk to be offered.
  void ShowBackpackItem(std::shared_ptr<const SouvenirStoreItem> item);
  void Buy();
  void Sell();
  // A speech bubble; the callback runs when the player has closed it.
  void showText(const std::string& text, std::function<void()> callback = {});
  void CloseBubble();
  void makeHappy();
  void makeNormal();
  void makeMad();
  void refreshCoinsAndBackpack();
  void Close();

  void Start() override;
  void Update() override;

  static void BuildScene();

 private:
  std::function<void()> bubbleCallback_;

  void ApplyMood(Mood m);
  void Intro(size_t step);
  void ReadStore(const std::optional<Json>& reply);
  void PrepareBidding();
  void Refused(bool selling);
  void PlaceOnShelf(const std::shared_ptr<const SouvenirStoreItem>& item);
  void Bought(const engine::Ref<SouvenirStore3dItem>& desk, const SouvenirStoreItem& item,
              int64_t offer, bool done);
  void Sold(const engine::Ref<SouvenirStore3dItem>& desk, const SouvenirStoreItem& item,
            int64_t ask, bool done);
  engine::Routine BringToDesk(engine::Ref<SouvenirStore3dItem> copy);
  void ReloadTotals();
  engine::Routine ShelfIn();
  engine::Routine Overlay2Later();
  engine::Routine EndRefreshing();
};

}  // namespace game
