#pragma once
// Registers the reward presentation's templates: the received-item
// overlay, the gain labels, the combined banner and the city pictures the
// location overlay takes from the common content bundle.
namespace game {

void RegisterRewardsContent();

}  // namespace game
