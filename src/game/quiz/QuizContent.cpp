/*
 * Connects the quiz to the rest of the game. RegisterQuizContent fills the hook tables of the
 * popups, music, shop and job screens, then registers the question screen's template and the
 * report, street, community and diploma content. The hooks look the controller up when they run,
 * so they can be registered before any quiz exists. For the older result popup, one hook builds
 * the header and the others take the header or award object back and find the quiz component on it
 * again.
 */
#include "game/quiz/QuizContent.h"

#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityMusic.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/PostJobControllerOld.h"
#include "game/jobs/PreJobController.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionGameAward.h"
#include "game/quiz/QuestionHeaderBarSettings.h"
#include "game/quiz/QuizBoosters.h"
#include "game/quiz/ReportContent.h"
#include "game/quiz/community/CommunityScene.h"
#include "game/quiz/diploma/DiplomaContent.h"
#include "game/quiz/street/StreetQuestionContent.h"
#include "game/services/ReceivedNotificationScript.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// False both when there is no controller and when its quiz has not started, so callers need no
// null check of their own.
bool QuizStarted() {
  QuestionController* quiz = QuestionController::Instance();
  return quiz && quiz->started;
}

void OpenQuiz(bool onboarding, bool help) {
  if (QuestionController* quiz = QuestionController::Instance()) {
    // Set before Show, so the flag already holds the new value while the screen opens.
    quiz->InOnboarding = onboarding;
    quiz->Show(false, help);
  }
}

// The shop never makes the quiz: it only holds one that is there.
void PauseQuizForShop(bool open) {
  // Reads the slot directly instead of going through Instance(), which keeps to the rule above.
  QuestionController* quiz = engine::InstanceSlot<QuestionController>().get();
  if (!quiz) return;
  quiz->SetAnswerButtonsClickable(!open);
  quiz->buyBoostersIsOpen = open;
  // Closing the shop clears the pause only when freezeTime is exactly 10; with 4, for example,
  // timeIsPaused stays as it was. Opening the shop does not touch it.
  if (!open && quiz->freezeTime == 10) quiz->timeIsPaused = false;
}

// The diploma award on the header's bar, with the stamp it may leave.
QuestionGameAward* Award(engine::Transform* parent) {
  using engine::GameObject;
  using scene::Art;
  using scene::Child;
  GameObject* o = Child("DiplomaAward", parent);
  o->AddComponent<engine::SpriteRenderer>()->sprite = Art("DiplomaGray1");
  auto* award = o->AddComponent<QuestionGameAward>();
  GameObject* won = Child("ActiveAward", o->transform(), {0, 0, -0.05f}, false);
  won->AddComponent<engine::SpriteRenderer>()->sprite = Art("DiplomaWon1");
  award->activeAward = won;
  GameObject* halo = Child("Halo", o->transform(), {0, 0, 0.05f}, false);
  award->Halo = halo;
  GameObject* stamp = Child("Stamp", o->transform(), {1.4f, 1.4f, -0.3f}, false);
  stamp->AddComponent<engine::SpriteRenderer>();
  award->Stamp = stamp;
  // Both stamps hang under the won sprite's object and not under the award itself, so they move
  // and show with the won look.
  award->SuccessStamp = Child("SuccessStamp", won->transform(), {0, 0, -0.1f}, false);
  award->FailStamp = Child("FailStamp", won->transform(), {0, 0, -0.1f}, false);
  return award;
}

// The older result popup's header: the quiz's bar with one diploma award.
PostJobControllerOld::HeaderBar BuildPostJobHeaderBar(engine::GameObject* header, float barLeft,
                                                      float barWidth) {
  using engine::GameObject;
  using scene::Art;
  using scene::Child;
  auto* settings = header->AddComponent<QuestionHeaderBarSettings>();
  settings->AwardLeftStartPosition = barLeft;
  settings->AwardPositionMaxLength = barWidth;
  GameObject* diplomas = Child("DiplomaAwardContainer", header->transform());
  settings->DiplomaAwardContainer = diplomas;
  settings->DiplomaAwardObject = Award(diplomas->transform());
  // Both renderers come from the award made just above, so Award has to run first and has to leave
  // a sprite renderer on the award and on its activeAward.
  settings->GrayDiplomaSprite =
      settings->DiplomaAwardObject->GetComponent<engine::SpriteRenderer>();
  settings->AnimateDiplomaSprite =
      settings->DiplomaAwardObject->activeAward->GetComponent<engine::SpriteRenderer>();
  // Fills both lists in the same order, so one index gives the two looks of one level: index 1
  // holds DiplomaGray2 and DiplomaWon2. A new level needs both pictures.
  for (const char* level : {"1", "2", "3"}) {
    settings->GrayDiplomaSprites.push_back(Art(std::string("DiplomaGray") + level));
    settings->SuccessDiplomaSprites.push_back(Art(std::string("DiplomaWon") + level));
  }
  GameObject* x2 = Child("X2", header->transform(), {3.4f, 0, 0}, false);
  x2->AddComponent<engine::TextLabel>()->text = "x2";
  settings->x2Object = x2;
  // The popup receives plain game objects; the hooks below get from them to the quiz components
  // through Bar and AwardOn.
  return {settings->DiplomaAwardObject->gameObject(), x2};
}

// Null when the header carries no settings, which the hooks below check for. The header itself
// must not be null.
QuestionHeaderBarSettings* Bar(engine::GameObject* header) {
  return header->GetComponent<QuestionHeaderBarSettings>();
}

QuestionGameAward* AwardOn(engine::GameObject* award) {
  return award->GetComponent<QuestionGameAward>();
}

void RegisterPostJobHeaderHooks() {
  PostJobControllerOld::Hooks& h = PostJobControllerOld::hooks();
  h.buildHeaderBar = BuildPostJobHeaderBar;
  // Only makes the bar forget the x2 object. The object itself is not destroyed here.
  h.releaseX2 = [](engine::GameObject* header) {
    if (QuestionHeaderBarSettings* bar = Bar(header)) bar->x2Object = nullptr;
  };
  h.showResult = [](engine::GameObject* header, int level, bool success, float required,
                    bool showX2) {
    if (QuestionHeaderBarSettings* bar = Bar(header)) {
      bar->SetDiploma(level, success);
      bar->SetHeaderSettings(required, false, false, showX2, nullptr);
    }
  };
  h.setAwardStamp = [](engine::GameObject* award, bool stamp) {
    if (QuestionGameAward* a = AwardOn(award)) a->shouldStamp = stamp;
  };
  h.showAward = [](engine::GameObject* award, bool success, float delay) {
    if (QuestionGameAward* a = AwardOn(award)) a->SetAwardObjectActive(success, delay);
  };
  h.awardDone = [](engine::GameObject* award) {
    const QuestionGameAward* a = AwardOn(award);
    // An award without its component counts as done, so a caller waiting for the animation is not
    // held up by one that can never finish.
    return !a || a->animationDone;
  };
}

void RegisterQuizHooks() {
  const auto shown = [] { return QuestionController::IsShown(); };
  PopupsManager::Hooks().quizShown = shown;
  CityMusic::hooks().quizShown = shown;
  // True only for a controller that exists and is not shown. With no controller it is false, so
  // the absence of a quiz does not pass for a hidden one.
  CityMusic::hooks().quizHidden = [] {
    const QuestionController* quiz = QuestionController::Instance();
    return quiz && !quiz->Shown;
  };
  TrekvaleManager::hooks().quizStarted = QuizStarted;
  ReceivedNotificationScript::hooks().quizStarted = QuizStarted;
  CurrencyManager::hooks().quizShown = shown;
  BuyBoostersPopup::hooks().quizShown = shown;
  BuyBoostersPopup::hooks().pauseQuizForShop = PauseQuizForShop;
  // Searches for the buttons at every call, so those made after this registration are recoloured
  // too.
  BuyBoostersPopup::hooks().recolorQuizBoosters = [] {
    for (auto* button : engine::FindObjectsOfType<QuizBoosterButton>()) button->SetColor();
  };
  JobSpinnerSelectedJobOverlay::hooks().openQuiz = OpenQuiz;
  PreJobController::hooks().openQuiz = OpenQuiz;
  RegisterPostJobHeaderHooks();
}

}  // namespace

void RegisterQuizContent() {
  RegisterQuizHooks();
  engine::Resources::Register(QuestionController::kTemplatePath,
                              &QuestionController::BuildTemplate);
  RegisterReportContent();
  RegisterStreetQuestionContent();
  RegisterCommunityContent();
  RegisterCityDiplomaContent();
}

}  // namespace game
