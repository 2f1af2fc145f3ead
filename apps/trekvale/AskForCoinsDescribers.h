#pragma once
// What the ask-for-coins popups add to the text view: the requests and
// friends, the contacts, the confirmation's and the send popup's slider and
// what each of their controls does.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

std::vector<std::string> AskForCoinsScreenLines();

void AddAskForCoinsDescribers(TextView& view);

}  // namespace trekvale
