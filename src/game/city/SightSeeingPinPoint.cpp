/*
 * Hands out references into the current world's state, so all callers read and write the same two
 * values.
 */
#include "game/city/SightSeeingPinPoint.h"

#include "engine/World.h"

namespace game {
namespace {
// A new world starts as Locked, unlike the component's Status, which starts as Unlocked.
struct SouvenirState {
  SightPinPointStatus status = SightPinPointStatus::Locked;
  bool alreadyCompleted = false;
};
}  // namespace

SightPinPointStatus& SightPopupState::SouvenirStatus() {
  return engine::World::Current().State<SouvenirState>().status;
}

bool& SightPopupState::AlreadyCompleted() {
  return engine::World::Current().State<SouvenirState>().alreadyCompleted;
}

}  // namespace game
