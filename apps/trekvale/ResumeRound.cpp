/*
 * Opens the résumé from the city menu, reads its rows aloud and closes it again. Steps stores the
 * number of rows told in rows_, which Summary reports once the round is ok.
 */
#include "ResumeRound.h"

#include "ResumeDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/jobs/ResumePopup.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {

std::string ResumeRound::Summary() const {
  if (ok()) return "résumé read, " + std::to_string(rows_) + " rows";
  if (failed()) return "résumé not read (" + why_ + ")";
  return "résumé not read";
}

engine::Routine ResumeRound::Steps() {
  Step("tapping the résumé button");
  co_await WaitCalm(PopupOrLoading, 0);
  // The button is looked up afresh at each check, so it may appear after the wait has begun.
  auto button = [] { return engine::GameObject::Find(kButtonObject); };
  if (!co_await TapOnceUp("the résumé button", button, kOpenSeconds)) {
    Fail("the city menu shows no résumé button");
    co_return;
  }
  Say("tapped the city menu's résumé button");

  Step("reading the résumé");
  auto up = [] { return Shown<game::ResumePopup>() != nullptr; };
  // Uses the popup without a null test. That holds because ReadyOrGone asks it only when up() was
  // true in the same check.
  auto loaded = [] { return Shown<game::ResumePopup>()->loaded; };
  // The rows are read once they have been up a while.
  co_await engine::WaitForSeconds(kDwellSeconds);
  if (co_await engine::WithTimeout(ReadyOrGone(up, loaded), kOpenSeconds)) {
    Fail(up() ? "the rows did not come" : "the résumé did not open");
    co_return;
  }
  // The wait also ends without a timeout when the popup closes after being seen, so it has to be
  // looked up once more before use.
  game::ResumePopup* popup = Shown<game::ResumePopup>();
  if (!popup) {
    Fail("the résumé closed before its rows");
    co_return;
  }
  // The rows are copied out as text, so telling them no longer needs the popup.
  const std::vector<std::string> rows = ResumeRows(*popup);
  rows_ = rows.size();
  Say(std::string(game::ResumePopup::kSceneName) + " sorted by " +
      ResumeOrderName(static_cast<int>(popup->SortOrder)) + ", " + std::to_string(rows_) + " rows");
  for (size_t i = 0; i < rows.size(); ++i) Say("row " + std::to_string(i + 1) + ": " + rows[i]);

  Step("closing the résumé");
  co_await CloseAllPopups();
}

}  // namespace trekvale
