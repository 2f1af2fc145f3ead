/*
 * Builds the popup for a ticket that is ready to depart, loads that ticket and starts its trip.
 * BuildScene wires the objects while the root is inactive and then activates it. Start takes the
 * ticket id from the parameter bundle, so the id has to be put there before the popup opens, and
 * posts it to the backend. Loaded checks the reply through DepartureTicketRecord, keeps the trip's
 * values in the popup's fields and shows the content. A tap on TravelNowButton makes
 * StartTravelling pass those fields to the globe.
 */
#include "game/travel/DepartureReadyPopupScript.h"

#include <charconv>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "game/common/CurrencyReply.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {

// The parameter arrives as text and must be a number from its first to its last character, so "12"
// gives 12 while "12a" gives none.
std::optional<int64_t> DepartureTicketRecord::TicketIdParameter() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(DepartureTicket::kTicketIdParameter);
  if (it == bundle->end()) return std::nullopt;
  int64_t id = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [at, ec] = std::from_chars(it->second.data(), end, id);
  // Both checks are needed: "12a" parses without an error but stops before the end, while an empty
  // text or a number too large for 64 bits sets the error code.
  if (ec != std::errc() || at != end) return std::nullopt;
  return id;
}

std::string DepartureTicketRecord::CityName(const Json& data) {
  std::string local = JsonReader::String(data, "local_city_name");
  return local.empty() ? JsonReader::String(data, "city_name") : local;
}

std::string DepartureTicketRecord::CountryName(const Json& data) {
  std::string local = JsonReader::String(data, "local_country_name");
  return local.empty() ? JsonReader::String(data, "country_name") : local;
}

// The result is looked up inside the reply and is not a copy, so use it only while the reply is
// alive. An unusable reply returns null without a report from here; only a usable one with bad
// data is reported.
const Json* DepartureTicketRecord::Data(const std::optional<Json>& reply,
                                        const std::string& script) {
  if (!Usable(reply)) return nullptr;
  const Json* data = JsonReader::Find(*reply, "data");
  // Looking up a key needs an object, so a missing "data" or one of another type leaves the id
  // null and takes the reporting path below.
  const Json* id = data && data->is_object() ? JsonReader::Find(*data, "id") : nullptr;
  if (!id || !JsonReader::ToLong(*id)) {
    WwwManager::ReportUnusableReply(script, "its data is no ticket with a numeric id");
    return nullptr;
  }
  return data;
}

bool DepartureTicketRecord::Usable(const std::optional<Json>& reply) {
  if (!reply || !JsonReader::Has(*reply, CurrencyReply::kSuccessKey)) return false;
  const Json* code = JsonReader::Find(*reply, "code");
  // A reply with no code at all fails here too; "success" alone is not enough.
  return code && JsonReader::ToLong(*code) == 0;
}

// Filling "To [0], [1]" with n = 1 and "Peru" gives "To [0], Peru". A text without the mark stays
// as it is, so a translation may leave a name out.
void DepartureTicketRecord::Fill(std::string& text, int n, const std::string& value) {
  const std::string mark = "[" + std::to_string(n) + "]";
  if (const size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), value);
}

void DepartureReadyPopupScript::Start() {
  const std::optional<int64_t> id = DepartureTicketRecord::TicketIdParameter();
  if (!id) {
    engine::Debug::LogWarning(std::string(kPopupName) + " opened without a ticket id");
    engine::Destroy(gameObject());
    return;
  }
  // The reply can come after the popup was closed, so the callback holds a Ref and tests it before
  // touching the popup.
  engine::Ref<DepartureReadyPopupScript> self = this;
  WwwManager::DoPostJson(WwwManager::API_URL() + kTicketScript,
                         FormFields{{"t", std::to_string(*id)}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Loaded(reply);
                         });
}

void DepartureReadyPopupScript::Loaded(const std::optional<Json>& reply) {
  const Json* data = DepartureTicketRecord::Data(reply, kTicketScript);
  if (!data) {
    engine::Destroy(gameObject());
    return;
  }
  // An unknown transport number leaves the type at its default, FLIGHT, and the image without a
  // new sprite; the rest of the ticket still loads.
  if (const auto type = ToTransportationType(JsonReader::Long(*data, "travel_type_id"))) {
    transportationType = *type;
    // Transport numbers start at 1 and the array at 0, so type 3 takes the sprite at index 2.
    if (TravelTypeImage) TravelTypeImage->sprite = transportSprites[static_cast<size_t>(*type) - 1];
  }
  userTicketId = JsonReader::Long(*data, "id");
  originId = JsonReader::Long(*data, "from_location_id");
  destinationId = JsonReader::Long(*data, "to_location_id");
  purchaseCoins = JsonReader::Long(*data, "purchase_coins");
  if (Content) Content->SetActive(true);
  if (DescriptionText) {
    // The label already holds the translated sentence from Build. Filling it in place uses up the
    // marks, so this works once per label.
    DepartureTicketRecord::Fill(DescriptionText->text, 0, DepartureTicketRecord::CityName(*data));
    DepartureTicketRecord::Fill(DescriptionText->text, 1,
                                DepartureTicketRecord::CountryName(*data));
  }
}

// Uses the values stored by Loaded, which are zeros before that. The button lies in the content,
// which stays hidden until the ticket is in.
void DepartureReadyPopupScript::StartTravelling() {
  GlobeScript::Travel(userTicketId, originId, destinationId, transportationType, purchaseCoins, -1);
}

void TravelNowButton::Awake() { Handle(messages::kClicked, &TravelNowButton::Clicked); }

void TravelNowButton::Clicked() {
  if (hasClicked || !DepartureReadyPopup) return;
  // Set before the trip starts, so that a further tap stops at the check above.
  hasClicked = true;
  DepartureReadyPopup->StartTravelling();
}

DeparturePopupFrame DeparturePopupFrame::Build(const char* popupName, const char* descriptionTerm,
                                               const char* buttonName, const char* buttonTerm) {
  using engine::GameObject;
  DeparturePopupFrame frame;
  frame.root = GameObject::Create(popupName);
  frame.root->SetActive(false);
  frame.root->AddComponent<Popup>();
  scene::Button("Backdrop", frame.root->transform(), {0, 0, 1}, {5, 3.5f});
  frame.content = scene::Child("Content", frame.root, {0, 0, 0}, false);
  frame.description = scene::Label("DescriptionText", frame.content->transform(), {0, 0.8f, 0},
                                   TrekvaleManager::GetTranslatedTerm(descriptionTerm));
  frame.button = scene::Button(buttonName, frame.content->transform(), {0, -1, 0}, {2, 0.8f});
  // Drawn, so that the popup's draw order lifts it over the shade behind
  // the popups and a tap reaches it.
  frame.button->AddComponent<engine::SpriteRenderer>();
  scene::Label("Text", frame.button->transform(), {0, 0, 0},
               TrekvaleManager::GetTranslatedTerm(buttonTerm));
  GameObject* close =
      scene::Button("CloseButton", frame.root->transform(), {2, 1.4f, 0}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  engine::Ref<GameObject> self = frame.root;
  // The button keeps a Ref to the root and asks for an existing popup manager only, so a tap does
  // nothing when either is gone.
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  return frame;
}

void DepartureReadyPopupScript::BuildScene() {
  const DeparturePopupFrame frame =
      DeparturePopupFrame::Build(kPopupName, kDescriptionTerm, kTravelNowObject, kTravelNowTerm);
  auto* popup = frame.root->AddComponent<DepartureReadyPopupScript>();
  popup->Content = frame.content;
  popup->DescriptionText = frame.description;
  popup->TravelTypeImage =
      scene::Picture("TravelTypeImage", frame.content->transform(), {0, 0.1f, 0});
  // The order must follow the transport numbers, because Loaded picks a sprite by number minus
  // one.
  constexpr const char* kSprites[] = {"FlightIcon", "TrainIcon", "BoatIcon", "BusIcon"};
  for (size_t i = 0; i < popup->transportSprites.size(); ++i)
    popup->transportSprites[i] = scene::Art(kSprites[i]);
  frame.button->AddComponent<TravelNowButton>()->DepartureReadyPopup = popup;
  // Comes last: the root has been inactive since Build, and by now the script's labels, sprites
  // and button are set.
  frame.root->SetActive(true);
}

}  // namespace game
