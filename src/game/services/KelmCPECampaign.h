#pragma once
// One engagement campaign of the SDK service: install another of the
// maker's games, reach a level or finish tasks there, and get coins or
// tickets here.
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct KelmCPECampaign {
  static constexpr const char* kPlayerIdMark = "PLAYER_ID";
  static constexpr const char* kCampaignIdMark = "CAMPAIGN_ID";

  int64_t Id = 0;
  int64_t InstallId = 0;
  int32_t Priority = 0;
  std::string GameName;
  std::string GameIconUrl;
  std::string TrackingLink;
  std::string ConversionEvent;
  std::string CompletionType;  // "LEVEL" or "TASK"
  int64_t CompletionValue = 0;
  std::string RewardType;  // "COINS" or "TICKETS"
  int64_t RewardAmount = 0;
  bool Installed = false;
  bool Completed = false;
  bool Claimed = false;

  // Reads one campaign object; a missing member keeps its default, a member
  // of the wrong type makes the whole campaign unreadable (none, with why).
  static std::optional<KelmCPECampaign> FromJson(const Json& object, std::string* why = nullptr);

  // The address to open after reporting the click: every "PLAYER_ID" of the
  // link replaced by the device user id, every "CAMPAIGN_ID" by Id.
  std::string TrackingAddress(const std::string& userId) const;
};

}  // namespace game
