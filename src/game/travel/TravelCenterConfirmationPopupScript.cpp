/*
 * Shows a ticket for sale, buys it and brings it back after a card purchase, and runs a plainer
 * information popup on the same slide. SetTravelWay stores the record, fills in the ticket and
 * raises it; the yes button leads to BuyTicket, which sends the request, and the reply comes back
 * to Answered, which branches on its code. The card offer takes a detour through the buy-item
 * popup and ends in BoughtCard. Whether a popup is up is read from its backdrop's collider, not
 * from a flag of its own. The two Build functions create the objects and wire the fields, so they
 * come before the rest.
 */
#include "game/travel/TravelCenterConfirmationPopupScript.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

// Over the whole travel center: a tap beside the ticket reaches nothing
// behind it.
constexpr engine::Vector2 kBackdropSize{20, 12};
// The ticket and its backdrop are siblings under one parent, so both depths are measured from that
// parent; the buttons' own offsets of -0.02 come on top of the popup's -2.
constexpr float kPopupZ = -2;
constexpr float kBackdropZ = -1.95f;
constexpr engine::Vector2 kButtonSize{2.4f, 0.8f};
constexpr engine::Vector2 kCloseSize{0.7f, 0.7f};
constexpr engine::Vector2 kCardSize{1.6f, 1};

// Each frame the rest of the way shrinks by the share of the second gone;
// when the second is over it is exactly there.
engine::Routine Move(engine::Ref<engine::Transform> t, float y) {
  // The start is kept as a double so that the short differences stay exact even when the clock has
  // run for long.
  const double start = engine::Time::time();
  // The transform is tested again after each wait because it can be destroyed between two frames.
  while (t && engine::Time::time() - start < TravelCenterSlide::kMoveSeconds) {
    const float share = std::clamp(
        static_cast<float>((engine::Time::time() - start) / TravelCenterSlide::kMoveSeconds), 0.0f,
        1.0f);
    const engine::Vector3 at = t->localPosition();
    // With 8 units left at 0.25 s, this frame moves 2 and leaves 6. The step depends on how many
    // frames have run, so the place at a given moment is not fixed; only the end is.
    t->set_localPosition({at.x, at.y + (y - at.y) * share, at.z});
    co_await engine::NextFrame{};
  }
  if (!t) co_return;
  // The loop can end short of the target, since its last share is below 1; this puts y exactly
  // there and keeps x and z.
  const engine::Vector3 at = t->localPosition();
  t->set_localPosition({at.x, y, at.z});
}

// The collider switches at once while the picture takes 0.2 s to fade. Taps are therefore blocked
// from the start of a rise and let through from the start of a fall, and Shown relies on that.
void Backdrop(engine::GameObject* bg, bool on) {
  if (!bg) return;
  if (auto* box = bg->GetComponent<engine::BoxCollider2D>()) box->set_enabled(on);
  if (auto* fade = bg->GetComponent<AlphaScript>())
    fade->Animate(on ? 0.0f : 1.0f, on ? 1.0f : 0.0f, TravelCenterSlide::kFadeSeconds);
}

// The popup owns the coroutine handle and lends it here, so one popup has one slide at a time.
void Slide(engine::Behaviour& popup, engine::Coroutine& running, engine::GameObject* bg, bool in) {
  Backdrop(bg, in);
  // Without this, a close during the rise would leave two moves pulling y towards 0 and -15 in the
  // same frames. The new move starts from wherever the popup is and takes its full second.
  if (running.running()) popup.StopCoroutine(running);
  running =
      popup.StartCoroutine(Move(engine::Ref<engine::Transform>(popup.transform()),
                                in ? TravelCenterSlide::kShownY : TravelCenterSlide::kHiddenY));
}

// Builds the backdrop in its hidden state, to match a popup that starts below the screen.
engine::GameObject* Backdrop(const std::string& name, engine::Transform* parent) {
  engine::GameObject* bg = scene::Button(name, parent, {0, 0, kBackdropZ}, kBackdropSize);
  scene::Sprite(bg, "PopupBackground", 20);
  // Left enabled, the still invisible backdrop would take taps for the whole screen, and Shown
  // would report the popup as up before its first show.
  bg->GetComponent<engine::BoxCollider2D>()->set_enabled(false);
  bg->AddComponent<AlphaScript>()->alpha = 0;
  return bg;
}

// This and the two helpers like it skip an unset or destroyed reference, so a layout may leave out
// parts of the ticket.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Enable(const engine::Ref<engine::SpriteRenderer>& r, bool on) {
  if (r) r->set_enabled(on);
}

// Destination and transport must match together: a train to 88 counts, a boat to 88 does not.
bool IntroDestination(const game::TravelWay& t) {
  using C = TravelCenterConfirmationPopupScript;
  return (t.DestinationId == C::kIntroTrainDestination &&
          t.TransportationType == TransportationTypes::TRAIN) ||
         (t.DestinationId == C::kIntroBoatDestination &&
          t.TransportationType == TransportationTypes::BOAT);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void TravelCenterSlide::Show(engine::Behaviour& popup, engine::Coroutine& running,
                             engine::GameObject* bg) {
  Slide(popup, running, bg, true);
}

void TravelCenterSlide::Hide(engine::Behaviour& popup, engine::Coroutine& running,
                             engine::GameObject* bg) {
  Slide(popup, running, bg, false);
}

// True from the moment a rise begins and false from the moment a fall begins, though the popup is
// still sliding. Without a backdrop or its collider the answer is false.
bool TravelCenterSlide::Shown(const engine::Behaviour& popup, const engine::GameObject* bg) {
  const auto* box = bg ? bg->GetComponent<engine::BoxCollider2D>() : nullptr;
  return popup.gameObject()->activeInHierarchy() && box && box->enabled();
}

// The popup is reused for one ticket after another, so each part that an earlier ticket may have
// changed is set again here. A null record is stored too, which makes BuyTicket refuse, and the
// popup is not raised.
void TravelCenterConfirmationPopupScript::SetTravelWay(std::shared_ptr<game::TravelWay> t) {
  TravelWay = std::move(t);
  if (!TravelWay) {
    engine::Debug::LogWarning(kNoTicketLog);
    return;
  }
  const game::TravelWay& way = *TravelWay;
  game::TravelCenter* center = TravelCenter.get();
  // Settled before anything is drawn, because the buttons, the price text and later the purchase
  // depend on it.
  IsIntroTicket = center && center->IsIntro && IntroDestination(way);

  // Undoes the look setItemOwned may have left from the ticket before.
  Enable(ButtonBackground, true);
  Enable(Button, true);
  Enable(OwnedButtonBackground, false);
  engine::GameObject* offer = ItemButton ? ItemButton->gameObject() : nullptr;
  if (IsIntroTicket) {
    Show(Player::Data().currentCityId == kLuigiCity ? LuigiIcon : WashingtonIcon, true);
    Show(LuigiFinger, true);
    if (ButtonIcon) ButtonIcon->gameObject()->SetActive(false);
    if (offer) offer->SetActive(false);
    Show(CloseButton, false);
  } else {
    Show(LuigiIcon, false);
    Show(WashingtonIcon, false);
    Show(LuigiFinger, false);
    if (ButtonIcon) ButtonIcon->gameObject()->SetActive(true);
    // The tabbed layout has no card offer.
    if (offer) offer->SetActive(center != nullptr);
    Show(CloseButton, true);
  }

  SetText(TicketDestinationName, way.DestinationCityName + ", " + way.DestinationCountryName);
  // Only the text says free; the record keeps its price, which is why BuyTicket has to test for
  // the intro ticket before it compares coins.
  const std::string cost = IsIntroTicket ? TrekvaleManager::GetTranslatedTerm(kFreeTerm)
                                         : std::to_string(way.DiscountedPrice);
  SetText(TicketCost, cost);
  SetText(PopupCost, cost);
  SetText(TicketEnergy, std::to_string(way.EnergyGain) + "%");
  SetText(TicketDeparture, way.getWaitTimeTextLong(" "));
  // The saving in coins: a price of 500 discounted to 400 shows 100.
  SetText(PopupTicketDiscount, std::to_string(way.Price - way.DiscountedPrice));

  for (const auto* top : {&FlightTicketTop, &TrainTicketTop, &FerryTicketTop, &BusTicketTop})
    Show(*top, false);
  Show(HasCardObject, false);
  Show(BuyCardObject, false);
  // With 0 the card offer ignores taps; it gets an id again below only when the card is not held.
  if (ItemButton) ItemButton->ItemId = 0;

  // Flight is the starting choice, so its case has only the held flag to set. A transport without
  // a case would show as a flight with no card held.
  const engine::Ref<engine::GameObject>* top = &FlightTicketTop;
  std::shared_ptr<engine::Sprite> card = FlightCardSprite;
  bool held = false;
  int64_t cardId = kFlightCardId;
  switch (way.TransportationType) {
    case TransportationTypes::FLIGHT:
      held = center && center->HasFlightCard;
      break;
    case TransportationTypes::TRAIN:
      top = &TrainTicketTop;
      card = TrainCardSprite;
      held = center && center->HasTrainCard;
      cardId = kTrainCardId;
      break;
    case TransportationTypes::BOAT:
      top = &FerryTicketTop;
      card = BoatCardSprite;
      held = center && center->HasBoatCard;
      cardId = kBoatCardId;
      break;
    case TransportationTypes::BUS:
      top = &BusTicketTop;
      card = BusCardSprite;
      held = center && center->HasBusCard;
      cardId = kBusCardId;
      break;
  }
  Show(*top, true);
  if (CardSpriteRenderer) CardSpriteRenderer->sprite = card;
  // This test comes before the held one: held is also false without a controller, and would
  // otherwise lead to an offer.
  if (!center) {
    // Nothing held nor offered here.
  } else if (held) {
    Show(HasCardObject, true);
    // The bus card keeps the normal look.
    if (way.TransportationType != TransportationTypes::BUS) setItemOwned();
  } else {
    Show(BuyCardObject, true);
    if (ItemButton) ItemButton->ItemId = cardId;
  }
  ShowPopup();
}

// Only renderers change. The yes button's object and collider stay active, so the ticket can still
// be bought with the card held.
void TravelCenterConfirmationPopupScript::setItemOwned() {
  Enable(ButtonBackground, false);
  Enable(Button, false);
  Enable(OwnedButtonBackground, true);
}

void TravelCenterConfirmationPopupScript::BuyTicket() {
  if (!TravelWay) {
    engine::Debug::LogWarning(kNoTicketLog);
    return;
  }
  // The answer of the first tap is what the popup waits for.
  if (TravelTicketsManager::Buying()) {
    // Leaves before the loading indicator or the popup is touched, so the purchase under way goes
    // on undisturbed.
    engine::Debug::Log(kBuyingLog);
    return;
  }
  // The flag dates from when the ticket was shown, while TravelWay is a public field that may have
  // been replaced since, so the record is checked again.
  const bool free = IsIntroTicket && IntroDestination(*TravelWay);
  if (!free && CurrencyManager::Coins() < TravelWay->DiscountedPrice) {
    // Passes the missing amount, not the price: 300 coins against a price of 450 gives 150.
    CurrencyManager::ShowInsufficientCoinsPopUp(TravelWay->DiscountedPrice -
                                                CurrencyManager::Coins());
    return;
  }
  ShowLoading();
  // The reply may come after the popup is destroyed, so the callback holds a reference it can test
  // instead of a bare this. It also carries its own copy of free, as another ticket may have
  // changed IsIntroTicket by then.
  engine::Ref<TravelCenterConfirmationPopupScript> self(this);
  TravelTicketsManager::Buy(
      *TravelWay,
      [self, free](bool success, int code, int64_t ticketId) {
        if (self) self->Answered(success, code, ticketId, free);
      },
      free);
  // The ticket leaves while the request is still out; the loading indicator, a separate object,
  // stays until Answered puts it away.
  ClosePopup();
}

// Handles the reply in order: put the indicator away, sort out failures, then do what follows a
// purchase. The intro flag is the one BuyTicket sent, not the popup's present state.
void TravelCenterConfirmationPopupScript::Answered(bool success, int code, int64_t ticketId,
                                                   bool intro) {
  HideLoading();
  // No reply, one that could not be used (the player has been told), or
  // a no without a reason.
  if (!success && code <= kCodeBought) return ClosePopup();
  const int64_t price = TravelWay ? TravelWay->DiscountedPrice : 0;
  // Success counts as bought whatever code came with it, so the cases for 1 and 2 are reached only
  // by refusals.
  if (success) code = kCodeBought;
  switch (code) {
    case kCodeShortOfCoins:
      // What he lacks by the server's count.
      CurrencyManager::RefreshCoinsAndTickets([price] {
        CurrencyManager::ShowInsufficientCoinsPopUp(
            std::max<int64_t>(1, price - CurrencyManager::Coins()));
      });
      return;
    // The player already has this ticket, so it is marked as bought and the layout is told, but no
    // ticket id is stored and no purchase popup opens.
    case kCodeHeldTicket:
      engine::PlayerPrefs::SetInt(kBoughtTicketPref, 1);
      ClosePopup();
      if (Bought) Bought(code);
      return;
    case kCodeBought:
      break;
    default:
      return;
  }
  engine::PlayerPrefs::SetInt(kBoughtTicketPref, 1);
  // The intro purchase ends by loading the city's scene, so the purchase popup, the refreshes and
  // the Bought callback below are passed over.
  if (intro) {
    const std::optional<std::string>& scene = Player::Data().currentCitySceneName;
    if (scene && !scene->empty())
      SceneLoadingScript::Load(*scene, false, false);
    else
      engine::Debug::LogWarning(kNoSceneLog);
    return;
  }
  if (TravelWay) TravelWay->TicketId = ticketId;
  // The id is put in place before the purchase popup is shown, so that it is there when the popup
  // opens.
  ParameterPassing::PutParameter(DepartureTicket::kTicketIdParameter, std::to_string(ticketId));
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(DepartureTicket::kPurchasePrioPopup, true, true);
  ClosePopup();
  CurrencyManager::RefreshCoinsAndTickets();
  if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
    tickets->Refresh(false, [] {
      // The screen may have closed while the tickets were fetched.
      if (game::TravelCenter* center = game::TravelCenter::Instance())
        center->RefreshAllTickets();
      else
        engine::Debug::Log(kClosedLog);
    });
  // Called once the refreshes have been started, not when they are done; a listener should not
  // count on new coins or tickets yet.
  if (Bought) Bought(code);
}

// Runs after the buy-item popup reports this card as bought. The id is cleared first so that
// another tap on the offer cannot buy the card twice.
void TravelCenterConfirmationPopupScript::BoughtCard() {
  if (ItemButton) ItemButton->ItemId = 0;
  Show(HasCardObject, true);
  Show(BuyCardObject, false);
  game::TravelCenter* center = TravelCenter.get();
  // Without a controller there is nothing to recompute the discount, so the price on the ticket
  // stays.
  if (!center) return;
  engine::Ref<TravelCenterConfirmationPopupScript> self(this);
  // The record is the controller's own: the refresh writes its new price.
  center->Refresh([self] {
    // The refresh answers later, when the popup may be gone or its record cleared, so both are
    // tested again.
    if (!self || !self->TravelWay) return;
    const std::string cost = std::to_string(self->TravelWay->DiscountedPrice);
    SetText(self->TicketCost, cost);
    SetText(self->PopupCost, cost);
  });
}

// Raises the ticket as it was last filled in. SetTravelWay ends here, and the card offer calls it
// alone to bring the same ticket back.
void TravelCenterConfirmationPopupScript::ShowPopup() {
  TravelCenterSlide::Show(*this, slide_, Background.get());
}

void TravelCenterConfirmationPopupScript::ClosePopup() {
  TravelCenterSlide::Hide(*this, slide_, Background.get());
}

bool TravelCenterConfirmationPopupScript::Shown() const {
  return TravelCenterSlide::Shown(*this, Background.get());
}

void TravelCenterConfirmationPopupScript::ShowLoading() {
  engine::GameObject* loading = LoadingContainer.get();
  if (!loading) return;
  // A drop from the purchase before may still be waiting; left running, it would switch the new
  // indicator off within 0.58 s. Its tweens are killed for the same reason, as they would go on
  // shrinking it.
  if (loading_.running()) StopCoroutine(loading_);
  engine::Tweens::Kill(loading);
  loading->SetActive(true);
  engine::Transform* t = loading->transform();
  t->set_position({0, 0, t->position().z});
  // A dismissed indicator shrank to nothing.
  t->set_localScale({1, 1, 1});
}

// Does nothing when the indicator is already off. Otherwise it falls to -10 and shrinks together,
// and the object is switched off after the same time.
void TravelCenterConfirmationPopupScript::HideLoading() {
  engine::GameObject* loading = LoadingContainer.get();
  if (!loading || !loading->activeSelf()) return;
  engine::Transform* t = loading->transform();
  engine::Tweens::Move(t, {0, kLoadingDropY, t->localPosition().z}, kLoadingSeconds)
      .SetEase(engine::Ease::InOutCubic);
  engine::Tweens::Scale(t, {0, 0, 0}, kLoadingSeconds).SetEase(engine::Ease::OutCubic);
  if (loading_.running()) StopCoroutine(loading_);
  loading_ = StartCoroutine(DropLoading());
}

engine::Routine TravelCenterConfirmationPopupScript::DropLoading() {
  // Waits as long as the two tweens last; a shorter wait would cut the motion off.
  co_await engine::WaitForSeconds(kLoadingSeconds);
  if (LoadingContainer) LoadingContainer->SetActive(false);
}

void BuyTicketYesButton::Awake() { Handle(messages::kClicked, &BuyTicketYesButton::Clicked); }

void BuyTicketYesButton::Clicked() {
  // Set on the tap itself, before it is known whether the purchase goes through.
  engine::PlayerPrefs::SetInt(TravelCenterConfirmationPopupScript::kBuyPref, 1);
  if (Popup) Popup->BuyTicket();
}

void BuyTicketCloseButton::Awake() { Handle(messages::kClicked, &BuyTicketCloseButton::Clicked); }

void BuyTicketCloseButton::Clicked() {
  // The intro ticket leaves only through its purchase.
  if (Popup && !Popup->IsIntroTicket) Popup->ClosePopup();
}

void BuyTicketItemButton::Awake() { Handle(messages::kClicked, &BuyTicketItemButton::Clicked); }

void BuyTicketItemButton::Clicked() {
  if (ItemId <= 0 || !Popup) return;
  // Id and popup are copied because the callback and the delayed opening run later, when the
  // button's own fields may have changed.
  const int64_t itemId = ItemId;
  engine::Ref<TravelCenterConfirmationPopupScript> popup = Popup;
  popup->ClosePopup();
  // Set before the buy-item popup opens, so that its result finds a receiver.
  BuyItemPopup::Callback() = [popup, itemId] {
    if (!popup) return;
    // The ticket comes back whether or not the card was bought; only the check below decides about
    // the card.
    popup->ShowPopup();
    // Both results must be present and the id must match as text, so 9 is compared as "9". A
    // result for another item does not count as this card.
    const auto results = ParameterPassing::GetResultBundle();
    if (results && results->count(BuyItemPopup::kItemBoughtResult) &&
        results->count(BuyItemPopup::kItemIdResult) &&
        results->at(BuyItemPopup::kItemIdResult) == std::to_string(itemId))
      popup->BoughtCard();
    // Cleared after reading, so that the next card offer does not find this purchase and take it
    // for its own.
    ParameterPassing::ClearResults();
  };
  // The delay equals the backdrop's fade of 0.2 s; the ticket itself is still sliding down when
  // the other popup opens.
  Invoke(
      "OpenBuyItem",
      [itemId] { BuyItemPopup::ShowBuyItemPopup(itemId, false, false, false, false); }, kOpenDelay);
}

TravelCenterConfirmationPopupScript* TravelCenterConfirmationPopupScript::Build(
    engine::Transform* parent) {
  using engine::GameObject;
  GameObject* bg = Backdrop(kBackgroundName, parent);
  GameObject* root = scene::Child(kObjectName, parent, {0, TravelCenterSlide::kHiddenY, kPopupZ});
  auto* popup = root->AddComponent<TravelCenterConfirmationPopupScript>();
  popup->Background = bg;
  engine::Transform* t = root->transform();
  // The ticket art's offset of 0.05 puts it at -1.95, level with the backdrop, so the orders 21
  // and 20 are what tells the two apart.
  scene::Sprite(scene::Child("Ticket", t, {0, 0, 0.05f}), "TravelCenterTicket", 21);

  struct Top {
    const char* name;
    engine::Ref<GameObject>* slot;
  };
  // Each entry pairs an object name, which is also its art name, with the field it fills. The four
  // tops share one place, and SetTravelWay shows one of them.
  for (const Top& top :
       {Top{"FlightTicketTop", &popup->FlightTicketTop},
        Top{"TrainTicketTop", &popup->TrainTicketTop},
        Top{"FerryTicketTop", &popup->FerryTicketTop}, Top{"BusTicketTop", &popup->BusTicketTop}}) {
    GameObject* go = scene::Child(top.name, t, {0, 2.2f, 0}, false);
    scene::Sprite(go, top.name, 22);
    *top.slot = go;
  }
  popup->TicketDestinationName = scene::Label("TicketDestinationName", t, {0, 1.4f, -0.01f});
  popup->TicketCost = scene::Label("TicketCost", t, {-1.5f, 0.6f, -0.01f});
  popup->TicketEnergy = scene::Label("TicketEnergy", t, {0, 0.6f, -0.01f});
  popup->TicketDeparture = scene::Label("TicketDeparture", t, {1.5f, 0.6f, -0.01f});
  popup->PopupTicketDiscount = scene::Label("PopupTicketDiscount", t, {0, 0, -0.01f});

  popup->FlightCardSprite = scene::Art("FlightCard");
  popup->TrainCardSprite = scene::Art("TrainCard");
  popup->BoatCardSprite = scene::Art("BoatCard");
  popup->BusCardSprite = scene::Art("BusCard");
  popup->CardSpriteRenderer = scene::Picture("CardSprite", t, {-1.5f, -1, -0.01f}, 22);
  GameObject* has = scene::Child("HasCardObject", t, {0, -1, -0.01f}, false);
  scene::Label("Text", has->transform(), {0, 0, 0}, "Card held");
  popup->HasCardObject = has;
  // The offer's text hangs under this button, so switching the button off hides the text as well,
  // even when SetTravelWay has just turned BuyCardObject on. The intro ticket relies on this.
  GameObject* offer = scene::Button(kItemName, t, {0.8f, -1, -0.02f}, kCardSize);
  auto* item = offer->AddComponent<BuyTicketItemButton>();
  item->Popup = popup;
  popup->ItemButton = item;
  GameObject* buyCard = scene::Child("BuyCardObject", offer->transform(), {0, 0, 0}, false);
  scene::Label("Text", buyCard->transform(), {0, 0, -0.01f}, "Buy the card");
  popup->BuyCardObject = buyCard;

  GameObject* yes = scene::Button(kYesName, t, {0, -2.2f, -0.02f}, kButtonSize);
  yes->AddComponent<BuyTicketYesButton>()->Popup = popup;
  // This renderer sits on the button's own object, next to the collider. That is why the owned
  // look switches renderers and not objects: switching this object off would end the taps too.
  popup->ButtonBackground = scene::Sprite(yes, "BuyButtonBackground", 22);
  popup->Button = scene::Picture("Button", yes->transform(), {0, 0, -0.005f}, 23);
  popup->OwnedButtonBackground =
      scene::Picture("OwnedButtonBackground", yes->transform(), {0, 0, -0.004f}, 22);
  popup->OwnedButtonBackground->set_enabled(false);
  popup->ButtonIcon = scene::Picture("ButtonIcon", yes->transform(), {-0.8f, 0, -0.01f}, 24);
  popup->PopupCost = scene::Label("PopupCost", yes->transform(), {0.2f, 0, -0.01f});

  GameObject* close = scene::Button(kCloseName, t, {2.6f, 2.6f, -0.02f}, kCloseSize);
  scene::Sprite(close, "CloseButton", 23);
  close->AddComponent<BuyTicketCloseButton>()->Popup = popup;
  popup->CloseButton = close;

  GameObject* luigi = scene::Child("LuigiIcon", t, {-2.6f, -2.2f, -0.02f}, false);
  scene::Sprite(luigi, "LuigiIcon", 23);
  popup->LuigiIcon = luigi;
  GameObject* washington = scene::Child("WashingtonIcon", t, {-2.6f, -2.2f, -0.02f}, false);
  scene::Sprite(washington, "WashingtonIcon", 23);
  popup->WashingtonIcon = washington;
  GameObject* finger = scene::Child("LuigiFinger", t, {0.6f, -2.6f, -0.03f}, false);
  scene::Sprite(finger, "TutorialFinger", 24);
  popup->LuigiFinger = finger;

  // Not under the ticket: it stays in the middle while the ticket leaves.
  GameObject* loading = scene::Child(kLoadingName, parent, {0, 0, kPopupZ - 0.1f}, false);
  scene::Sprite(loading, "LoadingTimeglass", 25);
  popup->LoadingContainer = loading;
  // Returned with no record and y at -15; it stays down until SetTravelWay is given a ticket.
  return popup;
}

// Nothing is filled in here, as this popup's content does not change from one showing to the next.
void TravelCenterInformationPopupScript::ShowPopup() {
  TravelCenterSlide::Show(*this, slide_, Background.get());
}

void TravelCenterInformationPopupScript::ClosePopup() {
  TravelCenterSlide::Hide(*this, slide_, Background.get());
}

bool TravelCenterInformationPopupScript::Shown() const {
  return TravelCenterSlide::Shown(*this, Background.get());
}

void TravelCenterInformationPopupCloseButton::Awake() {
  Handle(messages::kClicked, &TravelCenterInformationPopupCloseButton::Clicked);
}

void TravelCenterInformationPopupCloseButton::Clicked() {
  if (Popup) Popup->ClosePopup();
}

// Has the same frame as the ticket popup: a hidden backdrop, a root at y -15 and a close button
// that holds a reference back to it.
TravelCenterInformationPopupScript* TravelCenterInformationPopupScript::Build(
    engine::Transform* parent) {
  using engine::GameObject;
  GameObject* bg = Backdrop(kBackgroundName, parent);
  GameObject* root = scene::Child(kObjectName, parent, {0, TravelCenterSlide::kHiddenY, kPopupZ});
  auto* popup = root->AddComponent<TravelCenterInformationPopupScript>();
  popup->Background = bg;
  engine::Transform* t = root->transform();
  scene::Sprite(scene::Child("Board", t, {0, 0, 0.05f}), "TravelCenterInfoBoard", 21);
  // Title and text are looked up once, when the popup is built, and are not looked up again when
  // it is shown.
  scene::Label("Title", t, {0, 2, -0.01f}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  scene::Label("Text", t, {0, 0, -0.01f}, TrekvaleManager::GetTranslatedTerm(kTextTerm));
  GameObject* close = scene::Button(kCloseName, t, {2.6f, 2.6f, -0.02f}, kCloseSize);
  scene::Sprite(close, "CloseButton", 23);
  close->AddComponent<TravelCenterInformationPopupCloseButton>()->Popup = popup;
  return popup;
}

}  // namespace game
