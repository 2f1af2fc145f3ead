#include "game/travel/GlobeMonitor.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/common/Yielders.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/RaycastHandler.h"
#include "platform/HostingPage.h"

namespace game {
namespace {

// The reply's "data" object with its list of cities; null when it has none.
const Json* Data(const std::optional<Json>& reply) {
  const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
  return data && JsonReader::Array(*data, "locations") ? data : nullptr;
}

void SetLabel(const engine::Ref<engine::TextLabel>& label, const char* prefix, int64_t n) {
  if (label) label->text = prefix + std::to_string(n);
}

}  // namespace

void GlobeMonitor::Awake() {
  // The city panel belongs to the normal interface, which the monitor
  // hides; the tour opens it here, with no way to close it by hand.
  if (Globe && Globe->Popup) {
    engine::Transform* panel = Globe->Popup->transform();
    panel->SetParent(transform(), false);
    if (auto* tap = Globe->Popup->GetComponent<engine::Collider2D>()) tap->set_enabled(false);
    if (engine::Transform* close = panel->Find(GlobeLocationPopupScript::kCloseObject))
      close->gameObject()->SetActive(false);
  }
}

void GlobeMonitor::Start() {
  if (!GlobeScript::MONITOR) return;
  // No tap reaches anything on the display.
  if (auto* taps = engine::FindObjectOfType<RaycastHandler>()) taps->set_enabled(false);
  platform::HostingPage& page = platform::HostingPage::Current();
  page.SetFullScreen(true);
  page.Call(kFullscreenCall, {1});
  StartCoroutine(AskFirst(kFirstAskSeconds));
}

// Nobody watches the display to close an error popup: failures are logged.
void GlobeMonitor::Ask(bool first) {
  engine::Ref<GlobeMonitor> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kScript, FormFields{},
                         [self, first](const std::optional<Json>& reply) {
                           if (!self) return;
                           if (first)
                             self->ApplyFirst(reply);
                           else
                             self->ApplyRefresh(reply);
                         },
                         {.skipErrorPopup = true});
}

engine::Routine GlobeMonitor::AskFirst(float wait) {
  co_await Yielders::Get(wait);
  Ask(true);
}

void GlobeMonitor::ApplyFirst(const std::optional<Json>& reply) {
  const Json* data = Data(reply);
  // A display that stays empty helps nobody: the first reply is asked for
  // until one comes.
  if (!data) {
    engine::Debug::LogWarning(std::string("The reply of ") + kScript + kUnusableLog +
                              std::to_string(static_cast<int>(kRefreshSeconds)) + " s");
    StartCoroutine(AskFirst(kRefreshSeconds));
    return;
  }
  if (Globe) {
    for (const Json& entry : *JsonReader::Array(*data, "locations")) {
      if (!entry.is_object()) continue;
      GlobeLocation l;
      l.Id = JsonReader::Long(entry, "id");
      l.Name = JsonReader::String(entry, "name");
      l.CurrentUsers = JsonReader::Long(entry, "current_users");
      l.Locked = false;
      GlobeLocationScript* anchor = Globe->FindAnchor(l.Id);
      if (!anchor) {
        engine::Debug::LogError(GlobeScript::kNoAnchorLog + std::to_string(l.Id));
        continue;
      }
      GlobeLocationPinpointScript* marker = Globe->PlaceMarker(*anchor, l);
      if (!marker) continue;
      if (marker->ButtonActive) marker->ButtonActive->set_enabled(true);
      if (marker->Lock) marker->Lock->SetActive(false);
    }
  }
  ShowCounts(*data);
  StartCoroutine(Tour());
  if (Globe) Globe->Loaded = true;
  StartCoroutine(Refresh());
}

void GlobeMonitor::ApplyRefresh(const std::optional<Json>& reply) {
  const Json* data = Data(reply);
  if (!data) {
    engine::Debug::LogWarning(std::string("The reply of ") + kScript + " is unusable");
    return;
  }
  ShowCounts(*data);
  if (!Globe) return;
  for (const Json& entry : *JsonReader::Array(*data, "locations")) {
    if (!entry.is_object()) continue;
    const int64_t id = JsonReader::Long(entry, "id");
    GlobeLocationScript* anchor = Globe->FindAnchor(id);
    if (!anchor) {
      engine::Debug::LogError(GlobeScript::kNoAnchorLog + std::to_string(id));
      continue;
    }
    // A city the first reply did not list has no marker to count on.
    if (!anchor->Location) {
      engine::Debug::LogError(kNoRecordLog + std::to_string(id));
      continue;
    }
    anchor->Location->CurrentUsers = JsonReader::Long(entry, "current_users");
    engine::Debug::Log(kUpdatedLog + anchor->Location->Name);
  }
}

void GlobeMonitor::ShowCounts(const Json& data) {
  const int64_t purchase = JsonReader::Long(data, "last_purchase_id");
  if (purchaseRead_ && purchase != lastPurchaseId && NewPurchase) NewPurchase->Play();
  purchaseRead_ = true;
  lastPurchaseId = purchase;
  SetLabel(PlayersNowText, kNowPrefix, JsonReader::Long(data, "users_now"));
  SetLabel(PlayersTodayText, kTodayPrefix, JsonReader::Long(data, "new_users_today"));
  SetLabel(PlayersActiveTodayText, kActiveTodayPrefix,
           JsonReader::Long(data, "active_users_today"));
}

engine::Routine GlobeMonitor::Tour() {
  for (;;) {
    co_await Yielders::Get(kTourPauseSeconds);
    for (size_t i = 0; Globe && i < Globe->GlobeLocations.size(); ++i) {
      const engine::Ref<GlobeLocationScript> anchor = Globe->GlobeLocations[i];
      if (!anchor || !anchor->Pinpoint) continue;
      const engine::Ref<GlobeLocationPinpointScript> marker = anchor->Pinpoint;
      showingId = anchor->LocationId;
      marker->ShowMe(kTurnSeconds, true, true);
      co_await Yielders::Get(kShowSeconds);
      if (marker) {
        if (marker->Popup) marker->Popup->Close();
        marker->Unclick();
      }
      showingId = 0;
      co_await Yielders::Get(kBetweenCitiesSeconds);
    }
  }
}

// Each ask goes at its time, whether the one before has been answered or
// not; the request client sends them one at a time.
engine::Routine GlobeMonitor::Refresh() {
  for (;;) {
    co_await Yielders::Get(kRefreshSeconds);
    Ask(false);
  }
}

}  // namespace game
