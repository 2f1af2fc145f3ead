/*
 * Builds and runs the globe's city panel. Build creates the objects, wires the buttons to the
 * panel and leaves it inactive; a marker then calls SetLocation, which fills the texts and picks
 * what the player may do. The unlock and travel buttons read the stored city when tapped and pass
 * it to UnlockCityPopup. Close hides the panel and lets the marker undo its zoom and shade. The
 * showing flag and the instance live in the current World's state.
 */
#include "game/travel/GlobeLocationPopupScript.h"

#include <string>

#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {
struct PopupState {
  bool showing = false;
  engine::Ref<GlobeLocationPopupScript> instance;
};
PopupState& S() { return engine::World::Current().State<PopupState>(); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again: "[0] of [0]" with "12" gives "12 of 12". The pattern must not be empty, since an
// empty one is found at every step and the loop would not end.
std::string EachReplaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

engine::GameObject* PanelButton(const char* name, engine::Transform* parent, engine::Vector3 at,
                                const char* term) {
  engine::GameObject* button = scene::Button(name, parent, at, {1.6f, 0.5f}, false);
  button->AddComponent<engine::SpriteRenderer>();
  scene::Label("Text", button->transform(), {0, 0, -0.01f},
               TrekvaleManager::GetTranslatedTerm(term));
  return button;
}
}  // namespace

bool& GlobeLocationPopupScript::IsShowing() { return S().showing; }
GlobeLocationPopupScript* GlobeLocationPopupScript::Instance() { return S().instance.get(); }

void GlobeLocationPopupScript::Awake() {
  S().instance = this;
  Handle(messages::kClicked, &GlobeLocationPopupScript::Clicked);
}

void GlobeLocationPopupScript::OnDestroy() {
  // Only the registered panel removes itself, so a newer one stays registered when an older one is
  // destroyed. The showing flag is cleared either way, or the globe would go on ignoring taps.
  if (S().instance.get() == this) S().instance = nullptr;
  S().showing = false;
}

void GlobeLocationPopupScript::SetLocation(const GlobeLocation& l,
                                           GlobeLocationPinpointScript* pinpoint,
                                           bool withUnlockButton) {
  CurrentPinpoint = pinpoint;
  // A copy is kept because the buttons use the city later, on a tap.
  Location = l;
  const std::string required = std::to_string(l.RequiredStars);
  if (NameText) NameText->text = l.Name;
  if (StarsDescriptionText)
    StarsDescriptionText->text =
        EachReplaced(TrekvaleManager::GetTranslatedTerm(kStarsTerm), "[0]", required);
  // With 12 stars held and 30 required this reads "12/30".
  if (StarsText) StarsText->text = std::to_string(CurrencyManager::Stars()) + "/" + required;
  if (PriceText) PriceText->text = std::to_string(l.TravelNowPrice);
  gameObject()->SetActive(true);
  // Starts hidden, so a button left from the city shown before cannot remain; only the last branch
  // below turns it on.
  Show(TravelNowButton, false);
  // The first match wins: a player count, then early access, then coming soon, then the ordinary
  // buttons. FromEntry leaves CurrentUsers at 0, so a city read by it passes on to the later
  // cases.
  if (l.CurrentUsers > 0) {
    Show(ComingSoonContainer, true);
    if (ComingSoonContainer)
      if (auto* label = ComingSoonContainer->GetComponentInChildren<engine::TextLabel>())
        label->text = std::to_string(l.CurrentUsers) + kPlayersSuffix;
  } else if (l.IsEarlyAccess) {
    EarlyAccessPopup::Show(std::to_string(l.Id), "0", /*inGlobe=*/true);
  } else if (l.ComingSoon) {
    Show(ComingSoonContainer, true);
    Show(UnlockButton, false);
  } else {
    Show(ComingSoonContainer, false);
    Show(UnlockButton, withUnlockButton);
    // An open city can be travelled to unless the player is already there; for his own city
    // neither button shows.
    if (!withUnlockButton && l.Id != Player::Data().currentCityId) Show(TravelNowButton, true);
  }
  // The live display is only watched: it offers nothing to buy.
  if (GlobeScript::MONITOR) {
    Show(UnlockButton, false);
    Show(TravelNowButton, false);
  }
}

void GlobeLocationPopupScript::Close() {
  IsShowing() = false;
  gameObject()->SetActive(false);
  if (GlobeLocationPinpointScript* pinpoint = CurrentPinpoint.get()) {
    // Cleared before the call, so closing twice does not unclick the marker twice.
    CurrentPinpoint = nullptr;
    pinpoint->Unclick();
  }
}

void GlobeLocationPopupScript::Clicked() {
  if (!GlobeScript::MONITOR) Close();
}

void GlobeLocationUnlockButton::Awake() {
  Handle(messages::kClicked, &GlobeLocationUnlockButton::Clicked);
}

void GlobeLocationUnlockButton::Clicked() {
  if (!Popup) return;
  // Read at the tap, so the one button serves whichever city the panel shows.
  const GlobeLocation& l = Popup->Location;
  UnlockCityPopup::ShowUnlockPopup(l.Id, l.Name, l.UnlockPrice);
}

void GlobeLocationTravelButton::Awake() {
  Handle(messages::kClicked, &GlobeLocationTravelButton::Clicked);
}

void GlobeLocationTravelButton::Clicked() {
  if (!Popup) return;
  const GlobeLocation& l = Popup->Location;
  UnlockCityPopup::ShowTravelNowPopup(l.Id, l.Name, l.TravelNowPrice);
}

GlobeLocationPopupScript* GlobeLocationPopupScript::Build(engine::Transform* parent) {
  engine::GameObject* root = scene::Button(kObjectName, parent, {0, 0, -1}, {3, 1.5f});
  auto* popup = root->AddComponent<GlobeLocationPopupScript>();
  // Registered here as well as in Awake, so Instance() finds the panel without depending on when
  // Awake runs.
  S().instance = popup;
  engine::Transform* t = root->transform();
  popup->NameText = scene::Label("NameText", t, {0, 0.5f, 0});
  popup->StarsDescriptionText = scene::Label("StarsDescriptionText", t, {0, 0.2f, 0});
  popup->StarsText = scene::Label("StarsText", t, {0, -0.05f, 0});
  engine::GameObject* unlock = PanelButton(kUnlockObject, t, {0, -0.45f, -0.1f}, kUnlockTerm);
  unlock->AddComponent<GlobeLocationUnlockButton>()->Popup = popup;
  popup->UnlockButton = unlock;
  // Sits at the same place as the unlock button, which works because SetLocation shows at most one
  // of the two.
  engine::GameObject* travel = PanelButton(kTravelNowObject, t, {0, -0.45f, -0.1f}, kTravelNowTerm);
  travel->AddComponent<GlobeLocationTravelButton>()->Popup = popup;
  popup->PriceText = scene::Label("PriceText", travel->transform(), {0.6f, 0, -0.01f});
  popup->TravelNowButton = travel;
  engine::GameObject* soon = scene::Child(kComingSoonObject, t, {0, -0.45f, 0}, false);
  scene::Label("Text", soon->transform(), {0, 0, 0},
               TrekvaleManager::GetTranslatedTerm(kComingSoonTerm));
  popup->ComingSoonContainer = soon;
  engine::GameObject* close = scene::Button(kCloseObject, t, {1.3f, 0.6f, -0.1f}, {0.6f, 0.6f});
  engine::Ref<GlobeLocationPopupScript> self(popup);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  // Switched off last, once everything is in place; SetLocation switches it on.
  root->SetActive(false);
  return popup;
}

}  // namespace game
