/*
 * Fills the comments list as a coroutine: it stops the scrolling, removes the old rows, returns
 * the list to its top, waits briefly and hands a single group of entries to the shared list
 * layout. The layout calls back for each row, which is copied from CommentTemplate.
 */
#include "game/quiz/community/CommunityCommentsView.h"

#include <utility>

#include "game/common/Yielders.h"
#include "game/quiz/community/CommunityCommentListItem.h"
#include "game/quiz/community/CommunityListLayout.h"
#include "game/quiz/community/CommunityPlayerText.h"
#include "game/ui/ListScrollScript.h"

namespace game {

void CommunityCommentsView::ShowComments(std::vector<std::string> Comments) {
  StartCoroutine(renderComments(std::move(Comments)));
}

// The comments are taken by value because the coroutine outlives the call that started it.
engine::Routine CommunityCommentsView::renderComments(std::vector<std::string> Comments) {
  if (ScrollContainer) ScrollContainer->set_enabled(false);
  RemoveCommunityRows(ListItemsContainer.get());
  if (ScrollContainer) {
    engine::Transform* t = ScrollContainer->transform();
    const engine::Vector3 at = t->localPosition();
    t->set_localPosition({at.x, 0, at.z});
  }
  co_await Yielders::Get(kClearSeconds);
  CommunityListLayout layout;
  layout.Scroll = ScrollContainer;
  if (CommentTemplate) layout.FirstRow = CommentTemplate->gameObject();
  CommunityListGroup group;
  group.Entries = static_cast<int>(Comments.size());
  engine::Ref<CommunityCommentsView> self(this);
  // Owns the comments and holds a Ref to the view, checked on each call, so a lost view or
  // template yields no row.
  group.SetUpEntry = [self, comments = std::move(Comments)](int i, float y) -> engine::GameObject* {
    if (!self || !self->CommentTemplate) return nullptr;
    CommunityCommentListItem* row = CommunityCommentListItem::CopyOf(*self->CommentTemplate);
    engine::GameObject* like = self->CommentTemplate->gameObject();
    PlaceCommunityRow(row->gameObject(), self->ListItemsContainer.get(), like, like, y);
    ShowPlayerText(row->Comment.get(), "\"" + comments[static_cast<size_t>(i)] + "\"");
    return row->gameObject();
  };
  layout.Groups.push_back(std::move(group));
  co_await LayOutCommunityList(std::move(layout));
}

}  // namespace game
