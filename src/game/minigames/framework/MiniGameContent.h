#pragma once

namespace game {

// The shared templates of the mini games and the quizzes: the countdown and
// the intro panel's animator controller.
void RegisterMiniGameContent();

}  // namespace game
