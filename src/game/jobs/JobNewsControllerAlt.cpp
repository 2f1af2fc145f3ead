/*
 * Keeps one newspaper page alive across scenes and reopens it instead of rebuilding it. Build
 * wires the page before waking the root, and Awake claims the shared instance slot or destroys a
 * duplicate. OpenNewsPaper clears the old ads and loads new ones, while CloseNewsPaper slides the
 * page out and switches its parts off after a delay.
 */
#include "game/jobs/JobNewsControllerAlt.h"

#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

// A type of its own gives the twin a flag separate from the popup's.
struct TwinHandOver {
  bool opened = false;
};

}  // namespace

JobNewsControllerAlt* JobNewsControllerAlt::instance() {
  return engine::InstanceSlot<JobNewsControllerAlt>().get();
}

bool& JobNewsControllerAlt::OpenedInTouristCenter() {
  return engine::World::Current().State<TwinHandOver>().opened;
}

void JobNewsControllerAlt::Awake() {
  Twin = true;
  jobObjects.clear();
  if (TutorialItem) TutorialItem->SetActive(false);
  if (JobCallContent) JobCallContent->SetActive(false);
  if (Content) Content->SetActive(false);
  engine::GameObject* root = gameObject();
  if (instance() && instance() != this) {
    engine::Destroy(root);
    // The duplicate leaves before it takes the slot, outlives its scene or handles close messages.
    return;
  }
  engine::InstanceSlot<JobNewsControllerAlt>() = this;
  engine::DontDestroyOnLoad(root);
  blockedUntil_ = engine::Time::time() + kCloseSeconds;
  Handle(messages::kClose, &JobNewsControllerAlt::Close);
}

void JobNewsControllerAlt::OnDestroy() {
  // A destroyed duplicate must not release the slot that the living twin holds.
  if (instance() == this) engine::ReleaseInstanceSlot(this);
}

void JobNewsControllerAlt::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Y)) OpenNewsPaper();
  if (engine::Input::GetKeyDown(engine::KeyCode::H)) CloseNewsPaper();
}

void JobNewsControllerAlt::OpenNewsPaper() {
  InsideTouristCenter = OpenedInTouristCenter();
  OpenedInTouristCenter() = false;
  CityId = Player::Data().currentCityId;
  // The page outlives each opening, so the last opening's ads are still here and would mix with
  // the new ones.
  for (auto& ad : jobObjects)
    if (ad) engine::Destroy(ad.get());
  jobObjects.clear();
  if (NewNewspaperContainer) NewNewspaperContainer->SetActive(false);
  if (Content) Content->SetActive(true);
  SetShow(Content.get(), true);
  Load();
}

void JobNewsControllerAlt::CloseNewsPaper() {
  SetShow(Content.get(), false);
  StartCoroutine(CloseLater());
}

engine::Routine JobNewsControllerAlt::CloseLater() {
  co_await engine::WaitForSeconds(kCloseSeconds);
  for (engine::GameObject* object :
       {Content.get(), NewNewspaperContainer.get(), JobCallContent.get(), TutorialItem.get()})
    if (object) object->SetActive(false);
}

void JobNewsControllerAlt::CloseButtonClicked() {
  if (engine::Time::time() < blockedUntil_) return;
  // An accepted tap blocks further ones for as long as CloseLater waits, so repeated taps start
  // one close.
  blockedUntil_ = engine::Time::time() + kCloseSeconds;
  CloseNewsPaper();
}

JobNewsControllerAlt* JobNewsControllerAlt::Build() {
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  root->SetActive(false);
  auto* twin = root->AddComponent<JobNewsControllerAlt>();
  // Set before BuildPage, which reads it to leave out the golden job and the popup's close
  // handler; Awake would set it too late.
  twin->Twin = true;
  BuildPage(root, twin);
  engine::Ref<JobNewsControllerAlt> self(twin);
  // Its close button belongs to its page and hides with it.
  if (twin->CloseButton && twin->Content)
    twin->CloseButton->transform()->SetParent(twin->Content->transform(), false);
  if (twin->CloseButton)
    twin->CloseButton->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
      if (self) self->CloseButtonClicked();
    });
  root->SetActive(true);
  return twin;
}

}  // namespace game
