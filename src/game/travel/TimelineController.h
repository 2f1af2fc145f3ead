#pragma once
// The city timeline popup's controller: the draw order the loading cover
// hands it before opening the popup, and the timeline kept while the app runs
// (a finished sight or a quest accepted or completed drops it).
#include <memory>

#include "engine/Behaviour.h"
#include "game/travel/TimelineModel.h"

namespace game {

class TimelineController : public engine::Behaviour {
 public:
  static int& SortOrder();
  static std::shared_ptr<const TimelineModel>& Model();
};

}  // namespace game
