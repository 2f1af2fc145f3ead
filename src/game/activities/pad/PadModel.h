#pragma once
// The Pad's records: one "get_pad.php" reply read into a tree of plain
// records, with the values the Pad's pages, claim rows and badges derive
// from them. Rows hold references into the tree and set a few flags in
// place after a claim the backend accepted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

struct PadLocationModel;

struct PadLocationStarModel {
  int64_t StarId = 0;
  int64_t LocationId = 0;
  int32_t Star = 0;
  std::string Name;
  std::string Description;
  std::string Type;
  int64_t StarValue = 0;
  int64_t UserValue = 0;
  bool Claimed = false;

  bool Completed() const { return UserValue >= StarValue; }
  float UserProgress() const;

  // Reads the player's count from the city's counters by the star's type,
  // so the city's own fields are read first.
  static PadLocationStarModel Parse(const Json& json, const PadLocationModel& city);
};

struct PadLocationExtraStarModel {
  int64_t StarId = 0;
  int64_t LocationId = 0;
  int32_t ExtraOrder = 0;
  std::string Name;
  std::string Description;
  std::string Type;
  int64_t StarValue = 0;
  int64_t UserValue = 0;
  int64_t CoinsGained = 0;
  int64_t TicketsGained = 0;
  bool Started = false;
  bool Claimed = false;

  bool Completed() const { return UserValue >= StarValue; }
  float UserProgress() const;

  // None when a flag is missing or no integer.
  static std::optional<PadLocationExtraStarModel> Parse(const Json& json,
                                                        const PadLocationModel& city);
};

struct PadLocationSightModel {
  int64_t SightId = 0;
  int64_t LocationId = 0;
  int32_t Order = 0;
  std::string Name;
  std::string ImageUrl;
  std::string ItemImageUrl;
  bool Completed = false;
  bool Claimed = false;

  static PadLocationSightModel Parse(const Json& json, const PadLocationModel& city);
};

struct PadCharacterModel {
  int64_t Id = 0;
  std::string Name;
  std::string ImageUrl;
  // Met: unmet characters are drawn as black silhouettes.
  bool ActiveOrCompleted = false;

  // None when "completed" (or, for the pickup, "active") is no integer.
  static std::optional<PadCharacterModel> Parse(const Json& quest, bool pickup);
};

// An achievement as the milestones page shows it; the passport's store
// hands these over (the Pad sits below it).
struct PadAchievement {
  int64_t Id = 0;
  std::string Name;
  std::string Description;
  int32_t CoinsGained = 0;
  int32_t TicketsGained = 0;
  // The reward was claimed.
  bool Completed = false;
  // Percent, 0 to 100; exactly 100 once the goal is reached.
  float Progress = 0;
  int32_t SortOrder = 0;
};

struct PadNewsModel {
  int64_t Id = 0;
  std::string Title;
  std::string Text;
  std::string ImageUrl;
  bool Liked = false;
  int64_t Likes = 0;
  // Unix seconds.
  int64_t Created = 0;

  static PadNewsModel Parse(const Json& json);
  // The likes as shown: "1.5K", "1.0M" above a thousand and a million.
  std::string LikesString() const;
};

struct PadLocationModel {
  int64_t LocationId = 0;
  std::string Name;
  std::string PadImageUrl;
  // When false every counter and flag below stays 0/false.
  bool Visited = false;
  int64_t SingleQuestions = 0;
  int64_t Jobs = 0;
  int64_t Days = 0;
  int64_t Earned = 0;
  int64_t JobChainJobs = 0;
  int64_t Spent = 0;
  int64_t Street = 0;
  int64_t Hotel1 = 0;
  int64_t Hotel3 = 0;
  int64_t Hotel5 = 0;
  int64_t GuitarTickets = 0;
  bool SouvenirSold = false;
  bool SouvenirBought = false;
  bool SouvenirCompleted[3] = {};
  bool SouvenirClaimed[3] = {};
  bool CustomStar[5] = {};
  bool StarClaimed[5] = {};
  int32_t ExtraStarsGroup = 0;
  std::vector<PadLocationStarModel> Stars;
  std::vector<PadLocationExtraStarModel> ExtraStars;
  std::vector<PadLocationSightModel> Sights;

  // None when a flag is missing or no integer.
  static std::optional<PadLocationModel> Parse(const Json& json);

  int StarsClaimed() const;
  int StarsUnclaimed() const;
  int SouvenirsCompleted() const;
  int SouvenirsUnclaimed() const;
  // The current group's started tasks, most progress first; built anew on
  // each call, pointing into ExtraStars.
  std::vector<PadLocationExtraStarModel*> ActiveExtraStars();
  bool StartableExtraStarsExist() const;
  // Marks the current group's tasks as started.
  void StartExtraTasks();

  // The flag by its number from 1; false outside the range.
  bool CustomStarSet(int64_t number) const;
  bool StarClaimedSet(int64_t number) const;
  bool SouvenirCompletedSet(int64_t order) const;
  bool SouvenirClaimedSet(int64_t order) const;
};

struct PadModel {
  static constexpr const char* kNoLocationLog = "The Pad's reply names no city; nothing to show";

  std::optional<PadLocationModel> Location;
  std::vector<PadNewsModel> News;
  std::vector<PadCharacterModel> Characters;
  int64_t InvitedFriends = 0;
  int64_t InviteFriendsTarget = 0;
  int64_t InviteFriendsReward = 0;

  // Not clamped; 0 when the target is 0.
  float InvitedFriendsProgress() const;

  // Reads a whole reply. None: unreadable (a flag missing or no integer,
  // "data" no object), the previous model stays. A null model: the reply
  // is no success or names no city, and the Pad draws nothing.
  static std::optional<std::shared_ptr<PadModel>> Parse(const Json& reply);
};

}  // namespace game
