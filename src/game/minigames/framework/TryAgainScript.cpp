#include "game/minigames/framework/TryAgainScript.h"

#include "engine/World.h"
#include "engine/GameObject.h"
#include "game/startup/ParameterPassing.h"

namespace game {
namespace {

struct TryAgainScriptSlot {
  engine::Ref<TryAgainScript> instance;
};

engine::Ref<TryAgainScript>& Slot() { return engine::World::Current().State<TryAgainScriptSlot>().instance; }

}  // namespace

TryAgainScript* TryAgainScript::instance() { return Slot().get(); }

void TryAgainScript::Awake() { Slot() = this; }

void TryAgainScript::WatchedAd() {
  ParameterPassing::PutResult(kWatchedAdContinue, "1");
  Slot() = nullptr;
  engine::Destroy(gameObject());
}

}  // namespace game
