/*
 * Plays the job phone call as one timed coroutine, Sequence, which OnEnable starts and which
 * launches smaller ones for dialling, dots, timer, blinking and the answer text. Nothing joins
 * these side routines; they fit together only because their durations suit the waits in Sequence.
 * A tap changes none of the steps, it raises the global time scale, which NormalSpeed must put
 * back however the call ends. GotJob is the input: it picks the answer shown and then the way
 * Outcome leaves the phone.
 */
#include "game/jobs/JobCallController.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/AlphaScript.h"
#include "game/common/Player.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobsManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The talking bubble: waiting, then nodding or shaking.
std::shared_ptr<const engine::AnimatorController> BubbleController() {
  using Mode = engine::AnimatorCondition::Mode;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "JobCallBubble";
  c->AddState("Talking", 1, true);
  c->AddState("Yes", 1, true);
  c->AddState("No", 1, true);
  for (const char* trigger :
       {JobCallController::kResetTrigger, JobCallController::kAnswerYesTrigger,
        JobCallController::kAnswerNoTrigger})
    c->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
  // Any-state transitions let each trigger work whichever state is playing, so Reset also leads
  // out of an earlier Yes or No.
  c->AddAnyStateTransition("Talking").When(Mode::If, JobCallController::kResetTrigger);
  c->AddAnyStateTransition("Yes").When(Mode::If, JobCallController::kAnswerYesTrigger);
  c->AddAnyStateTransition("No").When(Mode::If, JobCallController::kAnswerNoTrigger);
  return c;
}

}  // namespace

std::string JobCallController::PhoneNumberOf(const std::string& countryCode) {
  // Both ends are inclusive and have three digits, so the number keeps its shape: code "49" could
  // give "+49 123 456 789".
  std::uniform_int_distribution<int> group(kGroupLow, kGroupHigh);
  std::mt19937& random = engine::World::Current().random();
  std::string number = "+" + countryCode;
  for (int i = 0; i < 3; ++i) number += " " + std::to_string(group(random));
  return number;
}

std::string JobCallController::TimerText(int seconds) {
  char text[16];
  // Minutes wrap at 100, which keeps the text at five characters for counts from zero up: 65 gives
  // "01:05".
  std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60 % 100, seconds % 60);
  return text;
}

void JobCallController::Highlight(int key, bool on) {
  // WriteNumbers passes -1 for a character without a key, such as the space between groups, and
  // that lights nothing.
  if (key >= 0 && key < static_cast<int>(NumberClickPositions.size()))
    SetActive(NumberClickPositions[key].get(), on);
}

void JobCallController::Trigger(const char* name) {
  if (!DuringCallObject) return;
  // A trigger nothing takes stays set, and an animator turned on starts
  // over by itself: only a running one is told.
  auto* animator = DuringCallObject->GetComponent<engine::Animator>();
  if (animator && animator->isActiveAndEnabled()) animator->SetTrigger(name);
}

void JobCallController::StartTalk(int callTime) {
  if (!TalkSound) return;
  // Silent before Play, so the tween below can fade the talk in from nothing.
  TalkSound->set_volume(0);
  TalkSound->Play();
  // Somewhere in the conversation that leaves the call's length to run.
  const double room = TalkSound->clip ? TalkSound->clip->length - callTime : 0;
  // With a 30 s clip and a 4 s call the talk starts somewhere between 0 and 26 s. A clip no longer
  // than the call, or none at all, is left where Play put it.
  if (room > 0)
    TalkSound->set_time(
        std::uniform_real_distribution<double>(0, room)(engine::World::Current().random()));
  // The tween can outlive the audio source, so it holds a Ref and tests it before each write.
  engine::Ref<engine::AudioSource> talk(TalkSound.get());
  engine::Tweens::Value(0, kTalkVolume, kTalkFadeSeconds, [talk](float v) {
    if (talk) talk->set_volume(v);
  }).SetEase(engine::Ease::InOutSine);
}

void JobCallController::OnEnable() {
  // The view can be enabled again after an earlier call, so what that call showed is hidden or
  // cleared before the new sequence begins.
  SetActive(SpeechBubble.get(), false);
  SetActive(CallingObject.get(), false);
  SetActive(DuringCallObject.get(), false);
  for (auto& key : NumberClickPositions) SetActive(key.get(), false);
  if (PhoneImage) PhoneImage->sprite = BeforeCallSprite;
  SetActive(CallingText.get(), false);
  SetActive(CallEndedText.get(), false);
  SetActive(AfterCallYesText.get(), false);
  SetActive(AfterCallNoText.get(), false);
  if (DuringCallCounterText) DuringCallCounterText->gameObject()->SetActive(false);
  if (PhoneNumber) PhoneNumber->text.clear();
  Answer.clear();
  Finished = false;
  // Set before the coroutine starts, so a disable at any later moment of the call restores the
  // speed.
  running_ = true;
  StartCoroutine(Sequence());
  JobNewsController::SetShow(gameObject(), true);
}

void JobCallController::OnDisable() {
  // Disable and destroy can both follow one call: the first finds running_ set and resets, the
  // second does nothing. After a finished call neither touches the time scale, which other code
  // may have set by then.
  if (running_) NormalSpeed();
}

void JobCallController::OnDestroy() {
  if (running_) NormalSpeed();
}

void JobCallController::NormalSpeed() {
  running_ = false;
  allowClick = false;
  // The time scale belongs to the whole game, so a fast-forward left on would speed up whatever
  // comes after the call.
  engine::Time::set_timeScale(1);
  if (TalkSound) TalkSound->set_pitch(1);
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(false);
}

// The waits add up to 1 + 2.8 + 2 + 4 + 4 = 13.8 s: dialling starts at 1 s, ringing at 3.8,
// talking at 5.8 and the answer at 9.8.
engine::Routine JobCallController::Sequence() {
  // A tap or the end of an earlier call turned off both this flag and the collider, so each call
  // arms them anew.
  allowClick = true;
  SetActive(FastForward.get(), true);
  if (AlphaScript* hint = FastForward ? FastForward->GetComponent<AlphaScript>() : nullptr)
    hint->Animate(0, 1, static_cast<float>(kHintFadeSeconds));
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(true);
  co_await engine::WaitForSeconds(kStartWait);
  // Dialling runs beside the next wait and has to fit into its 2.8 s. A two-digit country code
  // makes 15 characters, and with the three extra pauses that is 18 steps of 0.1 s, or 1.8 s.
  StartCoroutine(
      WriteNumbers(PhoneNumberOf(CityController::CurrentCountryCode()), kDialLetterSeconds));
  co_await engine::WaitForSeconds(kDialWait);
  SetActive(SpeechBubble.get(), true);
  // The bubble wakes without its talking look, which starts over.
  Trigger(kResetTrigger);
  SetActive(DuringCallObject.get(), false);
  SetActive(AfterCallYesText.get(), false);
  SetActive(AfterCallNoText.get(), false);
  SetActive(CallingObject.get(), true);
  SetActive(CallingText.get(), true);
  if (TonesSound) TonesSound->Play();
  if (PhoneImage) PhoneImage->sprite = DuringCallSprite;
  StartCoroutine(Dots());
  co_await engine::WaitForSeconds(kRingWait);
  SetActive(CallingObject.get(), false);
  // Must be on before the answer comes, because Trigger reaches only an animator that is active.
  SetActive(DuringCallObject.get(), true);
  SetActive(CallingText.get(), false);
  if (TonesSound) TonesSound->Stop();
  StartTalk(kCallSeconds);
  StartCoroutine(CountUp(kCallSeconds));
  // The timer counts kCallSeconds while this wait lasts kAnswerWait, both 4 s now. A longer count
  // would still be running when its label is hidden below.
  co_await engine::WaitForSeconds(kAnswerWait);
  if (DuringCallCounterText) DuringCallCounterText->gameObject()->SetActive(false);
  StartCoroutine(Blink());
  Answer = GotJob ? kAnswerYesTrigger : kAnswerNoTrigger;
  Trigger(Answer.c_str());
  // GotJob must be settled by now: Outcome reads it again after the last wait, and a change in
  // between would show one answer and act on the other. The text's 1.8 s delay has to stay below
  // that wait.
  StartCoroutine(AnswerText(GotJob));
  co_await engine::WaitForSeconds(kAnswerWait);
  // Comes before Outcome, which may close this view or load a scene, so that neither happens at
  // triple speed.
  NormalSpeed();
  Outcome();
}

// The text is taken by value because the coroutine reads it long after the caller's temporary is
// gone.
engine::Routine JobCallController::WriteNumbers(std::string text, double timeBetweenLetters) {
  if (!PhoneNumber) co_return;
  PhoneNumber->gameObject()->SetActive(true);
  PhoneNumber->text.clear();
  if (DialSound) DialSound->Play();
  co_await engine::WaitForSeconds(timeBetweenLetters);
  for (const char c : text) {
    // The label can vanish during a wait, so it is tested again before each character.
    if (!PhoneNumber) co_return;
    PhoneNumber->text.push_back(c);
    // Digits light the key of their own value, so '7' gives 7, and '+' gives 10. Any other
    // character is written without a highlight but takes the same time.
    const int key = c == '+' ? kPlusKey : (c >= '0' && c <= '9' ? c - '0' : -1);
    Highlight(key, true);
    co_await engine::WaitForSeconds(timeBetweenLetters);
    Highlight(key, false);
  }
  co_await engine::WaitForSeconds(timeBetweenLetters);
  Highlight(kCallKey, true);
  co_await engine::WaitForSeconds(timeBetweenLetters);
  Highlight(kCallKey, false);
}

engine::Routine JobCallController::CountUp(int callTime) {
  if (!DuringCallCounterText) co_return;
  DuringCallCounterText->gameObject()->SetActive(true);
  for (int second = 0; second <= callTime; ++second) {
    DuringCallCounterText->text = TimerText(second);
    // No wait follows the last number: a call of 4 s writes five texts, "00:00" to "00:04", with
    // four waits between them.
    if (second < callTime) co_await engine::WaitForSeconds(1);
  }
}

engine::Routine JobCallController::Blink() {
  // On, off, on at 0.4 s each takes 1.2 s, so the ended text is gone before the answer text
  // appears at 1.8 s.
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
  // One tap counts per call; further ones are ignored until Sequence arms the flag again.
  if (!allowClick) return;
  allowClick = false;
  if (AlphaScript* hint = FastForward ? FastForward->GetComponent<AlphaScript>() : nullptr) {
    // Fades from the current alpha, since the tap may come while the hint is still fading in and a
    // start at 1 would make it jump.
    hint->Animate(hint->alpha, 0, static_cast<float>(kHintFadeSeconds));
  } else {
    SetActive(FastForward.get(), false);
  }
  // The rest of the call shrinks to a third: a tap when the ringing starts, with 10 s to go,
  // leaves about 3.3 s.
  engine::Time::set_timeScale(kFastForwardScale);
  if (TalkSound) TalkSound->set_pitch(kFastTalkPitch);
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->set_enabled(false);
}

void JobCallController::Outcome() {
  Finished = true;
  JobNewsController* paper = JobNewsControllerObject.get();
  if (!GotJob) {
    if (paper) paper->SwitchBackToNewsPaper();
    return;
  }
  // Read before the paper is closed, because the hide step at the end still depends on it. Without
  // a paper the call counts as made outside a tourist center.
  const bool inside = paper && paper->InsideTouristCenter;
  // A twin paper is settled here whatever the city: inside a center the city scene reloads,
  // elsewhere only the phone closes and the jobs refresh.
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
  // Inside a center, city 3 is in the list and goes on to hide the center below, while city 5 is
  // not and reloads its scene.
  if (inside && !sceneCity) {
    SceneLoadingScript::Load(Player::Data().currentCitySceneName.value_or(""));
    return;
  }
  if (paper) paper->CloseFromPhone();
  if (inside && hooks().hideTouristCenter) hooks().hideTouristCenter();
  if (JobsManager* jobs = JobsManager::Instance()) jobs->Refresh();
}

JobCallController::Hooks& JobCallController::hooks() {
  // One static set serves all call views, so a hook filled in once holds for views built later
  // too.
  static Hooks h;
  return h;
}

JobCallController* JobCallController::Build(engine::GameObject* view) {
  using engine::GameObject;
  // Off while it is being put together, so OnEnable does not start the call before the references
  // below are filled. The view is returned still off, and turning it on begins the call.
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
  call->FastForward->AddComponent<engine::TextLabel>()->text = "Tap to speed up";
  call->FastForward->AddComponent<AlphaScript>();
  GameObject* phone = child("Phone");
  call->PhoneImage = phone->AddComponent<engine::SpriteRenderer>();
  call->BeforeCallSprite = std::make_shared<engine::Sprite>();
  call->BeforeCallSprite->name = kBeforeCallSprite;
  call->DuringCallSprite = std::make_shared<engine::Sprite>();
  call->DuringCallSprite->name = kDuringCallSprite;
  for (int key = 0; key < kKeys; ++key) {
    GameObject* highlight = GameObject::Create("Key " + std::to_string(key), phone->transform());
    // Three keys to a row: key 10 lands in column 1 of row 3, at x 0 and y -1.8. The order of
    // creation matters, because Highlight uses the key number as the index into the list.
    const int column = key % 3;
    const int row = key / 3;
    highlight->transform()->set_localPosition(
        {-0.6f + 0.6f * static_cast<float>(column), -0.6f * static_cast<float>(row), -0.01f});
    highlight->SetActive(false);
    call->NumberClickPositions.emplace_back(highlight);
  }
  const auto sound = [&](const char* name, double length) {
    auto* source = GameObject::Create(name, view->transform())->AddComponent<engine::AudioSource>();
    // Otherwise turning the view on could start the sounds together; Sequence and its helpers play
    // each at its moment.
    source->playOnAwake = false;
    source->clip = engine::AudioClip::Create(name, length);
    return source;
  };
  call->DialSound = sound("DialSound", 2);
  call->TonesSound = sound("TonesSound", 2);
  // The tones repeat until Sequence stops them, so the ringing wait may be longer than the clip.
  call->TonesSound->loop = true;
  call->TalkSound = sound("TalkSound", 30);
  call->PhoneNumber = child("PhoneNumber")->AddComponent<engine::TextLabel>();
  call->CallingText = child("CallingText");
  call->DuringCallCounterText = child("DuringCallCounterText")->AddComponent<engine::TextLabel>();
  call->CallEndedText = child("CallEndedText");
  GameObject* bubble = child("SpeechBubble");
  call->SpeechBubble = bubble;
  call->CallingObject = GameObject::Create("CallingObject", bubble->transform());
  call->CallingDots = GameObject::Create("CallingDots", call->CallingObject->transform())
                          ->AddComponent<engine::TextLabel>();
  call->DuringCallObject = GameObject::Create("DuringCallObject", bubble->transform());
  // The animator sits on the talking look itself, which is where Trigger looks for it.
  call->DuringCallObject->AddComponent<engine::Animator>()->set_controller(BubbleController());
  call->AfterCallYesText = GameObject::Create("AfterCallYesText", bubble->transform());
  call->AfterCallNoText = GameObject::Create("AfterCallNoText", bubble->transform());
  return call;
}

}  // namespace game
