#pragma once
// What the friend popup adds to the text view: the friend's card, the coin
// slider's amount and range, and what each of its buttons does; and the
// least chat.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The friend popup's and the chat's lines shown now.
std::vector<std::string> FriendScreenLines();

void AddFriendDescribers(TextView& view);

}  // namespace trekvale
