#pragma once
// A marker the question templates carry on their ticket objects; it holds
// nothing and does nothing.
#include "engine/Behaviour.h"

namespace game {

class QuestionTicket : public engine::Behaviour {};

}  // namespace game
