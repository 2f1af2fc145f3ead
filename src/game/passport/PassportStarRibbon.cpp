/*
 * Finds the page that a tap on the ribbon turns to. Refresh scans the book's city pages for open
 * claims and stores one page index in pageToShow; Clicked later hands that index to the book as
 * FlipToPage, so the target is as old as the last Refresh. The ribbon and its separate button both
 * end in the same Clicked.
 */
#include "game/passport/PassportStarRibbon.h"

#include <functional>
#include <optional>

#include "game/common/Messages.h"
#include "game/passport/PassportLocationPage.h"

namespace game {
namespace {

// The index of the first city page that has something of the kind.
std::optional<int32_t> FirstPage(const Passport& book,
                                 const std::function<bool(const PassportLocationPage&)>& has) {
  for (size_t i = 0; i < book.Pages.size(); ++i) {
    // Other kinds of page fail the cast and are skipped, yet they still count in the index, as
    // FlipToPage needs.
    const auto* page = dynamic_cast<const PassportLocationPage*>(book.Pages[i].get());
    if (page && has(*page)) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

bool StarToClaim(const PassportLocationPage& page) {
  for (int i = 0; i < PassportLocationPage::kStars; ++i)
    if (auto star = page.StarSlot(i); star && star->Completed && !star->Claimed) return true;
  return false;
}

bool SouvenirToClaim(const PassportLocationPage& page) {
  for (int i = 0; i < PassportLocationPage::kSouvenirSlots; ++i)
    if (auto slot = page.SouvenirSlot(i); slot && slot->Completed && !slot->Claimed) return true;
  return false;
}

}  // namespace

void PassportStarRibbon::Awake() { Handle(messages::kClicked, &PassportStarRibbon::Clicked); }

void PassportStarRibbon::Refresh() {
  bool found = false;
  if (Pass) {
    if (auto page = FirstPage(*Pass, StarToClaim)) {
      pageToShow = *page;
      found = true;
    }
    // Runs second to overwrite the star's page: a star on page 3 and a souvenir on page 7 give 7.
    if (auto page = FirstPage(*Pass, SouvenirToClaim)) {
      pageToShow = *page;
      found = true;
    }
  }
  if (Button) Button->SetActive(found);
}

void PassportStarRibbon::Clicked() {
  if (Passport::Claiming() || !Pass) return;
  Pass->FlipToPage = pageToShow;
}

void PassportStarRibbonButton::Awake() {
  Handle(messages::kClicked, &PassportStarRibbonButton::Clicked);
}

void PassportStarRibbonButton::Clicked() {
  if (StarRibbon) StarRibbon->Clicked();
}

}  // namespace game
