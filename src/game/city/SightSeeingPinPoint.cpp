#include "game/city/SightSeeingPinPoint.h"

#include "engine/World.h"

namespace game {
namespace {
struct SouvenirState {
  SightPinPointStatus status = SightPinPointStatus::Unlocked;
};
}  // namespace

SightPinPointStatus& SouvenirPopupScript::SouvenirStatus() {
  return engine::World::Current().State<SouvenirState>().status;
}

bool SouvenirPopupScript::AlreadyCompleted() {
  return SouvenirStatus() == SightPinPointStatus::Completed;
}

}  // namespace game
