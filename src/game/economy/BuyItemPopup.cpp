/*
 * Sells one item at a time through a cycle of requests: Load fetches its info, Loaded shows the
 * offer, Buy starts the delayed Purchase, and Bought handles the answer. ShowBuyItemPopup passes
 * the item and flags through the parameter bundle, which Awake reads back. An item that does not
 * fit sends the cycle through the next backpack first, with ItemId holding the current offer and
 * oldItemId the postponed one. Replies come back through an engine::Ref, and destroyed_ stops
 * further work once the popup has given up.
 */
#include "game/economy/BuyItemPopup.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyItemPopupBuyButton.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/Item.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kItemField = "i";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";
constexpr const char* kImageUrlKey = "image_url";
constexpr const char* kDescriptionKey = "description";
constexpr const char* kCoinsPriceKey = "coins_price";
constexpr const char* kTicketsPriceKey = "tickets_price";
constexpr const char* kBackpackSizeKey = "backpack_size";

// Belongs to the world and not to a popup, so a caller can set the callback before the popup
// exists.
struct BuyItemPopupState {
  std::function<void()> callback;
};

// The counterpart of the flag lambda in Awake, where only the text "1" reads as true.
const char* Flag(bool on) { return on ? "1" : "0"; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

std::function<void()>& BuyItemPopup::Callback() {
  return engine::World::Current().State<BuyItemPopupState>().callback;
}

void BuyItemPopup::ShowBuyItemPopup(int64_t itemId, bool consumable, bool isBackpack,
                                    bool autoConsume, bool isTouristCenterBuy) {
  ParameterPassing::PutParameter(kItemIdKey, std::to_string(itemId));
  ParameterPassing::PutParameter(kConsumableKey, Flag(consumable));
  ParameterPassing::PutParameter(kIsBackpackKey, Flag(isBackpack));
  ParameterPassing::PutParameter(kAutoConsumeKey, Flag(autoConsume));
  ParameterPassing::PutParameter(kIsTouristCenterBuyKey, Flag(isTouristCenterBuy));
  // Comes last because the popup's Awake reads the bundle; the parameters have to be in place
  // before it is opened.
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kSceneName);
}

void BuyItemPopup::Awake() {
  Handle(Popup::kRefreshPopup, &BuyItemPopup::RefreshPopup);
  Handle(Popup::kClosing, &BuyItemPopup::Closing);
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // Stays empty when the bundle is missing, the key is missing or the text is no whole number, so
  // a single test below covers all three.
  std::optional<int64_t> parsed;
  if (bundle)
    if (const auto id = bundle->find(kItemIdKey); id != bundle->end())
      parsed = ParseWhole<int64_t>(id->second);
  if (!parsed) {
    DestroySelf(kNoItemLog);
    return;
  }
  ItemId = *parsed;
  // The bundle can be dereferenced without another test, because an id could only have been parsed
  // out of it. A flag that was not passed reads as false.
  auto flag = [&bundle](const char* key) {
    const auto it = bundle->find(key);
    return it != bundle->end() && it->second == "1";
  };
  Consumable = flag(kConsumableKey);
  IsBackPack = flag(kIsBackpackKey);
  AutoConsume = flag(kAutoConsumeKey);
  IsTouristCenterBuy = flag(kIsTouristCenterBuyKey);
}

void BuyItemPopup::Start() { RefreshPopup(); }

void BuyItemPopup::RefreshPopup() {
  // Awake may already have given up on this popup, and Start or a refresh message can still arrive
  // after that.
  if (destroyed_) return;
  // Valid ids start at 1. The text "0" parses well in Awake and is turned away here.
  if (ItemId < 1) {
    DestroySelf(kNoItemLog);
    return;
  }
  // Loads whatever is offered now. During the backpack detour that is the backpack, this time with
  // its own description instead of the no-space note.
  Load(false);
}

// Only the first call logs and destroys; the flag makes later ones do nothing and also stops
// Loaded, Buy and Bought.
void BuyItemPopup::DestroySelf(const char* why) {
  if (destroyed_) return;
  destroyed_ = true;
  engine::Debug::LogWarning(why);
  engine::Destroy(gameObject());
}

// The note flag travels with the request, so it applies to the reply it was meant for. The Ref
// drops a reply that comes after the popup is gone.
void BuyItemPopup::Load(bool noSpaceNote) {
  engine::Ref<BuyItemPopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kItemInfoScript,
                         FormFields{{kItemField, std::to_string(ItemId)}},
                         [self, noSpaceNote](const std::optional<Json>& reply) {
                           if (self) self->Loaded(reply, noSpaceNote);
                         });
}

void BuyItemPopup::Loaded(const std::optional<Json>& reply, bool noSpaceNote) {
  if (destroyed_) return;
  const Json* data = reply ? JsonReader::Object(*reply, kDataKey) : nullptr;
  if (!reply || !JsonReader::Bool(*reply, kSuccessKey) || !data || !data->is_object()) {
    // None came with its popup already; an object without the item is told
    // here, or the popup would just not open.
    if (reply) WwwManager::ReportUnusableReply(kItemInfoScript, "no item in the reply");
    DestroySelf(kNoInfoLog);
    return;
  }
  // The container was built inactive and AllowShow starts false, so the player sees nothing of the
  // popup until a usable reply has come.
  SetActive(Container, true);
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  // Kept in fields because Purchase sends both prices and Bought needs them again for the shortage
  // and the spending log.
  coinsPrice = JsonReader::Long(*data, kCoinsPriceKey);
  ticketsPrice = JsonReader::Long(*data, kTicketsPriceKey);
  const int64_t size = JsonReader::Long(*data, kBackpackSizeKey);

  const CurrencyState& totals = CurrencyManager::Data();
  // An exact fit counts: with a capacity of 20 and 18 in use, size 2 fits and size 3 does not. A
  // backpack skips the comparison. That also ends the detour, as the backpack's own reply passes
  // here instead of asking for yet another one.
  const bool fits = IsBackPack || static_cast<int64_t>(totals.backpackCapacity) >=
                                      size + static_cast<int64_t>(totals.ownedItemsSize);
  if (fits) {
    if (ItemDescriptionText)
      ItemDescriptionText->text = noSpaceNote ? TrekvaleManager::GetTranslatedTerm(kNoSpaceTerm)
                                              : JsonReader::String(*data, kDescriptionKey);
    SetActive(BuyButton, true);
  } else if (totals.nextBackpackId != 0) {
    // The larger backpack first; once bought, the item comes back.
    oldItemId = ItemId;
    // If item 12 does not fit and the next backpack is 3, ItemId becomes 3 and oldItemId keeps 12.
    // The old id has to be saved before this line overwrites it.
    ItemId = totals.nextBackpackId;
    IsBackPack = true;
    // The rest of this reply is skipped, since price and picture must come from the backpack's own
    // reply. Passing true makes that reply show the no-space text as its description.
    Load(true);
    return;
  } else {
    if (ItemDescriptionText)
      ItemDescriptionText->text = TrekvaleManager::GetTranslatedTerm(kCantUpgradeTerm);
    // With no larger backpack to offer, the item can be looked at but not bought. The price label
    // and currency icons are children of the button and disappear with it.
    SetActive(BuyButton, false);
  }

  // Tickets win when both prices are set: 3 tickets and 100 coins show as 3 tickets. Bought
  // repeats this test, and the two must agree, or the shortage and the log would name a currency
  // other than the one shown.
  if (ticketsPrice >= 1) {
    if (ItemPriceText) ItemPriceText->text = std::to_string(ticketsPrice);
    SetActive(TicketsIcon, true);
    SetActive(CoinsIcon, false);
  } else if (coinsPrice >= 1) {
    if (ItemPriceText) ItemPriceText->text = std::to_string(coinsPrice);
    SetActive(CoinsIcon, true);
    SetActive(TicketsIcon, false);
  }
  if (ItemImage) ItemImage->LoadImage(JsonReader::String(*data, kImageUrlKey), {}, 1);
}

void BuyItemPopup::Buy() {
  if (buying || destroyed_) return;
  // Set at the tap and not after the half-second wait in Purchase, so a second tap during the wait
  // does not start a second purchase.
  buying = true;
  StartCoroutine(Purchase());
}

engine::Routine BuyItemPopup::Purchase() {
  co_await Yielders::Get(kBuyDelaySeconds);
  engine::Ref<BuyItemPopup> self(this);
  Item::Buy(
      ItemId,
      [self](bool success, int code) {
        if (self) self->Bought(success, code);
      },
      AutoConsume, coinsPrice, ticketsPrice);
}

void BuyItemPopup::Bought(bool success, int code) {
  // Cleared before any of the returns below, so each outcome that leaves the popup open also
  // leaves the button usable.
  buying = false;
  // Nothing came, or a refusal: the player may try again.
  if (!success || destroyed_) return;
  if (code == kCodeCannotPay) {
    // Passes on the missing part and not the price: a price of 10 tickets with 4 owned asks for 6.
    if (ticketsPrice >= 1)
      CurrencyManager::ShowInsufficientTicketsPopUp(ticketsPrice - CurrencyManager::Tickets());
    else
      CurrencyManager::ShowInsufficientCoinsPopUp(coinsPrice - CurrencyManager::Coins());
    return;
  }
  // Any other code ends here with the popup still open and nothing logged as spent.
  if (code != kCodeDone) return;

  if (ticketsPrice >= 1)
    CurrencyManager::LogTicketsSpent(ticketsPrice, CurrencyReasons::ItemShop);
  else
    CurrencyManager::LogCoinsSpent(coinsPrice, CurrencyReasons::ItemShop);
  AudioHandler* audio = AudioHandler::Instance();
  if (audio) audio->PlayBuySound();
  // Has to run before LoadWhenTotalsAreIn, which waits for the totals requested here. With the old
  // capacity the item would still not fit, and a backpack would be offered again.
  CurrencyManager::RefreshCoinsAndTickets();
  // Must come before ItemId is set back below, because until then it still names what was just
  // bought.
  if (ItemId == Item::kFirstBackpackId) engine::PlayerPrefs::SetInt(Item::kMenuBackpackPref, 1);
  // Plays in addition to the buy sound, and for a tourist center purchase that center's own sound
  // takes its place.
  if (audio && ItemId == kEnergyItemId && !IsTouristCenterBuy) audio->PlayEnergyDrinkSound();
  if (audio && IsTouristCenterBuy) audio->PlayTouristCenterBuySound();

  if (oldItemId > 0) {
    // The backpack bought in between: offer the item itself again, once the
    // totals carry the larger backpack.
    ItemId = oldItemId;
    // Clearing both fields makes the item an ordinary offer again: its size is checked once more,
    // and its purchase then takes the path that reports a result and closes.
    oldItemId = 0;
    IsBackPack = false;
    StartCoroutine(LoadWhenTotalsAreIn());
    return;
  }
  // A backpack bought on the detour returns above, so it leaves no result; only the purchase that
  // ends the cycle does. The results are put before Close so that they are there when the screen
  // below looks for them.
  ParameterPassing::PutResult(kRefreshAchievementsResult, "1");
  ParameterPassing::PutResult(kItemBoughtResult, "1");
  ParameterPassing::PutResult(kItemIdResult, std::to_string(ItemId));
  if (auto* popup = GetComponent<Popup>()) popup->Close();
}

// Checks every quarter second and goes on at once if nothing is loading. The false brings back the
// item's own description in place of the no-space note.
engine::Routine BuyItemPopup::LoadWhenTotalsAreIn() {
  while (CurrencyManager::Loading()) co_await Yielders::Get(kLoadingPollSeconds);
  Load(false);
}

void BuyItemPopup::Closing() {
  // The slot is emptied before the call, so a callback that stores a new one for the next popup
  // does not have it wiped afterwards. It runs on closing whether or not anything was bought.
  std::function<void()> callback = std::exchange(Callback(), nullptr);
  if (callback) callback();
}

void BuyItemPopup::BuildScene() {
  using namespace engine;
  GameObject* root = GameObject::Create(kSceneName);
  auto* popup = root->AddComponent<Popup>();
  // Shown once the item has come.
  popup->AllowShow = false;
  auto* script = root->AddComponent<BuyItemPopup>();
  engine::Ref<BuyItemPopup> self(script);

  GameObject* container = GameObject::Create("Container", root->transform());
  container->SetActive(false);
  script->Container = container;
  GameObject* backdrop = GameObject::Create("Backdrop", container->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  // Sprites under the colliders give them the popup's draw order, so taps
  // reach them over the stack's overlay.
  backdrop->AddComponent<SpriteRenderer>();
  backdrop->AddComponent<BoxCollider2D>()->size = {6, 5};

  GameObject* image = GameObject::Create("ItemImage", container->transform());
  image->transform()->set_localPosition({0, 1.2f, 0});
  image->AddComponent<SpriteRenderer>();
  script->ItemImage = image->AddComponent<AsyncImageScript>();

  GameObject* description = GameObject::Create("ItemDescriptionText", container->transform());
  description->transform()->set_localPosition({0, 0.1f, 0});
  script->ItemDescriptionText = description->AddComponent<TextLabel>();

  GameObject* buy = GameObject::Create("BuyButton", container->transform());
  buy->transform()->set_localPosition({0, -1.2f, 0});
  buy->AddComponent<SpriteRenderer>();
  buy->AddComponent<BoxCollider2D>()->size = {2.4f, 0.8f};
  // The button script is handed the popup directly, while the close button below uses a click
  // receiver.
  buy->AddComponent<BuyItemPopupBuyButton>()->BuyItem = script;
  script->BuyButton = buy;
  GameObject* price = GameObject::Create("ItemPriceText", buy->transform());
  script->ItemPriceText = price->AddComponent<TextLabel>();
  GameObject* coins = GameObject::Create("CoinsIcon", buy->transform());
  coins->transform()->set_localPosition({-0.8f, 0, 0});
  coins->AddComponent<SpriteRenderer>();
  script->CoinsIcon = coins;
  GameObject* tickets = GameObject::Create("TicketsIcon", buy->transform());
  // Shares its place with the coins icon; Loaded turns one on and the other off when it sets a
  // price.
  tickets->transform()->set_localPosition({-0.8f, 0, 0});
  tickets->AddComponent<SpriteRenderer>();
  script->TicketsIcon = tickets;

  GameObject* close = GameObject::Create("CloseButton", container->transform());
  close->transform()->set_localPosition({2.6f, 2.1f, 0});
  close->AddComponent<SpriteRenderer>();
  close->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
  // Closes through the stack, and the Ref is tested at the tap because the receiver may outlast
  // the popup.
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self->gameObject());
  });
}

}  // namespace game
