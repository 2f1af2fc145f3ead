/*
 * Turns the JSON of one encounter into an Encounter value: conversation steps, each holding the
 * answers offered at it. Parse reads the steps first and the answers second, because answers name
 * steps by id and those ids are resolved to positions in the step list. A malformed step or answer
 * rejects the whole encounter, while an answer that belongs to no known step is only logged and
 * dropped. The ToString methods give one-line summaries for logs.
 */
#include "game/activities/Encounter.h"

#include <sstream>

#include "engine/Debug.h"
#include "game/common/TrekvaleManager.h"

namespace game {
namespace {

// An integer flag as the encounter sends it: a number or its text.
std::optional<bool> IntegerFlag(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  // A JSON true or false counts as unreadable here, which makes Parse give up. Any readable number
  // is accepted, but only 1 means true: "1" gives true, 0 and 2 give false.
  if (!v || v->is_boolean()) return std::nullopt;
  const std::optional<int64_t> n = JsonReader::ToLong(*v);
  if (!n) return std::nullopt;
  return *n == 1;
}

std::optional<int64_t> Number(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v ? JsonReader::ToLong(*v) : std::nullopt;
}

// Gives a position, not a pointer, so the link still holds when the encounter is moved or copied.
// With duplicate ids the first step wins.
std::optional<size_t> StepWithId(const std::vector<EncounterConversation>& steps, int64_t id) {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].Id == id) return i;
  return std::nullopt;
}

}  // namespace

std::string EncounterConversationAnswer::ToString() const {
  std::ostringstream out;
  out << "[EncounterConversationAnswer Answer=" << Answer << ", RewardType=" << RewardType
      << ", Reward=" << Reward << "]";
  return out.str();
}

std::string EncounterConversation::ToString() const {
  std::ostringstream out;
  out << "[EncounterConversation Id=" << Id << ", SortOrder=" << SortOrder
      << ", Texts=" << Texts.size() << ", Answers=" << Answers.size() << "]";
  return out.str();
}

std::string Encounter::ToString() const {
  std::ostringstream out;
  out << "[Encounter Id=" << Id << ", Name=" << Name << ", CharacterImageUrl=" << CharacterImageUrl
      << ", Conversations=" << Conversation.size() << "]";
  return out.str();
}

std::optional<Encounter> Encounter::Parse(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const Json* steps = JsonReader::Find(data, "conversations");
  const Json* answers = JsonReader::Find(data, "answers");
  // Both arrays must be present, but either may be empty.
  if (!steps || !steps->is_array() || !answers || !answers->is_array()) return std::nullopt;

  Encounter e;
  e.Id = JsonReader::Long(data, "id");
  e.Name = JsonReader::String(data, "name");
  e.CharacterImageUrl = JsonReader::String(data, "character_image_url");
  if (const Json* fb = JsonReader::Find(data, "player_facebook_id"); fb && !fb->is_null())
    e.PlayerFacebookId = JsonReader::ToString(*fb).value_or("");
  const Json* name = JsonReader::Find(data, "player_name");
  const std::optional<std::string> given =
      name && !name->is_null() ? JsonReader::ToString(*name) : std::nullopt;
  // Keeps the text before the first space: "Mary Ann" becomes "Mary". Without a space find returns
  // npos, so substr keeps the whole name.
  e.PlayerName =
      given ? given->substr(0, given->find(' ')) : TrekvaleManager::GetTranslatedTerm(kYouTerm);

  for (const Json& s : *steps) {
    if (!s.is_object()) return std::nullopt;
    const std::optional<bool> end = IntegerFlag(s, "end");
    if (!end) return std::nullopt;
    EncounterConversation step;
    step.Id = JsonReader::Long(s, "id");
    step.SortOrder = JsonReader::Int(s, "sort_order");
    step.End = *end;
    // An unreadable text becomes an empty string, so later texts keep their positions.
    if (const Json* texts = JsonReader::Array(s, "conversation"); texts && texts->is_array())
      for (const Json& t : *texts) step.Texts.push_back(JsonReader::ToString(t).value_or(""));
    e.Conversation.push_back(std::move(step));
  }

  // Every answer is read before any is kept, so an unreadable one leaves
  // no encounter half built.
  std::vector<std::pair<size_t, EncounterConversationAnswer>> kept;
  for (const Json& a : *answers) {
    if (!a.is_object()) return std::nullopt;
    const std::optional<bool> success = IntegerFlag(a, "success");
    if (!success) return std::nullopt;
    EncounterConversationAnswer answer;
    answer.SortOrder = JsonReader::Int(a, "sort_order");
    answer.Answer = JsonReader::String(a, "answer");
    answer.RewardType = JsonReader::String(a, "reward_type");
    answer.Reward = JsonReader::Long(a, "reward");
    answer.Success = *success;
    // A missing or unknown next id leaves NextConversation empty, and the answer is still kept.
    if (const auto next = Number(a, "next_encounter_conversation_id"))
      answer.NextConversation = StepWithId(e.Conversation, *next);
    const auto owner = Number(a, "encounter_conversation_id");
    const std::optional<size_t> at = owner ? StepWithId(e.Conversation, *owner) : std::nullopt;
    if (!at) {
      engine::Debug::LogWarning(kNoStepLog + answer.ToString());
      continue;
    }
    kept.emplace_back(*at, std::move(answer));
  }
  // Answers join their step in the order they were sent; SortOrder is stored but not applied here.
  for (auto& [at, answer] : kept) e.Conversation[at].Answers.push_back(std::move(answer));
  return e;
}

}  // namespace game
