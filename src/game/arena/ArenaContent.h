#pragma once
// Hands the league manager to the city, which makes it once it is shown,
// and duels and chats to the friend popup.
namespace game {

void RegisterArenaContent();

}  // namespace game
