#pragma once
// The templates of the full-screen reward claim: the overlay, one summary
// entry and the claim objects.
namespace game {

void RegisterFullScreenClaimContent();

}  // namespace game
