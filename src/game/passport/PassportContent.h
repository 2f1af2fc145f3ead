#pragma once
// Hands the city and the account link the passport's achievements, friend
// popup and city page.
namespace game {

void RegisterPassportContent();

}  // namespace game
