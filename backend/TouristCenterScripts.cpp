/*
 * Reads the tourist center's seed file once and answers a city's welcome from memory. Load turns
 * the JSON into two maps, welcomes by city and gift shop goods by weather, and stops with an
 * exception at the first required value of the wrong kind. IntroReply uses only the welcomes, and
 * asks the database just whether the city exists.
 */
#include "backend/TouristCenterScripts.h"

#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCharacterNameKey = "character_name";

// Takes JSON integers only: a missing key, a text such as "2" or a fraction such as 2.0 all throw.
std::int64_t WholeNumber(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("tourist center seed: \"") + key +
                             "\" must be a whole number");
  return it->get<std::int64_t>();
}

// Returns a reference into the entry, valid only while the parsed seed lives.
const Json& List(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_array())
    throw std::runtime_error(std::string("tourist center seed: \"") + key + "\" must be a list");
  return *it;
}

}  // namespace

TouristCenterScripts::Seeded TouristCenterScripts::Load(const std::filesystem::path& seed_dir) {
  Seeded seeded;
  std::ifstream in(seed_dir / kSeedFile);
  if (!in) return seeded;
  // Parsing with exceptions off yields a discarded value on bad JSON. That is not an object, so
  // the next check reports it as well.
  const Json seed = Json::parse(in, nullptr, false);
  if (!seed.is_object()) throw std::runtime_error("tourist center seed: not an object");
  for (const Json& e : List(seed, "intros")) {
    Intro intro;
    // The name is optional: a missing one, or one that is no text, leaves it empty instead of
    // throwing.
    if (const auto name = e.find(kCharacterNameKey); name != e.end() && name->is_string())
      intro.characterName = name->get<std::string>();
    for (const Json& text : List(e, "texts")) {
      if (!text.is_string()) throw std::runtime_error("tourist center seed: a text is no text");
      intro.texts.push_back(text.get<std::string>());
    }
    // A later entry for the same city replaces the earlier one.
    seeded.intros[WholeNumber(e, "city_id")] = std::move(intro);
  }
  for (const Json& e : List(seed, "gift_shop")) {
    // Entries for the same weather add to one list, in file order, where a repeated city would be
    // overwritten.
    std::vector<std::int64_t>& goods = seeded.giftShop[WholeNumber(e, "weather")];
    for (const Json& id : List(e, "items")) {
      if (!id.is_number_integer())
        throw std::runtime_error("tourist center seed: an item id is no whole number");
      goods.push_back(id.get<std::int64_t>());
    }
  }
  return seeded;
}

TouristCenterScripts::TouristCenterScripts(Database& db, AccountScripts& accounts,
                                           const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts), seeded_(Load(seed_dir)) {}

std::vector<std::pair<std::string, TouristCenterScripts::Handler>> TouristCenterScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  auto self = std::make_shared<TouristCenterScripts>(db, accounts, seed_dir);
  return {{kIntroScript, [self](const ScriptCall& call) { return self->IntroReply(call); }}};
}

Reply TouristCenterScripts::IntroReply(const ScriptCall& call) {
  if (!accounts_.FindAccount(call)) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto city = NumberField(call, "c", 1, std::numeric_limits<std::int64_t>::max());
  // The empty test comes first, so the city is looked up only once "c" has proved to be a number
  // from 1 up.
  if (!city || db_.Query("SELECT 1 FROM cities WHERE id = ?", {*city}).empty())
    return Refuse(AccountScripts::kCodeBadFields);
  Json texts = Json::array();
  // Built from the envelope because "character_name" stands beside "data", not in it. The empty
  // list is a placeholder that the texts replace below.
  Json reply = Envelope(Json::array());
  if (const auto it = seeded_.intros.find(*city); it != seeded_.intros.end()) {
    for (const std::string& text : it->second.texts) texts.push_back(text);
    // A city without a welcome, or a speaker without a name, leaves the key out altogether.
    if (!it->second.characterName.empty()) reply[kCharacterNameKey] = it->second.characterName;
  }
  reply["data"] = std::move(texts);
  return JsonReply(reply);
}

}  // namespace backend
