#pragma once
// A string-to-string dictionary that keeps insertion order: form fields go
// out in the order they were added.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class FormFields {
 public:
  using Entry = std::pair<std::string, std::string>;
  FormFields() = default;
  FormFields(std::initializer_list<Entry> entries);

  // Adds the key, or replaces its value where it stands.
  void Set(const std::string& key, const std::string& value);
  bool Has(const std::string& key) const;
  std::optional<std::string> Get(const std::string& key) const;
  void Remove(const std::string& key);
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  // {"a":"1","b":"2"} in insertion order, no spaces.
  std::string ToCompactJson() const;
  bool operator==(const FormFields&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
