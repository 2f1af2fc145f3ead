/*
 * Pairs each fly-in class's own template path with its static builder, so the path registered here
 * and the one the class holds can't drift apart.
 */
#include "game/ui/FlyInContent.h"

#include "engine/SceneManager.h"
#include "game/ui/FastCanvasCurrencyReceived.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/XPGainedScript.h"

namespace game {

void RegisterFlyInContent() {
  engine::Resources::Register(FastCurrencyReceived::kTemplatePath,
                              &FastCurrencyReceived::BuildTemplate);
  engine::Resources::Register(FastCanvasCurrencyReceived::kTemplatePath,
                              &FastCanvasCurrencyReceived::BuildTemplate);
  engine::Resources::Register(XPGainedScript::kTemplatePath, &XPGainedScript::BuildTemplate);
}

}  // namespace game
