/*
 * Builds the event page's object tree in code and turns button taps into calls on the page or its
 * mission panel. Each button component binds the clicked message in Awake and forwards it through
 * a reference that BuildTemplate sets right after creating the button. BuildTemplate creates the
 * page component first, then its labels, mission panel, calendar and action groups, and stores
 * every piece that later code must fill or toggle in the page's or panel's fields. It fills in no
 * event data; SetEvent does that on an instantiated page.
 */
#include "game/events/EventPageButtons.h"

#include <string>

#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/events/CalendarEventController.h"

namespace game {

// Awake only binds the handler and leaves Page alone, because BuildTemplate assigns Page after
// AddComponent has returned. The same holds for the other buttons here.
void EventCloseButton::Awake() { Handle(messages::kClicked, &EventCloseButton::Clicked); }
void EventCloseButton::Clicked() {
  if (Page) Page->Close(true);
}

void EventPlayButton::Awake() { Handle(messages::kClicked, &EventPlayButton::Clicked); }
void EventPlayButton::Clicked() {
  if (Page) Page->Play();
}

void EventShareButton::Awake() { Handle(messages::kClicked, &EventShareButton::Clicked); }
void EventShareButton::Clicked() {
  if (Page) Page->Share();
}

void EventRewardStartButton::Awake() {
  Handle(messages::kClicked, &EventRewardStartButton::Clicked);
}
void EventRewardStartButton::Clicked() {
  // The start and claim buttons talk to the panel, not the page; without the reference a tap does
  // nothing.
  if (Rewards) Rewards->StartReward();
}

void EventRewardClaimButton::Awake() {
  Handle(messages::kClicked, &EventRewardClaimButton::Clicked);
}
void EventRewardClaimButton::Clicked() {
  if (Rewards) Rewards->Claim();
}

namespace {

constexpr engine::Vector2 kButtonSize{2.4f, 0.8f};
// Wider and taller than any screen.
constexpr engine::Vector2 kBackgroundSize{20.0f, 20.0f};

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

// Makes a button with a translated caption and returns the component of type T, so that the caller
// can set its Page or Rewards in the same statement. A caller that forgets this gets a button that
// ignores taps. The caption is translated once, here, when the template is built.
template <class T>
T* AddButton(const std::string& name, engine::Transform* parent, engine::Vector3 at,
             const char* term) {
  engine::GameObject* go = scene::Button(name, parent, at, kButtonSize);
  scene::Label(name + "Text", go->transform(), {0, 0, -0.1f}, Term(term));
  return go->AddComponent<T>();
}

}  // namespace

engine::GameObject* EventPage::BuildTemplate(const engine::ContentBundle& /*bundle*/,
                                             const std::string& name) {
  using engine::Ref;
  engine::GameObject* root = engine::GameObject::Create(name);
  engine::Transform* r = root->transform();
  auto* page = root->AddComponent<EventPage>();
  // The page lies over the city like a popup: its buttons are hit above the
  // city's menu (the draw order the stack gives the root) and its
  // background takes the taps that would reach the city beneath.
  root->AddComponent<engine::SpriteRenderer>();
  // The background sits at z 0.5, behind the labels and buttons, which have negative z.
  scene::Picture("EventBackground", r, {0, 0, 0.5f})
      ->gameObject()
      ->AddComponent<engine::BoxCollider2D>()
      ->size = kBackgroundSize;
  page->EventNameText = Ref<engine::TextLabel>(scene::Label("EventName", r, {0, 3.6f, -0.1f}));
  page->EventName2Text = Ref<engine::TextLabel>(scene::Label("EventName2", r, {0, 3.1f, -0.1f}));
  page->EventDescriptionText =
      Ref<engine::TextLabel>(scene::Label("EventDescription", r, {0, 2.5f, -0.1f}));
  page->EventTimeLeft = Ref<engine::TextLabel>(scene::Label("EventTimeLeft", r, {0, 2.0f, -0.1f}));
  AddButton<EventCloseButton>("EventCloseButton", r, {3.2f, 3.8f, -0.2f}, "Events/EVENT_CLOSE")
      ->Page = Ref<EventPage>(page);

  // The mission panel.
  engine::GameObject* panelObject = scene::Child("EventRewards", r, {0, 0, -0.1f});
  auto* panel = panelObject->AddComponent<EventRewards>();
  engine::Transform* p = panelObject->transform();
  page->Rewards = Ref<EventRewards>(panel);
  page->Calendar = Ref<CalendarEventController>(CalendarEventController::Build(r));
  // The calendar is built with every page but starts hidden, since other kinds of event have no
  // use for it.
  page->Calendar->gameObject()->SetActive(false);
  panel->Page = Ref<EventPage>(page);
  engine::GameObject* active = scene::Child("ActiveContainer", p);
  engine::Transform* a = active->transform();
  panel->ActiveContainer = Ref<engine::GameObject>(active);
  panel->MissionText = Ref<engine::TextLabel>(scene::Label("MissionText", a, {0, 1.2f, 0}));
  panel->DescriptionText = Ref<engine::TextLabel>(scene::Label("DescriptionText", a, {0, 0.7f, 0}));
  panel->UserResultText = Ref<engine::TextLabel>(scene::Label("UserResultText", a, {0, 0.2f, 0}));
  engine::GameObject* bar = scene::Child("Progressbar", a, {-2.5f, -0.3f, 0});
  panel->Progressbar = Ref<engine::GameObject>(bar);
  engine::SpriteRenderer* fill = scene::Picture("ProgressFill", bar->transform());
  // Sliced mode draws the sprite at the renderer's own size, so the fill can change width without
  // stretching its edges.
  fill->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  panel->ProgressBar = Ref<engine::SpriteRenderer>(fill);
  // The coin, ticket and item icons share one spot, so showing two at once would draw them over
  // each other.
  panel->CoinsIcon = Ref<engine::GameObject>(scene::Child("CoinsIcon", a, {2.6f, 0.2f, 0}));
  panel->TicketsIcon = Ref<engine::GameObject>(scene::Child("TicketsIcon", a, {2.6f, 0.2f, 0}));
  panel->ItemImage = Ref<engine::GameObject>(scene::Child("ItemImage", a, {2.6f, 0.2f, 0}));
  AddButton<EventRewardClaimButton>("EventRewardClaimButton", a, {2.6f, -0.9f, -0.1f},
                                    "Events/EVENT_CLAIM")
      ->Rewards = Ref<EventRewards>(panel);
  panel->ClaimFinger =
      Ref<engine::GameObject>(scene::Child("ClaimFinger", a, {2.6f, -0.3f, -0.2f}, false));
  engine::GameObject* start = scene::Child("StartRewardContainer", p, {0, -1.6f, 0}, false);
  panel->StartRewardContainer = Ref<engine::GameObject>(start);
  AddButton<EventRewardStartButton>("EventRewardStartButton", start->transform(), {0, 0, -0.1f},
                                    "Events/EVENT_START")
      ->Rewards = Ref<EventRewards>(panel);
  engine::GameObject* done = scene::Child("CompletedContainer", p, {0, 0, 0}, false);
  scene::Label("CompletedText", done->transform(), {0, 0, 0}, Term("Events/EVENT_ALL_DONE"));
  panel->CompletedContainer = Ref<engine::GameObject>(done);

  // The play, wait and share group, and the share button alone.
  engine::GameObject* play = scene::Child("PlayAndShareContainer", r, {0, -2.8f, -0.1f}, false);
  page->PlayAndShareContainer = Ref<engine::GameObject>(play);
  auto* playButton = AddButton<EventPlayButton>("EventPlayButton", play->transform(),
                                                {-1.4f, 0, -0.1f}, "Events/EVENT_PLAY");
  playButton->Page = Ref<EventPage>(page);
  page->PlayButton = Ref<engine::GameObject>(playButton->gameObject());
  // The wait button takes exactly the play button's place, so the two must not be active together.
  // It is a plain object without a click component, so tapping it starts nothing.
  engine::GameObject* wait = scene::Child("EventWaitButton", play->transform(), {-1.4f, 0, -0.1f});
  page->WaitButton = Ref<engine::GameObject>(wait);
  page->WaitButtonText =
      Ref<engine::TextLabel>(scene::Label("EventWaitText", wait->transform(), {0, 0, -0.1f}));
  AddButton<EventShareButton>("EventShareButton", play->transform(), {1.4f, 0, -0.1f},
                              "Events/EVENT_SHARE")
      ->Page = Ref<EventPage>(page);
  // This second share button stands centred in a group of its own, for a page that offers neither
  // play nor wait. It needs its own Page reference, as the two share buttons have nothing in
  // common but their type.
  engine::GameObject* share = scene::Child("OnlyShareContainer", r, {0, -2.8f, -0.1f}, false);
  page->OnlyShareContainer = Ref<engine::GameObject>(share);
  AddButton<EventShareButton>("EventOnlyShareButton", share->transform(), {0, 0, -0.1f},
                              "Events/EVENT_SHARE")
      ->Page = Ref<EventPage>(page);
  return root;
}

}  // namespace game
