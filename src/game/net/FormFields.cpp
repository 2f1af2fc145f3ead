/*
 * Stores the fields in a vector searched from the front, with Set keeping each key unique.
 */
#include "game/net/FormFields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

// Goes through Set, so a repeated key keeps its first place and takes the last value: a=1, b=2,
// a=3 becomes a=3, b=2.
FormFields::FormFields(std::initializer_list<Entry> entries) {
  for (auto& [k, v] : entries) Set(k, v);
}

void FormFields::Set(const std::string& key, const std::string& value) {
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = value;
      return;
    }
  entries_.emplace_back(key, value);
}

bool FormFields::Has(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.first == key; });
}

std::optional<std::string> FormFields::Get(const std::string& key) const {
  for (auto& e : entries_)
    if (e.first == key) return e.second;
  return std::nullopt;
}

void FormFields::Remove(const std::string& key) {
  std::erase_if(entries_, [&](const Entry& e) { return e.first == key; });
}

std::string FormFields::ToCompactJson() const {
  // The ordered type is needed because plain json sorts its keys. Starting from object() makes an
  // empty form {} instead of null.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [k, v] : entries_) j[k] = v;
  // Invalid UTF-8 is replaced; the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
