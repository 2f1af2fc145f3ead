/*
 * Connects the events area to the rest of the game in one pass of registrations. Scenes, popup
 * templates and page templates are registered under the names by which they are later opened, and
 * hook slots of the city, travel, hotel, quiz, job and ad code are filled with functions from
 * here. Those areas can then count pass missions, open event pages or run early-access countdowns
 * without including the events code. Nothing is built or counted during the call itself apart from
 * what RegisterPassContent does; the lambdas run when the hooked code calls them.
 */
#include "game/events/EventsContent.h"

#include <functional>
#include <string>

#include "engine/ContentBundles.h"
#include "engine/SceneManager.h"
#include "game/activities/EncountersManager.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/QuestManager.h"
#include "game/activities/pad/PadController.h"
#include "game/city/CityController.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/city/EventCityMenuButton.h"
#include "game/economy/Item.h"
#include "game/events/ChestKeyReceived.h"
#include "game/events/EarlyAccessTimer.h"
#include "game/events/EventPage.h"
#include "game/events/MonthlyRewardsPopup.h"
#include "game/events/MoviesManager.h"
#include "game/events/PassContent.h"
#include "game/events/ShowEarlyAccessButton.h"
#include "game/events/TrekvalePassManager.h"
#include "game/jobs/PostJobController.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/quiz/street/SingleQuestionController.h"
#include "game/services/QzSupersonicManager.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeSidePanels.h"
#include "game/travel/TravelCenter.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
// The page templates the events' bundles name; each is the one event page
// builder, as bundles carry no code.
constexpr const char* kEventPageTemplates[] = {"RomanHolidayPage", "LisbonWeekPage"};
}  // namespace

void RegisterEventsContent() {
  // A scene name is tied to its builder here; the scene argument is ignored because BuildScene
  // creates its own root object.
  engine::SceneManager::Register(MoviesManager::kSceneName,
                                 [](engine::Scene&) { MoviesManager::BuildScene(); });
  // The open cinema's place opens it from the popup stack's templates.
  engine::Resources::Register(std::string(PopupsManager::kPrefabFolder) + MoviesManager::kSceneName,
                              &MoviesManager::BuildTemplate);
  engine::SceneManager::Register(MonthlyRewardsPopup::kSceneName,
                                 [](engine::Scene&) { MonthlyRewardsPopup::BuildScene(); });
  for (const char* name : kEventPageTemplates)
    engine::ContentBundles::RegisterTemplate(name, [name](const engine::ContentBundle& bundle) {
      // The lambda copies the pointer, not the text. That is enough, since the names are string
      // literals and outlive the loop and every later call.
      return EventPage::BuildTemplate(bundle, name);
    });
  // Returns false when the object has no EventPage, so the city menu can tell a filled page from a
  // template that is not an event page.
  EventCityMenuButton::hooks().setEvent = [](engine::GameObject* page, const CityEvent& event) {
    auto* eventPage = page->GetComponent<EventPage>();
    if (!eventPage) return false;
    eventPage->SetEvent(event);
    return true;
  };
  GlobeScript::hooks().countTravel = [] {
    // One call counts one journey, so the hook must be called once per trip.
    TrekvalePassManager::CollectMissionScores(UserPassMissionType::Travels, 1);
  };
  // The travel center's quest gate and its early-access button.
  TravelCenter::Hooks& center = TravelCenter::hooks();
  center.activeQuestId = [] { return QuestManager::ActiveQuestId(); };
  center.buildEarlyAccessButton = [](engine::GameObject* button) {
    // The check keeps a button that is set up twice from carrying two components.
    if (!button->GetComponent<ShowEarlyAccessButton>())
      button->AddComponent<ShowEarlyAccessButton>();
  };
  center.setEarlyAccessLocation = [](engine::GameObject* button, const std::string& locationId) {
    // Works only after buildEarlyAccessButton has run on the same button; without the component
    // the location is dropped silently.
    if (auto* early = button->GetComponent<ShowEarlyAccessButton>()) early->LocationId = locationId;
  };
  engine::Resources::Register(ChestKeyReceived::kTemplatePath, &ChestKeyReceived::BuildTemplate);
  // The early-access popup and its countdown.
  engine::SceneManager::Register(EarlyAccessPopup::kPopupName,
                                 [](engine::Scene&) { EarlyAccessPopup::BuildScene(); });
  // The timer gets the popup as well as the label here, while the globe's panel below hands over a
  // label alone.
  EarlyAccessPopup::hooks().addTimer = [](engine::GameObject* timer, engine::TextLabel* text,
                                          EarlyAccessPopup* popup) {
    auto* countdown = timer->AddComponent<EarlyAccessTimer>();
    countdown->TimerText = text;
    countdown->Popup = popup;
  };
  EarlyAccessPopup::hooks().setOpenTime = [](engine::GameObject* timer, DateTime openTime) {
    if (auto* countdown = timer->GetComponent<EarlyAccessTimer>()) countdown->SetOpenTime(openTime);
  };
  // The globe's early-access panel counts down with the events' timer.
  GlobeEarlyAccessPopup::Hooks& early = GlobeEarlyAccessPopup::hooks();
  early.addTimer = [](engine::GameObject* timer, engine::TextLabel* text) {
    timer->AddComponent<EarlyAccessTimer>()->TimerText = text;
  };
  early.setOpenTime = [](engine::GameObject* timer, int64_t openTime) {
    auto* countdown = timer->GetComponent<EarlyAccessTimer>();
    if (!countdown) return false;
    // Unix seconds become ticks counted from the epoch: 60 seconds add 600,000,000 ticks. The
    // result is marked Local without shifting the hour, so the incoming value must already stand
    // for local time.
    countdown->SetOpenTime(DateTime(DateTime::UnixEpochTicks + openTime * TimeSpan::TicksPerSecond,
                                    DateTimeKind::Local));
    return true;
  };
  // A night's pass missions and the key found in a hotel room.
  HotelPopUpController::hooks().collectPassMissionScores =
      &TrekvalePassManager::CollectMissionScores;
  HotelPopUpController::hooks().showChestKey = [](engine::Vector3 at) {
    ChestKeyReceived::Show(at);
  };

  CityController::hooks().initPass = &TrekvalePassManager::Init;
  RegisterPassContent();
  PostJobController::hooks().collectPassMissionScores = &TrekvalePassManager::CollectMissionScores;
  SingleQuestionController::hooks().collectPassMissionScores =
      &TrekvalePassManager::CollectMissionScores;
  SingleQuestion2Controller::hooks().collectPassMissionScores =
      &TrekvalePassManager::CollectMissionScores;
  EncountersManager::hooks().collectPassMissionScores = &TrekvalePassManager::CollectMissionScores;
  // The coins of a sale count for the pass's coin missions.
  Item::hooks().collectPassMissionScores = &TrekvalePassManager::CollectMissionScores;
  PadController::hooks().collectPassMissionScores = &TrekvalePassManager::CollectMissionScores;
  QzSupersonicManager::Hooks& ads = QzSupersonicManager::hooks();
  ads.collectPassMissionScores = &TrekvalePassManager::CollectMissionScores;
  // The cinema is looked up when the ad code asks for the reward, not at registration, when it
  // need not exist yet.
  ads.cinemaReward = []() -> std::function<void()> {
    MoviesManager* movies = MoviesManager::Instance();
    // Without a cinema the returned function is empty. The caller must test it, because calling an
    // empty std::function throws.
    if (!movies) return {};
    return [movies] { movies->ShowAfterMovie(); };
  };
}

}  // namespace game
