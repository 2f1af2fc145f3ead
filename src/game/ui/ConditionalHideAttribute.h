#pragma once
// A marker for the content editor: hides a field while the named source
// field is off. It does nothing while the game runs.
#include <string>

namespace game {

struct ConditionalHideAttribute {
  std::string ConditionalSourceField;
  bool HideInInspector = false;
};

}  // namespace game
