/*
 * Runs the booster shop from opening to purchase. Show passes the booster type through
 * ParameterPassing, Start picks it up and asks for the price, and PriceReplied fills the offers
 * and lets the popup appear. Buy takes the payment, records it in paid_ and calls Grant; Granted
 * either closes the shop or leaves paid_ set for another try. buying bars overlapping purchases,
 * and destroyed_ makes late replies and taps harmless once the popup is closing itself. The quiz
 * is paused in Awake and released in OnDestroy.
 */
#include "game/economy/BuyBoostersPopup.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kBoosterField = "b";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";
constexpr const char* kAmountKey = "amount";
constexpr const char* kTypeKey = "type";

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void ResumeQuizClock() {
  if (AudioHandler* audio = engine::InstanceSlot<AudioHandler>().get();
      audio && audio->clock5Source)
    audio->clock5Source->UnPause();
}

// The totals again from the backend, through the city's display when
// there is one.
void ReloadTotals() {
  if (CurrencyManager* currency = CurrencyManager::Instance())
    currency->Refresh(true);
  else
    CurrencyManager::RefreshCoinsAndTickets();
}

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  return std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr});
}

}  // namespace

BuyBoostersPopup::Hooks& BuyBoostersPopup::hooks() {
  static Hooks h;
  return h;
}

// A pack of 20 gives 20 / 5 + 1 = 5; a pack of 22 gives 5.4, rounded up to 6. The division is done
// in float, since integer division would drop the fraction before the rounding.
int BuyBoostersPopup::SinglePrice(int packPrice) {
  return static_cast<int>(std::ceil(static_cast<float>(packPrice) / 5.0f + 1.0f));
}

void BuyBoostersPopup::Show(const std::string& type, bool shouldSilenceCityMusic) {
  engine::Debug::Log(kOpenLog + type);
  // Stored before the popup is opened, because Start reads the type from there and closes the shop
  // when it is missing.
  ParameterPassing::PutParameter(kBoosterTypeKey, type);
  if (PopupsManager* stack = PopupsManager::Instance())
    stack->ShowPopup(kTemplateName, {0, 0, 0}, true, true, false, false, true,
                     shouldSilenceCityMusic);
  if (!hooks().quizShown || !hooks().quizShown()) return;
  // Over a quiz the city's music goes quiet, street noise and all.
  if (hooks().silenceCityMusic) hooks().silenceCityMusic();
}

// Hides the offers until a price is known. The pause begun here is ended by OnDestroy, whichever
// way the popup closes.
void BuyBoostersPopup::Awake() {
  SetActive(Content, false);
  if (hooks().pauseQuizForShop) hooks().pauseQuizForShop(true);
}

void BuyBoostersPopup::Start() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // The type is taken out once read, so it does not linger for a later popup. The local bundle is
  // a copy and still holds it for the lookup below.
  ParameterPassing::ClearParameter(kBoosterTypeKey);
  const auto type = bundle ? bundle->find(kBoosterTypeKey) : Bundle::const_iterator{};
  // The test for a missing bundle must come first: without one, type is a default iterator that
  // may not be compared with anything.
  if (!bundle || type == bundle->end()) {
    DestroySelf(kMissingTypeLog, true);
    return;
  }
  BoosterType = type->second;

  std::shared_ptr<engine::Sprite> picture;
  if (BoosterType == BoosterTypes::Booster5050)
    picture = Booster5050Sprite;
  else if (BoosterType == BoosterTypes::BoosterFreeze)
    picture = BoosterFreezeSprite;
  else if (BoosterType == BoosterTypes::BoosterBullseye)
    picture = BoosterBullseyeSprite;
  else if (BoosterType == BoosterTypes::BoosterRespin)
    picture = BoosterRespinSprite;
  else if (BoosterType == BoosterTypes::BoosterMagnet)
    picture = BoosterMagnetSprite;
  else if (BoosterType == BoosterTypes::BoosterSwapJobs)
    picture = BoosterSwapSprite;
  else {
    // An unknown type ends here, before any price is requested.
    DestroySelf(kUnknownTypeLog + BoosterType);
    return;
  }
  if (BoosterSpriteX1) BoosterSpriteX1->sprite = picture;
  if (BoosterSpriteX5) BoosterSpriteX5->sprite = picture;

  std::string key = BoosterType;
  // The term key is the prefix plus the type in capitals, so a type "abc" would look up
  // "Boosters/BUY_BOOSTERS_DESC_ABC". The cast to unsigned char is needed because toupper is
  // undefined for negative char values.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (BoosterDescription)
    BoosterDescription->text = TrekvaleManager::GetTranslatedTerm(kDescriptionTermPrefix + key);

  // The price may come back after the player has closed the popup, so the callback holds a Ref and
  // tests it.
  engine::Ref<BuyBoostersPopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kPriceScript,
                         FormFields{{kBoosterField, BoosterType}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->PriceReplied(reply);
                         });
}

void BuyBoostersPopup::PriceReplied(const std::optional<Json>& reply) {
  // A popup that has already given up ignores the price, so it neither fills its labels nor
  // reports the reply.
  if (destroyed_) return;
  const Json* data = reply ? JsonReader::Object(*reply, kDataKey) : nullptr;
  if (!reply || !JsonReader::Has(*reply, kSuccessKey) || !data || !data->is_object()) {
    // A reply that did not read has had the request client's popup.
    if (reply) WwwManager::ReportUnusableReply(kPriceScript, "it quotes no price");
    DestroySelf(kNoPriceLog);
    return;
  }
  priceX5 = JsonReader::Int(*data, kAmountKey);
  // The backend quotes the pack only; the single price is derived from it, and both share one
  // currency.
  priceX1 = SinglePrice(priceX5);
  priceType = JsonReader::String(*data, kTypeKey);
  const bool coins = priceType == kPriceCoins;
  // Checked before any label is set, so a price in an unknown currency is never shown or charged.
  if (!coins && priceType != kPriceTickets) {
    WwwManager::ReportUnusableReply(kPriceScript, "its price is in no known currency");
    DestroySelf(kUnknownCurrencyLog + priceType);
    return;
  }
  if (PriceTextX1) PriceTextX1->text = std::to_string(priceX1);
  if (PriceTextX5) PriceTextX5->text = std::to_string(priceX5);
  SetActive(CoinsSymbolX1, coins);
  SetActive(CoinsSymbolX5, coins);
  SetActive(TicketsSymbolX1, !coins);
  SetActive(TicketsSymbolX5, !coins);
  SetActive(Content, true);
  // Lifted last, when the labels, symbols and content are ready; the template starts with it off.
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
}

void BuyBoostersPopup::Buy(int amount) {
  if (buying || destroyed_ || amount < 1) return;
  // If a pack of 5 was paid for and not granted, a tap on the single button also lands here and
  // asks for those 5, with no new charge.
  if (paid_) {
    // Paid for already: only the boosters are asked for, whichever button.
    buying = true;
    Grant();
    return;
  }
  const int price = amount == kPackAmount ? priceX5 : priceX1;
  // Both prices are 0 until the reply comes, so an early call stops here. It also keeps a negative
  // price from turning the charge below into a gain.
  if (price < 1) return;
  // Set before the payment starts, so a double tap cannot pay twice. Each path that ends without a
  // purchase has to clear it again, or the buttons would stay dead.
  buying = true;

  engine::Ref<BuyBoostersPopup> self(this);
  // Captured by value, so the grant and the tracking use the amount, price and currency that were
  // charged.
  const Paid purchase{amount, price, priceType};
  auto paid = [self, purchase](bool ok) {
    if (!self) return;
    if (!ok) {
      self->buying = false;
      return;
    }
    // Recorded before Grant, which reads the amount from it; from here on a failure is retried and
    // not charged again.
    self->paid_ = purchase;
    self->Grant();
  };
  if (priceType == kPriceCoins) {
    // The shortfall is what the popup is told: with a price of 20 and 15 coins it gets 5. No
    // payment is started, so buying is released first.
    if (CurrencyManager::Coins() < price) {
      buying = false;
      CurrencyManager::ShowInsufficientCoinsPopUp(price - CurrencyManager::Coins());
      return;
    }
    CurrencyManager::AddCoins(-price, false, paid);
  } else if (priceType == kPriceTickets) {
    if (CurrencyManager::Tickets() < price) {
      buying = false;
      CurrencyManager::ShowInsufficientTicketsPopUp(price - CurrencyManager::Tickets());
      return;
    }
    CurrencyManager::AddTickets(-price, false, paid);
  } else {
    buying = false;
  }
}

// Needs paid_ to be set, as it is dereferenced unchecked; both callers in Buy see to that. The
// amount comes from the payment, not from the button tapped. buying stays true until Granted has
// the answer.
void BuyBoostersPopup::Grant() {
  engine::Ref<BuyBoostersPopup> self(this);
  CurrencyManager::AddBoosters(BoosterType, paid_->amount, [self](bool ok) {
    if (self) self->Granted(ok);
  });
}

void BuyBoostersPopup::Granted(bool ok) {
  if (!ok) {
    // The backend keeps the payment as a credit: the popup stays usable,
    // and the next tap asks for these boosters only.
    engine::Debug::LogWarning(kNotGrantedLog);
    // paid_ is left set on purpose: it is what sends the next tap straight to Grant.
    buying = false;
    ReloadTotals();
    return;
  }
  // Copied out before the reset, since the tracking below still needs the payment's details.
  const Paid purchase = *paid_;
  paid_.reset();
  const bool coins = purchase.currency == kPriceCoins;
  const std::string price = std::to_string(purchase.price);
  // One price field carries the cost and the other is "0": a pack bought for 20 tickets sends
  // coin_price "0", ticket_price "20" and amount "5".
  Kelm::TrackMultiParametricEvent(kBoughtEvent, {{"booster_type", BoosterType},
                                                 {"coin_price", coins ? price : "0"},
                                                 {"ticket_price", coins ? "0" : price},
                                                 {"amount", std::to_string(purchase.amount)}});
  if (coins)
    CurrencyManager::LogCoinsSpent(purchase.price, CurrencyReasons::Boosters);
  else
    CurrencyManager::LogTicketsSpent(purchase.price, CurrencyReasons::Boosters);
  ParameterPassing::PutResult(kBoostersBoughtResult, "1");
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayBuySound();
  ResumeQuizClock();
  // The quiz's booster buttons take their look from the new counts; its
  // answers open again in OnDestroy.
  if (hooks().recolorQuizBoosters) hooks().recolorQuizBoosters();
  // Set directly because DestroySelf would log a warning, and a finished purchase is no failure.
  // buying also stays true, so further taps do nothing.
  destroyed_ = true;
  engine::Destroy(gameObject());
}

// The first reason wins: once the popup is closing, later calls neither log nor destroy again.
void BuyBoostersPopup::DestroySelf(const std::string& why, bool error) {
  if (destroyed_) return;
  destroyed_ = true;
  if (error)
    engine::Debug::LogError(why);
  else
    engine::Debug::LogWarning(why);
  engine::Destroy(gameObject());
}

// Reached after a purchase, a failure or the close button alike, so the quiz's release belongs
// here and not in each of those paths.
void BuyBoostersPopup::OnDestroy() {
  if (hooks().pauseQuizForShop) hooks().pauseQuizForShop(false);
  ResumeQuizClock();
}

engine::GameObject* BuyBoostersPopup::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kTemplateName);
  auto* popup = root->AddComponent<Popup>();
  // Shown once the price has come.
  popup->AllowShow = false;
  auto* shop = root->AddComponent<BuyBoostersPopup>();
  // The button callbacks capture this Ref and test it, so they do nothing once the shop is gone.
  engine::Ref<BuyBoostersPopup> self(shop);
  shop->Booster5050Sprite = NamedSprite("Booster5050");
  shop->BoosterFreezeSprite = NamedSprite("BoosterFreeze");
  shop->BoosterBullseyeSprite = NamedSprite("BoosterBullseye");
  shop->BoosterRespinSprite = NamedSprite("BoosterRespin");
  shop->BoosterMagnetSprite = NamedSprite("BoosterMagnet");
  shop->BoosterSwapSprite = NamedSprite("BoosterSwap");

  GameObject* content = GameObject::Create("Content", root->transform());
  // Everything visible hangs under this one object, so a single switch reveals the offers when the
  // price is in.
  content->SetActive(false);
  shop->Content = content;
  GameObject* backdrop = GameObject::Create("Backdrop", content->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  // Sprites under the colliders give them the popup's draw order, so taps
  // reach them over the stack's overlay.
  backdrop->AddComponent<engine::SpriteRenderer>();
  backdrop->AddComponent<engine::BoxCollider2D>()->size = {6, 5};
  GameObject* description = GameObject::Create("BoosterDescription", content->transform());
  description->transform()->set_localPosition({0, 1.6f, 0});
  shop->BoosterDescription = description->AddComponent<engine::TextLabel>();

  // One offer per side: its button, the booster's picture, the price and
  // both currency symbols.
  struct Offer {
    const char* name;
    int amount;
    float x;
    engine::Ref<engine::SpriteRenderer>* picture;
    engine::Ref<engine::TextLabel>* price;
    engine::Ref<GameObject>* coins;
    engine::Ref<GameObject>* tickets;
  };
  const Offer offers[] = {
      {"BuyX1Button", 1, -1.4f, &shop->BoosterSpriteX1, &shop->PriceTextX1, &shop->CoinsSymbolX1,
       &shop->TicketsSymbolX1},
      {"BuyX5Button", kPackAmount, 1.4f, &shop->BoosterSpriteX5, &shop->PriceTextX5,
       &shop->CoinsSymbolX5, &shop->TicketsSymbolX5},
  };
  for (const Offer& offer : offers) {
    GameObject* button = GameObject::Create(offer.name, content->transform());
    button->transform()->set_localPosition({offer.x, -0.4f, 0});
    button->AddComponent<engine::SpriteRenderer>();
    // Buttons 2.2 wide centred at -1.4 and 1.4 cover -2.5 to -0.3 and 0.3 to 2.5, which leaves a
    // gap of 0.6 between them and keeps both inside the backdrop's 6.
    button->AddComponent<engine::BoxCollider2D>()->size = {2.2f, 2.4f};
    // A copy for the callback to capture: the offers array is local and is gone by the time a
    // button is tapped.
    const int amount = offer.amount;
    button->AddComponent<OnClickEvent>()->Receiver.push_back([self, amount] {
      if (self) self->Buy(amount);
    });
    GameObject* picture = GameObject::Create("BoosterSprite", button->transform());
    picture->transform()->set_localPosition({0, 0.4f, 0});
    *offer.picture = picture->AddComponent<engine::SpriteRenderer>();
    GameObject* price = GameObject::Create("PriceText", button->transform());
    price->transform()->set_localPosition({0.2f, -0.8f, 0});
    *offer.price = price->AddComponent<engine::TextLabel>();
    GameObject* coins = GameObject::Create("CoinsSymbol", button->transform());
    coins->transform()->set_localPosition({-0.5f, -0.8f, 0});
    coins->AddComponent<engine::SpriteRenderer>();
    *offer.coins = coins;
    GameObject* tickets = GameObject::Create("TicketsSymbol", button->transform());
    // Same spot as the coins symbol, which works because PriceReplied turns on exactly one of the
    // two.
    tickets->transform()->set_localPosition({-0.5f, -0.8f, 0});
    tickets->AddComponent<engine::SpriteRenderer>();
    *offer.tickets = tickets;
  }

  GameObject* close = GameObject::Create("CloseButton", content->transform());
  close->transform()->set_localPosition({2.6f, 2.1f, 0});
  close->AddComponent<engine::SpriteRenderer>();
  // Centred at (2.6, 2.1), the 0.8 square reaches 3.0 and 2.5, flush with the backdrop's corner
  // and clear of the buttons, whose tops are at 0.8.
  close->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self->gameObject());
  });
  return root;
}

}  // namespace game
