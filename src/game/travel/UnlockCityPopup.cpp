/*
 * Sells a shortcut to a city and starts the flight. Open leaves the city, price and mode in
 * ParameterPassing and shows the popup; Awake takes them out again, and Start fills in the texts.
 * A tap on the button reaches Unlock, which runs Purchase as a coroutine: it checks the balance,
 * posts the request and hands the reply to Answered. There the popup closes, stays open for
 * another try or starts the trip. The flags purchasing and startedTravel together keep a second
 * purchase from starting.
 */
#include "game/travel/UnlockCityPopup.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TransportationTypes.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// The cities whose pictures the popup holds.
constexpr int64_t kCityPictures[] = {1, 2, 3, 6, 7, 9, 34, 88};

// The whole text must be the number: "12" gives 12, while "12a", an empty text or a value too
// large for T gives none.
template <class T>
std::optional<T> Whole(const std::string& text) {
  T n = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || at != end) return std::nullopt;
  return n;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that itself contains the
  // searched text is not replaced again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A reply worth keeping: "success" with a readable code, and a yes names
// its ticket; anything else is asked again with its request id.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, "success");
  const Json* code = JsonReader::Find(reply, "code");
  if (!success || !JsonReader::ToBool(*success) || !code || !JsonReader::ToLong(*code))
    return false;
  // A refusal, or a yes with another code such as kCodeShort, is a final answer and needs no
  // ticket.
  if (!*JsonReader::ToBool(*success) || *JsonReader::ToLong(*code) != UnlockCityPopup::kCodeBought)
    return true;
  // Here "data" is the ticket id itself, not an object holding it.
  const Json* data = JsonReader::Find(reply, "data");
  return data && JsonReader::ToLong(*data).has_value();
}

}  // namespace

void UnlockCityPopup::Open(int64_t cityId, const std::string& cityName, int32_t price,
                           const char* mode) {
  // Both modes are cleared first because Awake looks for tickets before coins: a leftover ticket
  // key would turn a coin offer into a ticket one.
  ParameterPassing::ClearParameter(kWithTicketsKey);
  ParameterPassing::ClearParameter(kWithCoinsKey);
  ParameterPassing::PutParameter(kCityIdKey, std::to_string(cityId));
  ParameterPassing::PutParameter(kCityNameKey, cityName);
  ParameterPassing::PutParameter(kPriceKey, std::to_string(price));
  ParameterPassing::PutParameter(mode, "1");
  // Comes last, since the popup's Awake reads the parameters put above.
  PopupsManager::Instance()->ShowPopup(kPopupName, true, true);
}

void UnlockCityPopup::ShowUnlockPopup(int64_t cityId, const std::string& cityName, int32_t price) {
  Open(cityId, cityName, price, kWithTicketsKey);
}

void UnlockCityPopup::ShowTravelNowPopup(int64_t cityId, const std::string& cityName,
                                         int32_t price) {
  Open(cityId, cityName, price, kWithCoinsKey);
}

void UnlockCityPopup::Remove() { engine::Destroy(gameObject()); }

void UnlockCityPopup::Awake() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // Cleared even if the city turns out to be missing, so the next opening starts without old
  // values; the bundle read above still holds them.
  for (const char* key : {kWithTicketsKey, kWithCoinsKey, kCityIdKey, kCityNameKey, kPriceKey})
    ParameterPassing::ClearParameter(key);
  const auto id =
      bundle && bundle->count(kCityIdKey) ? Whole<int64_t>(bundle->at(kCityIdKey)) : std::nullopt;
  if (!id) {
    engine::Debug::LogWarning(kNoCityLog);
    return Remove();
  }
  CityId = *id;
  if (CitiesContainer) {
    engine::Transform* cities = CitiesContainer->transform();
    // BuildScene makes one hidden picture per known city, and only the match is switched on. City
    // 4 has none, so its popup opens without a picture.
    for (int i = 0; i < cities->childCount(); ++i) {
      engine::GameObject* city = cities->GetChild(i)->gameObject();
      if (city->name() == kCityPrefix + std::to_string(CityId)) {
        city->SetActive(true);
        break;
      }
    }
  }
  // With neither key present withTickets keeps its default of false, which means coins.
  if (bundle->count(kWithTicketsKey)) {
    withTickets = true;
  } else if (bundle->count(kWithCoinsKey)) {
    withTickets = false;
  }
  Show(TicketsContainer, withTickets);
  Show(UnlockTitle, withTickets);
  Show(CoinsContainer, !withTickets);
  Show(TicketTitle, !withTickets);
  CityName = bundle->count(kCityNameKey) ? bundle->at(kCityNameKey) : "";
  // A missing or unreadable price becomes 0. The balance checks in Purchase then pass and the
  // backend decides.
  cityPrice = bundle->count(kPriceKey) ? Whole<int32_t>(bundle->at(kPriceKey)).value_or(0) : 0;
  Show(Container, true);
  // BuildScene sets AllowShow to false, and only a popup that got its city reaches this line.
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
}

// Uses the mode, name and price that Awake stored. A translation "Open [0]" with the city Rome
// becomes "Open Rome".
void UnlockCityPopup::Start() {
  const char* term = withTickets ? kUnlockDescriptionTerm : kCoinsDescriptionTerm;
  if (CityDescriptionText)
    CityDescriptionText->text = Replaced(TrekvaleManager::GetTranslatedTerm(term), "[0]", CityName);
  shouldShowUnlockAnimation = withTickets;
  if (PriceText) PriceText->text = std::to_string(cityPrice);
}

// Every tap used to start a purchase of its own: two taps bought and
// travelled twice.
void UnlockCityPopup::Unlock() {
  if (purchasing || startedTravel) {
    engine::Debug::Log(kBusyLog);
    return;
  }
  // Raised before the coroutine's first wait, so a second tap during that half second is already
  // turned away.
  purchasing = true;
  StartCoroutine(Purchase());
}

engine::Routine UnlockCityPopup::Purchase() {
  co_await Yielders::Get(kWaitSeconds);
  if (withTickets) {
    if (CurrencyManager::Tickets() < cityPrice) {
      // Lowered before leaving, or the button would stay dead after the player has got more
      // tickets. With a price of 5 and 3 tickets held, the popup asks for 2.
      purchasing = false;
      CurrencyManager::ShowInsufficientTicketsPopUp(cityPrice - CurrencyManager::Tickets());
      co_return;
    }
    if (shouldShowUnlockAnimation) {
      Show(UnlockAnim, true);
      // The request goes out only after the animation, so a ticket purchase is sent about 7.5
      // seconds after the tap.
      co_await Yielders::Get(kUnlockAnimSeconds);
    }
  } else if (CurrencyManager::Coins() < cityPrice) {
    purchasing = false;
    CurrencyManager::ShowInsufficientCoinsPopUp(cityPrice - CurrencyManager::Coins());
    co_return;
  }
  engine::Ref<UnlockCityPopup> self(this);
  // Only the city id is posted; the price serves the label and the balance checks here.
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + (withTickets ? kUnlockScript : kVipScript),
                                FormFields{{"i", std::to_string(CityId)}}, &Usable,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  // If the popup is gone by now the answer is dropped and no trip
                                  // starts, but the balances are still refreshed because the
                                  // server may have charged.
                                  if (self) self->Answered(reply, usable);
                                  CurrencyManager::Refresh(true);
                                });
}

void UnlockCityPopup::Answered(const std::optional<Json>& reply, bool usable) {
  // Lowered on every outcome. After a bought ticket startedTravel takes over and blocks further
  // taps.
  purchasing = false;
  // No reply: the request client has told the player already.
  if (!reply) return;
  const char* script = withTickets ? kUnlockScript : kVipScript;
  if (withTickets)
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayLockUnlockSound(1, 0);
  if (!usable) {
    // Nothing to travel on: told, and the popup goes rather than sell again.
    WwwManager::ReportUnusableReply(script, "no readable code, or a yes without its ticket id");
    if (auto* popup = GetComponent<Popup>()) popup->Close();
    return;
  }
  const Json* codeField = JsonReader::Find(*reply, "code");
  const int64_t code = codeField ? JsonReader::ToLong(*codeField).value_or(-1) : -1;
  const Json* success = JsonReader::Find(*reply, "success");
  // Looked at before the code, so being short of tickets or coins is recognised only in a reply
  // with "success" true; a "success" of false closes the popup whatever its code.
  if (!success || !JsonReader::ToBool(*success).value_or(false)) {
    engine::Debug::LogWarning(kRefusedLog + std::to_string(code));
    if (auto* popup = GetComponent<Popup>()) popup->Close();
    return;
  }
  if (code == kCodeShort) {
    // His totals here may be behind the server's: he lacks at least one.
    const int64_t have = withTickets ? CurrencyManager::Tickets() : CurrencyManager::Coins();
    // With a price of 10 and 4 held this is 6; with 12 held the difference is -2 and becomes 1.
    // The popup stays open, so the player can try again.
    const int64_t missing = std::max<int64_t>(1, cityPrice - have);
    if (withTickets)
      CurrencyManager::ShowInsufficientTicketsPopUp(missing);
    else
      CurrencyManager::ShowInsufficientCoinsPopUp(missing);
    return;
  }
  if (code != kCodeBought) {
    engine::Debug::LogWarning(kRefusedLog + std::to_string(code));
    if (auto* popup = GetComponent<Popup>()) popup->Close();
    return;
  }
  const int64_t ticketId = JsonReader::ToLong(*JsonReader::Find(*reply, "data")).value_or(0);
  // Set before Travel is called, so no tap can buy again while the scene changes.
  startedTravel = true;
  GlobeScript::Travel(ticketId, Player::Data().currentCityId, CityId, TransportationTypes::FLIGHT,
                      -1, -1);
}

void UnlockCityButton::Awake() { Handle(messages::kClicked, &UnlockCityButton::Clicked); }

// Does nothing once the popup that the button points to is gone.
void UnlockCityButton::Clicked() {
  if (Unlock) Unlock->Unlock();
}

// Builds the popup inactive and activates it in the last step, so that Awake finds its containers
// and labels already wired. A part that Awake or Start uses has to be assigned before that step.
void UnlockCityPopup::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kPopupName);
  root->SetActive(false);
  auto* frame = root->AddComponent<Popup>();
  frame->AllowShow = false;
  scene::Button("Backdrop", root->transform(), {0, 0, 1}, {5, 3.5f});
  // Starts hidden; Awake shows it once the city, mode and price are set.
  GameObject* content = scene::Child("Container", root, {0, 0, 0}, false);
  auto* popup = root->AddComponent<UnlockCityPopup>();
  popup->Container = content;
  engine::Transform* c = content->transform();
  popup->UnlockTitle = scene::Label("UnlockTitle", c, {0, 1.4f, 0},
                                    TrekvaleManager::GetTranslatedTerm(kUnlockTitleTerm))
                           ->gameObject();
  popup->TicketTitle = scene::Label("TicketTitle", c, {0, 1.4f, 0},
                                    TrekvaleManager::GetTranslatedTerm(kTicketTitleTerm))
                           ->gameObject();
  popup->CityDescriptionText = scene::Label("CityDescriptionText", c, {0, 0.9f, 0});
  GameObject* cities = scene::Child("CitiesContainer", c, {0, 0.2f, 0});
  // The names must keep the form "City_34", because Awake finds a picture by comparing that name.
  for (int64_t id : kCityPictures)
    scene::Child(kCityPrefix + std::to_string(id), cities->transform(), {0, 0, 0}, false);
  popup->CitiesContainer = cities;
  popup->TicketsContainer = scene::Child("TicketsContainer", c, {0, -0.4f, 0}, false);
  popup->CoinsContainer = scene::Child("CoinsContainer", c, {0, -0.4f, 0}, false);
  scene::Picture("TicketIcon", popup->TicketsContainer->transform(), {-0.5f, 0, 0});
  scene::Picture("CoinIcon", popup->CoinsContainer->transform(), {-0.5f, 0, 0});
  popup->PriceText = scene::Label("PriceText", c, {0.2f, -0.4f, 0});
  popup->UnlockAnim = scene::Child("UnlockAnim", c, {0, 0.2f, 0}, false);
  GameObject* button = scene::Button(kButtonObject, c, {0, -1.1f, 0}, {2, 0.8f});
  // Drawn, so that the popup's draw order lifts it over the shade behind
  // the popups and a tap reaches it.
  button->AddComponent<engine::SpriteRenderer>();
  scene::Label("Text", button->transform(), {0, 0, 0},
               TrekvaleManager::GetTranslatedTerm(kButtonTerm));
  button->AddComponent<UnlockCityButton>()->Unlock = popup;
  GameObject* close = scene::Button("CloseButton", root->transform(), {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // The click handler holds a Ref and not the raw pointer, so it can tell when the popup has been
  // destroyed.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  root->SetActive(true);
}

}  // namespace game
