/*
 * Fills the event button, keeps its time text current and turns a tap into an open event page.
 * SetButton must come first, because Clicked and Update do nothing while EventId is 0. A tap runs
 * in stages that finish later: Clicked fetches the event, then loads its page prefab, and ShowPage
 * puts the page on the popup stack. The clicked flag is held from the tap until Done, which a
 * failed fetch also reaches.
 */
#include "game/city/EventCityMenuButton.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"

namespace game {

// Built on first use, so another area can fill it whatever the start-up order.
EventCityMenuButton::Hooks& EventCityMenuButton::hooks() {
  static Hooks h;
  return h;
}

EventCityMenuButton* EventCityMenuButton::Current() {
  CityHUD* hud = CityHUD::Instance();
  if (!hud || !hud->SimpleEvent) return nullptr;
  return hud->SimpleEvent->gameObject()->GetComponent<EventCityMenuButton>();
}

// The page is activated only once setEvent has filled it. An unset hook or a refusal destroys the
// new instance, so a null result leaves no page behind.
engine::GameObject* MakeEventPage(const engine::Prefab& prefab, const CityEvent& event) {
  if (!prefab) return nullptr;
  engine::GameObject* page = engine::Instantiate(prefab);
  if (!page) return nullptr;
  auto& setEvent = EventCityMenuButton::hooks().setEvent;
  if (!setEvent || !setEvent(page, event)) {
    engine::Destroy(page);
    return nullptr;
  }
  page->SetActive(true);
  return page;
}

void EventCityMenuButton::Awake() { Handle(messages::kClicked, &EventCityMenuButton::Clicked); }

void EventCityMenuButton::SetButton(int64_t eventId, const std::string& imageUrl,
                                    int64_t secondsLeft, bool unclaimed) {
  EventId = eventId;
  ImageUrl = imageUrl;
  // The remaining seconds become an end time on the device clock, so later redraws need no new
  // reply. With 90 seconds left the event ends 90 seconds from now; zero or less counts as ended
  // at once.
  EventEnds = DateTime::Now() + TimeSpan(secondsLeft * TimeSpan::TicksPerSecond);
  Unclaimed = unclaimed;
  if (Template && !imageUrl.empty()) Template->LoadIconImage(imageUrl);
  const bool seen = engine::PlayerPrefs::GetInt(kSeenPrefix + std::to_string(EventId), 0) == 1;
  EnableExclamation(!seen || Unclaimed);
  Redraw();
  if (auto* element = gameObject()->GetComponent<CityHUDElement>()) element->Show();
}

bool EventCityMenuButton::Ended() const { return EventEnds <= DateTime::Now(); }

std::string EventCityMenuButton::TimeLeft() const {
  return Ended() ? kEnded : DateTimeExtension::GetTimeLeftString(EventEnds);
}

void EventCityMenuButton::EnableExclamation(bool enabled) {
  if (Template) Template->EnableExclamation(enabled);
}

void EventCityMenuButton::Redraw() {
  if (TimeText) TimeText->text = TimeLeft();
}

void EventCityMenuButton::Update() {
  // Redraws on frames divisible by 15, so at 60 frames a second the text is refreshed four times a
  // second.
  if (EventId != 0 && !Ended() && engine::Time::frameCount() % kRedrawFrames == 0) Redraw();
  // The last redraw before the end may have been a second short of it.
  if (EventId != 0 && Ended() && TimeText && TimeText->text != kEnded) Redraw();
}

void EventCityMenuButton::Done() {
  clicked = false;
  if (PopupsManager* popups = PopupsManager::Existing())
    if (popups->LoadingTimeglass) popups->LoadingTimeglass->SetActive(false);
}

void EventCityMenuButton::Clicked() {
  if (clicked || EventId == 0) return;
  engine::PlayerPrefs::SetInt(kSeenPrefix + std::to_string(EventId), 1);
  // The mark goes off even while a reward is unclaimed; the next SetButton lights it again if
  // Unclaimed is still true.
  EnableExclamation(false);
  clicked = true;
  if (PopupsManager* popups = PopupsManager::Existing())
    if (popups->LoadingTimeglass) popups->LoadingTimeglass->SetActive(true);
  // The fetch and the prefab load may outlast the button, so both callbacks test this reference
  // before they touch it.
  engine::Ref<EventCityMenuButton> self(this);
  CityEvent::Get(EventId, [self](const std::optional<CityEvent>& event) {
    if (!self) return;
    if (!event) {
      self->Done();
      return;
    }
    self->Event = *event;
    self->StartCoroutine(TrekvaleManager::GetAsset(event->EventBundle, event->EventBundleObjectName,
                                                   [self](const engine::Prefab& prefab) {
                                                     if (self) self->ShowPage(prefab);
                                                   }));
  });
}

engine::GameObject* ShowEventPage(const engine::Prefab& prefab, const CityEvent& event) {
  engine::GameObject* page = MakeEventPage(prefab, event);
  if (!page) return nullptr;
  // The order is taken before the page is pushed: with two popups open it is kBaseOrder + 2 *
  // kOrderStep, one step above the second. Without a manager the page is still returned, but joins
  // no stack.
  if (PopupsManager* popups = PopupsManager::Instance()) {
    if (!popups->Popups.empty() && popups->Popups.back())
      if (auto* top = popups->Popups.back()->GetComponent<Popup>(); top && !top->isAside)
        top->MoveAside();
    // Drawn, and so hit, above the city's HUD and menu, as a popup is.
    page->AddComponent<SetSortingOrder>()->sortingOrder =
        PopupsManager::kBaseOrder +
        PopupsManager::kOrderStep * static_cast<int>(popups->Popups.size());
    // The stack drops it once it is destroyed.
    popups->Popups.push_back(engine::Ref<engine::GameObject>(page));
    page->transform()->SetParent(popups->transform(), false);
  }
  return page;
}

void EventCityMenuButton::ShowPage(const engine::Prefab& prefab) {
  // An empty prefab or a refused page only logs a warning; Done still runs, so the button accepts
  // taps again.
  if (!Event || !ShowEventPage(prefab, *Event))
    engine::Debug::LogWarning(kNoPageLog + std::to_string(EventId));
  Done();
}

}  // namespace game
