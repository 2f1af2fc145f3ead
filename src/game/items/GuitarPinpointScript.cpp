/*
 * Keeps the guitar's picture address and wait progress in shared state and places the marker from
 * them. SetValuesNew writes the state and redraws the registered guitar, if there is one; Awake
 * registers a guitar and draws it from the same state. Values and guitar may therefore arrive in
 * either order.
 */
#include "game/items/GuitarPinpointScript.h"

#include <algorithm>

#include "engine/InstanceSlot.h"
#include "engine/WorldState.h"

namespace game {
namespace {

struct GuitarValues {
  std::string imageUrl;
  float progress = 0;
};

GuitarValues& Values() { return engine::State<GuitarValues>(); }

}  // namespace

GuitarPinpointScript* GuitarPinpointScript::Instance() {
  return engine::InstanceSlot<GuitarPinpointScript>().get();
}

void GuitarPinpointScript::SetValuesNew(const std::string& imageUrl, float progress) {
  Values().imageUrl = imageUrl;
  // A wait that has run over, or a clock behind, still draws a sane bar.
  Values().progress = std::clamp(progress, 0.0f, 1.0f);
  if (GuitarPinpointScript* guitar = Instance()) guitar->Redraw();
}

const std::string& GuitarPinpointScript::ImageUrl() { return Values().imageUrl; }
float GuitarPinpointScript::Progress() { return Values().progress; }

void GuitarPinpointScript::Awake() {
  engine::InstanceSlot<GuitarPinpointScript>() = this;
  Redraw();
}

void GuitarPinpointScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

engine::Vector3 GuitarPinpointScript::MarkerAt(float progress) {
  // A straight line between the two places: progress 0.5 gives y 0.11 and z -0.335. Clamped here
  // as well, since callers can pass a progress of their own.
  return StartPosition() + (ToPosition() - StartPosition()) * std::clamp(progress, 0.0f, 1.0f);
}

void GuitarPinpointScript::Redraw() {
  shownImageUrl = Values().imageUrl;
  shownProgress = Values().progress;
  if (PinpointProgress) PinpointProgress->transform()->set_localPosition(MarkerAt(shownProgress));
}

}  // namespace game
