/*
 * Builds the toplist's object tree and switches it between the connected and the not-connected
 * panel. On activation a saved flag picks the panel; after that, a click on the connect button
 * leads to Connect, whose outcome picks it again. Showing the connected container is also what
 * starts loading, since JobToplistConnected sits on that object and loads when it is enabled.
 * Build leaves the root inactive, so no panel is chosen before the host activates it.
 */
#include "game/jobs/JobToplistController.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextLabel.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistFriendItem.h"
#include "game/jobs/JobToplistNodes.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/ListScrollScript.h"

namespace game {
namespace {

using scene::Child;
using scene::Label;
using toplist_nodes::Show;

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

}  // namespace

void JobToplistController::OnEnable() {
  const bool linked = engine::PlayerPrefs::GetInt(kConnectedPref, 0) != 0;
  Show(NotConnectedContainer, !linked);
  Show(ConnectedContainer, linked);
}

void JobToplistController::Connect() {
  // Connecting can outlast the toplist, so the callback holds a reference that it tests before
  // touching the panels.
  engine::Ref<JobToplistController> self(this);
  Trekvale::ConnectToFacebook([self](bool connected) {
    if (!self) return;
    Show(self->NotConnectedContainer, !connected);
    Show(self->ConnectedContainer, connected);
  });
}

void JobToplistController::SetJobLevel(int level) {
  // The level is stored even when the panel ignores it as out of range. Rows copy the diploma when
  // they are made, so a level set after drawing does not reach them.
  JobLevel = level;
  if (Connected) Connected->SetJobLevel(level);
}

bool JobToplistController::IsLoading() const {
  // The flag alone is not enough: a panel hidden in mid-load can keep it set, so a hidden panel
  // counts as not loading.
  return Connected && Connected->gameObject()->activeInHierarchy() && Connected->IsLoading;
}

void JobToplistConnectButton::Awake() {
  Handle(messages::kClicked, &JobToplistConnectButton::Clicked);
}

void JobToplistConnectButton::Clicked() {
  if (Toplist) Toplist->Connect();
}

void JobToplistInviteButton::Awake() {
  Handle(messages::kClicked, &JobToplistInviteButton::Clicked);
}

void JobToplistInviteButton::Clicked() {
  FacebookMethods::ShareLink(kSiteUrl, [](bool) {});
}

JobToplistController* JobToplistController::Build(engine::GameObject* parent) {
  engine::GameObject* root =
      Child(kObjectName, parent ? parent->transform() : nullptr, {0, 0, 0}, false);
  auto* toplist = root->AddComponent<JobToplistController>();
  engine::Ref<JobToplistController> self(toplist);
  engine::Transform* t = root->transform();

  // Both panels wait hidden: the list's activation shows one of them.
  engine::GameObject* connected = Child("JobToplistConnected", t, {0, 0, 0}, false);
  auto* panel = connected->AddComponent<JobToplistConnected>();
  toplist->ConnectedContainer = connected;
  toplist->Connected = panel;
  panel->Controller = toplist;
  panel->JobDiplomas = {Picture("JobDiploma1"), Picture("JobDiploma2"), Picture("JobDiploma3")};

  engine::GameObject* list = Child("Friends", connected->transform(), {0, 0, -0.1f});
  list->AddComponent<engine::BoxCollider2D>()->size = {8, 6};
  auto* scroll = list->AddComponent<ListScrollScript>();
  scroll->scrollY = true;
  // Scrolling stays off until Render has drawn at least four rows.
  scroll->set_enabled(false);
  panel->ListScroll = scroll;
  panel->FriendsContainer = list;
  JobToplistFriendItem* pattern = JobToplistFriendItem::Build(list->transform());
  pattern->gameObject()->set_name("FriendTemplate");
  // The first row takes this height and each next one stands 1.3 lower: 2.4, 1.1, -0.2.
  pattern->transform()->set_localPosition({0, 2.4f, -0.05f});
  panel->FriendTemplate = pattern;
  // Needs the template and the diplomas set above; without either, SetJobLevel returns and changes
  // nothing.
  panel->SetJobLevel(1);

  engine::GameObject* glass =
      Child("LoadingTimeglass", connected->transform(), {0, 0, -0.3f}, false);
  glass->AddComponent<engine::SpriteRenderer>();
  auto* glassAnimator = glass->AddComponent<engine::Animator>();
  // This animation reacts to the "close" parameter, which Load clears and which Render or an
  // unreadable reply sets.
  glassAnimator->set_controller(JobToplistFriendItem::CloseAnimation("ToplistTimeglass"));
  panel->LoadingTimeglass = glassAnimator;

  // Its lower edge, -2.6 - 0.2 / 2 = -2.7 in the panel's units, is what Render measures the end of
  // scrolling from.
  engine::GameObject* height = Child("HeightObject", connected->transform(), {0, -2.6f, 0.1f});
  auto* heightSprite = height->AddComponent<engine::SpriteRenderer>();
  heightSprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  heightSprite->size = {8, 0.2f};
  panel->HeightObject = heightSprite;

  engine::GameObject* offline = Child("JobToplistNotConnected", t, {0, 0, 0}, false);
  toplist->NotConnectedContainer = offline;
  Label("JobToplistNotConnectedText", offline->transform(), {0, 1, -0.1f},
        "Connect to see how your friends did");
  engine::GameObject* connect =
      Child("JobToplistConnectButton", offline->transform(), {0, -0.4f, -0.2f});
  connect->AddComponent<engine::BoxCollider2D>()->size = {3, 0.9f};
  connect->AddComponent<JobToplistConnectButton>()->Toplist = toplist;
  Label("JobToplistConnectLabel", connect->transform(), {0, 0, -0.01f}, "Connect");
  engine::GameObject* invite =
      Child("JobToplistInviteButton", offline->transform(), {0, -1.6f, -0.2f});
  invite->AddComponent<engine::BoxCollider2D>()->size = {3, 0.9f};
  invite->AddComponent<JobToplistInviteButton>();
  Label("JobToplistInviteLabel", invite->transform(), {0, 0, -0.01f}, "Invite friends");
  return toplist;
}

}  // namespace game
