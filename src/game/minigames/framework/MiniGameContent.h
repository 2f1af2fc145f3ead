#pragma once

namespace game {

// The shared templates of the mini games and the quizzes (the countdown).
void RegisterMiniGameContent();

}  // namespace game
