/*
 * Describes the passport book as a whole for the text view: Control tells where its buttons lead,
 * and PassportBookLines gives one line on the page shown and how to turn it. Both read the single
 * Passport instance afresh on each call. Page indexes count from 0 inside and are told from 1.
 */
#include "PassportBookDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportLocationPage.h"
#include "game/passport/PassportPage.h"
#include "game/passport/PassportStarRibbon.h"

namespace trekvale {
namespace {

// An index outside the book gives "none", so callers can pass a neighbour of the first or last
// page unchecked. City pages go by their city, the profile page is known by identity, and others
// fall back to their object's name.
std::string PageName(const game::Passport& book, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(book.Pages.size())) return "none";
  const auto& page = book.Pages[static_cast<size_t>(index)];
  if (!page) return "none";
  if (const auto* city = dynamic_cast<const game::PassportLocationPage*>(page.get()))
    return city->LocationName;
  if (page == book.ProfilePage) return "your profile";
  return page->gameObject()->name();
}

std::string Number(const game::Passport& book, int32_t index) {
  return std::to_string(index + 1) + " (" + PageName(book, index) + ")";
}

std::optional<std::string> Control(const engine::GameObject& go) {
  const game::Passport* book = game::Passport::Instance();
  if (!book) return std::nullopt;
  // The arrows are reckoned from FlipToPage, not currentPage: while the book turns from index 2 to
  // 3, the next arrow is told as index 4, page 5.
  if (&go == book->PreviousPageButton.get())
    return "turns back to page " + Number(*book, book->FlipToPage - 1);
  if (&go == book->NextPageButton.get())
    return "turns to page " + Number(*book, book->FlipToPage + 1);
  if (&go == book->ProfileRibbon.get()) return std::string("turns to your profile page");
  if (&go == book->CloseButton.get()) return std::string("closes the passport");
  if (&go == book->CityOverlay.get()) return std::string("closes the explanation");
  if (auto* ribbon = go.GetComponent<game::PassportStarRibbonButton>())
    if (ribbon->StarRibbon)
      return "turns to page " + Number(*book, ribbon->StarRibbon->pageToShow) +
             ", which has something to claim";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PassportBookLines() {
  const game::Passport* book = game::Passport::Instance();
  if (!book || !Up(book->gameObject())) return {};
  std::string line = book->FriendId.empty() ? "Your passport" : "Your friend's passport";
  // Returns before any page is named, as the page list is not to be relied on until the book is
  // loaded.
  if (!book->Loaded) return {line + ": waiting for its pages"};
  line +=
      ": page " + Number(*book, book->currentPage) + " of " + std::to_string(book->Pages.size());
  // Either sign is enough: a turn under way, or a target that differs from the page shown.
  if (book->animating || book->FlipToPage != book->currentPage)
    line += ", turning to page " + Number(*book, book->FlipToPage);
  if (!game::Passport::OverlaysSeen())
    line += "; the pages turn once the explanation is closed";
  else
    line += "; drag sideways to turn a page";
  return {line};
}

void AddPassportBookDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(PassportBookLines);
}

}  // namespace trekvale
