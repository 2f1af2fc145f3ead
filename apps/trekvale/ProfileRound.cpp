/*
 * Plays the passport registration as one coroutine that taps through the book the way a player
 * would. The helpers look the book, its page and the wheel up afresh on each call, so a step sees
 * the book as it is now and gets null once it is gone. Each wait is bounded by a timeout, whose
 * true result means that time ran out; most of these end the round with a reason, while those
 * around the year wheel let it go on. The outcome is left in skipped_ or profile_, from which the
 * summary is built.
 */
#include "ProfileRound.h"

#include "PassportProfileDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/city/CityScene.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportMyProfilePage.h"
#include "game/passport/PassportSelectPopup.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ListScrollScript.h"

namespace trekvale {
namespace {

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

// Null until the book exists, has loaded and is up; the other helpers build on this and pass the
// null on.
game::Passport* ReadBook() {
  game::Passport* book = game::Passport::Instance();
  return book && book->Loaded && Up(book->gameObject()) ? book : nullptr;
}

game::PassportMyProfilePage* Page() {
  game::Passport* book = ReadBook();
  return book ? book->MyProfile() : nullptr;
}

// A turn is over when the animation has stopped and the page reached is the one asked for. Testing
// the animation alone would also accept a turn that was requested but has not begun.
bool Resting() {
  game::Passport* book = ReadBook();
  return book && !book->animating && book->currentPage == book->FlipToPage;
}

// Resting() is tested first and is false without a book, which is what makes reading through the
// pointer after it valid. The range test then guards the index into Pages.
bool OnProfile() {
  game::Passport* book = ReadBook();
  return Resting() && book->currentPage >= 0 &&
         book->currentPage < static_cast<int32_t>(book->Pages.size()) &&
         book->Pages[static_cast<size_t>(book->currentPage)] == book->ProfilePage;
}

// Finds the wheel whether or not it is open, so callers that care must test that themselves.
game::PassportSelectPopup* Wheel() {
  game::Passport* book = ReadBook();
  return book && book->SelectPopup ? book->SelectPopup->GetComponent<game::PassportSelectPopup>()
                                   : nullptr;
}

}  // namespace

// A skipped round also counts as ok, so the skip has to be tested before the success text. A round
// that has neither ended nor failed gets the bare "no passport registration".
std::string ProfileRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no passport registration (" + skipped_ + ")";
  if (ok()) return "passport registered: " + profile_;
  std::string s = "no passport registration";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine ProfileRound::Steps() {
  Step("opening the passport");
  co_await WaitCalm(PopupOrLoading, 0);
  // Both early exits return without Fail, so the round ends well and skipped_ carries the reason
  // to the summary.
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the passport is made after the trip";
    Say("not opened: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the passport is made by day";
    Say("not opened: " + skipped_);
    co_return;
  }
  // A lookup and not a pointer is handed to the tap, since the target may not be there yet when
  // the wait begins. The later steps do the same.
  auto button = []() -> engine::GameObject* {
    return engine::GameObject::Find(game::CityScene::kPassportObject);
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the passport button", button), kReachSeconds)) {
    Fail("the passport button is out of reach");
    co_return;
  }
  auto read = [] { return Page() != nullptr && Resting(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(read), kOpenSeconds)) {
    Fail(game::Passport::Instance() ? "the book has no profile page" : "the book did not open");
    co_return;
  }

  Step("turning to the profile page");
  // Offers no target while the overlays are unseen or a page is turning, so the tap waits for a
  // book at rest.
  auto ribbon = []() -> engine::GameObject* {
    game::Passport* book = ReadBook();
    return book && game::Passport::OverlaysSeen() && Resting() ? book->ProfileRibbon.get()
                                                               : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the profile ribbon", ribbon), kReachSeconds)) {
    Fail("the profile ribbon is out of reach");
    co_return;
  }
  if (!Page()->PassportCreated()) {
    // No passport yet: the front page makes one by hand.
    auto create = []() -> engine::GameObject* {
      game::PassportMyProfilePage* page = Page();
      return page && Resting() && page->FrontButtons
                 ? engine::GameObject::Find("CreateManualButton")
                 : nullptr;
    };
    if (co_await engine::WithTimeout(TapWhenSeen("the fill-in button", create), kReachSeconds)) {
      Fail("the front page offers no way to fill in the passport");
      co_return;
    }
    Say("fills in the passport by hand");
  }
  // Both ways in, the ribbon and the fill-in button, meet here: the fields must not be touched
  // before the book rests on the profile page.
  if (co_await engine::WithTimeout(engine::WaitUntil(OnProfile), kReachSeconds)) {
    Fail("the book did not turn to the profile page");
    co_return;
  }
  for (const std::string& line : PassportProfileLines()) Say("shows " + line);

  Step("typing the registration");
  // The uid goes into the user name and the e-mail, so players with different uids register
  // different ones: uid 42 gives "traveller42", and a missing uid gives "traveller0".
  const std::string uid = game::WwwManager::UID().value_or("0");
  const std::string texts[] = {"Autoplay Traveller", "traveller" + uid,
                               "traveller" + uid + "@example.com"};
  game::InputTextField* fields[] = {ReadBook()->NameTextField.get(),
                                    ReadBook()->UsernameTextField.get(),
                                    ReadBook()->EmailTextField.get()};
  for (int i = 0; i < 3; ++i) {
    // A field the book does not have is passed over and does not fail the round.
    if (!fields[i]) continue;
    engine::GameObject* field = fields[i]->gameObject();
    if (co_await engine::WithTimeout(TapWhenSeen("a passport field", field), kReachSeconds)) {
      Fail("a passport field is out of reach");
      co_return;
    }
    // Typing is the keyboard's part; the fields take the texts directly.
    fields[i]->SetText(texts[i]);
    co_await engine::WaitForSeconds(0.2);
  }
  Say("typed " + texts[0] + ", " + texts[1] + ", " + texts[2]);

  Step("picking a year of birth");
  auto year = []() -> engine::GameObject* {
    game::PassportMyProfilePage* page = Page();
    if (!page || !OnProfile()) return nullptr;
    auto* select = page->gameObject()->GetComponentInChildren<game::PassportYobSelect>();
    return select ? select->gameObject() : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the year picker", year), kReachSeconds)) {
    Fail("the year picker is out of reach");
    co_return;
  }
  // An open wheel is not enough: it must have a selected item and an enabled scroller before its
  // entries are looked for.
  auto scrollable = [] {
    game::PassportSelectPopup* wheel = Wheel();
    return wheel && wheel->SelectedItem && wheel->Scroller && wheel->Scroller->enabled();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(scrollable), kReachSeconds)) {
    Fail("the year wheel did not open");
    co_return;
  }
  for (const std::string& line : PassportProfileLines()) Say("shows " + line);
  // Searches the list by ItemId, skipping empty slots and objects without the item component; null
  // keeps the tap waiting until the timeout.
  auto entry = []() -> engine::GameObject* {
    game::PassportSelectPopup* wheel = Wheel();
    if (!wheel) return nullptr;
    for (const auto& go : wheel->SelectListItems)
      if (auto* item = go ? go->GetComponent<game::PassportSelectItem>() : nullptr;
          item && item->ItemId == kYear)
        return go.get();
    return nullptr;
  };
  // Missing the year is no failure: the round goes on with the year the wheel opened at.
  if (co_await engine::WithTimeout(TapWhenSeen("the year on the wheel", entry), kReachSeconds)) {
    Say("the year stays as the wheel opened");
  }
  co_await engine::WaitForSeconds(1);
  auto close = []() -> engine::GameObject* {
    engine::Transform* button = Wheel() ? Wheel()->transform()->Find("CloseButton") : nullptr;
    return button ? button->gameObject() : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the wheel's close button", close), kReachSeconds)) {
    Wheel()->Close();
  }
  auto shut = [] { return Wheel() && !Up(Wheel()->gameObject()); };
  // The result is dropped on purpose of going on: if the wheel stays open, the save tap below is
  // what times out and fails.
  co_await engine::WithTimeout(engine::WaitUntil(shut), kReachSeconds);

  Step("saving the passport");
  if (!Page()) {
    Fail("the book closed");
    co_return;
  }
  auto save = []() -> engine::GameObject* {
    game::PassportMyProfilePage* p = Page();
    if (!p || !OnProfile()) return nullptr;
    // A passport that exists is saved with the update button, a new one with the create button.
    // The test runs at each lookup, so it follows the page's current state.
    return p->PassportCreated() ? p->UpdateButtonSave.get() : p->CreateButton.get();
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the save button", save), kReachSeconds)) {
    Fail("the save button stays greyed");
    co_return;
  }
  // Asks for both conditions so that one wait serves both buttons: a new passport must come to
  // exist, and an existing one must have no unsaved changes left.
  auto saved = [] { return Page() && Page()->PassportCreated() && !Page()->Changed(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(saved), kOpenSeconds)) {
    for (const std::string& line : PassportProfileLines()) Say("shows " + line);
    Fail("the passport was not saved");
    co_return;
  }
  Say("saved the passport");

  Step("linking the passport");
  auto link = []() -> engine::GameObject* {
    game::PassportMyProfilePage* p = Page();
    return p && OnProfile() ? p->FacebookButton.get() : nullptr;
  };
  // A passport already linked skips the tap, so running the round again does not press the button
  // a second time.
  if (!Page()->FacebookConnected()) {
    if (co_await engine::WithTimeout(TapWhenSeen("the link button", link), kReachSeconds)) {
      Fail("the link button is out of reach");
      co_return;
    }
    // Waits for the book to rest as well as for the link, so that the page test further down does
    // not read a book in mid-turn.
    auto linked = [] { return Page() && Page()->FacebookConnected() && Resting(); };
    if (co_await engine::WithTimeout(engine::WaitUntil(linked), kOpenSeconds)) {
      Fail("the link through the social stand-in did not come");
      co_return;
    }
    Say("linked the passport to " + ReadBook()->FacebookUserId);
  }
  // If the book rests on another page after the link, it is sent back to the profile so that the
  // lines told next are the profile's.
  if (!OnProfile()) {
    game::Passport* book = ReadBook();
    book->ShowMyProfile();
    co_await engine::WithTimeout(engine::WaitUntil(OnProfile), kReachSeconds);
  }
  for (const std::string& line : PassportProfileLines()) Say("shows " + line);
  // Composed while the book is still open, because Page() is null once it has closed. An example
  // is "traveller42, linked".
  profile_ = texts[1] + (Page()->FacebookConnected() ? ", linked" : ", not linked");

  Step("closing the passport");
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the book did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("registered " + profile_);
}

}  // namespace trekvale
