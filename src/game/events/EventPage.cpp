/*
 * Drives an event's page and its mission panel from one copy of the event, held by the page.
 * SetEvent stores the copy, RefreshRewards picks the play, wait and share controls from the next
 * unclaimed mission, and Load then redraws the panel, which reaches the event through Page.
 * Starting, claiming and playing wait for the backend, so their callbacks first check that their
 * object still exists and then refresh the page. Showing is raised in Start and lowered when a
 * game is launched, when the closing slide ends or when the page is destroyed.
 */
#include "game/events/EventPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "game/city/EventCityMenuButton.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/events/CalendarEventController.h"
#include "game/quiz/QuestionController.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

// The star bar's sprite width runs from empty to full as its fill does.
constexpr float kBarEmptyWidth = 0.3f;
constexpr float kBarFullWidth = 4.97f;

// The one place the mission's progress is drawn; the passport's star bar
// takes over here once it exists.
void SetMissionProgress(EventRewards& panel, float fill) {
  // The clamp keeps the bar within its sprite: a fill of 0.5 gives a width of 0.3 + 4.67 * 0.5 =
  // 2.635, and anything above 1 stays at 4.97.
  panel.progress = std::clamp(fill, 0.0f, 1.0f);
  if (panel.ProgressBar)
    panel.ProgressBar->size.x = kBarEmptyWidth + (kBarFullWidth - kBarEmptyWidth) * panel.progress;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that itself contains the token
  // is not replaced again. The token must not be empty, or the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Term(const char* key) { return TrekvaleManager::GetTranslatedTerm(key); }

std::string TwoDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

}  // namespace

// ---- the mission panel --------------------------------------------------

void EventRewards::Load() {
  if (!Page) return;
  const CityEvent& event = Page->Event;
  CityEventReward* m = event.GetNextUnclaimedReward();
  // Cleared on every load, so a day named earlier does not linger once a mission is available;
  // only the calendar branch below fills it again.
  Page->NextDayText.clear();
  if (m) {
    // An item counts only with a picture. An item reward without one shows no icon at all, since
    // the coin and ticket tests fail on its type too.
    const bool item = m->RewardType == CityEventReward::kItemReward && m->ImageUrl;
    SetActive(CoinsIcon,
              !event.IsCalendarEvent && !item && m->RewardType == CityEventReward::kCoinsReward);
    SetActive(TicketsIcon,
              !event.IsCalendarEvent && !item && m->RewardType == CityEventReward::kTicketsReward);
    SetActive(ItemImage, !event.IsCalendarEvent && item);
    SetActive(Progressbar, true);
    SetActive(ActiveContainer, true);
    if (MissionText) {
      MissionText->gameObject()->SetActive(true);
      MissionText->text = Replace(Term(kMissionTerm), "[0]", std::to_string(m->Order));
    }
    SetMissionProgress(*this, event.GetNextUnclaimedRewardProgress());
    // The mission's own text carries both numbers: "[0] of [1]" with a result of 3 and a minimum
    // of 10 becomes "3 of 10". Once the minimum is reached, a fixed term replaces it.
    if (!m->Reached()) {
      SetActive(ClaimFinger, false);
      if (UserResultText)
        UserResultText->text =
            Replace(Replace(m->MissionText, "[0]", std::to_string(m->UserResult)), "[1]",
                    std::to_string(m->MinResult));
    } else {
      SetActive(ClaimFinger, !m->Claimed);
      if (UserResultText) UserResultText->text = Term(kGoodJobTerm);
    }
    // The start control and the description exclude each other: a mission not yet started offers
    // only the start, and the description shows from then until the result is reached.
    if (m->Started) {
      if (DescriptionText) {
        DescriptionText->gameObject()->SetActive(!m->Reached());
        DescriptionText->text = m->DescriptionText;
      }
      SetActive(StartRewardContainer, false);
    } else {
      if (DescriptionText) DescriptionText->gameObject()->SetActive(false);
      SetActive(StartRewardContainer, true);
    }
    return;
  }
  SetActive(CoinsIcon, false);
  SetActive(TicketsIcon, false);
  SetActive(ItemImage, false);
  SetActive(Progressbar, false);
  if (MissionText) MissionText->gameObject()->SetActive(false);
  SetActive(ActiveContainer, false);
  SetActive(StartRewardContainer, false);
  // With no mission to offer, a calendar may still have days to come. The first unclaimed day from
  // today on is taken as the next one, so the list has to be in date order.
  if (event.IsCalendarEvent && event.EventRewards) {
    const DateTime today = DateTime::Now().Date();
    for (const auto& next : *event.EventRewards) {
      if (next->Claimed || next->AvaliableDate < today) continue;
      const DateTime day = next->AvaliableDate;
      // Months count from 1 and the table from 0: January gives 12 % 12 = 0, December 23 % 12 =
      // 11.
      Page->NextDayText = std::to_string(day.Day()) + " " + kMonths[(day.Month() + 11) % 12];
      if (Page->Calendar) {
        // A first day still ahead means the event has not begun; otherwise only the next reward is
        // being waited for.
        const bool beforeFirst = event.EventRewards->front()->AvaliableDate > today;
        if (beforeFirst)
          Page->Calendar->EventNotStarted(Page->NextDayText);
        else
          Page->Calendar->NextRewardNotStarted(Page->NextDayText);
      }
      // Leaving here keeps the completed container for events with no day left to wait for.
      return;
    }
  }
  SetActive(CompletedContainer, true);
}

void EventRewards::StartReward() {
  // One start request at a time: further taps are dropped until the reply clears the flag, whether
  // it succeeded or not.
  if (starting || !Page) return;
  CityEventReward* m = Page->Event.GetNextUnclaimedReward();
  if (!m) return;
  starting = true;
  engine::Ref<EventRewards> self(this);
  m->Start([self](bool ok) {
    if (!self) return;
    EventPage* page = self->Page.get();
    if (page) {
      page->RefreshRewards();
      if (ok) {
        TrekvaleManager::CancelPush(EventPage::kTodaysRewardPush);
        // An event ending at 18:00 is announced at 17:00; a mission started at 17:30 gets no
        // reminder, as that moment has passed.
        const DateTime reminder = page->Event.DateTimeEnds + TimeSpan(-TimeSpan::TicksPerHour);
        if (reminder > DateTime::Now())
          TrekvaleManager::SchedulePush(
              EventPage::kEndsPushPrefix + std::to_string(page->Event.Id),
              "\u23F0 " + Replace(Term(EventPage::kOneHourTerm), "[0]", page->Event.Name),
              reminder);
      }
    }
    self->starting = false;
  });
}

void EventRewards::Claim() {
  if (!Page) return;
  CityEventReward* m = Page->Event.GetNextUnclaimedReward();
  SetActive(ClaimFinger, false);
  if (!m || !m->Reached() || m->Claimed || claiming) return;
  // Marked only once paid: a refusal or a lost reply leaves it claimable.
  claiming = true;
  // The reply finds the reward again by its id instead of keeping the pointer, because SetEvent
  // may replace the event while the request is under way.
  const int64_t id = m->Id;
  engine::Ref<EventRewards> self(this);
  CityEventReward::Claim(id, [self, id](bool paid) {
    if (!self) return;
    self->claiming = false;
    EventPage* page = self->Page.get();
    if (!page) return;
    CityEventReward* claimed = nullptr;
    if (page->Event.EventRewards)
      for (const auto& r : *page->Event.EventRewards)
        if (r->Id == id) claimed = r.get();
    if (!paid || !claimed) {
      engine::Debug::LogWarning(kClaimFailedLog + std::to_string(id));
      // Redraws the panel from the unchanged reward, which brings back the finger hidden at the
      // tap.
      page->RefreshRewards();
      return;
    }
    // Must come before the calendar animation and the refresh, since both work from this event:
    // the animation is to count this day, and the refresh is to move on to the next mission.
    claimed->Claimed = true;
    const CityEvent& event = page->Event;
    if (event.IsCalendarEvent) {
      // The day's reward and any package it opened are the server's to pay.
      CurrencyManager::Refresh(true);
      if (page->Calendar) page->Calendar->NewClaimAnimation(event);
      const auto& list = *event.EventRewards;
      // Stops one short of the end because the reminder is dated by the following day; claiming
      // the last day schedules none.
      for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i].get() != claimed) continue;
        const int hour = DateTime::Now().Hour();
        // The reminder comes an hour earlier in the day than this claim, minutes dropped: a claim
        // at 19:40 adds 18 hours to the next day's date. Between midnight and one it stays at 0
        // rather than slip to the day before.
        const int h = hour == 0 ? 0 : hour - 1;
        TrekvaleManager::SchedulePush(
            EventPage::kTodaysRewardPush,
            "\U0001F4C5 " +
                Replace(Term(EventPage::kTodaysRewardTerm), "[0]", "\"" + event.Name + "\""),
            list[i + 1]->AvaliableDate + TimeSpan(h * TimeSpan::TicksPerHour));
        break;
      }
    } else if (claimed->RewardType == CityEventReward::kItemReward) {
      ReceivedItemScript::ReceivedItem(claimed->RewardValue, ReceivedItemType::ITEM);
    } else if (claimed->RewardType == CityEventReward::kCoinsReward) {
      ReceivedItemScript::ReceivedItem(claimed->RewardValue, ReceivedItemType::COINS);
    } else if (claimed->RewardType == CityEventReward::kTicketsReward) {
      ReceivedItemScript::ReceivedItem(claimed->RewardValue, ReceivedItemType::TICKETS);
    }
    if (EventCityMenuButton* button = EventCityMenuButton::Current())
      button->EnableExclamation(false);
    page->RefreshRewards();
  });
}

// ---- the page ----------------------------------------------------------

void EventPage::SetEvent(const CityEvent& cityEvent) {
  Event = cityEvent;
  if (EventNameText) EventNameText->text = Event.Name;
  if (EventName2Text) EventName2Text->text = Event.Name2.value_or("");
  if (EventDescriptionText) EventDescriptionText->text = Event.Description;
  // Load returns at once without a page, so this link has to be set before the refresh below.
  if (Rewards) Rewards->Page = engine::Ref<EventPage>(this);
  if (Calendar) {
    Calendar->gameObject()->SetActive(Event.IsCalendarEvent);
    // Precedes the refresh too, because Load may put a waiting message on the calendar.
    if (Event.IsCalendarEvent) Calendar->SetCalendar(Event);
  }
  RefreshRewards();
}

void EventPage::RefreshRewards() {
  // Only a job mission with a scene can be played from here. Started and unreached it shows play
  // or wait, started and reached it hides both, and not yet started it leaves sharing alone.
  CityEventReward* m = Event.GetNextUnclaimedReward();
  if (m && m->ResultType == CityEventReward::kJobResultType && !m->ResultScene.empty()) {
    if (m->Started && !m->Reached()) {
      SetActive(PlayAndShareContainer, true);
      SetActive(OnlyShareContainer, false);
      // Either sign ends the wait: the seconds left have run down, or the mission's own end time
      // has passed. That same time dates the try-again push.
      const bool now = m->SecondsLeftUntilPlay < 1 || m->DateTimeEnds <= DateTime::Now();
      if (!now)
        TrekvaleManager::SchedulePush(
            kTryAgainPush, "\U0001F449 " + Replace(Term(kPlayableTerm), "[0]", Event.Name),
            m->DateTimeEnds);
      // Once the event is over a finished wait shows neither button.
      SetActive(PlayButton, now && !Event.Ended());
      SetActive(WaitButton, !now);
    } else if (m->Started) {
      SetActive(PlayAndShareContainer, false);
    } else {
      SetActive(PlayAndShareContainer, false);
      SetActive(OnlyShareContainer, true);
    }
  } else {
    SetActive(PlayAndShareContainer, false);
    if (!Event.IsCalendarEvent) SetActive(OnlyShareContainer, true);
    // Nothing is left to remind the player of, so the pending pushes go.
    if (!m) {
      TrekvaleManager::CancelPush(kEndsPushPrefix + std::to_string(Event.Id));
      TrekvaleManager::CancelPush(kTryAgainPush);
      SetActive(OnlyShareContainer, true);
    }
  }
  if (Rewards) Rewards->Load();
}

void EventPage::Play() {
  // Lowered before the request and raised again on both paths that stay on the page; a launched
  // game leaves it down.
  Showing() = false;
  CityEventReward* m = Event.GetNextUnclaimedReward();
  if (!m || m->ResultScene.empty()) {
    Showing() = true;
    return;
  }
  TrekvaleManager::CancelPush(kTryAgainPush);
  engine::Ref<EventPage> self(this);
  const int64_t id = m->Id;
  m->Start([self, id](bool ok) {
    if (!self) return;
    // The mission is looked up afresh and must still be the one the start was sent for; otherwise
    // a game could run under another reward's id.
    CityEventReward* mission = self->Event.GetNextUnclaimedReward();
    // A game the backend did not start could never be saved: the player
    // stays on the page rather than play for nothing.
    if (!ok || !mission || mission->Id != id) {
      engine::Debug::LogWarning(kStartRefusedLog + std::to_string(id));
      Showing() = true;
      self->RefreshRewards();
      return;
    }
    self->Launch(*mission);
  });
}

void EventPage::Launch(const CityEventReward& m) {
  // The game reads its settings from shared state, so everything is put there before the quiz is
  // shown or the scene loaded.
  ParameterPassing::PutParameter("is_event", "1");
  CityEvent::EventImageIconUrl() = Event.CustomIconImageUrl.value_or(Event.IconImageUrl);
  CityEvent::IsPlayingEvent() = true;
  CityEvent::IsPlayingRewardId() = m.Id;
  CityEvent::CurrentEventId() = Event.Id;
  ParameterPassing::PutParameter("job_id", std::to_string(m.ResultSceneJobId));
  ParameterPassing::PutParameter("user_job_id", "0");
  ParameterPassing::PutParameter("salary_per_item", std::to_string(m.ResultSceneSalaryPerItem));
  ParameterPassing::PutParameter("job_level", "2");
  ParameterPassing::PutParameter("min_success_salary", std::to_string(m.MinResult));
  ParameterPassing::PutParameter("job_name", Event.Name);
  ParameterPassing::PutParameter("description", m.DescriptionText);
  // The quiz runs through its own controller without a scene change, so the page has to slide away
  // by itself.
  if (m.ResultScene == CityEventReward::kQuestionScene) {
    if (QuestionController* quiz = QuestionController::Instance()) {
      quiz->InOnboarding = false;
      quiz->Show(false, false);
    }
    Close(false);
    return;
  }
  SceneLoadingScript::Load(m.ResultScene, /*isFast=*/true, /*endWithTimeline=*/false);
}

std::string EventPage::ShareLink() const {
  return std::string(kShareUrl) + "?i=" + std::to_string(Event.Id) + "&l=" + Term(kLocaleTerm);
}

void EventPage::Share() {
  FacebookMethods::ShareLink(ShareLink(), [](bool) {});
}

void EventPage::Close(bool /*turnUpMusic*/) {
  // The templates bring no music of their own, so the city's stays up.
  if (closing) return;
  // Blocks a second slide and also stops Update, so Escape and the countdowns no longer act on a
  // leaving page.
  closing = true;
  StartCoroutine(CloseRoutine());
}

engine::Routine EventPage::CloseRoutine() {
  const engine::Vector3 from = transform()->localPosition();
  for (float t = 0; t < kCloseSeconds; t += static_cast<float>(engine::Time::deltaTime())) {
    // Ease-in sine towards the bottom.
    const float k = 1.0f - std::cos(t / kCloseSeconds * 1.5707964f);
    transform()->set_localPosition({from.x, from.y + (kCloseY - from.y) * k, from.z});
    co_await engine::NextFrame{};
  }
  // Held until the slide is over, so the page counts as showing while it is still visible.
  Showing() = false;
  engine::Destroy(gameObject());
}

std::string EventPage::LongTimeText(const DateTime& moment) const {
  // Checked first, so after the event's end the mission's wait reads zeros as well, whatever
  // moment is passed.
  if (Event.Ended()) return "00:00:00";
  const TimeSpan d = moment - DateTime::Now();
  // A day or more shows whole days only: 1 day 5 hours puts "1" into the term, while 5 hours 3
  // minutes 9 seconds gives "05:03:09".
  if (d.Days() > 0) return Replace(Term(kDaysLeftTerm), "[0]", std::to_string(d.Days()));
  if (d.Ticks() < 0) return "00:00:00";
  return TwoDigits(d.Hours()) + ":" + TwoDigits(d.Minutes()) + ":" + TwoDigits(d.Seconds());
}

void EventPage::Start() { Showing() = true; }

void EventPage::Update() {
  if (closing) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    Close(true);
    return;
  }
  CityEventReward* m = Event.GetNextUnclaimedReward();
  if (WaitButton && WaitButton->activeSelf() && m &&
      engine::Time::frameCount() % kWaitFrames == 0) {
    if (WaitButtonText)
      WaitButtonText->text = Replace(Term(kTryAgainInTerm), "[0]", LongTimeText(m->DateTimeEnds));
    if (m->DateTimeEnds <= DateTime::Now()) {
      // Zeroed so that a later RefreshRewards also finds the mission playable instead of going
      // back to waiting.
      m->SecondsLeftUntilPlay = 0;
      SetActive(PlayButton, true);
      SetActive(WaitButton, false);
    }
  }
  if (EventTimeLeft) EventTimeLeft->text = LongTimeText(Event.DateTimeEnds);
  // Runs after the wait check, so a play button switched on above is hidden again in the same
  // frame if the event has ended.
  if (Event.Ended()) SetActive(PlayButton, false);
}

void EventPage::OnDestroy() {
  // A page that goes without closing (its city left) lets the city move.
  if (!closing && Showing()) Showing() = false;
}

}  // namespace game
