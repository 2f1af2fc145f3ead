#pragma once
// The globe as an unattended live display: full screen, the cities shown
// one after the other with the players in each, three player counts, and a
// sound for every new purchase. It runs on the globe's monitor interface
// while GlobeScript::MONITOR is set, takes no input and never ends.
#include <cstdint>
#include <optional>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class GlobeScript;

class GlobeMonitor : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "get_globe_monitor.php";
  static constexpr const char* kFullscreenCall = "SetFullscreen";
  static constexpr const char* kNowPrefix = "Just nu: ";
  static constexpr const char* kTodayPrefix = "Nya idag: ";
  static constexpr const char* kActiveTodayPrefix = "Aktiva idag: ";
  static constexpr const char* kUpdatedLog = "Updated currentusers for ";
  static constexpr const char* kNoRecordLog = "No city was placed for ID:";
  static constexpr const char* kUnusableLog = " is unusable; asked again in ";
  static constexpr float kFirstAskSeconds = 1;
  static constexpr float kRefreshSeconds = 30;
  static constexpr float kTourPauseSeconds = 3;
  static constexpr float kTurnSeconds = 1;
  static constexpr float kShowSeconds = 6;
  static constexpr float kBetweenCitiesSeconds = 2;

  engine::Ref<GlobeScript> Globe;
  engine::Ref<engine::TextLabel> PlayersNowText;
  engine::Ref<engine::TextLabel> PlayersTodayText;
  engine::Ref<engine::TextLabel> PlayersActiveTodayText;
  engine::Ref<engine::AudioSource> NewPurchase;
  int64_t lastPurchaseId = 0;
  // The city the tour shows now; 0 between two.
  int64_t showingId = 0;

  void Awake() override;
  void Start() override;

 private:
  void Ask(bool first);
  void ApplyFirst(const std::optional<Json>& reply);
  void ApplyRefresh(const std::optional<Json>& reply);
  void ShowCounts(const Json& data);
  engine::Routine AskFirst(float wait);
  engine::Routine Tour();
  engine::Routine Refresh();

  // Whether a reply's purchase id has been read: the first one sets the
  // mark without a sound, whatever its value.
  bool purchaseRead_ = false;
};

}  // namespace game
