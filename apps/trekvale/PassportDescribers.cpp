/*
 * Sums up each city page on show in one line, built up clause by clause in PageLine, and tells
 * what the page's own controls do. The state is read from the page's fields and from which of its
 * containers are up, so the text follows what is on screen.
 */
#include "PassportDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/passport/PassportLocationPage.h"

namespace trekvale {
namespace {

// n counts from 1. A souvenir not collected is told by number only, without its name.
std::string SouvenirLine(int n, const game::PassportLocationSouvenir& s) {
  std::string line = "souvenir " + std::to_string(n);
  if (!s.Completed) return line + " not collected";
  const std::string name = s.SouvenirName ? s.SouvenirName->text : std::string();
  if (!name.empty()) line += " " + name;
  return line + (s.Claimed ? " claimed" : " collected, to claim in the Pad");
}

// A star without a mission text gives nothing, and PageLine then leaves it out. A goal at 3 of 5
// ends in "grey star"; the gold star depends on Completed, not on comparing the numbers.
std::optional<std::string> StarLine(const game::PassportStar& star) {
  const std::string text = star.MissionText ? star.MissionText->text : std::string();
  if (text.empty()) return std::nullopt;
  std::string line =
      text + ": " + std::to_string(star.Progress) + " of " + std::to_string(star.Goal) + ", ";
  if (!star.Completed) return line + "grey star";
  return line + (star.Claimed ? "gold star, claimed" : "gold star, to claim in the Pad");
}

std::string PageLine(const game::PassportLocationPage& page) {
  std::string line = "Passport page: " + page.LocationName;
  if (page.LocationId == game::Player::Data().currentCityId) line += " (here)";
  // Each early return shuts out the rest: a coming-soon notice outranks the lock, and the lock
  // outranks everything about a visit.
  if (Up(page.ComingSoonContainer)) return line + "; coming soon";
  if (Up(page.LockedContainer))
    return line + "; locked, needs " + std::to_string(page.starsRequired) + " stars (" +
           (page.LockedStars ? page.LockedStars->text : std::string()) + "), unlock for tickets";
  // "Not visited yet" is told only once the page has loaded; until then the line stops at the
  // city's name, because visited may not be filled in.
  if (!page.visited) return line + (page.loaded ? "; not visited yet" : "");
  if (!page.loaded) return line;
  const bool arrived = page.ArrivedStamp && Up(page.ArrivedStamp->gameObject());
  line += arrived ? "; arrival stamp" : "; no stamp";
  // Slots without a souvenir are left out but keep their number, so the second slot is "souvenir
  // 2" even if the first is empty.
  for (int i = 0; i < game::PassportLocationPage::kSouvenirSlots; ++i)
    if (auto slot = page.SouvenirSlot(i)) line += "; " + SouvenirLine(i + 1, *slot);
  for (int i = 0; i < game::PassportLocationPage::kStars; ++i)
    if (auto star = page.StarSlot(i))
      if (auto text = StarLine(*star)) line += "; " + *text;
  if (Up(page.CompletedStamp)) line += "; completed";
  return line;
}

// Tells controls apart by the component they carry, so it works for whichever city page they sit
// on.
std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* unlock = go.GetComponent<game::PassportLocationPageUnlockButton>())
    if (unlock->LocationPage)
      return "unlocks " + unlock->LocationPage->LocationName + " for tickets";
  if (auto* info = go.GetComponent<game::PassportStarInfoButton>())
    if (info->Star && info->Star->Description) return "tells: " + *info->Star->Description;
  if (go.GetComponent<game::PassportLocationSouvenirButton>())
    return std::string("stops the souvenir swinging");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PassportPageLines() {
  std::vector<std::string> lines;
  for (auto* page : engine::FindObjectsOfType<game::PassportLocationPage>())
    if (page && Up(page->gameObject())) lines.push_back(PageLine(*page));
  return lines;
}

void AddPassportDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(PassportPageLines);
}

}  // namespace trekvale
