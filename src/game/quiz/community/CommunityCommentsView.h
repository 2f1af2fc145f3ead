#pragma once
// The reviewers' comments on a declined question, one quoted row each.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class CommunityCommentListItem;
class ListScrollScript;

class CommunityCommentsView : public engine::Behaviour {
 public:
  static constexpr float kClearSeconds = 0.2f;

  engine::Ref<ListScrollScript> ScrollContainer;
  engine::Ref<engine::GameObject> ListItemsContainer;
  engine::Ref<CommunityCommentListItem> CommentTemplate;

  // Starts renderComments on this view.
  void ShowComments(std::vector<std::string> Comments);
  engine::Routine renderComments(std::vector<std::string> Comments);
};

}  // namespace game
