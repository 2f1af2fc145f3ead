#pragma once
// What a passport city page adds to the text view: the city, its stamp,
// its souvenirs collected and claimed, its five goals with their progress
// and star, and for a city not reached its coming-soon notice or its lock
// with the stars needed; and what the page's controls do.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The lines of the city pages shown now.
std::vector<std::string> PassportPageLines();

void AddPassportDescribers(TextView& view);

}  // namespace trekvale
