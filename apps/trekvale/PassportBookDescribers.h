#pragma once
// What the passport book adds to the text view: the page shown of how many,
// whose book it is, where the arrows and ribbons lead.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The book's line; none when no book is open.
std::vector<std::string> PassportBookLines();

void AddPassportBookDescribers(TextView& view);

}  // namespace trekvale
