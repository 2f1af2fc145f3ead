/*
 * Turns one goal entry of a city into a star on its page. SetStar reads the goal, the city's count
 * and the claimed flag first, and only then writes the fields, texts, bar and star pictures. Two
 * buttons read those fields later: one adds a swing in Start for a reached, unclaimed star, the
 * other shows the description on a tap. SetStar therefore has to run before the star button's
 * Start for the swing to appear.
 */
#include "game/passport/PassportStar.h"

#include <array>
#include <utility>

#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/passport/PassportData.h"
#include "game/ui/SwingingButton.h"
#include "game/ui/TooltipInfoScript.h"

namespace game {
namespace {

// Star types and the city key that counts each, in the order they are
// tried.
constexpr std::array<std::pair<const char*, const char*>, 14> kProgressKeys{{
    {"SOUVENIRS", "souvenirs_completed"},
    {"JOBS", "jobs"},
    {"SINGLE_QUESTIONS", "single_questions"},
    {"DAYS", "days"},
    {"EARNED", "earned"},
    {"SPENT", "spent"},
    {"GUITAR", "guitar_tickets"},
    {"JOB_CHAIN", "job_chain_jobs"},
    {"HOTEL_1", "hotel_1"},
    {"HOTEL_3", "hotel_3"},
    {"HOTEL_5", "hotel_5"},
    {"STREET", "street"},
    {"BUY_SOUVENIR", "souvenir_bought"},
    {"SELL_SOUVENIR", "souvenir_sold"},
}};

// The search goes on behind the inserted text, so a replacement that contains the marker is not
// replaced again. The marker must not be empty.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Returns false so that SetStar can warn and give up in one statement.
bool Unreadable(const std::string& what) {
  engine::Debug::LogWarning(PassportStar::kUnreadableLog + what);
  return false;
}

}  // namespace

std::optional<std::string> PassportStar::ProgressKey(const std::string& type,
                                                     const std::string& starNumber) {
  for (const auto& [kind, key] : kProgressKeys)
    if (type == kind) return std::string(key);
  // Star number "3" gives "custom_star_3".
  if (type == kCustomType) return kCustomPrefix + starNumber;
  return std::nullopt;
}

bool PassportStar::SetStar(const Json& star, const Json& location) {
  // Everything is read before anything is shown, so a bad entry shows
  // nothing half.
  const Json* number = JsonReader::Find(star, "star");
  const std::string starText = number ? JsonReader::ToString(*number).value_or("") : "";
  const auto value = PassportData::Strict(star, "star_value");
  if (!value) return Unreadable("\"star_value\" of star " + starText);
  const auto key = ProgressKey(JsonReader::String(star, "star_type"), starText);
  int64_t progress = 0;
  if (key) {
    const auto counted = PassportData::Strict(location, *key);
    if (!counted) return Unreadable("\"" + *key + "\" of star " + starText);
    progress = *counted;
  }
  // A count of 12 for a goal of 10 is shown as 10, and the bar never passes full.
  if (progress > *value) progress = *value;
  const bool completed = progress >= *value;
  bool claimed = false;
  // The flag is looked up only for a reached goal, so an unreached star needs none in the city's
  // data.
  if (completed) {
    const std::string claimedKey = "star" + starText + "_claimed";
    const auto flag = PassportData::Strict(location, claimedKey);
    if (!flag) return Unreadable("\"" + claimedKey + "\"");
    claimed = *flag == 1;
  }

  LocationId = JsonReader::Long(location, "id");
  StarNo = JsonReader::Int(star, "star");
  Goal = *value;
  Progress = progress;
  const std::string goal = std::to_string(*value);
  if (const Json* d = JsonReader::Find(star, "description"); d && !d->is_null())
    Description = Replaced(JsonReader::ToString(*d).value_or(""), "[1]", goal);
  const std::string mission = Replaced(JsonReader::String(star, "name"), "[1]", goal);
  // After the cap, a progress of 1 or more means a goal of at least 1, so the division cannot be
  // by zero; 3 of 4 gives 0.75.
  if (ProgressBar) {
    ProgressBar->gameObject()->SetActive(progress >= 1);
    if (progress >= 1)
      ProgressBar->SetCapacity(
          static_cast<float>(static_cast<double>(progress) / static_cast<double>(*value)));
  }
  if (MissionText) MissionText->text = Replaced(mission, "[0]", std::to_string(progress));
  if (completed) {
    Completed = true;
    Claimed = claimed;
  }
  Show(GoldStar, completed);
  Show(Star, !completed);
  return true;
}

void PassportStarButton::Start() {
  if (Star && Star->Completed && !Star->Claimed && !GetComponent<SwingingButton>())
    gameObject()->AddComponent<SwingingButton>();
}

void PassportStarInfoButton::Awake() {
  Handle(messages::kClicked, &PassportStarInfoButton::Clicked);
}

void PassportStarInfoButton::Clicked() {
  if (!Star || !Star->Description) return;
  engine::Vector3 at = transform()->position();
  at.y += kTooltipRise;
  at.z = 0;
  TooltipInfoScript::Show(this, *Star->Description, at);
}

}  // namespace game
