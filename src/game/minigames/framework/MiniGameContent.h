#pragma once

namespace game {

// The shared templates of the mini games and the quizzes (the countdown and
// the intro panel's animator controller), and the retry a video pays.
void RegisterMiniGameContent();

}  // namespace game
