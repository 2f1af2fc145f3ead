#include "game/tutorial/TutorialContent.h"

#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/WeatherScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/Passport.h"
#include "game/quiz/QuestionController.h"
#include "game/tutorial/IntroOverlayController.h"
#include "game/tutorial/QuestPinPointSearch.h"
#include "game/tutorial/RomeTutorial.h"
#include "game/ui/TutorialScript.h"

namespace game {

void RegisterTutorialContent() {
  TutorialScript::Hooks& walk = TutorialScript::hooks();
  // A step waits for the totals, for the sight's cinematic and for the
  // weather's change of the day to end.
  walk.ready = [] {
    if (!CurrencyManager::Initiated() || SightPinPointScript::PendingCinematic()) return false;
    const WeatherScript* weather = WeatherScript::Instance();
    return !(weather && weather->RunningDayShift);
  };
  walk.gameDay = [] { return CurrencyManager::TrekvaleDay(); };
  walk.quizShown = [] { return QuestionController::IsShown(); };
  Passport::hooks().introOverlay = [](engine::GameObject* overlay, const char* pref) {
    overlay->AddComponent<IntroOverlayController>()->OverlayKey = pref;
  };

  CityScene::hooks().buildTutorial = [](engine::GameObject* root, CityController* city) {
    if (city->cityId == CityScene::kRomeCityId) city->Tutorial = RomeTutorial::Build(root);
    // The quest's talk points at the quest character once he stands there.
    if (TutorialScript* tutorial = city->Tutorial.get())
      tutorial->gameObject()->AddComponent<QuestPinPointSearch>();
  };
}

}  // namespace game
