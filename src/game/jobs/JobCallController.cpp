#include "game/jobs/JobCallController.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/items/TouristCenterController.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobsManager.h"
#include "game/startup/Player.h"
#include "game/startup/SceneLoadingScript.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

std::string JobCallController::PhoneNumberOf(const std::string& countryCode) {
  std::uniform_int_distribution<int> group(kGroupLow, kGroupHigh);
  std::mt19937& random = engine::World::Current().random();
  std::string number = "+" + countryCode;
  for (int i = 0; i < 3; ++i) number += " " + std::to_string(group(random));
  return number;
}

std::string JobCallController::TimerText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60 % 100, seconds % 60);
  return text;
}

void JobCallController::OnEnable() {
  SetActive(SpeechBubble.get(), false);
  SetActive(CallingText.get(), false);
  SetActive(CallEndedText.get(), false);
  SetActive(AfterCallYesText.get(), false);
  SetActive(AfterCallNoText.get(), false);
  if (DuringCallCounterText) DuringCallCounterText->gameObject()->SetActive(false);
  if (PhoneNumber) PhoneNumber->text.clear();
  Answer.clear();
  Finished = false;
  running_ = true;
  StartCoroutine(Sequence());
  JobNewsController::SetShow(gameObject(), true);
}

void JobCallController::OnDisable() {
  if (running_) NormalSpeed();
}

void JobCallController::OnDestroy() {
  if (running_) NormalSpeed();
}

void JobCallController::NormalSpeed() {
  running_ = false;
  allowClick = false;
  engine::Time::set_timeScale(1);
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(false);
}

engine::Routine JobCallController::Sequence() {
  allowClick = true;
  SetActive(FastForward.get(), true);
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(true);
  co_await engine::WaitForSeconds(kStartWait);
  StartCoroutine(
      WriteNumbers(PhoneNumberOf(CityController::CurrentCountryCode()), kDialLetterSeconds));
  co_await engine::WaitForSeconds(kDialWait);
  SetActive(SpeechBubble.get(), true);
  SetActive(CallingText.get(), true);
  StartCoroutine(Dots());
  co_await engine::WaitForSeconds(kRingWait);
  SetActive(CallingText.get(), false);
  StartCoroutine(CountUp(kCallSeconds));
  co_await engine::WaitForSeconds(kAnswerWait);
  if (DuringCallCounterText) DuringCallCounterText->gameObject()->SetActive(false);
  StartCoroutine(Blink());
  Answer = GotJob ? kAnswerYesTrigger : kAnswerNoTrigger;
  StartCoroutine(AnswerText(GotJob));
  co_await engine::WaitForSeconds(kAnswerWait);
  NormalSpeed();
  Outcome();
}

engine::Routine JobCallController::WriteNumbers(std::string text, double timeBetweenLetters) {
  if (!PhoneNumber) co_return;
  PhoneNumber->gameObject()->SetActive(true);
  PhoneNumber->text.clear();
  co_await engine::WaitForSeconds(timeBetweenLetters);
  for (const char c : text) {
    if (!PhoneNumber) co_return;
    PhoneNumber->text.push_back(c);
    co_await engine::WaitForSeconds(timeBetweenLetters);
  }
}

engine::Routine JobCallController::CountUp(int callTime) {
  if (!DuringCallCounterText) co_return;
  DuringCallCounterText->gameObject()->SetActive(true);
  for (int second = 0; second <= callTime; ++second) {
    DuringCallCounterText->text = TimerText(second);
    if (second < callTime) co_await engine::WaitForSeconds(1);
  }
}

engine::Routine JobCallController::Blink() {
  for (const bool on : {true, false, true}) {
    SetActive(CallEndedText.get(), on);
    co_await engine::WaitForSeconds(kEndedBlinkSeconds);
  }
  SetActive(CallEndedText.get(), false);
  if (PhoneNumber) PhoneNumber->gameObject()->SetActive(false);
}

engine::Routine JobCallController::Dots() {
  if (!CallingDots) co_return;
  CallingDots->text.clear();
  for (const char c : std::string(kCallingDots)) {
    co_await engine::WaitForSeconds(kDotSeconds);
    CallingDots->text.push_back(c);
  }
}

engine::Routine JobCallController::AnswerText(bool yes) {
  co_await engine::WaitForSeconds(kAnswerTextDelay);
  SetActive(yes ? AfterCallYesText.get() : AfterCallNoText.get(), true);
}

void JobCallController::Clicked() {
  if (!allowClick) return;
  allowClick = false;
  SetActive(FastForward.get(), false);
  engine::Time::set_timeScale(kFastForwardScale);
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(false);
}

void JobCallController::Outcome() {
  Finished = true;
  JobNewsController* paper = JobNewsControllerObject.get();
  if (!GotJob) {
    if (paper) paper->SwitchBackToNewsPaper();
    return;
  }
  const bool inside = paper && paper->InsideTouristCenter;
  if (paper && paper->Twin) {
    if (inside) {
      SceneLoadingScript::Load(Player::Data().currentCitySceneName.value_or(""));
      return;
    }
    paper->ClosePhone();
    if (JobsManager* jobs = JobsManager::Instance()) jobs->Refresh();
    return;
  }
  const int64_t city = Player::Data().currentCityId;
  const bool sceneCity =
      std::find(std::begin(kTouristCenterSceneCities), std::end(kTouristCenterSceneCities), city) !=
      std::end(kTouristCenterSceneCities);
  if (inside && !sceneCity) {
    SceneLoadingScript::Load(Player::Data().currentCitySceneName.value_or(""));
    return;
  }
  if (paper) paper->CloseFromPhone();
  if (inside)
    if (TouristCenterController* center = TouristCenterController::Find()) center->Hide();
  if (JobsManager* jobs = JobsManager::Instance()) jobs->Refresh();
}

JobCallController* JobCallController::Build(engine::GameObject* view) {
  using engine::GameObject;
  view->SetActive(false);
  auto* call = view->AddComponent<JobCallController>();
  engine::Ref<JobCallController> self(call);
  view->AddComponent<engine::BoxCollider2D>()->size = {6, 8};
  view->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  const auto child = [view](const char* name) {
    return GameObject::Create(name, view->transform());
  };
  call->FastForward = child("FastForward");
  call->PhoneNumber = child("PhoneNumber")->AddComponent<engine::TextLabel>();
  call->CallingText = child("CallingText");
  call->DuringCallCounterText = child("DuringCallCounterText")->AddComponent<engine::TextLabel>();
  call->CallEndedText = child("CallEndedText");
  GameObject* bubble = child("SpeechBubble");
  call->SpeechBubble = bubble;
  call->CallingDots =
      GameObject::Create("CallingDots", bubble->transform())->AddComponent<engine::TextLabel>();
  call->AfterCallYesText = GameObject::Create("AfterCallYesText", bubble->transform());
  call->AfterCallNoText = GameObject::Create("AfterCallNoText", bubble->transform());
  return call;
}

}  // namespace game
