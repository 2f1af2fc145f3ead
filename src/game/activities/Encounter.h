#pragma once
// A city character's branching conversation with the player, as
// "get_encounters.php" hands one out: steps of bubbles, each with the
// player's answers, which lead to another step or end the talk and may
// carry a reward.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

struct EncounterConversationAnswer {
  static constexpr const char* kCoins = "COINS";
  static constexpr const char* kTickets = "TICKETS";
  static constexpr const char* kItem = "ITEM";
  static constexpr const char* kRobbed = "ROBBED";

  int32_t SortOrder = 0;
  std::string Answer;
  std::string RewardType;
  int64_t Reward = 0;
  bool Success = false;
  // The position of the step it leads to in the encounter's list; none
  // ends the encounter.
  std::optional<size_t> NextConversation;

  std::string ToString() const;
};

struct EncounterConversation {
  int64_t Id = 0;
  int32_t SortOrder = 0;
  // A step without answers that ends the encounter.
  bool End = false;
  std::vector<std::string> Texts;
  std::vector<EncounterConversationAnswer> Answers;

  std::string ToString() const;
};

struct Encounter {
  static constexpr const char* kYouTerm = "Common texts/COMMON_YOU";
  static constexpr const char* kNoStepLog =
      "Encounter: an answer names no step of its own; dropped: ";

  Encounter() = default;
  explicit Encounter(int64_t id) : Id(id) {}

  int64_t Id = 0;
  std::string Name;
  std::string PlayerFacebookId;
  std::string PlayerName;
  std::string CharacterImageUrl;
  std::vector<EncounterConversation> Conversation;

  std::string ToString() const;

  // The encounter of a reply's "data"; none when its lists or flags do not
  // read. An answer whose step is missing is dropped with a log line.
  static std::optional<Encounter> Parse(const Json& data);
};

}  // namespace game
