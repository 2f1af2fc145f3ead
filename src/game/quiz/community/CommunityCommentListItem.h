#pragma once
// One row of the comments list: a reviewer's comment in quotes.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CommunityCommentListItem : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> Comment;

  static CommunityCommentListItem* Build(const std::string& name, engine::Transform* parent);
  // A row like the template, named after it with "(Clone)".
  static CommunityCommentListItem* CopyOf(const CommunityCommentListItem& pattern);
};

}  // namespace game
