#include "game/travel/GlobeLocationPopupScript.h"

#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {
struct PopupState {
  bool showing = false;
  engine::Ref<GlobeLocationPopupScript> instance;
};
PopupState& S() { return engine::World::Current().State<PopupState>(); }
}  // namespace

bool& GlobeLocationPopupScript::IsShowing() { return S().showing; }
GlobeLocationPopupScript* GlobeLocationPopupScript::Instance() { return S().instance.get(); }

void GlobeLocationPopupScript::Awake() {
  S().instance = this;
  Handle(messages::kClicked, &GlobeLocationPopupScript::Clicked);
}

void GlobeLocationPopupScript::OnDestroy() {
  if (S().instance.get() == this) S().instance = nullptr;
  S().showing = false;
}

void GlobeLocationPopupScript::SetLocation(const GlobeLocation& l,
                                           GlobeLocationPinpointScript* pinpoint, bool) {
  CurrentPinpoint = pinpoint;
  Location = l;
  if (NameText) NameText->text = l.Name;
  gameObject()->SetActive(true);
}

void GlobeLocationPopupScript::Close() {
  IsShowing() = false;
  gameObject()->SetActive(false);
  if (GlobeLocationPinpointScript* pinpoint = CurrentPinpoint.get()) {
    CurrentPinpoint = nullptr;
    pinpoint->Unclick();
  }
}

void GlobeLocationPopupScript::Clicked() {
  if (!GlobeScript::MONITOR) Close();
}

GlobeLocationPopupScript* GlobeLocationPopupScript::Build(engine::Transform* parent) {
  engine::GameObject* root = scene::Button(kObjectName, parent, {0, 0, -1}, {3, 1.5f});
  auto* popup = root->AddComponent<GlobeLocationPopupScript>();
  S().instance = popup;
  popup->NameText = scene::Label("NameText", root->transform(), {0, 0.3f, 0});
  engine::GameObject* close =
      scene::Button(kCloseObject, root->transform(), {1.3f, 0.6f, -0.1f}, {0.6f, 0.6f});
  engine::Ref<GlobeLocationPopupScript> self(popup);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  root->SetActive(false);
  return popup;
}

}  // namespace game
