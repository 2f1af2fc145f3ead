#include "game/minigames/framework/TryAgainScript.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/startup/ParameterPassing.h"

namespace game {

TryAgainScript* TryAgainScript::instance() { return engine::InstanceSlot<TryAgainScript>().get(); }

void TryAgainScript::Awake() { engine::InstanceSlot<TryAgainScript>() = this; }

void TryAgainScript::WatchedAd() {
  ParameterPassing::PutResult(kWatchedAdContinue, "1");
  engine::InstanceSlot<TryAgainScript>() = nullptr;
  engine::Destroy(gameObject());
}

}  // namespace game
