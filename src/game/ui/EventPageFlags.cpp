/*
 * Hands out the flag kept in the current world's state by reference, so callers read and write it
 * in place.
 */
#include "game/ui/EventPageFlags.h"

#include "engine/World.h"

namespace game {
namespace {
struct EventPageState {
  bool showing = false;
};
}  // namespace

bool& EventPageFlags::Showing() { return engine::World::Current().State<EventPageState>().showing; }

}  // namespace game
