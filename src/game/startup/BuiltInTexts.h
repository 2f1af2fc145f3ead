#pragma once
// The texts the app carries itself: what the start scene shows before the
// full language source has come from the content bundle. The downloaded
// source, added later, wins for every term it has. Requests made before it
// has come take their locale field from here.
namespace game {

void AddBuiltInTexts();

}  // namespace game
