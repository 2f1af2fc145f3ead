#pragma once
// Builds the reviewer with its question, four answers in review mode and
// vote panel, hands it to the hub, and puts the review button on the hub's
// start view.
#include "engine/GameObject.h"

namespace game {

class CommunityController;
class CommunityControllingController;

CommunityControllingController* BuildCommunityReviewView(CommunityController* hub,
                                                         engine::Transform* parent);

}  // namespace game
