#include "game/events/EventsContent.h"

#include "engine/SceneManager.h"
#include "game/events/ChestKeyReceived.h"

namespace game {

void RegisterEventsContent() {
  engine::Resources::Register(ChestKeyReceived::kTemplatePath, &ChestKeyReceived::BuildTemplate);
}

}  // namespace game
