#pragma once
// The SDK service's engagement campaigns, kept for the run: a city scene
// asks for a refresh when it is created, the list is fetched at most every
// five minutes, and the Pad shows it as tasks and reports clicks and claims.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "game/common/DateTime.h"
#include "game/common/MonoSingleton.h"
#include "game/services/KelmCPECampaign.h"

namespace game {

class KelmCPEManager : public MonoPersistentSingleton<KelmCPEManager> {
 public:
  static constexpr const char* kCampaignsScript = "get_cpe_crosspromo.php";
  static constexpr const char* kClickedScript = "cpe_clicked.php";
  static constexpr const char* kClaimScript = "cpe_claim.php";
  static constexpr const char* kUnreadableLog =
      "Kelm: The campaigns are unreadable; kept the old list: ";
  static constexpr int kRefreshMinutes = 5;

  // Highest Priority first, the service's order among equals; none until
  // the first successful fetch.
  std::optional<std::vector<KelmCPECampaign>> Campaigns;
  bool Initialized = false;
  // Local time of the last successful fetch.
  DateTime LastRefresh = DateTime::MinValue();

  // How many campaigns the last successful fetch brought; none while no
  // manager exists or nothing was fetched yet. Never creates the manager.
  static std::optional<size_t> CampaignCount();

  // Fetches unless the last successful fetch is less than five minutes old.
  void Refresh();
  // Fetches now; a failed or refused fetch keeps the old list.
  void GetCampaigns(std::function<void(bool)> callback);

  // Reports, whose replies are not read.
  static void ClickedCampaign(int64_t id);
  // The claim's reply is not read either: `answered` only tells that it
  // came (or failed), since the service records the reward the game's
  // currency change then takes.
  static void ClaimedCampaign(int64_t installId, std::function<void()> answered = {});
  // The campaign of that install was paid: a later list in this run leaves
  // it out until the service lists it as claimed itself.
  static void MarkClaimed(int64_t installId);
};

}  // namespace game
