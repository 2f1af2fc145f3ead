/*
 * Describes the passport's profile page, with the wheel and the personal data popup that open over
 * it. PassportProfileLines tells the topmost of these and returns, so the page's own fields are
 * told only when neither popup is up. Control explains single objects, by component where there is
 * one, else by identity with the book's or page's references, and last by object name. Nothing is
 * stored between calls.
 */
#include "PassportProfileDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportGDPRPopup.h"
#include "game/passport/PassportMyProfilePage.h"
#include "game/passport/PassportSelectPopup.h"
#include "game/ui/InputTextField.h"

namespace trekvale {
namespace {

using game::Passport;

// The default also covers a gender that was never set, so the line has a word in each case.
const char* GenderName(game::Gender g) {
  switch (g) {
    case game::Gender::MALE:
      return "male";
    case game::Gender::FEMALE:
      return "female";
    default:
      return "not given";
  }
}

// The quotes set typed text apart from the "(empty)" that stands for a missing or blank field.
std::string Entered(const engine::Ref<game::InputTextField>& field) {
  const std::string text = field ? field->GetText() : std::string();
  return text.empty() ? "(empty)" : "\"" + text + "\"";
}

// The bounds are checked before the page list is indexed, so a current page of -1 or an empty book
// gives false. While a page is turning the answer is false too, even if the target is the profile.
bool OnProfilePage(const Passport& book) {
  const int32_t at = book.currentPage;
  return at >= 0 && at < static_cast<int32_t>(book.Pages.size()) &&
         book.Pages[static_cast<size_t>(at)] == book.ProfilePage && !book.animating;
}

// Ids start at 1, so anything lower means no choice yet. A choice is told by its label, or by its
// id if the label is missing.
std::string Picked(const game::PassportWheelSelect* select, const char* none) {
  if (!select || select->SelectedId < 1) return none;
  return select->Text ? select->Text->text : std::to_string(select->SelectedId);
}

std::optional<std::string> Control(const engine::GameObject& go) {
  const Passport* book = Passport::Instance();
  if (!book) return std::nullopt;
  // Entries and controls of the wheel are known by component, since they are not references the
  // book holds.
  if (auto* item = go.GetComponent<game::PassportSelectItem>())
    return "moves " + item->ItemName + " to the bar";
  if (go.GetComponent<game::PassportSelectPopupCloseButton>())
    return std::string("closes the wheel, choosing what is at the bar");
  if (go.GetComponent<game::PassportGenderSelect>())
    return std::string("switches the gender between male and female");
  if (go.GetComponent<game::PassportNationaliySelect>())
    return std::string("opens the nationality wheel");
  if (go.GetComponent<game::PassportYobSelect>())
    return std::string("opens the year-of-birth wheel");
  if (&go == book->NameTextField->gameObject()) return std::string("the name field: type it");
  if (&go == book->UsernameTextField->gameObject())
    return std::string("the user name field: type it");
  if (&go == book->EmailTextField->gameObject()) return std::string("the e-mail field: type it");
  // May be null, so each comparison with one of its buttons checks it first; the name checks in
  // between work without it.
  const game::PassportMyProfilePage* page = book->MyProfile();
  if (page && &go == page->CreateButton.get())
    return std::string("makes your passport from what you filled in");
  if (go.name() == "CreateManualButton") return std::string("fills in the passport by hand");
  if (go.name() == "ConnectToFacebookButton") return std::string("links the passport to Facebook");
  if (page && &go == page->FacebookButton.get())
    return std::string("links the passport to Facebook");
  if (page && &go == page->UpdateButtonSave.get()) return std::string("saves the passport");
  const std::string name = go.name();
  if (name == "PersonalDataButton") return std::string("opens your personal data");
  if (name == "CopyButton") return std::string("asks for a copy of your data by e-mail");
  if (name == "RemovalButton") return std::string("asks to remove your account and data");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PassportProfileLines() {
  const Passport* book = Passport::Instance();
  if (!book || !Up(book->gameObject())) return {};
  std::vector<std::string> lines;
  // The wheel comes first because it lies over the page. It is reported alone, with the entry that
  // closing it would choose, if getClosestItem finds one.
  if (const auto* wheel = book->SelectPopup
                              ? book->SelectPopup->GetComponent<game::PassportSelectPopup>()
                              : nullptr;
      wheel && Up(wheel->gameObject())) {
    std::string line = "The wheel: " + std::to_string(wheel->SelectListItems.size()) + " entries";
    if (const auto* closest = wheel->getClosestItem())
      if (const auto* item = closest->GetComponent<game::PassportSelectItem>())
        line += ", at the bar " + item->ItemName;
    lines.push_back(line + "; drag the list up or down, then close it to choose");
    return lines;
  }
  // Likewise told instead of the page while it is up.
  if (book->PersonalDataPopup && Up(book->PersonalDataPopup.get()))
    return {"Your personal data: ask for a copy, or for the removal of your account"};
  const game::PassportMyProfilePage* page = book->MyProfile();
  // Also keeps the lines away while the book is turning, as OnProfilePage is false then.
  if (!page || !OnProfilePage(*book)) return {};
  lines.push_back("Your profile: name " + Entered(book->NameTextField) + ", user name " +
                  Entered(book->UsernameTextField) + ", e-mail " + Entered(book->EmailTextField));
  // A page without a gender control reads "not given", the same as a gender that was not chosen.
  const auto* gender = page->gameObject()->GetComponentInChildren<game::PassportGenderSelect>(true);
  lines.push_back(
      std::string("Gender ") + (gender ? GenderName(gender->currentGender) : "not given") +
      ", nationality " +
      Picked(page->gameObject()->GetComponentInChildren<game::PassportNationaliySelect>(true),
             "not chosen") +
      ", born " +
      Picked(page->gameObject()->GetComponentInChildren<game::PassportYobSelect>(true),
             "not chosen") +
      "; " + (page->CityStarsText ? page->CityStarsText->text : std::string()));
  std::string state = page->PassportCreated() ? "Passport made" : "No passport yet";
  state += page->FacebookConnected() ? ", linked to Facebook" : ", not linked";
  // Saved or unsaved is told only for a passport that exists; before that the line ends with the
  // link, as in "No passport yet, not linked".
  if (page->PassportCreated()) state += page->Changed() ? "; changes to save" : "; saved";
  lines.push_back(state);
  // The note on the user name is passed on word for word, and only while it is shown.
  if (book->UsernameInfoText && Up(book->UsernameInfoText->gameObject()))
    lines.push_back(book->UsernameInfoText->text);
  return lines;
}

void AddPassportProfileDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(PassportProfileLines);
}

}  // namespace trekvale
