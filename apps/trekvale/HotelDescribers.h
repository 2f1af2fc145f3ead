#pragma once
// What the night places add to the text view: the hotel's rooms with their
// energy, price or free night and a chest key; the street's energy, risk,
// two protective items and its video; and the robbery that may follow.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The hotel, street and robbery lines shown now.
std::vector<std::string> HotelScreenLines();

void AddHotelDescribers(TextView& view);

}  // namespace trekvale
