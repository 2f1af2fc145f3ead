#include "game/passport/Passport.h"

#include <string>

#include "engine/World.h"

namespace game {
namespace {
struct PassportState {
  bool claiming = false;
};
}  // namespace

bool& Passport::Claiming() { return engine::World::Current().State<PassportState>().claiming; }

std::shared_ptr<engine::Sprite> Passport::GetArrivedStampSprite(int64_t locationId) const {
  const std::string name = kStampPrefix + std::to_string(locationId);
  for (const auto& sprite : StampSprites)
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

}  // namespace game
