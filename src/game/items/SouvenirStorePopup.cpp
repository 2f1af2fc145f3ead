/*
 * Runs a bargaining visit: the store reply fills the shelf and the strip, and a picked item goes
 * onto the desk through ItemSelected. Closing the speech bubble then opens the slider with
 * PrepareBidding, and Buy or Sell weighs the chosen price against a random draw whose odds come
 * from the current mood. An accepted price is posted and the reply ends in Bought or Sold; a
 * refused one ends in Refused. SelectedItem and Selling describe the desk and must be set before
 * DeskPrice is read.
 */
#include "game/items/SouvenirStorePopup.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/city/SouvenirStore.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/economy/Item.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStoreButtons.h"
#include "game/items/SouvenirStoreDeskHighlight.h"
#include "game/items/SouvenirStoreMyItems.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WWWCache.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SliderButtonScript.h"
#include "game/ui/SliderScript.h"

namespace game {
namespace {

constexpr const char* kSuccessKey = "success";
constexpr const char* kCodeKey = "code";
constexpr const char* kDataKey = "data";
constexpr float kShelfPollSeconds = 0.1f;
// Happy below this draw, mad above kMadAbove.
constexpr int kHappyBelow = 20;
constexpr int kMadAbove = 69;

// Both ends are included, so Draw(0, 99) has 100 outcomes and can be compared with a percentage.
int Draw(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(engine::World::Current().random());
}

// An empty or reversed range gives its low end, because uniform_real_distribution needs low <=
// high and the settings may come from a reply.
float Between(float low, float high) {
  if (high <= low) return low;
  return std::uniform_real_distribution<float>(low, high)(engine::World::Current().random());
}

// A reply the trade can go by: a readable success flag, and data that is
// an object when there is any.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, kSuccessKey);
  if (!success || !JsonReader::ToFlag(*success)) return false;
  const Json* data = JsonReader::Find(reply, kDataKey);
  return !data || data->is_object();
}

// Made: success true with code 0.
bool Done(const std::optional<Json>& reply, bool usable) {
  return usable && reply && JsonReader::Bool(*reply, kSuccessKey) &&
         JsonReader::Int(*reply, kCodeKey, 0) == 0;
}

// Tells where value lies between low and high, held to 0..1: 150 in 100..200 gives 0.5, and 250
// gives 1. An empty range gives 0 instead of a division by zero.
float Fraction(int64_t value, int64_t low, int64_t high) {
  if (high <= low) return 0;
  const float t = static_cast<float>(value - low) / static_cast<float>(high - low);
  return std::clamp(t, 0.0f, 1.0f);
}

std::string Term(const std::string& key) { return TrekvaleManager::GetTranslatedTerm(key); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void PlaySecondaryButton() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySecondaryButton(0.5f);
}

void Play(const engine::Ref<engine::AudioSource>& sound) {
  if (sound) sound->Play();
}

}  // namespace

// Shelf and carried entries share one record type. The carried flag picks the key of the name and
// skips the ticket price, which then keeps the record's default.
SouvenirStoreItem SouvenirStoreItem::FromJson(const Json& e, bool carried) {
  SouvenirStoreItem item;
  item.Id = JsonReader::Long(e, "id");
  item.ItemId = JsonReader::Long(e, "item_id");
  item.SellLocationId = JsonReader::Long(e, "sell_location_id");
  item.ItemType = JsonReader::String(e, "item_type");
  item.ImageUrl = JsonReader::String(e, "image_url");
  item.PurchasePrice = JsonReader::Long(e, "purchase_price");
  if (!carried) item.PurchasePriceTickets = JsonReader::Long(e, "purchase_price_tickets");
  item.DefaultSellPrice = JsonReader::Long(e, "default_sell_price");
  item.BestSellPrice = JsonReader::Long(e, "best_sell_price");
  item.Name = JsonReader::String(e, carried ? "item_name" : "name");
  item.ItemBuyDescription = JsonReader::String(e, "item_buy_description");
  item.ItemSellDescription = JsonReader::String(e, "item_sell_description");
  return item;
}

// Ties each key to the member it fills. A key that is absent or holds no number leaves its member
// as it was, so a reply can replace a few settings and keep the rest.
void SouvenirStorePopup::Settings::Read(const Json& s) {
  const std::pair<const char*, float*> fields[] = {
      {"happy_min_from", &happyMinFrom},   {"happy_min_to", &happyMinTo},
      {"happy_max_from", &happyMaxFrom},   {"happy_max_to", &happyMaxTo},
      {"normal_min_from", &normalMinFrom}, {"normal_min_to", &normalMinTo},
      {"normal_max_from", &normalMaxFrom}, {"normal_max_to", &normalMaxTo},
      {"mad_min_from", &madMinFrom},       {"mad_min_to", &madMinTo},
      {"mad_max_from", &madMaxFrom},       {"mad_max_to", &madMaxTo},
      {"bargain_sell", &bargainSell},      {"bargain_buy", &bargainBuy}};
  for (const auto& [key, field] : fields)
    if (const Json* v = JsonReader::Find(s, key))
      if (const auto number = JsonReader::ToDouble(*v)) *field = static_cast<float>(*number);
}

// The lock and the count of refusals sit behind SouvenirStore's static calls, not in this object,
// so a new popup does not reset them by itself.
bool SouvenirStorePopup::StoreLocked() { return SouvenirStore::StoreLocked(); }
void SouvenirStorePopup::LockStore() { SouvenirStore::LockStore(); }
int SouvenirStorePopup::incFails() { return SouvenirStore::incFails(); }

// The cast cuts off the fraction: factor 0.75 on a price of 333 gives 249.75 and so 249.
int64_t SouvenirStorePopup::Bargained(float factor, int64_t price) {
  return static_cast<int64_t>(factor * static_cast<float>(price));
}

// Rises in a straight line from minPct at the low end to maxPct at the high end. With 20 and 80
// percent, an offer of 150 in 100..200 gives 20 + 0.5 * 60 = 50.
float SouvenirStorePopup::BuyChance(int64_t offer, int64_t low, int64_t high, float minPct,
                                    float maxPct) {
  return minPct + Fraction(offer, low, high) * (maxPct - minPct);
}

// The mirror of BuyChance: a higher ask lowers the chance. With 20 and 80 percent, an ask of 200
// in 200..300 gives 80 and an ask of 250 gives 50.
float SouvenirStorePopup::SellChance(int64_t ask, int64_t low, int64_t high, float minPct,
                                     float maxPct) {
  return maxPct + Fraction(ask, low, high) * (minPct - maxPct);
}

// An offer at the list price or above is taken whatever r is. Below it the chance must be strictly
// greater than r, so with draws of 0 to 99 a chance of 50 wins on 0 to 49.
bool SouvenirStorePopup::OfferAccepted(int64_t offer, int64_t list, int64_t low, int64_t high,
                                       float minPct, float maxPct, int r) {
  return offer >= list || BuyChance(offer, low, high, minPct, maxPct) > static_cast<float>(r);
}

bool SouvenirStorePopup::AskAccepted(int64_t ask, int64_t price, int64_t low, int64_t high,
                                     float minPct, float maxPct, int r) {
  return ask <= price || SellChance(ask, low, high, minPct, maxPct) > static_cast<float>(r);
}

// Of the draws 0 to 99, 0 to 19 give Happy, 20 to 69 Normal and 70 to 99 Mad. The first visit is
// Happy whatever was drawn.
SouvenirStorePopup::Mood SouvenirStorePopup::MoodOf(int r, bool firstVisit) {
  if (firstVisit || r < kHappyBelow) return Mood::Happy;
  return r > kMadAbove ? Mood::Mad : Mood::Normal;
}

// slowSelecting covers the time in which a carried item is still on its way and SelectedItem is
// empty. Without it a second tap on the strip would start another desk copy.
bool SouvenirStorePopup::IsItemSelected() const {
  return static_cast<bool>(SelectedItem) || slowSelecting;
}

// The pointer borrows the record held by the desk item and is null when the desk is empty. Buy and
// Sell copy the record before they post, as the desk can change before the reply comes.
const SouvenirStoreItem* SouvenirStorePopup::DeskItem() const {
  return SelectedItem ? SelectedItem->StoreItem.get() : nullptr;
}

// Slots are filled in random order, so an index into StoreItems does not tell the slot; the entry
// is found by its Id. The result is null for an index past the end or when no slot holds that
// entry.
SouvenirStore3dItem* SouvenirStorePopup::ShelfSlotOf(size_t index) const {
  if (index >= StoreItems.size()) return nullptr;
  for (const engine::Ref<SouvenirStore3dItem>& slot : Items)
    if (slot && slot->StoreItem && slot->StoreItem->Id == StoreItems[index].Id) return slot.get();
  return nullptr;
}

// Reads Selling to choose the side. A carried item with a best price of 300 and a default of 120
// counts 300 in the city of its SellLocationId and 120 elsewhere. An empty desk gives 0.
int64_t SouvenirStorePopup::DeskPrice() const {
  const SouvenirStoreItem* desk = DeskItem();
  if (!desk) return 0;
  const SouvenirStoreItem& item = *desk;
  if (Selling)
    return item.SellLocationId == Player::Data().currentCityId ? item.BestSellPrice
                                                               : item.DefaultSellPrice;
  return item.IsTicketPrice() ? item.PurchasePriceTickets : item.PurchasePrice;
}

// ---- the salesman ------------------------------------------------------------

void SouvenirStorePopup::ApplyMood(Mood m) {
  // Shows one of the three faces and rolls both ends of the chance range. Each call rolls anew,
  // even for the same mood, so the percentages can change while the face stays.
  mood = m;
  SetActive(SalesmanHappy, m == Mood::Happy);
  SetActive(SalesmanNormal, m == Mood::Normal);
  SetActive(SalesmanMad, m == Mood::Mad);
  const Settings& s = settings;
  switch (m) {
    case Mood::Happy:
      minPercent = Between(s.happyMinFrom, s.happyMinTo);
      maxPercent = Between(s.happyMaxFrom, s.happyMaxTo);
      break;
    case Mood::Normal:
      minPercent = Between(s.normalMinFrom, s.normalMinTo);
      maxPercent = Between(s.normalMaxFrom, s.normalMaxTo);
      break;
    case Mood::Mad:
      minPercent = Between(s.madMinFrom, s.madMinTo);
      maxPercent = Between(s.madMaxFrom, s.madMaxTo);
      break;
  }
}

void SouvenirStorePopup::makeHappy() { ApplyMood(Mood::Happy); }
void SouvenirStorePopup::makeNormal() { ApplyMood(Mood::Normal); }
void SouvenirStorePopup::makeMad() { ApplyMood(Mood::Mad); }

void SouvenirStorePopup::showText(const std::string& text, std::function<void()> callback) {
  // There is one bubble and one callback. A text shown before the last one is closed replaces
  // both, and the replaced callback does not run.
  bubbleCallback_ = std::move(callback);
  if (BubbleText) BubbleText->text = text;
  SetActive(Bubble, true);
}

void SouvenirStorePopup::CloseBubble() {
  // A bubble that is already hidden is ignored, so a second tap cannot run its callback again.
  if (!Bubble || !Bubble->activeSelf()) return;
  Bubble->SetActive(false);
  // Taken first: the callback may open the next bubble.
  std::function<void()> callback = std::move(bubbleCallback_);
  // A moved-from std::function is left in an unspecified state, so it is emptied by hand. Doing
  // this after the call would wipe the callback of a bubble opened inside it.
  bubbleCallback_ = nullptr;
  if (callback) callback();
}

// ---- entering ----------------------------------------------------------------

void SouvenirStorePopup::Start() {
  const CurrencyState& c = CurrencyManager::Data();
  lastSeenBackpack = c.nextBackpackId;
  lastSeenCoins = c.coins;
  lastSeenTickets = c.tickets;
  // ShelfIn waits for this flag. Later visits have no opening text, so it starts out true, and the
  // first visit takes it back below.
  firstBubbleDown = true;
  firstVisit = engine::PlayerPrefs::GetInt(kSeenPref, 0) == 0;
  if (firstVisit) {
    // Marked as seen at once, not after the last text, so a player who leaves during the intro
    // does not get it again.
    engine::PlayerPrefs::SetInt(kSeenPref, 1);
    InIntro = true;
    firstBubbleDown = false;
    Intro(0);
  }
  // The draw is kept so that ReadStore can work out the same mood after reading the settings; a
  // new draw there could change the face in front of the player.
  moodDraw = Draw(0, 99);
  ApplyMood(MoodOf(moodDraw, firstVisit));
  refreshCoinsAndBackpack();
  FormFields fields{{"c", std::to_string(Player::Data().currentCityId)}};
  engine::Ref<SouvenirStorePopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kStoreScript, std::move(fields),
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ReadStore(reply);
                         });
}

// Goes through the texts one bubble at a time: closing step 0 runs Intro(1), and so on. Past the
// last text it shows the first overlay and drops InIntro, which until then makes ShowBackpackItem
// refuse taps.
void SouvenirStorePopup::Intro(size_t step) {
  if (step >= std::size(kIntroTerms)) {
    SetActive(IntroOverlay1, true);
    InIntro = false;
    return;
  }
  showText(Term(kIntroTerms[step]), [this, step] {
    // The first close is the one that matters: it lets ShelfIn bring in the shelf while the
    // remaining texts are still to come.
    firstBubbleDown = true;
    Intro(step + 1);
  });
}

void SouvenirStorePopup::ReadStore(const std::optional<Json>& reply) {
  // Nothing is loaded from a reply that is not a success; the salesman and
  // the labels go on as usual.
  // (No reply at all was told by the request client.)
  if (!reply) return;
  const Json* data = reply->is_object() ? JsonReader::Object(*reply, kDataKey) : nullptr;
  // On this path ShelfIn is not started, so the shelf stays hidden, and the mood set in Start
  // remains.
  if (!data || !JsonReader::Bool(*reply, kSuccessKey)) {
    WwwManager::ReportUnusableReply(kStoreScript,
                                    "no success, or data that is no object; the "
                                    "shelf stays empty");
    return;
  }
  if (const Json* s = JsonReader::Object(*data, "settings")) settings.Read(*s);
  if (const Json* shelf = JsonReader::Array(*data, "shelf_items"))
    for (const Json& e : *shelf)
      if (e.is_object())
        PlaceOnShelf(std::make_shared<SouvenirStoreItem>(SouvenirStoreItem::FromJson(e, false)));
  // Started after the entries are placed. Earlier no slot would be in use, and ShelfIn could find
  // nothing to wait for and show an empty shelf.
  StartCoroutine(ShelfIn());
  bool carries = false;
  if (const Json* mine = JsonReader::Array(*data, "my_items"))
    for (const Json& e : *mine)
      if (e.is_object() && MyItemsContainer) {
        // The true marks the first fill: an entry outside the view leaves its picture to its own
        // Update, so a long strip does not load everything at once.
        MyItemsContainer->AddItem(
            std::make_shared<SouvenirStoreItem>(SouvenirStoreItem::FromJson(e, true)), true);
        carries = true;
      }
  // The hint is about offering a carried item, so it needs one in the strip. The first visit ends
  // its intro with the other overlay instead.
  if (!firstVisit && carries) StartCoroutine(Overlay2Later());
  // The same draw again, from the ranges the reply may have replaced.
  ApplyMood(MoodOf(moodDraw, firstVisit));
  // Comes after the last AddItem, since the scroll range is worked out from the place the next
  // entry would take.
  if (MyItemsContainer) MyItemsContainer->EnableScroll();
}

void SouvenirStorePopup::PlaceOnShelf(const std::shared_ptr<const SouvenirStoreItem>& item) {
  // Each entry takes a free slot at random.
  std::vector<std::pair<int, SouvenirStore3dItem*>> keyed;
  // Keys of 150, 12 and 80 for the first three slots give the order second, third, first. Keys may
  // repeat, and the stable sort then keeps the slots' own order. Slots in use get a key too and
  // are passed over below.
  for (const engine::Ref<SouvenirStore3dItem>& slot : Items)
    if (slot) keyed.emplace_back(Draw(0, 199), slot.get());
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, slot] : keyed) {
    if (slot->Used) continue;
    StoreItems.push_back(*item);
    slot->gameObject()->SetActive(true);
    slot->Load(item);
    return;
  }
  // With more entries than free slots the surplus is logged and dropped; it does not enter
  // StoreItems either.
  engine::Debug::LogWarning(std::string(kNoFreeSlotLog) + "entry " + std::to_string(item->Id));
}

engine::Routine SouvenirStorePopup::ShelfIn() {
  // The shelf comes in once its pictures are there, and on the first visit
  // once the first text is closed.
  const auto loading = [this] {
    // Slots not in use are left out, or a shelf with fewer entries than slots would keep waiting.
    for (const engine::Ref<SouvenirStore3dItem>& slot : Items)
      if (slot && slot->Used && !slot->Loaded) return true;
    return false;
  };
  while (loading() || !firstBubbleDown) co_await Yielders::Get(kShelfPollSeconds);
  shelfLoaded = true;
  SetActive(Shelf, true);
}

engine::Routine SouvenirStorePopup::Overlay2Later() {
  co_await Yielders::Get(kOverlaySeconds);
  SetActive(IntroOverlay2, true);
}

// ---- the desk ----------------------------------------------------------------

void SouvenirStorePopup::ShowBackpackItem(std::shared_ptr<const SouvenirStoreItem> item) {
  if (InIntro || IsItemSelected() || !item || !BackpackItem) return;
  // Set before the flight starts, so that IsItemSelected refuses further taps at once. Each way
  // out has to clear it, or the strip would take no more taps.
  slowSelecting = true;
  engine::Transform* model = BackpackItem->transform();
  // The hidden BackpackItem lends its parent, scale and position; the copy itself is made from the
  // registered template.
  engine::GameObject* o =
      engine::Instantiate(engine::Resources::Load(kItemTemplate), model->parent());
  auto* copy = o ? o->GetComponent<SouvenirStore3dItem>() : nullptr;
  if (!copy || !copy->ItemContainer) {
    slowSelecting = false;
    if (o) engine::Destroy(o);
    return;
  }
  o->set_name("DeskItem");
  o->transform()->set_localScale(model->localScale());
  o->transform()->set_localPosition(model->localPosition());
  o->SetActive(true);
  copy->Store = this;
  copy->SellItem = true;
  // RemoveItem later compares record addresses, so the shared pointer itself is handed over; a
  // fresh SouvenirStoreItem here would not match its strip entry.
  copy->Load(std::move(item));
  copy->Locked = true;
  StartCoroutine(BringToDesk(copy));
}

// Runs in stages: the flight to the desk, a look at the item, a sound that tells its worth, then
// ItemSelected. The salesman's text therefore opens only after the sound has had its time.
engine::Routine SouvenirStorePopup::BringToDesk(engine::Ref<SouvenirStore3dItem> copy) {
  engine::Transform* t = copy->ItemContainer->transform();
  const engine::Vector3 desk =
      DeskHighlight ? DeskHighlight->transform()->position() : engine::Vector3(0, 0, 0);
  engine::Tweens::MoveX(t, desk.x, kToDeskSeconds).SetEase(engine::Ease::InSine);
  engine::Tweens::MoveY(t, desk.y, kToDeskSeconds);
  engine::Tweens::Scale(t, engine::Vector3(kToDeskScale), kToDeskSeconds)
      .SetEase(engine::Ease::InSine);
  co_await Yielders::Get(kLookSeconds);
  // He knows at a glance where it sells best.
  const SouvenirStoreItem& item = *copy->StoreItem;
  const bool here = item.SellLocationId == Player::Data().currentCityId;
  // A treasure in its best city gets the epic sound, another item there the correct-location one,
  // and an item that sells best elsewhere a random trash sound. Each branch waits for its own
  // length of time.
  if (here && item.ItemType == kTreasureType) {
    Play(EpicSound);
    co_await Yielders::Get(kEpicSeconds);
  } else if (here) {
    Play(CorrectLocationSound);
    co_await Yielders::Get(kCorrectLocationSeconds);
  } else {
    // An empty list is ruled out first, as Draw(0, -1) would be an invalid range. Three sounds
    // give indexes 0 to 2.
    if (!TrashSounds.empty())
      Play(TrashSounds[static_cast<size_t>(Draw(0, static_cast<int>(TrashSounds.size()) - 1))]);
    co_await Yielders::Get(kTrashSeconds);
  }
  // The copy may have been destroyed during the waits. The flag is released here too, so that the
  // strip can be used again.
  if (!copy) {
    slowSelecting = false;
    co_return;
  }
  ItemSelected(copy.get(), true);
  co_await Yielders::Get(kSettleSeconds);
  if (copy && copy->ItemContainer)
    if (auto* box = copy->ItemContainer->GetComponent<engine::BoxCollider2D>())
      box->set_enabled(true);
  // Since ItemSelected, SelectedItem alone keeps the desk taken, so clearing the flag now leaves
  // no gap for a second item.
  slowSelecting = false;
}

// Called with an item to fill the desk and with null to clear it. Clearing is the step that sets
// isBuying and isSelling back to false, which allows the next trade.
void SouvenirStorePopup::ItemSelected(SouvenirStore3dItem* selectedItem, bool selling,
                                      bool fromClosebutton) {
  if (SelectedItem && !selectedItem) {
    if (!fromClosebutton) PlaySecondaryButton();
    SetActive(Bidding, false);
    isBuying = false;
    isSelling = false;
    SetActive(BuyButton, false);
    SetActive(SellButton, false);
    SetActive(CloseButton, false);
  }
  // Both are set before DeskPrice is called below, because it reads them. With a stale Selling a
  // shelf item would get a carried item's price.
  SelectedItem = selectedItem;
  Selling = selling;
  if (DeskText) DeskText->text.clear();
  if (!selectedItem) return;
  // An item without a record has no price. SelectedItem is taken back so that IsItemSelected does
  // not report a desk with nothing to trade.
  if (!selectedItem->StoreItem) {
    SelectedItem = nullptr;
    return;
  }
  if (!selling) PlaySecondaryButton();
  const SouvenirStoreItem& item = *selectedItem->StoreItem;
  const int64_t price = DeskPrice();
  // Sales are paid in coins, so tickets can apply only when buying.
  const bool tickets = !selling && item.IsTicketPrice();
  if (DeskText)
    DeskText->text = item.Name + ": " + std::to_string(price) + (tickets ? " tickets" : " coins");
  // One of two phrases is picked at random: for an item type of hat the key ends in hat_1 or
  // hat_2.
  const std::string key = std::string(selling ? kSellPrefix : kBuyPrefix) + item.ItemType + "_" +
                          std::to_string(Draw(1, 2));
  engine::Debug::Log(key);
  const std::string text = (selling ? item.ItemSellDescription : item.ItemBuyDescription) + "\n\n" +
                           Term(key) + "\n\n" + Term(selling ? kBuyBubbleTerm : kSellBubbleTerm) +
                           "\n\n";
  // Bidding opens from the bubble's callback, so the slider and the trade button stay hidden until
  // the player has closed the text.
  showText(text, [this] { PrepareBidding(); });
}

void SouvenirStorePopup::PrepareBidding() {
  if (!SelectedItem || !Slider) return;
  const int64_t price = DeskPrice();
  // Shown first: the knob's move runs on the slider, which waits while hidden.
  SetActive(Bidding, true);
  // The list price is the low end for a sale and the high end for a purchase. With a price of 200,
  // a bargainSell of 1.5 gives 200 to 300 and a bargainBuy of 0.5 gives 100 to 200. The knob is
  // sent to the list-price end, where the salesman agrees without a draw.
  if (Selling) {
    Slider->FlipLerpSpriteColor = false;
    Slider->SetMaxValue(Bargained(settings.bargainSell, price));
    Slider->SetMinValue(price);
    Slider->StartCoroutine(Slider->SetValue(0, kKnobSeconds));
  } else {
    Slider->FlipLerpSpriteColor = true;
    Slider->SetMinValue(Bargained(settings.bargainBuy, price));
    Slider->SetMaxValue(price);
    Slider->StartCoroutine(Slider->SetValue(1, kKnobSeconds));
  }
  SetActive(Selling ? SellButton : BuyButton, true);
  SetActive(CloseButton, true);
}

// ---- trades ------------------------------------------------------------------

void SouvenirStorePopup::Buy() {
  if (!DeskItem() || Selling || !Slider) return;
  // Copied by value, because the reply handler needs the record even if the desk item is gone by
  // then.
  const SouvenirStoreItem item = *DeskItem();
  const int64_t offer = Slider->GetValue();
  if (item.IsTicketPrice()) {
    // The pop-up is told the shortfall: an offer of 120 with 100 tickets in hand asks for 20.
    // Returning here leaves isBuying false, so the player can try again.
    if (CurrencyManager::Tickets() < offer) {
      CurrencyManager::ShowInsufficientTicketsPopUp(offer - CurrencyManager::Tickets());
      return;
    }
  } else if (CurrencyManager::Coins() < offer) {
    CurrencyManager::ShowInsufficientCoinsPopUp(offer - CurrencyManager::Coins());
    return;
  }
  const CurrencyState& c = CurrencyManager::Data();
  // A full bag is caught before the draw, so it cannot cost the player a refusal.
  if (c.ownedItemsSize >= c.backpackCapacity) {
    // No bigger bag to sell him: say so rather than offer item 0.
    if (c.nextBackpackId >= 1)
      BuyItemPopup::ShowBuyItemPopup(c.nextBackpackId, false, true);
    else
      showText(Term(kLargestBagTerm));
    return;
  }
  // Taken after the checks above, since those leave the item open to another try. It stays set
  // after a refusal, so one stay on the desk gets one draw.
  if (isBuying) return;
  isBuying = true;
  const int64_t list = DeskPrice();
  // At the list price OfferAccepted does not look at r, so no draw is made. With a list price of
  // 200, an offer of 150 and a chance of 50, an r of 37 buys the item and an r of 50 is refused.
  const int r = offer < list ? Draw(0, 99) : 0;
  if (!OfferAccepted(offer, list, Slider->MinValue, Slider->MaxValue, minPercent, maxPercent, r)) {
    Refused(false);
    return;
  }
  makeHappy();
  // SelectedItem can change before the reply comes; this Ref stays with the item that was traded.
  engine::Ref<SouvenirStore3dItem> desk = SelectedItem;
  FormFields fields{
      {"i", std::to_string(item.Id)},
      {"p", WWWCache::strToBase64(std::to_string(offer))},
      {"pt", WWWCache::strToBase64(item.IsTicketPrice() ? kTicketsCurrency : kCoinsCurrency)}};
  engine::Ref<SouvenirStorePopup> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kBuyScript, std::move(fields), Usable,
      [self, desk, item, offer](const std::optional<Json>& reply, bool usable) {
        if (!usable && reply)
          WwwManager::ReportUnusableReply(kBuyScript, "no success flag, or data that is no object");
        if (!self) return;
        self->Bought(desk, item, offer, Done(reply, usable));
      });
}

void SouvenirStorePopup::Bought(const engine::Ref<SouvenirStore3dItem>& desk,
                                const SouvenirStoreItem& item, int64_t offer, bool done) {
  if (!done) {
    // Nothing was bought: the item goes back to the shelf, nothing is logged.
    engine::Debug::LogWarning(std::string(kTradeFailedLog) + kBuyScript + " for entry " +
                              std::to_string(item.Id));
    if (desk) desk->MoveToShelf();
    showText(Term(kTradeFailedTerm));
    ReloadTotals();
    return;
  }
  // The amount booked is the offer, not the list price, in the currency the item is priced in.
  if (item.PurchasePriceTickets >= 1)
    CurrencyManager::LogTicketsSpent(offer, CurrencyReasons::GiftShop);
  else
    CurrencyManager::LogCoinsSpent(offer, CurrencyReasons::GiftShop);
  if (MyItemsContainer) {
    // The first flag is left false, so the new entry loads its picture at once. EnableScroll
    // follows because the strip has grown by one.
    MyItemsContainer->AddItem(std::make_shared<SouvenirStoreItem>(item));
    MyItemsContainer->EnableScroll();
  }
  // The bought item leaves its slot for the rest of the visit.
  for (size_t i = 0; i < StoreItems.size(); ++i)
    if (StoreItems[i].Id == item.Id) {
      // The loop stops right after the erase, as the later indexes have shifted. One record goes,
      // even if an Id occurs twice.
      StoreItems.erase(StoreItems.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  BackpackItemPopUp::ShowBackpackItemPopup(item.ItemId);
  if (desk) desk->MoveToBackpack();
  ReloadTotals();
}

void SouvenirStorePopup::Sell() {
  if (!DeskItem() || !Selling || !Slider) return;
  if (isSelling) return;
  // A sale has no balance or bag to check, so the flag is taken straight away. As with Buy, it
  // lasts until the desk is cleared.
  isSelling = true;
  const SouvenirStoreItem* record = DeskItem();
  const SouvenirStoreItem item = *record;
  const int64_t ask = Slider->GetValue();
  const int64_t price = DeskPrice();
  // An ask at or below the item's price is accepted without a draw; a higher one has to beat r in
  // AskAccepted.
  const int r = ask > price ? Draw(0, 99) : 0;
  if (!AskAccepted(ask, price, Slider->MinValue, Slider->MaxValue, minPercent, maxPercent, r)) {
    Refused(true);
    return;
  }
  makeHappy();
  engine::Ref<SouvenirStore3dItem> desk = SelectedItem;
  // Unlike Buy, this sends no currency; Sold books the ask as coins.
  FormFields fields{{"i", std::to_string(item.Id)},
                    {"p", WWWCache::strToBase64(std::to_string(ask))}};
  engine::Ref<SouvenirStorePopup> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kSellScript, std::move(fields), Usable,
      [self, desk, item, ask](const std::optional<Json>& reply, bool usable) {
        if (!usable && reply)
          WwwManager::ReportUnusableReply(kSellScript,
                                          "no success flag, or data that is no object");
        if (!self) return;
        self->Sold(desk, item, ask, Done(reply, usable));
      });
}

void SouvenirStorePopup::Sold(const engine::Ref<SouvenirStore3dItem>& desk,
                              const SouvenirStoreItem& item, int64_t ask, bool done) {
  if (!done) {
    // Not sold: it goes back into the bag and stays in the strip, uncounted.
    engine::Debug::LogWarning(std::string(kTradeFailedLog) + kSellScript + " for entry " +
                              std::to_string(item.Id));
    if (desk) desk->MoveToBackpack();
    showText(Term(kTradeFailedTerm));
    ReloadTotals();
    return;
  }
  CurrencyManager::LogCoinsReceived(ask, CurrencyReasons::GiftShop);
  // The hook may be unset, so it is tested before the sale's coins are passed on.
  if (Item::hooks().collectPassMissionScores)
    Item::hooks().collectPassMissionScores(UserPassMissionType::Coins, static_cast<int32_t>(ask));
  // The strip entry holds the very record the desk copy was made from.
  if (MyItemsContainer && desk) MyItemsContainer->RemoveItem(desk->StoreItem.get());
  if (desk) desk->MoveAside();
  ReloadTotals();
}

void SouvenirStorePopup::Refused(bool selling) {
  // The mad ranges apply to the next items too, until an accepted price makes him happy again.
  makeMad();
  const int count = incFails();
  // At the limit the store is locked at once, but the city scene loads only when the text is
  // closed. Without a scene name, closing the text does nothing more.
  if (count >= kFailsToKickOut) {
    LockStore();
    showText(Term(kKickedOutTerm), [] {
      if (const auto& scene = Player::Data().currentCitySceneName) SceneLoadingScript::Load(*scene);
    });
    return;
  }
  // The trade button stays spent until the desk is cleared.
  engine::Ref<SouvenirStore3dItem> desk = SelectedItem;
  // The item moves back when the text is closed, a carried one to the bag and a shelf one to the
  // shelf. The Ref is tested because the item may be gone by then.
  showText(Term(selling ? kSellFailedTerm : kBuyFailedTerm), [desk, selling] {
    if (!desk) return;
    if (selling)
      desk->MoveToBackpack();
    else
      desk->MoveToShelf();
  });
}

// ---- balances ----------------------------------------------------------------

void SouvenirStorePopup::ReloadTotals() {
  // Freezes the labels, since Update does nothing while this is set. Either the finished reload or
  // EndRefreshing clears it.
  refreshing = true;
  engine::Ref<SouvenirStorePopup> self(this);
  CurrencyManager::RefreshCoinsAndTickets([self] {
    if (self) self->refreshCoinsAndBackpack();
  });
  // A reload that fails calls nothing back; the labels must not stay frozen.
  StartCoroutine(EndRefreshing());
}

// Waits, one frame at a time, until the request manager has no pending calls at all, not just this
// reload. Once the flag drops, Update can catch up with totals that have changed.
engine::Routine SouvenirStorePopup::EndRefreshing() {
  while (!WwwManager::PendingCalls().empty()) co_await engine::NextFrame{};
  refreshing = false;
}

void SouvenirStorePopup::refreshCoinsAndBackpack() {
  refreshing = false;
  const CurrencyState& c = CurrencyManager::Data();
  if (CoinsText) CoinsText->text = std::to_string(c.coins);
  if (TicketsText) TicketsText->text = std::to_string(c.tickets);
  if (BagText)
    BagText->text = std::to_string(c.ownedItemsSize) + "/" + std::to_string(c.backpackCapacity);
  // Stored together with the labels: Update calls this method while these differ from the
  // manager's data, so a value left out would cause a refresh in each frame.
  lastSeenBackpack = c.nextBackpackId;
  lastSeenCoins = c.coins;
  lastSeenTickets = c.tickets;
}

void SouvenirStorePopup::Update() {
  if (refreshing) return;
  const CurrencyState& c = CurrencyManager::Data();
  if (c.nextBackpackId != lastSeenBackpack || c.coins != lastSeenCoins ||
      c.tickets != lastSeenTickets)
    refreshCoinsAndBackpack();
}

void SouvenirStorePopup::Close() {
  // Without a stack of pop-ups the call does nothing.
  if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(gameObject());
}

// ---- the popup ---------------------------------------------------------------

namespace {

constexpr engine::Vector2 kItemSize{1.8f, 0.7f};
constexpr engine::Vector3 kDeskAt{0, -0.45f, 0};
constexpr engine::Vector2 kDeskSize{2.6f, 1};

// A shelf slot or a desk copy: the container moves and scales, and carries
// the picture, the name and a model that turns.
engine::GameObject* Build3dItem() {
  using engine::GameObject;
  // Serves the shelf slots, the bag's model and the desk copy alike. Store is left unset here:
  // BuildScene fills it in for the slots and ShowBackpackItem for the desk copy.
  GameObject* o = GameObject::Create("ShelfItem");
  auto* item = o->AddComponent<SouvenirStore3dItem>();
  GameObject* box = scene::Child("ItemContainer", o->transform());
  box->AddComponent<engine::BoxCollider2D>()->size = kItemSize;
  auto* container = box->AddComponent<SouvenirStore3dItemContainer>();
  container->Item = item;
  item->ItemContainer = box;
  GameObject* picture = scene::Child("Picture", box->transform(), {0, -0.35f, -0.01f});
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image = picture->AddComponent<engine::SpriteRenderer>();
  item->Image = image;
  item->NameText = scene::Label("Label", box->transform(), {0, 0, -0.02f});
  // The model stands on the item; a finger on it turns it.
  GameObject* model = scene::Child("Model", box->transform(), {0, 0.55f, -0.02f});
  auto* turn = model->AddComponent<engine::CircleCollider2D>();
  turn->radius = 0.2f;
  model->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  auto* body = model->AddComponent<engine::Rigidbody>();
  // With no gravity and a frozen position the model stays on its item. Rotation is free about Y
  // alone, and angularDrag lets a spin run down.
  body->useGravity = false;
  body->angularDrag = 0.5f;
  body->constraints = engine::RigidbodyConstraints::FreezePosition |
                      engine::RigidbodyConstraints::FreezeRotationX |
                      engine::RigidbodyConstraints::FreezeRotationZ;
  auto* rotator = model->AddComponent<SouvenirStore3dItemRotator>();
  rotator->Item = item;
  rotator->ItemCollider = turn;
  rotator->body = body;
  container->Rotators.emplace_back(rotator);
  return o;
}

// A strip entry: its tap area, its name and picture, and a small preview
// that cannot be grabbed.
engine::GameObject* BuildMyItem() {
  using engine::GameObject;
  GameObject* o = GameObject::Create(SouvenirStoreMyItemsContainer::kEntryName);
  o->AddComponent<engine::BoxCollider2D>()->size = {1.6f, 0.7f};
  auto* entry = o->AddComponent<SouvenirStoreMyItem>();
  entry->NameText = scene::Label("Label", o->transform(), {0, 0, -0.02f});
  GameObject* picture = scene::Child("Picture", o->transform(), {0, -0.35f, -0.01f});
  auto* image = picture->AddComponent<AsyncImageScript>();
  image->Image = picture->AddComponent<engine::SpriteRenderer>();
  entry->ImageLoader = image;
  GameObject* preview = scene::Child("Preview", o->transform(), {0, 0.3f, -0.01f});
  preview->transform()->set_localScale({0.3f, 0.3f, 1});
  auto* small = preview->AddComponent<SouvenirStore3dItem>();
  // This container gets no collider, so taps fall to the entry's own box.
  small->ItemContainer = scene::Child("ItemContainer", preview->transform());
  small->SellItem = true;
  entry->Store3dItem = small;
  return o;
}

}  // namespace

void SouvenirStorePopup::BuildScene() {
  using engine::GameObject;
  using engine::Transform;
  // Both builders have to be registered before Resources::Load asks for their templates further
  // down.
  engine::Resources::Register(kItemTemplate, &Build3dItem);
  engine::Resources::Register(SouvenirStoreMyItemsContainer::kEntryTemplate, &BuildMyItem);
  GameObject* root = GameObject::Create(kSceneName);
  // Kept inactive while children and references are put in place, and switched on as the last
  // step, so that the components do not start half wired.
  root->SetActive(false);
  root->AddComponent<Popup>();
  // Takes the stack's draw order, so that the shop's objects are hit before
  // the stack's overlay, which would close the shop.
  root->AddComponent<engine::SpriteRenderer>();
  auto* store = root->AddComponent<SouvenirStorePopup>();
  Transform* t = root->transform();
  scene::Button("Backdrop", t, {0, 0, 1}, {7, 9});
  scene::Label("Title", t, {0, 4, 0}, Term(kTitleTerm));
  store->CoinsText = scene::Label("CoinsText", t, {-2, 3.4f, 0});
  store->TicketsText = scene::Label("TicketsText", t, {0, 3.4f, 0});
  store->BagText = scene::Label("BagText", t, {2, 3.4f, 0});
  store->SalesmanHappy =
      scene::Label("SalesmanHappy", t, {0, 2.6f, 0}, "The salesman smiles.")->gameObject();
  store->SalesmanNormal =
      scene::Label("SalesmanNormal", t, {0, 2.6f, 0}, "The salesman waits.")->gameObject();
  store->SalesmanMad =
      scene::Label("SalesmanMad", t, {0, 2.6f, 0}, "The salesman frowns.")->gameObject();
  // Created hidden, slots included; ShelfIn shows the shelf, and PlaceOnShelf switches on a slot
  // when it gets an entry.
  store->Shelf = scene::Child("Shelf", t, {0, 1.6f, 0}, false);
  for (size_t i = 0; i < kShelfSlots; ++i) {
    GameObject* slot =
        engine::Instantiate(engine::Resources::Load(kItemTemplate), store->Shelf->transform());
    slot->set_name("ShelfItem" + std::to_string(i + 1));
    // Three to a row.
    const size_t row = i / 3;
    const size_t column = i % 3;
    // Slot 4, counted from 0, is in row 1 and column 1, so x = -2 + 2 = 0 and y = -1.2.
    slot->transform()->set_localPosition(
        {-2 + 2.0f * static_cast<float>(column), -1.2f * static_cast<float>(row), -0.1f});
    slot->SetActive(false);
    auto* item = slot->GetComponent<SouvenirStore3dItem>();
    item->Store = store;
    store->Items.emplace_back(item);
  }
  GameObject* desk = scene::Child("Desk", t, kDeskAt);
  desk->AddComponent<engine::BoxCollider2D>()->size = kDeskSize;
  // BringToDesk takes its target from this object's position, so moving the desk moves the landing
  // point as well.
  auto* highlight = desk->AddComponent<SouvenirStoreDeskHighlight>();
  highlight->Store = store;
  GameObject* flash = scene::Child("DeskFlash", desk->transform(), {0, 0, 0.05f});
  highlight->Flash = flash->AddComponent<engine::SpriteRenderer>();
  highlight->Flash->set_color(engine::Color(1, 1, 1, 0));
  store->DeskHighlight = highlight;
  store->DeskText = scene::Label("DeskText", t, {0, -0.6f, 0});

  // The template a carried item's desk copy is made from stands at the bag.
  GameObject* bagItem = engine::Instantiate(engine::Resources::Load(kItemTemplate), t);
  bagItem->set_name("BackpackItem");
  bagItem->transform()->set_localPosition({2, 3.4f, -0.1f});
  bagItem->SetActive(false);
  store->BackpackItem = bagItem->GetComponent<SouvenirStore3dItem>();

  GameObject* strip = scene::Child("MyItems", t, {0, -3.4f, 0});
  auto* mine = strip->AddComponent<SouvenirStoreMyItemsContainer>();
  mine->Store = store;
  GameObject* list = scene::Child("MyItemsList", strip->transform(), {-2, 0, -0.05f});
  list->AddComponent<engine::BoxCollider2D>()->size = {14, 0.9f};
  auto* scroll = list->AddComponent<ListScrollScript>();
  // Scrolling stays off until EnableScroll has set its range.
  scroll->set_enabled(false);
  mine->ItemsContainer = scroll;
  // AddItem takes the parent and the y and z position from this hidden entry, and Entries finds
  // its siblings through it, so it has to remain a child of the list.
  GameObject* pattern = engine::Instantiate(
      engine::Resources::Load(SouvenirStoreMyItemsContainer::kEntryTemplate), list->transform());
  pattern->set_name("MyItemTemplate");
  pattern->transform()->set_localPosition({0, 0, -0.05f});
  pattern->SetActive(false);
  mine->ItemTemplate = pattern;
  store->MyItemsContainer = mine;
  store->EpicSound = scene::Sound("EpicSound", t, "SouvenirEpic", 1.6);
  store->CorrectLocationSound = scene::Sound("CorrectLocationSound", t, "SouvenirCorrect", 0.7);
  for (const char* clip : {"SouvenirTrash1", "SouvenirTrash2", "SouvenirTrash3"})
    store->TrashSounds.emplace_back(scene::Sound(clip, t, clip, 0.6));

  GameObject* bidding = scene::Child("Bidding", t, {0, -1.5f, 0}, false);
  GameObject* sliderObject = scene::Child("OfferSlider", bidding->transform());
  auto* slider = sliderObject->AddComponent<SliderScript>();
  slider->LeftMost = -1.5f;
  slider->RightMost = 1.5f;
  slider->ValueText = scene::Label("OfferText", sliderObject->transform(), {2.2f, 0, 0});
  GameObject* knob =
      scene::Child("OfferKnob", sliderObject->transform(), {slider->LeftMost, 0, -0.1f});
  knob->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
  auto* knobScript = knob->AddComponent<SliderButtonScript>();
  // Slider and knob need references to each other; both directions are set here.
  knobScript->Slider = slider;
  slider->SliderButton = knobScript;
  store->Slider = slider;
  store->Bidding = bidding;

  engine::Ref<SouvenirStorePopup> self(store);
  const auto button = [&](const char* name, engine::Vector3 at, const char* text,
                          std::function<void()> onTap, bool active) {
    GameObject* o = scene::Button(name, t, at, {1.6f, 0.7f}, active);
    scene::Label("Label", o->transform(), {0, 0, 0}, text);
    o->AddComponent<OnClickEvent>()->Receiver.push_back(std::move(onTap));
    return o;
  };
  // Like button, but hidden and without a tap handler: each desk button gets a behaviour of its
  // own that answers the click.
  const auto deskButton = [&](const char* name, engine::Vector3 at, const char* text) {
    GameObject* o = scene::Button(name, t, at, {1.6f, 0.7f}, false);
    scene::Label("Label", o->transform(), {0, 0, 0}, text);
    return o;
  };
  // Buy and Sell lie on the same spot, and PrepareBidding shows the one that fits the side of the
  // trade.
  store->BuyButton = deskButton("BuyButton", {-1.5f, -2.3f, -0.2f}, "Buy");
  store->BuyButton->AddComponent<SouvenirStoreBuyButton>()->Store = store;
  store->SellButton = deskButton("SellButton", {-1.5f, -2.3f, -0.2f}, "Sell");
  store->SellButton->AddComponent<SouvenirStoreSellButton>()->Store = store;
  store->CloseButton = deskButton("DeskCloseButton", {1.5f, -2.3f, -0.2f}, "Put back");
  store->CloseButton->AddComponent<SouvenirStoreCloseButton>()->Store = store;
  button(
      "CloseButton", {2.8f, 4, -0.2f}, "Leave",
      [self] {
        if (self) self->Close();
      },
      true);

  // The speech bubble covers the rest until it is closed, a dragged or
  // desk item too.
  GameObject* bubble =
      scene::Button("SpeechBubble", t, {0, 0.4f, SouvenirStore3dItem::kGrabZ - 1}, {7, 9}, false);
  store->BubbleText = scene::Label("BubbleText", bubble->transform());
  // This tap moves the dialogue on, as CloseBubble runs the callback that was given to showText.
  bubble->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->CloseBubble();
  });
  store->Bubble = bubble;

  const auto overlay = [&](const char* name, const char* text) {
    GameObject* o = scene::Button(name, t, {0, 0, -0.4f}, {7, 9}, false);
    scene::Label("Label", o->transform(), {0, 0, 0}, text);
    engine::Ref<GameObject> me(o);
    o->AddComponent<OnClickEvent>()->Receiver.push_back([me] {
      if (me) me->SetActive(false);
    });
    return o;
  };
  store->IntroOverlay1 =
      overlay("IntroOverlay1", "Drag a shelf item onto the desk to bargain for it.");
  store->IntroOverlay2 = overlay("IntroOverlay2", "Tap one of your souvenirs to offer it.");
  root->SetActive(true);
}

}  // namespace game
