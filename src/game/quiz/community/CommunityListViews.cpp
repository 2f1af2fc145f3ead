/*
 * Builds three scrolling lists for the hub: two of jobs and one of comments. Each builder makes a
 * view component, a scroller with an empty row container, and inactive patterns for the rows, then
 * switches the view's root off. The hub receives the root, to show or hide the whole view, and a
 * callback, to fill it. The job lists take their writer from the hub, so ContentCreating has to be
 * set before they are built.
 */
#include "game/quiz/community/CommunityListViews.h"

#include "engine/SpriteRenderer.h"
#include "game/common/SceneKit.h"
#include "game/quiz/community/CommunityCommentListItem.h"
#include "game/quiz/community/CommunityCommentsView.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityFinishedJobs.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityJobListItem.h"
#include "game/quiz/community/CommunityScene.h"
#include "game/quiz/community/CommunityUnfinishedJobs.h"
#include "game/ui/ListScrollScript.h"

namespace game {
namespace {

using scene::Child;
using scene::Label;

// A vertical drag-scroll list, switched off until its rows are laid out.
ListScrollScript* ScrollList(engine::Transform* parent, engine::Vector2 dragArea) {
  engine::GameObject* list = Child("ScrollContainer", parent);
  // The collider shares the scroller's object, so its size is the area in which a drag can be
  // caught.
  list->AddComponent<engine::BoxCollider2D>()->size = dragArea;
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  scroll->set_enabled(false);
  return scroll;
}

// Centred on the list, a height of 8 runs from y -4 to 4, so the first row at 3.4 has its middle
// 0.6 below the top edge.
constexpr engine::Vector2 kDragArea{6.5f, 8};
// Rows start at the top of the drag area and run downwards.
constexpr engine::Vector3 kFirstRow{0, 3.4f, -0.1f};
// Red stays full while green and blue drop to three quarters, which gives a pale red. Rows without
// a special state get 1, 1, 1, 1.
constexpr engine::Color kDeclinedTint{1, 0.75f, 0.75f, 1};
constexpr engine::Color kApprovedTint{0.75f, 1, 0.75f, 1};

// A row template: inactive, at the first row's place, beside the rows.
CommunityJobListItem* JobTemplate(const char* name, engine::Transform* parent,
                                  CommunityCreatingController* writer, engine::Color tint) {
  CommunityJobListItem* row = CommunityJobListItem::Build(name, parent, writer);
  row->transform()->set_localPosition(kFirstRow);
  // A row without a sprite on its own object is still returned, just without the tint.
  if (auto* back = row->gameObject()->GetComponent<engine::SpriteRenderer>()) back->set_color(tint);
  // Left active, the template would show as an extra row where the first real one goes.
  row->gameObject()->SetActive(false);
  return row;
}

engine::GameObject* HeaderTemplate(const char* name, engine::Transform* parent,
                                   const char* caption) {
  // Headers start at the same place as the row templates, so whatever lays out the list has to
  // move the ones it shows, or they overlap.
  engine::GameObject* header = Label(name, parent, kFirstRow, caption)->gameObject();
  header->SetActive(false);
  return header;
}

// Callers pass the view's root and not the scroller, so the message stays put when rows scroll.
engine::GameObject* NoJobs(engine::Transform* parent) {
  engine::GameObject* message =
      Label("NoJobsContainer", parent, {0, 0, -0.1f}, "You have no jobs here yet")->gameObject();
  message->SetActive(false);
  return message;
}

void BuildUnfinished(CommunityController* hub, engine::Transform* parent) {
  engine::GameObject* root = Child("UnfinishedJobsView", parent);
  auto* view = root->AddComponent<CommunityUnfinishedJobs>();
  view->Controller = hub;
  view->NoJobsContainer = NoJobs(root->transform());
  ListScrollScript* scroll = ScrollList(root->transform(), kDragArea);
  view->ScrollContainer = scroll;
  engine::Transform* list = scroll->transform();
  // The container is a sibling of the templates and headers made below, so emptying it leaves the
  // patterns intact.
  view->ListItemsContainer = Child("ListItemsContainer", list);
  // Read once, here: a writer given to the hub later would not reach these templates.
  CommunityCreatingController* writer = hub->ContentCreating.get();
  view->RejectedJobTemplate = JobTemplate("RejectedJobTemplate", list, writer, kDeclinedTint);
  view->UnfinishedJobTemplate =
      JobTemplate("UnfinishedJobTemplate", list, writer, engine::Color{1, 1, 1, 1});
  view->RejectedHeader = HeaderTemplate("RejectedHeader", list, "Declined questions");
  view->UnfinishedJobHeader = HeaderTemplate("UnfinishedJobHeader", list, "Unfinished jobs");
  root->SetActive(false);
  hub->UnfinishedJobsView = root;
  // The hub may still hold the callback after the view is gone. The reference is tested at each
  // call, and a call without a view does nothing.
  engine::Ref<CommunityUnfinishedJobs> ref(view);
  hub->ShowUnfinishedJobslist = [ref] {
    if (ref) ref->ShowUnfinishedJobslist();
  };
}

// Mirrors the builder above with other groups: rows under review keep the plain look, approved
// ones turn pale green. A change to the structure of one usually belongs in both.
void BuildFinished(CommunityController* hub, engine::Transform* parent) {
  engine::GameObject* root = Child("FinishedJobsView", parent);
  auto* view = root->AddComponent<CommunityFinishedJobs>();
  view->Controller = hub;
  view->NoJobsContainer = NoJobs(root->transform());
  ListScrollScript* scroll = ScrollList(root->transform(), kDragArea);
  view->ScrollContainer = scroll;
  engine::Transform* list = scroll->transform();
  view->ListItemsContainer = Child("ListItemsContainer", list);
  CommunityCreatingController* writer = hub->ContentCreating.get();
  view->UnderReviewJobTemplate =
      JobTemplate("UnderReviewJobTemplate", list, writer, engine::Color{1, 1, 1, 1});
  view->FinishedJobTemplate = JobTemplate("FinishedJobTemplate", list, writer, kApprovedTint);
  view->UnderReviewJobsHeader = HeaderTemplate("UnderReviewJobsHeader", list, "Under review");
  view->FinishedJobsHeader = HeaderTemplate("FinishedJobsHeader", list, "Approved jobs");
  root->SetActive(false);
  hub->FinishedJobsView = root;
  engine::Ref<CommunityFinishedJobs> ref(view);
  hub->ShowFinishedJobsList = [ref] {
    if (ref) ref->ShowFinishedJobs();
  };
}

void BuildComments(CommunityController* hub, engine::Transform* parent) {
  engine::GameObject* root = Child("CommentsView", parent, {0, -0.5f, -0.2f});
  auto* view = root->AddComponent<CommunityCommentsView>();
  // A height of 5 spans y -2.5 to 2.5 around the view's own middle, so the template at y 2 starts
  // 0.5 below the upper edge.
  ListScrollScript* scroll = ScrollList(root->transform(), {6.5f, 5});
  view->ScrollContainer = scroll;
  engine::Transform* list = scroll->transform();
  view->ListItemsContainer = Child("ListItemsContainer", list);
  CommunityCommentListItem* pattern = CommunityCommentListItem::Build("CommentTemplate", list);
  pattern->transform()->set_localPosition({0, 2, -0.1f});
  pattern->gameObject()->SetActive(false);
  view->CommentTemplate = pattern;
  hub->CommentsView = root;
  // Hidden until comments are shown, so that its drag area does not cover
  // the start view under the intro overlay.
  root->SetActive(false);
  engine::Ref<CommunityCommentsView> ref(view);
  hub->RenderComments = [ref](const std::vector<std::string>& comments) {
    if (ref) ref->ShowComments(comments);
  };
}

}  // namespace

void BuildCommunityListViews(CommunityController* hub, engine::Transform* parent) {
  // The views are reached through the hub, so without one nothing is built.
  if (!hub) return;
  BuildUnfinished(hub, parent);
  BuildFinished(hub, parent);
  // Inside the overlay, so that closing it takes the comments away.
  engine::Transform* overlay = hub->IntroContainer ? hub->IntroContainer->transform() : parent;
  // Without an overlay the comments land beside the job lists, and then have to be hidden on their
  // own.
  BuildComments(hub, overlay);
}

}  // namespace game
