#pragma once
// "SouvenirStorePopup": the souvenir store of a city, opened from its place.
// A salesman sells souvenirs from his shelf and buys back the ones the
// player carries; every price is bargained on a slider, and he accepts or
// refuses by a draw whose odds fall with the distance from his price and
// depend on his mood. The third refusal of a game day throws the player out
// and shuts the store for that day and the two after.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class SliderScript;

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
  engine::Ref<engine::GameObject> MyItemsContainer;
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

  // This visit's shelf and the items he carries, with their tap objects.
  std::vector<SouvenirStoreItem> StoreItems;
  std::vector<SouvenirStoreItem> MyItems;
  std::vector<engine::Ref<engine::GameObject>> ShelfObjects;
  std::vector<engine::Ref<engine::GameObject>> MyItemObjects;

  // The desk: the item on it, and whether it is his.
  std::optional<SouvenirStoreItem> SelectedItem;
  // Where the desk item came from, to put it back there.
  engine::Ref<engine::GameObject> SelectedObject;
  bool Selling = false;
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

  bool IsItemSelected() const { return SelectedItem.has_value(); }
  // The price the desk item is dealt at: its sell price here, or its list
  // price in its own currency.
  int64_t DeskPrice() const;

  // Puts an item on the desk and starts the salesman's talk; none clears it.
  void ItemSelected(const std::optional<SouvenirStoreItem>& item, bool selling = false,
                    engine::GameObject* from = nullptr);
  void ShowBackpackItem(size_t index);
  void ShowShelfItem(size_t index);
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
  void AddShelfObject(size_t index);
  void AddMyItemObject(size_t index);
  void Bought(const SouvenirStoreItem& item, int64_t offer, bool done);
  void Sold(const SouvenirStoreItem& item, int64_t ask, bool done);
  void ReloadTotals();
  engine::Routine ShelfIn();
  engine::Routine Overlay2Later();
  engine::Routine EndRefreshing();
};

}  // namespace game
