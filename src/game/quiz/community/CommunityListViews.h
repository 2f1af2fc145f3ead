#pragma once
// Builds the community scene's three lists and hands them to the hub: the
// unfinished and the finished jobs beside the start view, the comments
// inside the intro overlay, so that closing the overlay takes them away.
// The hub's writer and overlay must exist already.
#include "engine/GameObject.h"

namespace game {

class CommunityController;

void BuildCommunityListViews(CommunityController* hub, engine::Transform* parent);

}  // namespace game
