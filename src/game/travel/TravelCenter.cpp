#include "game/travel/TravelCenter.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "game/common/CurrencyReply.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/travel/TravelCenterBillboards.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelCenterItem.h"
#include "game/ui/TutorialScript.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

using Ways = std::vector<std::shared_ptr<TravelWay>>;

int64_t ActiveQuest() {
  const auto& quest = TravelCenter::hooks().activeQuestId;
  return quest ? quest() : -1;
}

int32_t Int(const Json& o, const char* key) {
  return static_cast<int32_t>(JsonReader::Int(o, key));
}

}  // namespace

TravelCenter::Hooks& TravelCenter::hooks() {
  static Hooks h;
  return h;
}

TravelCenter* TravelCenter::Instance() { return engine::InstanceSlot<TravelCenter>().get(); }

void TravelCenter::Awake() { engine::InstanceSlot<TravelCenter>() = this; }

void TravelCenter::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TravelCenter::Start() {
  if (engine::PlayerPrefs::GetInt(kTutorialCompletedPref, 0) == 0) {
    engine::PlayerPrefs::SetInt(kTutorialCompletedPref, 1);
    platform::SocialNetwork::Current().LogAppEvent(kTutorialCompletionEvent, std::nullopt, {});
  }
  engine::PlayerPrefs::SetInt(kVisitedPref, 1);
  engine::PlayerPrefs::SetInt(kMenuGlobePref, 1);
  SeenCoins = CurrencyManager::Coins();
  if (Coins) Coins->text = std::to_string(SeenCoins);
  FirebaseManager::LogScreen(kScreenPrefix + Player::Data().currentCitySceneName.value_or(""));
  loadTravelInfo(false, {});
}

void TravelCenter::Update() {
  if (SeenCoins == CurrencyManager::Coins()) return;
  SeenCoins = CurrencyManager::Coins();
  if (Coins) Coins->text = std::to_string(SeenCoins);
}

void TravelCenter::loadTravelInfo(bool isRefreshing, std::function<void()> callback) {
  engine::Ref<TravelCenter> self(this);
  FormFields fields{{"c", std::to_string(Player::Data().currentCityId)}};
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kInfoScript, fields,
      [self, isRefreshing, callback = std::move(callback)](const std::optional<Json>& reply) {
        if (!self) return;
        if (!isRefreshing) {
          self->travelWaysFlight.clear();
          self->travelWaysTrain.clear();
          self->travelWaysBus.clear();
          self->travelWaysBoat.clear();
        }
        // No reply: the request client has told the player.
        if (!reply) return;
        if (!self->ReadReply(*reply)) return;
        if (!isRefreshing && !self->Rendered) {
          self->Rendered = true;
          self->StartCoroutine(self->renderTickets());
        }
        if (callback) callback();
        if (!self) return;
        if (self->EarlyAccessButton) {
          const bool pending = CurrencyManager::PendingEarlyAccess();
          if (pending && hooks().setEarlyAccessLocation)
            hooks().setEarlyAccessLocation(
                self->EarlyAccessButton.get(),
                std::to_string(CurrencyManager::Data().pendingEarlyAccessId));
          self->EarlyAccessButton->SetActive(pending);
        }
      });
}

bool TravelCenter::ReadReply(const Json& reply) {
  if (!reply.is_object() || !JsonReader::Has(reply, CurrencyReply::kSuccessKey)) {
    WwwManager::ReportUnusableReply(kInfoScript, "it is no reply object with \"success\"");
    return false;
  }
  if (const Json* code = JsonReader::Find(reply, "code");
      code && JsonReader::ToLong(*code).value_or(0) != 0) {
    engine::Debug::LogWarning(kBadReplyLog + WwwManager::LoggedBody(reply.dump()));
    return false;
  }
  const Json* data = JsonReader::Find(reply, "data");
  const Json* discounts =
      data && data->is_object() ? JsonReader::Find(*data, "discounts") : nullptr;
  if (!discounts || !discounts->is_object()) {
    WwwManager::ReportUnusableReply(kInfoScript, "its data has no discounts object");
    return false;
  }
  TotalTravels = JsonReader::Int(*data, "total_travels");
  struct Discount {
    const char* key;
    int* value;
  };
  for (const Discount& d : {Discount{"travel_discount_flight", &FlightDiscount},
                            Discount{"travel_discount_train", &TrainDiscount},
                            Discount{"travel_discount_boat", &BoatDiscount},
                            Discount{"travel_discount_bus", &BusDiscount}}) {
    const Json* v = JsonReader::Find(*discounts, d.key);
    if (!v || v->is_null()) continue;
    const std::optional<int64_t> n = JsonReader::ToLong(*v);
    if (!n) {
      WwwManager::ReportUnusableReply(kInfoScript, std::string(d.key) + " is no number");
      return false;
    }
    *d.value = static_cast<int>(*n);
  }
  HasFlightCard = FlightDiscount > 0;
  HasTrainCard = TrainDiscount > 0;
  HasBoatCard = BoatDiscount > 0;
  HasBusCard = BusDiscount > 0;
  struct List {
    const char* key;
    TransportationTypes type;
    Ways* ways;
  };
  for (const List& l : {List{"flight", TransportationTypes::FLIGHT, &travelWaysFlight},
                        List{"train", TransportationTypes::TRAIN, &travelWaysTrain},
                        List{"bus", TransportationTypes::BUS, &travelWaysBus},
                        List{"boat", TransportationTypes::BOAT, &travelWaysBoat}}) {
    const Json* list = JsonReader::Find(*data, l.key);
    if (!list || !list->is_array()) {
      WwwManager::ReportUnusableReply(kInfoScript,
                                      std::string("its data has no ") + l.key + " list");
      return false;
    }
    for (const Json& object : *list) {
      // A destination that is no object has nothing to show.
      if (!object.is_object()) continue;
      const int64_t id = JsonReader::Long(object, "id");
      std::shared_ptr<TravelWay> found;
      for (const auto& way : *l.ways)
        if (way && way->TransportationType == l.type && way->DestinationId == id) found = way;
      std::shared_ptr<TravelWay> made = getTravelWayFromJson(l.type, object, found);
      if (!found) l.ways->push_back(std::move(made));
    }
  }
  return true;
}

std::shared_ptr<TravelWay> TravelCenter::getTravelWayFromJson(
    TransportationTypes type, const Json& travelObject, std::shared_ptr<TravelWay> travelWay) {
  const int64_t id = JsonReader::Long(travelObject, "id");
  std::string name = JsonReader::String(travelObject, "name");
  std::string country = JsonReader::String(travelObject, "country_name");
  std::string airport = JsonReader::String(travelObject, "airport_code");
  std::string flag = JsonReader::String(travelObject, "flag_image");
  const int32_t price = Int(travelObject, "price");
  const int32_t discounted = Int(travelObject, "discounted_price");
  const int32_t wait = Int(travelObject, "wait_time_seconds");
  const int32_t energy = Int(travelObject, "energy_gain");
  const int32_t unlock = Int(travelObject, "unlock_price");
  if (travelWay)
    travelWay->SetData(type, id, std::move(name), std::move(country), price, discounted, energy,
                       wait, std::move(flag), std::move(airport), unlock);
  else
    travelWay = std::make_shared<TravelWay>(type, id, std::move(name), std::move(country), price,
                                            discounted, energy, wait, std::move(flag),
                                            std::move(airport), unlock);
  const CurrencyState& currency = CurrencyManager::Data();
  if (travelWay->DestinationId == currency.pendingEarlyAccessId &&
      currency.pendingEarlyAccessNoWaitEnds > DateTime::Now())
    travelWay->WaitTimeSeconds = 0;
  return travelWay;
}

engine::Routine TravelCenter::renderTickets() {
  engine::Ref<TravelCenter> self(this);
  co_await Yielders::Get(kRenderDelay);
  if (!self || !flightTab || !trainTab || !boatTab || !busTab) co_return;
  // One billboard after the other: each one's end starts the next.
  flightTab->SetTravelWays(
      travelWaysFlight,
      [self] {
        if (!self || !self->trainTab) return;
        self->trainTab->SetTravelWays(
            self->travelWaysTrain,
            [self] {
              if (!self || !self->boatTab) return;
              self->boatTab->SetTravelWays(
                  self->travelWaysBoat,
                  [self] {
                    if (!self || !self->busTab) return;
                    self->busTab->SetTravelWays(
                        self->travelWaysBus, [] {}, true);
                    self->FirstTripTutorial();
                  },
                  true);
            },
            true);
      },
      true);
  if (Billboards) Billboards->ShowBillboard(flightTab->gameObject());
  if (flightTab->BillboardButton)
    if (auto* button =
            flightTab->BillboardButton->GetComponentInChildren<TravelCenterBillboardButtonScript>(
                true))
      button->gameObject()->SendMessage(messages::kClicked);
}

void TravelCenter::FirstTripTutorial() {
  if (TotalTravels != 0) return;
  const int64_t city = Player::Data().currentCityId;
  const int64_t quest = ActiveQuest();
  engine::Ref<TutorialScript> tutorial;
  engine::Ref<TravelCenterBillboardScript> billboard;
  if (city == kRome && quest == kRomeQuest) {
    engine::PlayerPrefs::DeleteKey(TravelCenterBillboardsScript::kFerryViewPref);
    tutorial = RomeTutorial;
    billboard = boatTab;
  } else if (city == kWashington && quest == kWashingtonQuest) {
    engine::PlayerPrefs::DeleteKey(TravelCenterBillboardsScript::kTrainViewPref);
    tutorial = WashingtonTutorial;
    billboard = trainTab;
  } else {
    return;
  }
  if (tutorial)
    for (const TutorialChainItem& item : tutorial->TutorialChain)
      engine::PlayerPrefs::DeleteKey(item.ProgressKey());
  engine::PlayerPrefs::Save();
  IsIntro = true;
  if (!tutorial) return;
  if (tutorial->TutorialChain.size() > 1 && !tutorial->TutorialChain[1].Parts.empty()) {
    TutorialChainItemPart& part = tutorial->TutorialChain[1].Parts.back();
    if (part.HighlightedObjects.empty()) part.HighlightedObjects.resize(1);
    TravelCenterItemScript* first = billboard ? billboard->GetFirstTicket() : nullptr;
    part.HighlightedObjects[0] = first ? first->PurchaseButton : engine::Ref<engine::GameObject>();
  }
  tutorial->gameObject()->SetActive(true);
}

void TravelCenter::Refresh(std::function<void()> callback) {
  engine::Ref<TravelCenter> self(this);
  loadTravelInfo(true, [self, callback = std::move(callback)] {
    if (!self) return;
    if (self->flightTab) self->flightTab->travelWays = self->travelWaysFlight;
    if (self->trainTab) self->trainTab->travelWays = self->travelWaysTrain;
    if (self->boatTab) self->boatTab->travelWays = self->travelWaysBoat;
    if (self->busTab) self->busTab->travelWays = self->travelWaysBus;
    self->RefreshAllTickets();
    if (callback) callback();
  });
}

void TravelCenter::RefreshAllTickets() {
  for (const auto& tab : {flightTab, trainTab, boatTab, busTab})
    if (tab) tab->RefreshTravelWays();
}

void TravelCenter::ShowInfoPopup() {
  if (InformationPopup) InformationPopup->ShowPopup();
}

void TravelCenter::Buy(const std::shared_ptr<TravelWay>& t) {
  if (ConfirmationPopupScript && t) ConfirmationPopupScript->SetTravelWay(t);
}

}  // namespace game
