#pragma once
// The layout shared by the community's three lists: groups of rows, each
// with an optional header row, stacked downwards 1.1 units apart from the
// row template's height, built inactive (a frame's pause after every fifth
// row spreads a long list over frames) and shown together once the scroll
// limit is set.
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class ListScrollScript;

struct CommunityListGroup {
  // The header template; none for a group without a header row.
  engine::Ref<engine::GameObject> Header;
  int Entries = 0;
  // Copies the row of entry i at height y, inactive; may return null.
  std::function<engine::GameObject*(int i, float y)> SetUpEntry;
};

struct CommunityListLayout {
  static constexpr float kRowStep = 1.1f;
  static constexpr int kRowsPerFrame = 5;
  static constexpr float kShowDelaySeconds = 0.25f;
  static constexpr float kScrollHomeSeconds = 0.1f;

  engine::Ref<ListScrollScript> Scroll;
  // The row template whose local height starts the list.
  engine::Ref<engine::GameObject> FirstRow;
  // Copies a header template at height y, inactive.
  std::function<engine::GameObject*(engine::GameObject* header, float y)> SetUpHeader;
  std::vector<CommunityListGroup> Groups;
};

// Lays the rows out and shows them; the scroll component is off meanwhile.
// The old rows must be gone already.
engine::Routine LayOutCommunityList(CommunityListLayout layout);

// Destroys every row under the container.
void RemoveCommunityRows(engine::GameObject* container);

// A copy of a template under parent: named after it with "(Clone)", at the
// local x and z of `placeAs`, at height y, with the scale of `scaleAs`.
// The copy starts inactive.
void PlaceCommunityRow(engine::GameObject* row, engine::GameObject* parent,
                       const engine::GameObject* placeAs, const engine::GameObject* scaleAs,
                       float y);

// A copy of a header template: its text label and sprite, as they are.
engine::GameObject* CopyCommunityHeader(const engine::GameObject& header);

}  // namespace game
