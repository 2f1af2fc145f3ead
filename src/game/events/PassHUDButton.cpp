/*
 * Keeps the city's pass button in step with the season. Build assembles the face and wires taps to
 * Clicked, while Update ticks the countdown. Visibility is decided in Refresh: it reloads the pass
 * data, then sets PassIsActive, which here also covers a season that could be started, and shows
 * or hides the button by it. Update does nothing while that flag is false, so a hidden button
 * comes back through a call to Refresh.
 */
#include "game/events/PassHUDButton.h"

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/SceneKit.h"
#include "game/economy/UserDataManager.h"
#include "game/events/TrekvalePassManager.h"
#include "game/events/TrekvalePassPopup.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

constexpr int kSortingOrder = 10;

std::string Two(int64_t whole, const char* unit, int64_t part, const char* partUnit,
                const std::string& separator) {
  return std::to_string(whole) + unit + separator + std::to_string(part) + partUnit;
}

// An ExpiresAt of 0 means no season was started on this record. StartPass writes the end time, so
// this tells a season waiting for its tap from one that ran out.
bool EverStarted() {
  const UserPassData* record = UserDataManager::GetPassData();
  return record && record->ExpiresAt != 0;
}

}  // namespace

PassHUDButton* PassHUDButton::Build(engine::GameObject* slot) {
  engine::BuildScope scope;
  auto* button = slot->AddComponent<PassHUDButton>();
  button->HUDElement = slot->GetComponent<CityHUDElement>();
  engine::GameObject* face = scene::Button(kFaceObject, slot->transform(), {0, 0, 0}, {0.9f, 0.9f});
  scene::Sprite(face, kFaceObject, kSortingOrder);
  engine::Ref<PassHUDButton> self(button);
  face->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });
  auto* look = face->AddComponent<ButtonTemplate>();
  engine::GameObject* details =
      scene::Child("PassDetails", face->transform(), {0, -0.55f, 0}, false);
  look->DetailsContainer = details;
  look->DetailsText = scene::Label("PassDetailsText", details->transform());
  engine::GameObject* mark =
      scene::Child("PassExclamation", face->transform(), {0.35f, 0.35f, 0}, false);
  look->Exclamation = mark;
  button->Template = look;
  button->Button = face;
  return button;
}

void PassHUDButton::Awake() { Handle(CityHUD::kRefreshButtonMessage, &PassHUDButton::Refresh); }

void PassHUDButton::Start() { Refresh(); }

// Picks two units by size: 200000 seconds are 2 days and 55 hours, shown as 2d 7h, while 100000
// seconds are under two days and show as 27h 46m.
std::string PassHUDButton::getTimeLeft(const std::string& separator) {
  const UserPassData* record = UserDataManager::GetPassData();
  const int64_t left =
      (record ? record->ExpiresAt : 0) - engine::World::Current().clock().LocalUnixNow();
  // A missing record counts as an end time of 0 and lands here too. Refresh runs so that the
  // button's visibility follows the end of the season at once.
  if (left <= 0) {
    Refresh();
    return kEndedText;
  }
  const int64_t days = left / 86400;
  const int64_t hours = left / 3600;
  const int64_t minutes = left / 60;
  if (days >= 2) return Two(days, "d", hours % 24, "h", separator);
  if (hours >= 1) return Two(hours, "h", minutes % 60, "m", separator);
  return Two(minutes, "m", left % 60, "s", separator);
}

void PassHUDButton::Refresh() {
  TrekvalePassManager* manager = TrekvalePassManager::Instance();
  manager->LoadPassData();
  PassIsActive = false;
  if (manager->PassIsValid() && (manager->PassCanStart() || manager->PassIsActive())) {
    PassIsActive = true;
    if (manager->PassIsActive() && Template) {
      // Not through getTimeLeft: a season that just ended would refresh again.
      const UserPassData* record = UserDataManager::GetPassData();
      const int64_t left = record->ExpiresAt - engine::World::Current().clock().LocalUnixNow();
      if (Template->DetailsText)
        Template->DetailsText->text = left > 0 ? getTimeLeft(" ") : kEndedText;
      if (Template->DetailsContainer) Template->DetailsContainer->SetActive(true);
      Template->EnableExclamation(false);
    } else if (Template && Template->DetailsContainer) {
      Template->DetailsContainer->SetActive(false);
    }
  }
  CityHUDElement* element = HUDElement.get();
  // The remote switch and the game day are checked after the season itself, so a running season
  // also disappears when the feature goes off. Clearing PassIsActive stops Update as well.
  if (!TrekvalePassManager::Enabled() || !PassIsActive) {
    PassIsActive = false;
    if (element) {
      element->SelfShow = false;
      element->Hide(/*immediate=*/true);
    }
    if (Button) Button->SetActive(false);
    return;
  }
  if (Button) Button->SetActive(true);
  if (element) element->Show();
  if (Template) Template->EnableExclamation(manager->PassHasUpdates());
}

void PassHUDButton::Update() {
  if (!PassIsActive) return;
  TrekvalePassManager* manager = TrekvalePassManager::Instance();
  if (manager->PassIsValid() && manager->PassIsActive()) {
    // The countdown is rewritten on frames divisible by 15, not on every frame.
    if (engine::Time::frameCount() % kTimerFrames != 0 || !Template) return;
    if (Template->DetailsText) Template->DetailsText->text = getTimeLeft(" ");
    if (Template->DetailsContainer) Template->DetailsContainer->SetActive(true);
    return;
  }
  // A season not started yet waits for the tap; one that ended goes away.
  if (manager->PassCanStart() && !manager->PassIsActive() && !EverStarted()) return;
  // Reached when a shown season has ended or its definition is no longer valid; Refresh then
  // decides whether the button stays.
  if (Template && Template->DetailsText) Template->DetailsText->text = kEndedText;
  if (Template && Template->DetailsContainer) Template->DetailsContainer->SetActive(false);
  Refresh();
}

void PassHUDButton::Clicked() {
  if (Template) Template->EnableExclamation(false);
  TrekvalePassManager* manager = TrekvalePassManager::Instance();
  if (!manager->PassIsValid()) {
    engine::Debug::LogError(kNotValidLog);
    return;
  }
  // A running season, or one waiting out its cooldown, just opens the popup. Below this point the
  // season is valid, startable and not running.
  if (manager->PassIsActive() || !manager->PassCanStart()) {
    if (HUDElement) HUDElement->OpenPopup();
    return;
  }
  if (manager->StartPass()) {
    Refresh();
    if (HUDElement) HUDElement->OpenPopup();
  } else {
    engine::Debug::LogError(kStartFailedLog);
  }
}

}  // namespace game
