/*
 * Stacks list rows downwards and shows them in one go. LayOutCommunityList walks the groups, gets
 * each header and entry from the caller's callbacks with the current height, and collects what
 * they return. The other functions are the tools for those callbacks and for clearing the
 * container beforehand.
 */
#include "game/quiz/community/CommunityListLayout.h"

#include <utility>

#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/Yielders.h"
#include "game/ui/ListScrollScript.h"

namespace game {

// The layout is taken by value so that its callbacks and references live as long as the routine,
// across its pauses.
engine::Routine LayOutCommunityList(CommunityListLayout layout) {
  if (layout.Scroll) layout.Scroll->set_enabled(false);
  float y = layout.FirstRow ? layout.FirstRow->transform()->localPosition().y : 0.0f;
  int rows = 0;
  std::vector<engine::Ref<engine::GameObject>> made;
  for (CommunityListGroup& group : layout.Groups) {
    // A group without entries shows no header either and takes up no height.
    if (group.Entries <= 0) continue;
    if (group.Header && layout.SetUpHeader) {
      if (engine::GameObject* header = layout.SetUpHeader(group.Header.get(), y))
        made.emplace_back(header);
      // The step is taken even if no header was made, so a null result leaves a gap. With a start
      // at 2, a header and two entries land at 2, 0.9 and -0.2, and y ends at -1.3.
      y -= CommunityListLayout::kRowStep;
      ++rows;
    }
    for (int i = 0; i < group.Entries; ++i) {
      engine::GameObject* row = group.SetUpEntry ? group.SetUpEntry(i, y) : nullptr;
      if (row) made.emplace_back(row);
      y -= CommunityListLayout::kRowStep;
      ++rows;
      // Headers and earlier groups count too: after one header, the first pause follows the fourth
      // entry.
      if (rows % CommunityListLayout::kRowsPerFrame == 0) co_await engine::NextFrame{};
    }
  }
  co_await Yielders::Get(CommunityListLayout::kShowDelaySeconds);
  if (layout.Scroll) {
    layout.Scroll->set_enabled(true);
    // The scale turns the local depth into a world distance. With y at -1.3 and a scale of 2,
    // reach is -2.6 and the limit 2.6; a list that ends above zero gets a limit of 0.
    const float reach = y * layout.Scroll->transform()->lossyScale().y;
    layout.Scroll->MaxScroll = reach > 0 ? 0.0f : -reach;
    layout.Scroll->AnimateTo(layout.Scroll->OrigScroll, CommunityListLayout::kScrollHomeSeconds);
  }
  // A row may have been destroyed during the pauses, so each reference is tested again.
  for (const auto& row : made)
    if (row) row->SetActive(true);
}

void RemoveCommunityRows(engine::GameObject* container) {
  if (!container) return;
  engine::Transform* t = container->transform();
  // Counting down keeps the remaining indices valid even if a child leaves the container at once.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}

void PlaceCommunityRow(engine::GameObject* row, engine::GameObject* parent,
                       const engine::GameObject* placeAs, const engine::GameObject* scaleAs,
                       float y) {
  row->SetActive(false);
  // The parent is set first, without keeping the world position, because the position and scale
  // below are local to it.
  if (parent) row->transform()->SetParent(parent->transform(), false);
  const engine::Vector3 at =
      placeAs ? placeAs->transform()->localPosition() : engine::Vector3{0, 0, 0};
  row->transform()->set_localPosition({at.x, y, at.z});
  if (scaleAs) row->transform()->set_localScale(scaleAs->transform()->localScale());
}

// Only the label and the sprite are carried over, not children or other components. The copy has
// no parent or place until PlaceCommunityRow gives it both.
engine::GameObject* CopyCommunityHeader(const engine::GameObject& header) {
  engine::GameObject* copy = engine::GameObject::Create(header.name() + "(Clone)");
  copy->SetActive(false);
  if (const auto* label = header.GetComponent<engine::TextLabel>()) {
    auto* text = copy->AddComponent<engine::TextLabel>();
    text->text = label->text;
    text->fontSize = label->fontSize;
    text->richText = label->richText;
    text->worldSpace = label->worldSpace;
    text->set_color(label->color());
  }
  if (const auto* sprite = header.GetComponent<engine::SpriteRenderer>()) {
    auto* back = copy->AddComponent<engine::SpriteRenderer>();
    back->sprite = sprite->sprite;
    back->drawMode = sprite->drawMode;
    back->size = sprite->size;
    back->set_color(sprite->color());
  }
  return copy;
}

}  // namespace game
