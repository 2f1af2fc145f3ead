/*
 * Turns the open passport book into text lines and tells what a tap on its controls does. The
 * lines and the control lookup both start from the object on screen now and keep nothing between
 * calls, so each call reflects the book's current state. The page line comes first, and the
 * statistics follow while their page is up. Registration hands both functions to the view, one as
 * a describer and one as a header.
 */
#include "PassportTimelineDescribers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/passport/PassportStatisticsPage.h"
#include "game/passport/PassportTimeline.h"
#include "game/travel/TimelineController.h"

namespace trekvale {
namespace {

// Keeps two significant digits, so 0.456 reads "0.46".
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2g", static_cast<double>(v));
  return buf;
}

// A rating as a bar: which colour and how full.
std::string Rating(const char* key, const game::PassportStatisticsItem& item) {
  // Below 1 the bar is red and fills as the value falls; from 1 up it is green and is full at 3.
  // So 0.4 gives red 60%, 1 gives green 0% and 2 gives green 50%; the clamp holds larger values at
  // 100%.
  const bool red = item.value < 1;
  const float full = red ? 1 - item.value : (item.value - 1) / 2;
  const long percent = std::lround(std::clamp(full, 0.0f, 1.0f) * 100);
  return std::string(key) + " " + Number(item.value) + " (" + (red ? "red " : "green ") +
         std::to_string(percent) + "%)";
}

std::string Label(const engine::Ref<engine::TextLabel>& label) {
  const std::string text = label ? label->text : std::string();
  return text.empty() ? "-" : text;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* id = go.GetComponent<game::PassportSupportId>())
    return "opens the support page for id " + (id->supportId.empty() ? "none" : id->supportId);
  // Tested before the book is looked up, because this button belongs to the city timeline and has
  // to be described with no passport open.
  if (auto* timeline = Shown<game::TimelineController>();
      timeline && timeline->PassportButton.get() == &go)
    return std::string("opens the passport");
  game::PassportTimeline* book = Shown<game::PassportTimeline>();
  if (!book) return std::nullopt;
  if (book->PreviousPageButton.get() == &go)
    return std::string(book->FlipToPage == 1 ? "turns back to the statistics"
                                             : "turns back a page");
  if (book->NextPageButton.get() == &go) return std::string("turns to the next page");
  // The name alone could match another window's button, so the parent must be the book as well.
  if (go.name() == "CloseButton" && go.transform()->parent() == book->transform())
    return std::string("closes the passport");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PassportTimelineLines() {
  std::vector<std::string> lines;
  game::PassportTimeline* book = Shown<game::PassportTimeline>();
  if (!book) return lines;
  if (!book->rendered || !book->Pages) {
    lines.push_back("Passport: loading");
    return lines;
  }
  // currentPage counts from 0, so 0 is told as page 1.
  lines.push_back("Passport: page " + std::to_string(book->currentPage + 1) + " of " +
                  std::to_string(book->Pages->size()) + (book->animating ? ", turning" : "") +
                  "; drag left or right to turn pages");
  const game::PassportStatisticsPage* stats = book->StatisticsPage.get();
  if (!stats || !Up(stats->gameObject())) return lines;
  std::string transport = "Statistics: favourite transport " + Label(stats->TravelTypeText);
  lines.push_back(transport);
  lines.push_back("  most visited " + Label(stats->MostVisitsName) + ", best knowledge " +
                  Label(stats->BestKnowledgeName) + ", least knowledge " +
                  Label(stats->LeastKnowledgeName) + ", most days " + Label(stats->MostDaysName) +
                  ", most money " + Label(stats->MostMoneyName));
  std::string ratings = "  ratings:";
  const auto items = stats->Items();
  for (int i = 0; i < game::PassportStatisticsPage::kRatings; ++i)
    if (items[i])
      ratings += (i ? ", " : " ") + Rating(game::PassportStatisticsPage::kRatingKeys[i], *items[i]);
  lines.push_back(ratings);
  return lines;
}

void AddPassportTimelineDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(PassportTimelineLines);
}

}  // namespace trekvale
