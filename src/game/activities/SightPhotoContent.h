#pragma once
// Registers the sight photo scene, reached through a sight's scene name,
// and the pictures of its three sights.
namespace game {

inline constexpr const char* kSightPhotoScene = "SightPhotoScene";

void RegisterSightPhotoContent();

}  // namespace game
