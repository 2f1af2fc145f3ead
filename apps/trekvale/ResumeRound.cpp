#include "ResumeRound.h"

#include "ResumeDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/jobs/ResumePopup.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {

std::string ResumeRound::StepName() const {
  switch (step_) {
    case Step::TapButton:
      return "tapping the résumé button";
    case Step::Rows:
      return "reading the résumé";
    case Step::Close:
      return "closing the résumé";
    case Step::Done:
      return "the end";
    case Step::Failed:
      return "a failure";
  }
  return "?";
}

std::string ResumeRound::Summary() const {
  if (step_ == Step::Done) return "résumé read, " + std::to_string(rows_) + " rows";
  if (step_ == Step::Failed) return "résumé not read (" + why_ + ")";
  return "résumé not read";
}

bool ResumeRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::TapButton: {
      if (Busy()) return false;
      if (!TapOnceUp(engine::GameObject::Find(kButtonObject), kOpenSeconds,
                     "the city menu shows no résumé button"))
        return over();
      Say("tapped the city menu's résumé button");
      Next(Step::Rows);
      return false;
    }
    case Step::Rows: {
      game::ResumePopup* popup = Shown<game::ResumePopup>();
      if (PopupWentAway(popup != nullptr)) {
        Fail("the résumé closed before its rows");
        return true;
      }
      if (!popup || !popup->loaded || waited < kDwellSeconds)
        return GaveUp(kOpenSeconds, popup ? "the rows did not come" : "the résumé did not open");
      const std::vector<std::string> rows = ResumeRows(*popup);
      rows_ = rows.size();
      Say(std::string(game::ResumePopup::kSceneName) + " sorted by " +
          ResumeOrderName(static_cast<int>(popup->SortOrder)) + ", " + std::to_string(rows_) +
          " rows");
      for (size_t i = 0; i < rows.size(); ++i) Say("row " + std::to_string(i + 1) + ": " + rows[i]);
      Next(Step::Close);
      return false;
    }
    case Step::Close: {
      if (!CloseAllPopups()) return false;
      Next(Step::Done);
      return true;
    }
    case Step::Done:
    case Step::Failed:
      return true;
  }
  return false;
}

}  // namespace trekvale
