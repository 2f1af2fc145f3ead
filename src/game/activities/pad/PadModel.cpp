/*
 * Turns a decoded JSON reply into a PadModel tree and derives the progress figures, counts, sort
 * orders and short like labels read from it. Two kinds of reading run side by side: counters and
 * texts go through lenient readers, while most flags go through ReadFlag, whose failure travels up
 * as nullopt through each nested Parse and discards the whole reply. A city fills its own counters
 * and flags first, because its star and souvenir rows copy their values from them while being
 * parsed. Those copies are not linked afterwards, so a later change to the city does not reach
 * rows already built.
 */
#include "game/activities/pad/PadModel.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Debug.h"
#include "game/common/CurrencyReply.h"

namespace game {
namespace {

// A value read strictly, as an integer parse of its text: a whole number,
// or a text of digits with an optional sign and surrounding spaces. A
// fraction, a true/false or anything else is none.
std::optional<int64_t> StrictInt(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (!v->is_string()) return std::nullopt;
  const std::string& text = v->get_ref<const std::string&>();
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  // For " +7 " first is 1 and last is 2. The sign moves at to 2, the digit check covers just the
  // 7, and the parsed text is "+7". A lone "-" leaves at past last and gives none.
  size_t at = first;
  if (text[at] == '-' || text[at] == '+') ++at;
  if (at > last) return std::nullopt;
  // The digits are checked by hand because stoll stops quietly at the first other character and
  // would read "12abc" as 12.
  for (size_t i = at; i <= last; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // A text of digits can still be too long for 64 bits, and stoll reports that by throwing.
  try {
    return std::stoll(text.substr(first, last - first + 1));
  } catch (const std::exception&) {
    return std::nullopt;  // out of range
  }
}

// Reads a strict flag into out; false (with a log line) when unreadable.
bool ReadFlag(const Json& obj, const char* key, bool& out) {
  const std::optional<int64_t> n = StrictInt(obj, key);
  if (!n) {
    engine::Debug::LogWarning(std::string("Pad flag \"") + key + "\" is missing or no integer");
    return false;
  }
  // Only 1 means true. Any other integer, such as 0, 2 or -1, is readable and gives false, so the
  // return value tells whether the flag could be read, not whether it is set. On failure out keeps
  // its old value.
  out = *n == 1;
  return true;
}

int64_t Lenient(const Json& obj, const char* key) { return CurrencyReply::Lenient64(obj, key); }

int32_t Lenient32(const Json& obj, const char* key) {
  return static_cast<int32_t>(CurrencyReply::Lenient64(obj, key));
}

std::string TextOf(const Json& obj, const char* key) { return JsonReader::String(obj, key); }

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty, since an empty one is found at every
// position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The result is a ratio, not a percentage: 3 of 4 gives 0.75. Large values lose precision as
// floats, which does not affect whether a star is done, because Completed() compares the integers.
float Progress(int64_t user, int64_t target) {
  if (target == 0) return 1;  // done at once
  return static_cast<float>(user) / static_cast<float>(target);
}

// What the star list sorts by: a target of 0 has no progress of its own
// and sorts below every other.
float SortProgress(const PadLocationStarModel& s) {
  return s.StarValue == 0 ? -std::numeric_limits<float>::infinity() : s.UserProgress();
}

// The range is tested before the index is formed, so a number taken straight from the reply can be
// passed in.
bool Nth(const bool (&flags)[5], int64_t number) {
  return number >= 1 && number <= 5 && flags[number - 1];
}
bool Nth3(const bool (&flags)[3], int64_t number) {
  return number >= 1 && number <= 3 && flags[number - 1];
}

// Missing keys and values that are no array both come back as null, so callers skip their loop and
// leave the vector empty.
const Json* List(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v && v->is_array() ? v : nullptr;
}

}  // namespace

float PadLocationStarModel::UserProgress() const { return Progress(UserValue, StarValue); }
float PadLocationExtraStarModel::UserProgress() const { return Progress(UserValue, StarValue); }

// The city's counters and flags must already be filled, since the player's value is picked from
// them by the star's type. A type that matches no branch counts as 0. The star number has to be
// read before the CUSTOM branch and the claimed lookup use it.
PadLocationStarModel PadLocationStarModel::Parse(const Json& json, const PadLocationModel& city) {
  PadLocationStarModel s;
  s.StarId = Lenient(json, "id");
  s.LocationId = Lenient(json, "location_id");
  s.Star = Lenient32(json, "star");
  s.Name = TextOf(json, "name");
  s.Description = TextOf(json, "description");
  s.Type = TextOf(json, "star_type");
  s.StarValue = Lenient(json, "star_value");
  const std::string& t = s.Type;
  int64_t v = 0;
  if (t == "SOUVENIRS")
    v = city.SouvenirsCompleted();
  else if (t == "JOBS")
    v = city.Jobs;
  else if (t == "SINGLE_QUESTIONS")
    v = city.SingleQuestions;
  else if (t == "DAYS")
    v = city.Days;
  else if (t == "EARNED")
    v = city.Earned;
  else if (t == "SPENT")
    v = city.Spent;
  else if (t == "GUITAR")
    v = city.GuitarTickets;
  else if (t == "JOB_CHAIN")
    v = city.JobChainJobs;
  else if (t == "HOTEL_1")
    v = city.Hotel1;
  else if (t == "HOTEL_3")
    v = city.Hotel3;
  else if (t == "HOTEL_5")
    v = city.Hotel5;
  else if (t == "STREET")
    v = city.Street;
  else if (t == "BUY_SOUVENIR")
    v = city.SouvenirBought ? 1 : 0;
  else if (t == "SELL_SOUVENIR")
    v = city.SouvenirSold ? 1 : 0;
  else if (t == "CUSTOM")
    v = city.CustomStarSet(s.Star) ? 1 : 0;
  // Capped at the target, so 12 jobs towards a target of 10 read as "10" in the name and give a
  // progress of exactly 1.
  s.UserValue = std::min(v, s.StarValue);
  s.Claimed = city.StarClaimedSet(s.Star);
  ReplaceAll(s.Name, "[0]", std::to_string(s.UserValue));
  ReplaceAll(s.Name, "[1]", std::to_string(s.StarValue));
  ReplaceAll(s.Description, "[1]", std::to_string(s.StarValue));
  return s;
}

// Unlike an ordinary star, the player's value comes from the row itself, so the city is not
// consulted. The flags are strict: one unreadable flag gives none for the row.
std::optional<PadLocationExtraStarModel> PadLocationExtraStarModel::Parse(
    const Json& json, const PadLocationModel& /*city*/) {
  PadLocationExtraStarModel e;
  e.StarId = Lenient(json, "id");
  e.LocationId = Lenient(json, "location_id");
  e.ExtraOrder = Lenient32(json, "extra_order");
  e.Name = TextOf(json, "name");
  e.Description = TextOf(json, "description");
  e.Type = TextOf(json, "star_type");
  e.StarValue = Lenient(json, "star_value");
  e.UserValue = std::min(Lenient(json, "user_value"), e.StarValue);
  e.CoinsGained = Lenient(json, "coins_gained");
  e.TicketsGained = Lenient(json, "tickets_gained");
  if (!ReadFlag(json, "claimed", e.Claimed) || !ReadFlag(json, "started", e.Started))
    return std::nullopt;
  ReplaceAll(e.Name, "[0]", std::to_string(e.UserValue));
  ReplaceAll(e.Name, "[1]", std::to_string(e.StarValue));
  ReplaceAll(e.Description, "[1]", std::to_string(e.StarValue));
  return e;
}

// The souvenir's state is looked up in the city by its order number, 1 to 3. Any other order
// leaves both flags false.
PadLocationSightModel PadLocationSightModel::Parse(const Json& json, const PadLocationModel& city) {
  PadLocationSightModel s;
  s.SightId = Lenient(json, "id");
  s.LocationId = Lenient(json, "location_id");
  s.Order = Lenient32(json, "order_number");
  s.Name = TextOf(json, "name");
  s.ImageUrl = TextOf(json, "sight_image_url");
  s.ItemImageUrl = TextOf(json, "item_image_url");
  s.Completed = city.SouvenirCompletedSet(s.Order);
  s.Claimed = city.SouvenirClaimedSet(s.Order);
  return s;
}

// One quest row yields either of its two characters, chosen by pickup. A completed quest marks
// both as met, while an active one marks just the pickup.
std::optional<PadCharacterModel> PadCharacterModel::Parse(const Json& quest, bool pickup) {
  PadCharacterModel c;
  c.Id = Lenient(quest, "id");
  c.Name = TextOf(quest, pickup ? "pickup_character" : "dropoff_character");
  c.ImageUrl = TextOf(quest, pickup ? "pickup_character_image_url" : "dropoff_character_image_url");
  bool completed = false;
  if (!ReadFlag(quest, "completed", completed)) return std::nullopt;
  c.ActiveOrCompleted = completed;
  // The "active" flag is read only when it can change the result, so a completed quest may lack it
  // without failing.
  if (!completed && pickup) {
    bool active = false;
    if (!ReadFlag(quest, "active", active)) return std::nullopt;
    c.ActiveOrCompleted = active;
  }
  return c;
}

PadNewsModel PadNewsModel::Parse(const Json& json) {
  PadNewsModel n;
  n.Id = Lenient(json, "id");
  n.Title = TextOf(json, "title");
  n.Text = TextOf(json, "text");
  n.ImageUrl = TextOf(json, "image_url");
  n.Liked = Lenient(json, "liked") == 1;
  n.Likes = Lenient(json, "likes");
  n.Created = Lenient(json, "created");
  return n;
}

std::string PadNewsModel::LikesString() const {
  auto oneDecimal = [](float value, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", static_cast<double>(value), unit);
    return std::string(text);
  };
  // The limits start one above the round number: 1000 stays "1000", 1001 becomes "1.0K", 1000000
  // becomes "1000.0K" and 1000001 becomes "1.0M". Millions are tested first because they would
  // also pass the second test.
  if (Likes >= 1000001) return oneDecimal(static_cast<float>(Likes) / 1000000.0f, "M");
  if (Likes >= 1001) return oneDecimal(static_cast<float>(Likes) / 1000.0f, "K");
  return std::to_string(Likes);
}

std::optional<PadLocationModel> PadLocationModel::Parse(const Json& json) {
  PadLocationModel l;
  l.LocationId = Lenient(json, "id");
  l.Name = TextOf(json, "name");
  l.PadImageUrl = TextOf(json, "pad_image_url");
  if (!ReadFlag(json, "visited", l.Visited)) return std::nullopt;
  // An unvisited city needs none of these keys, so their absence does not fail the parse. Its rows
  // below are still built, from zero counters and false flags.
  if (l.Visited) {
    l.ExtraStarsGroup = Lenient32(json, "extra_stars_group");
    l.SingleQuestions = Lenient(json, "single_questions");
    l.Jobs = Lenient(json, "jobs");
    l.Days = Lenient(json, "days");
    l.Earned = Lenient(json, "earned");
    l.JobChainJobs = Lenient(json, "job_chain_jobs");
    l.Spent = Lenient(json, "spent");
    l.Street = Lenient(json, "street");
    l.Hotel1 = Lenient(json, "hotel_1");
    l.Hotel3 = Lenient(json, "hotel_3");
    l.Hotel5 = Lenient(json, "hotel_5");
    l.GuitarTickets = Lenient(json, "guitar_tickets");
    // The chain and both loops stop at the first unreadable flag, and the single check after them
    // returns none.
    bool ok = ReadFlag(json, "souvenir_sold", l.SouvenirSold) &&
              ReadFlag(json, "souvenir_bought", l.SouvenirBought);
    for (int i = 0; ok && i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      // The two keys are spelled differently: "souvenir_1" but "souvenir1_claimed". Index 0 holds
      // number 1.
      ok = ReadFlag(json, ("souvenir_" + n).c_str(), l.SouvenirCompleted[i]) &&
           ReadFlag(json, ("souvenir" + n + "_claimed").c_str(), l.SouvenirClaimed[i]);
    }
    for (int i = 0; ok && i < 5; ++i) {
      const std::string n = std::to_string(i + 1);
      ok = ReadFlag(json, ("custom_star_" + n).c_str(), l.CustomStar[i]) &&
           ReadFlag(json, ("star" + n + "_claimed").c_str(), l.StarClaimed[i]);
    }
    if (!ok) return std::nullopt;
  }
  // This has to stay below the block that fills the counters, otherwise every star would be
  // measured against zeros.
  if (const Json* stars = List(json, "stars"))
    for (const Json& s : *stars) l.Stars.push_back(PadLocationStarModel::Parse(s, l));
  std::stable_sort(l.Stars.begin(), l.Stars.end(),
                   [](const PadLocationStarModel& a, const PadLocationStarModel& b) {
                     // Claimed stars sink to the end. Among the rest, completed ones lead, then
                     // higher progress, so 3 of 4 comes before 1 of 2, and the star number settles
                     // ties.
                     if (a.Claimed != b.Claimed) return !a.Claimed;
                     if (a.Completed() != b.Completed()) return a.Completed();
                     // Two stars with a target of 0 both give minus infinity, which compares
                     // equal, so they fall through to the star number.
                     if (SortProgress(a) != SortProgress(b))
                       return SortProgress(a) > SortProgress(b);
                     return a.Star < b.Star;
                   });
  if (const Json* extras = List(json, "extra_stars")) {
    for (const Json& e : *extras) {
      auto extra = PadLocationExtraStarModel::Parse(e, l);
      // A single bad row fails the whole city, and with it the reply.
      if (!extra) return std::nullopt;
      l.ExtraStars.push_back(std::move(*extra));
    }
  }
  if (const Json* sights = List(json, "souvenirs"))
    for (const Json& s : *sights) l.Sights.push_back(PadLocationSightModel::Parse(s, l));
  std::stable_sort(l.Sights.begin(), l.Sights.end(),
                   [](const PadLocationSightModel& a, const PadLocationSightModel& b) {
                     return a.Order < b.Order;
                   });
  return l;
}

bool PadLocationModel::CustomStarSet(int64_t number) const { return Nth(CustomStar, number); }
bool PadLocationModel::StarClaimedSet(int64_t number) const { return Nth(StarClaimed, number); }
bool PadLocationModel::SouvenirCompletedSet(int64_t order) const {
  return Nth3(SouvenirCompleted, order);
}
bool PadLocationModel::SouvenirClaimedSet(int64_t order) const {
  return Nth3(SouvenirClaimed, order);
}

// Counts the city's own flags, whereas StarsUnclaimed goes through the rows and their copies.
// Marking a star as claimed in place must therefore set both for the two counts to agree.
int PadLocationModel::StarsClaimed() const {
  return static_cast<int>(std::count(std::begin(StarClaimed), std::end(StarClaimed), true));
}

int PadLocationModel::StarsUnclaimed() const {
  return static_cast<int>(std::count_if(Stars.begin(), Stars.end(),
                                        [](const auto& s) { return s.Completed() && !s.Claimed; }));
}

int PadLocationModel::SouvenirsCompleted() const {
  return static_cast<int>(
      std::count(std::begin(SouvenirCompleted), std::end(SouvenirCompleted), true));
}

int PadLocationModel::SouvenirsUnclaimed() const {
  int n = 0;
  for (int i = 0; i < 3; ++i) n += SouvenirCompleted[i] && !SouvenirClaimed[i] ? 1 : 0;
  return n;
}

// Sorting the pointers leaves ExtraStars in its own order. The pointers hold only while that
// vector is neither resized nor destroyed. Claimed tasks are included, and a target of 0 counts as
// full progress here, unlike in the star list.
std::vector<PadLocationExtraStarModel*> PadLocationModel::ActiveExtraStars() {
  std::vector<PadLocationExtraStarModel*> active;
  for (auto& e : ExtraStars)
    if (e.ExtraOrder == ExtraStarsGroup && e.Started) active.push_back(&e);
  std::stable_sort(active.begin(), active.end(), [](const auto* a, const auto* b) {
    return a->UserProgress() > b->UserProgress();
  });
  return active;
}

// Looks at the tasks of every group, not just the current one.
bool PadLocationModel::StartableExtraStarsExist() const {
  return std::any_of(ExtraStars.begin(), ExtraStars.end(),
                     [](const auto& e) { return !e.Started; });
}

// Changes only the records in memory. Afterwards ActiveExtraStars returns the whole current group.
void PadLocationModel::StartExtraTasks() {
  for (auto& e : ExtraStars)
    if (e.ExtraOrder == ExtraStarsGroup) e.Started = true;
}

// A target of 0 gives 0 here, not 1 as for stars, so a reply without invites reads as no progress
// instead of done. Five friends for a target of 4 give 1.25.
float PadModel::InvitedFriendsProgress() const {
  if (InviteFriendsTarget == 0) return 0;
  return static_cast<float>(InvitedFriends) / static_cast<float>(InviteFriendsTarget);
}

// The two empty results differ: nullopt is an optional without a value, while nullptr becomes an
// optional that holds a null pointer. Callers have to test the optional first and the pointer
// second.
std::optional<std::shared_ptr<PadModel>> PadModel::Parse(const Json& reply) {
  const Json* success = JsonReader::Find(reply, CurrencyReply::kSuccessKey);
  if (!success || !JsonReader::ToBool(*success).value_or(false)) return nullptr;
  if (Lenient(reply, "code") != 0) return nullptr;
  const Json* data = JsonReader::Find(reply, CurrencyReply::kDataKey);
  if (!data || !data->is_object()) {
    engine::Debug::LogWarning("The Pad's reply has no data object; the shown Pad stays");
    return std::nullopt;
  }
  auto model = std::make_shared<PadModel>();
  if (const Json* location = JsonReader::Find(*data, "location");
      location && location->is_object()) {
    auto city = PadLocationModel::Parse(*location);
    if (!city) return std::nullopt;
    model->Location = std::move(*city);
  }
  if (const Json* news = List(*data, "news"))
    for (const Json& n : *news) model->News.push_back(PadNewsModel::Parse(n));
  if (const Json* invites = JsonReader::Find(*data, "invites"); invites && invites->is_object()) {
    model->InvitedFriends = Lenient(*invites, "invites");
    model->InviteFriendsTarget = Lenient(*invites, "friends_to_invite");
    model->InviteFriendsReward = Lenient(*invites, "ticket_reward");
  }
  if (const Json* quests = List(*data, "quest_characters")) {
    // Each quest adds its pickup and then its dropoff, so the characters lie in pairs. Both are
    // parsed before either is added. As this runs before the city check, an unreadable quest flag
    // gives nullopt even when the reply has no city.
    for (const Json& q : *quests) {
      auto pickup = PadCharacterModel::Parse(q, true);
      auto dropoff = PadCharacterModel::Parse(q, false);
      if (!pickup || !dropoff) return std::nullopt;
      model->Characters.push_back(std::move(*pickup));
      model->Characters.push_back(std::move(*dropoff));
    }
  }
  // Every page draws a city: a reply without one is read, but gives none.
  if (!model->Location) {
    engine::Debug::LogWarning(kNoLocationLog);
    return nullptr;
  }
  return model;
}

}  // namespace game
