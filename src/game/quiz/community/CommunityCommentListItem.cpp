/*
 * Builds a comment row in code: a sliced background with a literal label as its child. CopyOf does
 * not duplicate the template; it builds a fresh row through Build and then takes over the
 * template's background colour. The comment text is left for the caller to fill in.
 */
#include "game/quiz/community/CommunityCommentListItem.h"

#include "engine/SpriteRenderer.h"
#include "game/quiz/community/CommunityScene.h"

namespace game {

CommunityCommentListItem* CommunityCommentListItem::Build(const std::string& name,
                                                          engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  auto* back = root->AddComponent<engine::SpriteRenderer>();
  back->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  back->size = {6, 1};
  auto* item = root->AddComponent<CommunityCommentListItem>();
  item->Comment = community_build::LiteralLabel("Comment", root->transform());
  return item;
}

CommunityCommentListItem* CommunityCommentListItem::CopyOf(
    const CommunityCommentListItem& pattern) {
  CommunityCommentListItem* copy = Build(pattern.gameObject()->name() + "(Clone)", nullptr);
  // The copy starts hidden and without a parent, so the caller has to place it in the list.
  copy->gameObject()->SetActive(false);
  const auto* back = pattern.gameObject()->GetComponent<engine::SpriteRenderer>();
  if (back) copy->gameObject()->GetComponent<engine::SpriteRenderer>()->set_color(back->color());
  return copy;
}

}  // namespace game
