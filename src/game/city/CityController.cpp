/*
 * Runs a city from the moment its scene starts: it records where the player is, asks the server
 * for the city's data and hands the members of the reply to the HUD, currency, places, popups and
 * hooks. Start leads to LoadCityData, PostCityData and HandleCityData, and from there to HandOut
 * or to a retry. The order inside HandOut matters, because the currency member creates the
 * registry that later members need. Slow work such as version checks, friends and the HUD's
 * entrance runs in coroutines. The controller also keeps the street questions and the push
 * permission.
 */
#include "game/city/CityController.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/city/EventCityMenuButton.h"
#include "game/city/PinPointManager.h"
#include "game/city/WalkingPersonScript.h"
#include "game/city/WeatherScript.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/net/ConnectionTester.h"
#include "game/net/WwwManager.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/OrvexSingular.h"
#include "game/services/Trekvale.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"
#include "game/ui/UpgradeAppController.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

// Values that outlive a single city scene: they belong to the current world, so the next city's
// controller finds them as the last one left them, and a new world starts with these defaults.
struct CityControllerState {
  bool fromSplash = false;
  bool pushRegistered = false;
  std::optional<std::map<int64_t, int>> locationQuestions;
  std::string currentCountryCode;
  bool souvenirStoreEnabled = false;
  float souvenirStoreX = 0;
  float souvenirStoreY = 0;
};
CityControllerState& State() { return engine::World::Current().State<CityControllerState>(); }

// The unlock set, in the order it is written: menus and places first, then
// the count of street questions, then the remaining features.
constexpr const char* kUnlockedFirst[] = {
    CityController::kBlockIntroTutorialPref,
    "MENU_GLOBE",
    "MENU_POSTCARD",
    "MENU_STORE",
    CityController::kMenuCoinsPref,
    "MENU_ENERGY",
    "MENU_XP",
    CityController::kMenuTicketsPref,
    "MENU_WEATHER",
    "MENU_BACKPACK",
    "MENU_LETTER",
    "MENU_STARS",
    "MENU_SETTINGS",
    "MENU_PASSPORT",
    "PassportCityPageOverlay_IntroOverlay",
    "PassportClaimOverlay_IntroOverlay",
    "PASSPORT_SWIPED",
    "HAS_PLAYED_JOB",
    "BACKPACK_OPENED",
    "CLAIMED_ACHIEVEMENTS",
    CityController::kAllowDailyRewardsPref,
};
// Kept apart from the first list because enableEverything writes the count of answered questions
// between the two, and that count has a value other than 1.
constexpr const char* kUnlockedAfter[] = {
    "SEEN_GUITAR",
    "GUITAR_UNLOCKED",
    "JOB_NEWS_POPUP_SHOWN",
    AcceptPushScript::kTryAcceptPushPref,
    AcceptPushScript::kSeenPushQuestionPref,
    "VISITED_TRAVEL_CENTER",
    "ANSWERED_SINGLE_QUESTION",
    "SINGLEQUESTION_UNLOCKED",
    "JOB_QUIZ_UNLOCKED",
    "JOB_GAME_UNLOCKED",
    "TRAVEL_CENTER_UNLOCKED",
    "TOURIST_CENTER_UNLOCKED",
    "NEWSPAPER_UNLOCKED",
    "NEW_NEWSPAPER_SHOWN",
    "HOTEL_UNLOCKED",
    "SLEEP_ON_STREET_UNLOCKED",
    "SIGHT_UNLOCKED",
    "QUEST_UNLOCKED",
    "SOUVENIR_STORE_CLOSED_UNLOCKED",
    "SOUVENIR_STORE_OPEN_UNLOCKED",
    "MOVIES_CLOSED_UNLOCKED",
    "MOVIES_OPEN_UNLOCKED",
    "MENU_INVITE_FRIENDS",
    "PASSPORT_STAR_CLAIM",
};

// Arrival events of the cities that have one.
constexpr std::pair<int, const char*> kArrivalEvents[] = {
    {35, "reach_new_york"}, {7, "reach_paris"}, {3, "reach_london"}};
constexpr int kTouristCenterCityId = 3;

// The retry offer once the city data could not be had.
constexpr const char* kRetryTitle = "Error";
constexpr const char* kRetryTextTerm = "Common texts/COMMON_NO_CONNECTION";
constexpr const char* kRetryButton = "Retry";

// The local clock in whole seconds from the year 1, as the question
// refresh stores it.
int64_t LocalSeconds() { return DateTime::Now().Ticks() / TimeSpan::TicksPerSecond; }

void BadMember(const std::string& name) {
  engine::Debug::LogError(CityController::kBadMemberLog + name);
}
void NoReceiver(const std::string& name) {
  engine::Debug::LogWarning(CityController::kNoReceiverLog + name);
}
// A member that must be present and of that JSON type; a missing or
// mistyped one is logged and skipped.
const Json* Member(const Json& data, const char* name, bool (Json::*type)() const noexcept) {
  // The type test comes in as a pointer to one of Json's own is_ functions, so a single helper
  // serves arrays, objects and strings. The result points into the given data and is valid as long
  // as that data is.
  const Json* m = JsonReader::Find(data, name);
  if (!m || !((*m).*type)()) {
    BadMember(name);
    return nullptr;
  }
  return m;
}
// A member that may be absent or null; present, it must be of that type.
const Json* Optional(const Json& data, const char* name, bool (Json::*type)() const noexcept) {
  // Absent and null both return null without a log line; a value of the wrong type also returns
  // null but is logged. Callers can therefore treat null as nothing to do.
  const Json* m = JsonReader::Find(data, name);
  if (!m || m->is_null()) return nullptr;
  if (!((*m).*type)()) {
    BadMember(name);
    return nullptr;
  }
  return m;
}
// An empty result stands for missing as well as unreadable, which keeps both apart from a real 0
// in the reply.
std::optional<int64_t> StrictLong(const Json& obj, const char* name) {
  const Json* m = JsonReader::Find(obj, name);
  return m ? JsonReader::ToLong(*m) : std::nullopt;
}
std::optional<double> StrictDouble(const Json& obj, const char* name) {
  const Json* m = JsonReader::Find(obj, name);
  return m ? JsonReader::ToDouble(*m) : std::nullopt;
}

// What the city reply hands to the currency record beside its currency
// object.
struct Economy {
  static void SetUserId(int64_t id) { CurrencyManager::Data().userId = id; }
  static void SetStars(const Json& list) { CurrencyManager::SetStars(list); }
  static void SetQuizTicketPrices(int64_t first, int64_t second, int64_t later) {
    CurrencyState& record = CurrencyManager::Data();
    record.quizTicket1Price = static_cast<int32_t>(first);
    record.quizTicket2Price = static_cast<int32_t>(second);
    record.quizTicket3Price = static_cast<int32_t>(later);
  }
  static void SetQuestCityPrice(int64_t price) { CurrencyManager::Data().questCityPrice = price; }
  static void SetBlockAdsUntilNextCity(bool block) {
    CurrencyManager::Data().blockAdsUntilNextCity = block;
  }
  static int64_t Stars() { return CurrencyManager::Stars(); }
};

// Uses Existing, so asking does not create the popup stack. Entries are tested as references, so
// one whose object is gone does not count as open.
bool PopupsOpen() {
  PopupsManager* popups = PopupsManager::Existing();
  return popups && std::any_of(popups->Popups.begin(), popups->Popups.end(),
                               [](const engine::Ref<engine::GameObject>& p) { return p; });
}

}  // namespace

CityController* CityController::Instance() { return engine::InstanceSlot<CityController>().get(); }

// Unlike the state above, the hooks are one static object for the whole process and are shared by
// all worlds. Any of them may be unset, hence the test before each call in this class.
CityController::Hooks& CityController::hooks() {
  static Hooks h;
  return h;
}
bool& CityController::FromSplash() { return State().fromSplash; }
std::optional<std::map<int64_t, int>>& CityController::LocationQuestions() {
  return State().locationQuestions;
}
bool& CityController::PushRegistered() { return State().pushRegistered; }
std::string& CityController::CurrentCountryCode() { return State().currentCountryCode; }
bool& CityController::SouvenirStoreEnabled() { return State().souvenirStoreEnabled; }
float& CityController::SouvenirStoreX() { return State().souvenirStoreX; }
float& CityController::SouvenirStoreY() { return State().souvenirStoreY; }

// Every city asks again, so that a city works however the run got there.
void CityController::Awake() {
  // The slot is filled before the services are started, so that code they call can already find
  // this controller.
  engine::InstanceSlot<CityController>() = this;
  FacebookMethods::ActivateApp();
  TrekvaleManager::Init();
  UserDataManager::Init();
  KelmCPEManager::Instance()->Refresh();
  if (hooks().initPass) hooks().initPass();
  FirebaseManager::Init(/*firstLaunch=*/false);
}

void CityController::Start() {
  FirebaseManager::LogScreen(kCityScreenPrefix + sceneName);
  const std::string arrival = kTrackedArrivalPrefix + sceneName;
  // The flag is stored per scene name, so an arrival is reported once. A first visit with cityId 7
  // logs reach_paris and later visits log nothing. Cities without an event set the flag too, and
  // an empty scene name skips the whole step.
  if (!sceneName.empty() && engine::PlayerPrefs::GetInt(arrival, 0) == 0) {
    engine::PlayerPrefs::SetInt(arrival, 1);
    for (const auto& [city, event] : kArrivalEvents)
      if (city == cityId) OrvexSingular::LogEvent(event);
  }
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound(0);
  // Claimed again after Awake, so that with more than one controller the slot belongs to the one
  // that started last.
  engine::InstanceSlot<CityController>() = this;
  engine::PlayerPrefs::SetInt(kMenuCoinsPref, 1);
  engine::PlayerPrefs::SetInt(kMenuTicketsPref, 1);

  PlayerRecord& player = Player::Data();
  player.isLoadingNewSceneASync = false;
  player.currentCityId = cityId;
  player.currentCitySceneName = sceneName;

  const int justLoggedIn = engine::PlayerPrefs::GetInt(TrekvaleKeys::kJustLoggedInPref, 0);
  // The start city with no fresh login keeps its locked features for the tutorial. Any other city
  // unlocks everything, and so does a fresh login, even in the start city. The login flag is
  // cleared first, so it takes effect once.
  if (justLoggedIn == 1 || cityId != kStartCityId) {
    engine::PlayerPrefs::SetInt(TrekvaleKeys::kJustLoggedInPref, 0);
    enableEverything(justLoggedIn == 1);
  }
  // In the start city, a quest opened to part 2 or beyond but not yet shown is set back to part 1.
  if (cityId == kStartCityId && engine::PlayerPrefs::GetInt(kQuestOpenedPartPref, 0) >= 2 &&
      engine::PlayerPrefs::GetInt(kQuestShownPref, 0) == 0)
    engine::PlayerPrefs::SetInt(kQuestOpenedPartPref, 1);

  // The coroutine begins with a wait, so the lines below it run before any reply is handled.
  // Resetting the ad block and the passport page therefore cannot undo what the city data sets.
  if (!sceneName.empty()) StartCoroutine(LoadCityData());
  CurrentCountryCode() = CountryCode;
  Economy::SetBlockAdsUntilNextCity(false);
  if (hooks().resetPassportCityPage) hooks().resetPassportCityPage();
  if (cityId == kTouristCenterCityId) InitiateTouristCenter();
  if (hooks().startResults) hooks().startResults(this);
}

void CityController::enableEverything(bool loggedId) {
  for (const char* key : kUnlockedFirst) engine::PlayerPrefs::SetInt(key, 1);
  // This key holds a count and not a flag, so it is written on its own with its own constant.
  engine::PlayerPrefs::SetInt(kAnsweredSingleQuestionsPref, kAnsweredSingleQuestionsOpen);
  for (const char* key : kUnlockedAfter) engine::PlayerPrefs::SetInt(key, 1);
  // After a login the hints for the suggested item and the energy tooltip count as seen as well. A
  // player who just travelled here keeps whatever those two flags held.
  if (loggedId) {
    engine::PlayerPrefs::SetInt(kSeenSuggestedItemPref, 1);
    engine::PlayerPrefs::SetInt(kSeenEnergyTooltipPref, 1);
  }
  engine::PlayerPrefs::Save();
}

std::string CityController::CityKey(const char* prefix) const {
  return prefix + std::to_string(cityId);
}

engine::Routine CityController::LoadCityData() {
  co_await Yielders::Get(kCityDataSeconds);
  // Starts a fresh round of asks. The city request is sent on each start of a city, while the
  // question request after it is limited by the time stored for this city.
  attempts_ = 0;
  PostCityData(/*showErrors=*/true);
  // The request client keeps the order, so the question reply comes after
  // the city's.
  const std::string lastLoad = CityKey(kLastQuestionLoadPrefix);
  const int64_t now = LocalSeconds();
  if (engine::PlayerPrefs::HasKey(lastLoad)) {
    const std::string stored = engine::PlayerPrefs::GetString(lastLoad, "");
    // The stored text is wrapped as a JSON string so that the common reader can parse it. Text
    // that is no number gives no value, and the questions are then asked for again. With 1000
    // stored and now at 1000 plus the refresh span exactly, the coroutine still stops; one second
    // later it goes on.
    const auto last = JsonReader::ToLong(Json(stored));
    if (last && *last + kQuestionRefreshSeconds >= now) co_return;
  }
  // This is the time of asking, not of the answer. GetQuestionId does not depend on it and asks by
  // itself when no set is stored.
  engine::PlayerPrefs::SetString(lastLoad, std::to_string(now));
  loadQuestions();
}

// The asks after the first show no error popup of their own: the player
// gets one offer to retry when they have all failed.
void CityController::PostCityData(bool showErrors) {
  // Counted before the request goes out, so that CityDataFailed already sees this ask in the
  // total. showErrors_ is kept for HandleCityData, which has to know how loudly to report a reply
  // without data.
  ++attempts_;
  showErrors_ = showErrors;
  FormFields fields;
  fields.Set("c", std::to_string(cityId));
  fields.Set("tbe", FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy)
                        ? "1"
                        : "0");
  // The reply may arrive after the scene has been left, so the callback holds a checked reference
  // instead of this. For a city that is gone it neither handles the data nor starts a retry.
  engine::Ref<CityController> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kCityDataScript, std::move(fields),
                     [self](const std::optional<std::string>& reply) {
                       if (self && !self->HandleCityData(reply)) self->CityDataFailed();
                     },
                     {.skipErrorPopup = !showErrors});
}

void CityController::CityDataFailed() {
  // With a limit of 3, say, the failures of asks 1 and 2 each start another ask after a pause, and
  // the failure of ask 3 brings up the retry offer.
  if (attempts_ < kCityDataAttempts) {
    StartCoroutine(AskAgain());
    return;
  }
  OfferRetry();
}

engine::Routine CityController::AskAgain() {
  co_await Yielders::Get(kCityDataRetrySeconds);
  PostCityData(/*showErrors=*/false);
}

void CityController::OfferRetry() {
  engine::Debug::LogError(std::string("The city data could not be loaded after ") +
                          std::to_string(attempts_) + " asks.");
  engine::Ref<CityController> self(this);
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kRetryTitle),
                        TrekvaleManager::GetTranslatedTerm(kRetryTextTerm),
                        TrekvaleManager::GetTranslatedTerm(kRetryButton), [self] {
                          if (!self) return;
                          // Back to 0, so that pressing the button gives a full new round of asks
                          // and not just one more.
                          self->attempts_ = 0;
                          self->PostCityData(/*showErrors=*/false);
                        });
}

// True means that the city has its data, from this reply or an earlier one; each false makes
// PostCityData's callback count the ask as failed. The checks go from the outside in: a reply at
// all, a JSON object, the success flag, then the data object.
bool CityController::HandleCityData(const std::optional<std::string>& reply) {
  if (!reply) return false;
  const std::optional<Json> root = JsonReader::ParseObject(*reply);
  if (!root) {
    engine::Debug::LogError(std::string("The reply of ") + kCityDataScript + " is no JSON object.");
    return false;
  }
  const Json* success = JsonReader::Find(*root, "success");
  // A missing or unreadable flag counts as a refusal, the same as a false one.
  if (!success || !JsonReader::ToFlag(*success).value_or(false)) {
    // At most the first 200 characters of the reply go to the log, after passing through
    // LoggedBody.
    engine::Debug::LogError(std::string("The city data was refused: ") +
                            WwwManager::LoggedBody(reply->substr(0, 200)));
    return false;
  }
  const Json* data = JsonReader::Find(*root, "data");
  if (!data || !data->is_object()) {
    // The request client read the reply, so the ask that tells its
    // failures tells this one here.
    if (showErrors_)
      WwwManager::ReportUnusableReply(kCityDataScript, "no data object");
    else
      engine::Debug::LogError(std::string("The reply of ") + kCityDataScript + " has no data.");
    return false;
  }
  // A reply that comes after a handed-out one (a retry crossing a late
  // answer) changes nothing.
  if (handedOut_) return true;
  // Set before the members are handed out, so they are handed out at most once per controller. The
  // early return above is true and not false, since a late second reply must not set off another
  // retry.
  handedOut_ = true;
  HandOut(*data);
  return true;
}

// The members in their fixed order. A member that does not read is logged
// by name and skipped, and so are the members whose managers the registry
// makes while it is absent; the city starts all the same.
void CityController::HandOut(const Json& data) {
  HandOutMembers(data);
  if (engine::PlayerPrefs::GetInt(FacebookMethods::kConnectedPref, 0) == 1)
    StartCoroutine(FriendsRoutine());
  HandOutRest(data);
}

// The currency has to come before quest, sights, tickets and jobs, as those need the place
// registry that it brings into being. Moved ahead of it, they would be logged as lacking a
// registry and skipped.
void CityController::HandOutMembers(const Json& data) {
  if (auto userId = StrictLong(data, "user_id"))
    Economy::SetUserId(*userId);
  else
    BadMember("user_id");
  if (const Json* stars = Member(data, "stars", &Json::is_array)) Economy::SetStars(*stars);
  if (const Json* currency = Member(data, "currency", &Json::is_object))
    CurrencyManager::RenderCurrency(*currency);

  if (const Json* weather = Member(data, "weather", &Json::is_string)) {
    // The item is read leniently and may be missing from the reply, whereas the energy factor must
    // be readable. Without the factor the weather is not applied at all, not even its name.
    const int64_t item = JsonReader::Long(data, "weather_item");
    if (auto factor = StrictDouble(data, "weather_energy_factor")) {
      if (WeatherScript* script = WeatherScript::Instance())
        script->SetWeather(weather->get<std::string>(), item, static_cast<float>(*factor));
      else
        NoReceiver("weather");
    } else {
      BadMember("weather_energy_factor");
    }
  }

  // The registry made by the currency member makes these managers.
  const bool registry = PinPointManager::Instance() != nullptr;
  // The registry is looked up once, after the currency member, and the answer holds for all four
  // members below. The log line names the member with the reason added, which tells this case from
  // a member that is missing or mistyped.
  auto needsRegistry = [&](const char* name) {
    if (!registry) BadMember(std::string(name) + " (no place registry)");
    return registry;
  };
  if (const Json* quest = Member(data, "quest", &Json::is_object);
      quest && needsRegistry("quest")) {
    // A hook that is not set and a hook that returns false end the same way, in a warning that
    // nobody took the member. The other three members follow this pattern.
    if (!hooks().renderQuest || !hooks().renderQuest(*quest)) NoReceiver("quest");
  }
  if (const Json* sights = Member(data, "sights", &Json::is_array);
      sights && needsRegistry("sights")) {
    if (!hooks().renderSights || !hooks().renderSights(*sights)) NoReceiver("sights");
  }
  // Tickets may be absent or null without a log line, unlike quest, sights and jobs, which are
  // expected in each reply.
  if (const Json* ticket = Optional(data, "tickets", &Json::is_object);
      ticket && needsRegistry("tickets")) {
    if (!hooks().renderTicket || !hooks().renderTicket(*ticket)) NoReceiver("tickets");
  }
  if (const Json* jobs = Member(data, "jobs", &Json::is_array); jobs && needsRegistry("jobs")) {
    if (!hooks().renderJobs || !hooks().renderJobs(*jobs)) NoReceiver("jobs");
  }
  if (const Json* location = Optional(data, "location", &Json::is_object)) ApplyLocation(*location);
}

void CityController::HandOutRest(const Json& data) {
  // The JSON is copied into the coroutine. The reply is a local of HandleCityData and is gone once
  // that returns, while the check may still be polling; a pointer into it would dangle.
  // SegmentEvents takes its list by value for the same reason.
  const Json* versions = Optional(data, "app_versions", &Json::is_object);
  StartCoroutine(VersionCheck(versions ? std::optional<Json>(*versions) : std::nullopt));
  if (const Json* segments = Optional(data, "segments", &Json::is_array))
    StartCoroutine(SegmentEvents(*segments));

  // Called even when the member is absent, because null is what switches off an event button left
  // in the HUD.
  ApplyEvents(Optional(data, "events", &Json::is_object));
  if (const Json* settings = Optional(data, "app_settings", &Json::is_object)) {
    Economy::SetQuizTicketPrices(JsonReader::Long(*settings, "quiz_ticket_1_price"),
                                 JsonReader::Long(*settings, "quiz_ticket_2_price"),
                                 JsonReader::Long(*settings, "quiz_ticket_3_price"));
  }

  if (TrekvaleManager* helper = TrekvaleManager::Instance()) helper->LogActivity();
  TrekvaleManager::ResetFramerate();
  ApplyMonthlyRewards(data);

  // The manager is started before the optional chest is parsed into it, and it is started even for
  // a city whose reply has no chest.
  ChestsManager::Init();
  if (const Json* chest = Optional(data, "chest", &Json::is_object))
    ChestsManager::ParseResults(/*first=*/true, *chest);

  // The popup stack is made here if nothing has made it yet; the version
  // check waits for it. The Pad comes with its own screens: until a build
  // has them there is nothing to preload.
  PopupsManager* popups = PopupsManager::Instance();
  if (popups && engine::World::Current().scenes().CanLoad(kPadPopup)) popups->CachePopup(kPadPopup);
  // Sent here as soon as the totals are in; SlowStart sends the same figures again after its first
  // wait.
  Kelm::TrackSessionStartedInfo(CurrencyManager::Coins(), CurrencyManager::Tickets(), 0,
                                CurrencyManager::TrekvaleDay(), Economy::Stars(), 0);
  StartCoroutine(SlowStart());
}

// Read whole first: a strict field that does not read skips the member.
void CityController::ApplyLocation(const Json& location) {
  const auto pivotX = StrictDouble(location, "character_image_pivot_x");
  const auto pivotY = StrictDouble(location, "character_image_pivot_y");
  const auto storeEnabled = StrictLong(location, "souvenir_store_enabled");
  const auto storeX = StrictDouble(location, "souvenir_store_x");
  const auto storeY = StrictDouble(location, "souvenir_store_y");
  const std::pair<const char*, bool> strict[] = {
      {"character_image_pivot_x", pivotX.has_value()},
      {"character_image_pivot_y", pivotY.has_value()},
      {"souvenir_store_enabled", storeEnabled.has_value()},
      {"souvenir_store_x", storeX.has_value()},
      {"souvenir_store_y", storeY.has_value()},
  };
  for (const auto& [name, read] : strict) {
    // Leaves at the first unread field, so the log names one field even if several are bad.
    // Nothing has been written to the player record or the shared state by then, so the values of
    // the previous location stay together as a set.
    if (!read) {
      BadMember(std::string("location.") + name);
      return;
    }
  }
  PlayerRecord& player = Player::Data();
  player.currentCityName = JsonReader::String(location, "location_name");
  // The name goes straight onto the HUD just when the currency display exists too; otherwise it is
  // kept in the player record alone.
  if (CityHUD* hud = CityHUD::Instance(); hud && hud->CityName && CurrencyManager::Instance())
    hud->CityName->text = *player.currentCityName;
  player.currentCountryName = JsonReader::String(location, "country_name");
  player.CityCharacterName = JsonReader::String(location, "character_name");
  player.CityCharacterImageUrl = JsonReader::String(location, "character_image_url");
  player.CityCharacterPivotX = static_cast<float>(*pivotX);
  player.CityCharacterPivotY = static_cast<float>(*pivotY);
  // Exactly 1 opens the store; 0, 2 or any other number leaves it closed.
  SouvenirStoreEnabled() = *storeEnabled == 1;
  SouvenirStoreX() = static_cast<float>(*storeX);
  SouvenirStoreY() = static_cast<float>(*storeY);
  // An absent or null price keeps the one already in the currency record, while a price that is
  // present but unreadable sets it to 0.
  if (const Json* price = JsonReader::Find(location, "quest_location_price");
      price && !price->is_null())
    Economy::SetQuestCityPrice(JsonReader::ToLong(*price).value_or(0));
}

// Shows or hides the HUD's event button. The id, the time left and the unclaimed flag count as a
// unit: if one does not read, the member is logged and treated as no event, so the button is
// hidden and not shown half filled.
void CityController::ApplyEvents(const Json* events) {
  CityHUD* hud = CityHUD::Instance();
  CityHUDElement* button = hud ? hud->SimpleEvent.get() : nullptr;
  std::optional<int64_t> id, secondsLeft, unclaimed;
  if (events) {
    id = StrictLong(*events, "id");
    secondsLeft = StrictLong(*events, "seconds_left");
    unclaimed = StrictLong(*events, "unclaimed");
    if (!id || !secondsLeft || !unclaimed) {
      BadMember("events");
      events = nullptr;
    }
  }
  if (!button) {
    if (events) NoReceiver("events");
    return;
  }
  // Done before the early return, so a city without an event hides the button too. With an event,
  // the object is active by the time its component is filled.
  button->gameObject()->SetActive(events != nullptr);
  if (!events) return;
  // A button with the event component is given its id, icon, time and claim mark; a plain one is
  // just shown.
  if (auto* eventButton = button->gameObject()->GetComponent<EventCityMenuButton>())
    eventButton->SetButton(*id, JsonReader::String(*events, "icon_image_url"), *secondsLeft,
                           *unclaimed == 1);
  else
    button->Show();
}

void CityController::ApplyMonthlyRewards(const Json& data) {
  CityHUD* hud = CityHUD::Instance();
  CityHUDElement* monthly = hud ? hud->MonthlyRewards.get() : nullptr;
  if (!monthly) return;
  const Json* available = JsonReader::Find(data, "month_rewards_avaliable");
  auto* button = monthly->gameObject()->GetComponent<ButtonTemplate>();
  // It takes a JSON true: a 1, the text "true" or a missing member all lead to the hidden state
  // below.
  if (available && available->is_boolean() && available->get<bool>()) {
    monthly->Show(/*immediate=*/false);
    if (button) button->EnableExclamation(true);
    return;
  }
  monthly->Hide(/*immediate=*/true);
  if (button) button->EnableExclamation(false);
  // Set on this path alone; the path that shows the button returns earlier and leaves the field as
  // it was.
  monthly->Blocked = true;
}

// The HUD comes in unless a timeline or a popup holds the screen.
engine::Routine CityController::SlowStart() {
  // Brings the city to life in two steps. After the first wait the city counts as started; after
  // the second come the encounters, the leagues and, if the screen is free, the HUD.
  co_await Yielders::Get(kInitiateSeconds);
  // From here on OnApplicationFocus does its full refresh, and the currency code's test for a
  // HUD-ready city can pass.
  initiated = true;
  Kelm::TrackSessionStartedInfo(CurrencyManager::Coins(), CurrencyManager::Tickets(), 0,
                                CurrencyManager::TrekvaleDay(), Economy::Stars(), 0);
  co_await Yielders::Get(kHudSeconds);
  if (hooks().makeEncountersManager) hooks().makeEncountersManager(cityId);
  if (hooks().initLeagues) hooks().initLeagues();
  // Checked after both waits and not at the start, since a timeline or popup may have come up in
  // the meantime.
  if (!(hooks().timelinePending && hooks().timelinePending()) && !PopupsOpen())
    if (CityHUD* hud = CityHUD::Instance()) hud->Show();
}

// Fetches what has changed in this city's questions since the last stored server time and merges
// it into the preferences. A time of "0", also the default, asks for the whole set.
void CityController::loadQuestions() {
  const std::string cityKey = std::to_string(cityId);
  FormFields fields;
  fields.Set("i", cityKey);
  fields.Set("lt", engine::PlayerPrefs::GetString(kQuestionsUpdatedSincePrefix + cityKey, "0"));
  // The callback captures the city's key and not the controller, so the answer is stored under the
  // right city even if the player has already moved on.
  WwwManager::DoPost(
      WwwManager::API_URL() + kLocationQuestionsScript, std::move(fields),
      [cityKey](const std::optional<std::string>& reply) {
        if (!reply) return;
        const auto root = JsonReader::ParseObject(*reply);
        const Json* data = root ? JsonReader::Object(*root, "data") : nullptr;
        const Json* since = root ? JsonReader::Find(*root, "sql_now") : nullptr;
        // The time is kept only with the questions it stands for: kept alone,
        // the next ask would skip the questions this reply lost.
        if (root && !JsonReader::Bool(*root, "success")) {
          engine::Debug::LogWarning(std::string(kLocationQuestionsScript) + " was refused");
          return;
        }
        // The reply is used as a whole or not at all: it needs a data object and a server time
        // that is a non-empty string. Otherwise neither the time nor the questions change.
        if (!root || !data || !data->is_object() || !since || !since->is_string() ||
            since->get<std::string>().empty()) {
          WwwManager::ReportUnusableReply(kLocationQuestionsScript,
                                          "no questions and time in the reply");
          return;
        }
        engine::PlayerPrefs::SetString(kQuestionsUpdatedSincePrefix + cityKey,
                                       since->get<std::string>());
        const std::string storedKey = kLocationQuestionsPrefix + cityKey;
        // A merge, not a replacement: {"5":"2"} stored and {"5":"3","8":"1"} received become
        // {"5":"3","8":"1"}, and questions the reply does not mention stay. Stored text that does
        // not parse counts as an empty set. Weights are kept as text, with "0" for one that cannot
        // be read.
        Json stored = JsonReader::ParseObject(engine::PlayerPrefs::GetString(storedKey, "{}"))
                          .value_or(Json::object());
        for (const auto& [id, weight] : data->items())
          stored[id] = JsonReader::ToString(weight).value_or("0");
        engine::PlayerPrefs::SetString(storedKey, stored.dump());
      });
}

// Picks a question from the stored set by weighted chance. An empty result means that none is at
// hand now; when nothing is stored, a request has been sent and a later call may succeed.
SelectedQuestion CityController::GetQuestionId() {
  const std::string cityKey = std::to_string(cityId);
  const std::string storedText =
      engine::PlayerPrefs::GetString(kLocationQuestionsPrefix + cityKey, "{}");
  // The time is reset before loadQuestions reads it, so that the request asks for the full set.
  // The reply comes later, hence the empty question returned at once.
  auto askForSet = [&] {
    engine::PlayerPrefs::SetString(kQuestionsUpdatedSincePrefix + cityKey, "0");
    loadQuestions();
    return SelectedQuestion{};
  };
  if (storedText == "{}") return askForSet();
  auto& questions = LocationQuestions();
  // The stored text is parsed on the first pick and then held in the world's state, which spares
  // the parsing on later picks. RemoveQuestionId keeps this map and the stored text in step.
  if (!questions) {
    questions.emplace();
    const auto stored = JsonReader::ParseOrderedObject(storedText);
    if (!stored || stored->empty()) return askForSet();
    for (const auto& [id, weight] : stored->items()) {
      // Ids arrive as text keys and must read as whole numbers. One that does not is left out, as
      // its question could not be asked for by number.
      const auto key = JsonReader::ToLong(Json(id));
      if (!key) continue;
      (*questions)[*key] = static_cast<int>(JsonReader::ToLong(Json(weight)).value_or(0));
    }
  }
  // Each entry gets a fresh random key scaled by its weight; the smallest
  // wins, so a small weight is picked more often.
  std::uniform_real_distribution<float> roll(0.1f, 4.0f);
  std::optional<std::pair<float, SelectedQuestion>> best;
  for (const auto& [id, weight] : *questions) {
    // A weight of 1 gives a key between 0.1 and 4, a weight of 10 one between 1 and 40, so the
    // first usually wins but not always. A weight of 0 gives key 0 and beats any positive weight.
    // On a tie the strict comparison keeps the entry met first, which is the lower id.
    const float key = roll(engine::World::Current().random()) * static_cast<float>(weight);
    if (!best || key < best->first) best = {key, SelectedQuestion{id, weight}};
  }
  return best ? best->second : SelectedQuestion{};
}

// Takes a question out of both copies, the stored text and the map in memory. Erasing an id that
// is not there changes nothing. The ordered parser keeps the remaining entries in their stored
// order when they are written back.
void CityController::RemoveQuestionId(int64_t questionId) {
  const std::string cityKey = std::to_string(cityId);
  const std::string storedKey = kLocationQuestionsPrefix + cityKey;
  auto stored = JsonReader::ParseOrderedObject(engine::PlayerPrefs::GetString(storedKey, "{}"))
                    .value_or(OrderedJson::object());
  stored.erase(std::to_string(questionId));
  // Skipped when no pick has filled the map yet; the stored text is still updated. When the last
  // question goes, the time is set to "0" first, so that the new request brings the whole set and
  // not just the changes.
  if (auto& questions = LocationQuestions()) {
    questions->erase(questionId);
    if (questions->empty()) {
      engine::PlayerPrefs::SetString(kQuestionsUpdatedSincePrefix + cityKey, "0");
      loadQuestions();
    }
  }
  engine::PlayerPrefs::SetString(storedKey, stored.dump());
}

// Compares part by part as numbers, not as text: 1.10.0 satisfies 1.9.9, because 10 is more than
// 9. Equal versions pass. Text that is not a version on either side gives false, which
// VersionCheck uses to test a version against itself.
bool CityController::hasRequriredVersion(const std::string& currentVersion,
                                         const std::string& RequiredVersion) {
  auto parts = [](const std::string& text) -> std::optional<std::vector<long>> {
    std::vector<long> out;
    size_t start = 0;
    while (true) {
      const size_t dot = text.find('.', start);
      const std::string part = text.substr(start, dot == std::string::npos ? dot : dot - start);
      // Nine digits at most keep the value at or below 999999999, which fits even a 32-bit long,
      // so stol cannot throw. An empty part, as in "1..2" or "1.", makes the whole text invalid.
      if (part.empty() || part.size() > 9 ||
          !std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
      out.push_back(std::stol(part));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    // Two to four parts are accepted: "3" and "1.2.3.4.5" are not versions here.
    if (out.size() < 2 || out.size() > 4) return std::nullopt;
    return out;
  };
  const auto have = parts(currentVersion), need = parts(RequiredVersion);
  if (!have || !need) return false;
  for (size_t i = 0; i < std::max(have->size(), need->size()); ++i) {
    // A missing part counts as -1, below a written 0. So 1.2 does not satisfy 1.2.0, because -1 is
    // less than 0, while 1.2.0 does satisfy 1.2.
    const long a = i < have->size() ? (*have)[i] : -1;
    const long b = i < need->size() ? (*need)[i] : -1;
    if (a != b) return a > b;
  }
  return true;
}

engine::Routine CityController::VersionCheck(std::optional<Json> appVersions) {
  while (true) {
    PopupsManager* popups = PopupsManager::Existing();
    // Sampled before the wait and acted on after it, so at least one poll interval passes even
    // with a free screen. A popup stack that does not exist yet counts as busy, since there would
    // be nothing to show the prompt on.
    const bool open = !popups || PopupsOpen();
    co_await Yielders::Get(kVersionPollSeconds);
    if (!open) break;
  }
  // The popups are looked at again, because one may have opened during the last wait. In that case
  // the prompt is dropped for this visit to the city.
  if (!appVersions || PopupsOpen()) co_return;
  const std::string running = engine::World::Current().device().appVersion;
  const Json* android = JsonReader::Find(*appVersions, "android_version");
  // Without an android_version the running version stands in for the required one, so the
  // comparison below ends the check without a prompt.
  const std::string required = android ? JsonReader::ToString(*android).value_or("") : running;
  bool forced = false;
  if (android) {
    // Required as soon as there is a version to compare with; without it the check stops before
    // the shared force flag is changed.
    const auto force = StrictLong(*appVersions, "force_update");
    if (!force) {
      BadMember("app_versions.force_update");
      co_return;
    }
    forced = *force == 1;
  }
  // Written before the version comparison, so the flag follows the latest reply even when the app
  // is new enough, and it is in place before the popup opens.
  UpgradeAppController::FORCE_UPGRADE() = forced;
  if (hasRequriredVersion(running, required)) co_return;
  // A version text that is no version stops here without a prompt.
  if (!hasRequriredVersion(required, required)) co_return;
  // Limits the optional prompt to once a day per required version. For 2.1.0 first shown on the
  // 14th, the day is stored as 14 and the seen mark as 1, so later checks that day stop. On the
  // 15th the day differs, the mark goes back to 0 and the prompt may come again.
  const int today = DateTime::Now().Day();
  const std::string seen = kSeenVersionPopupPrefix + required;
  if (engine::PlayerPrefs::GetInt(seen + "_DAY", 0) != today) {
    engine::PlayerPrefs::SetInt(seen + "_DAY", today);
    engine::PlayerPrefs::SetInt(seen, 0);
  }
  // A forced upgrade skips the seen mark altogether and is shown at each check.
  if (!forced) {
    if (engine::PlayerPrefs::GetInt(seen, 0) != 0) co_return;
    engine::PlayerPrefs::SetInt(seen, 1);
  }
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(UpgradeAppController::kSceneName, true, true,
                      /*force=*/true, false, false, false);
}

// Reports each named segment once per installation's preferences, with pauses so that a long list
// does not go out in one burst.
engine::Routine CityController::SegmentEvents(Json segments) {
  co_await Yielders::Get(kSegmentFirstSeconds);
  for (const Json& entry : segments) {
    const std::string name = JsonReader::ToString(entry).value_or("");
    const std::string key = kFbEventReportedPrefix + name;
    if (!name.empty() && engine::PlayerPrefs::GetInt(key, 0) == 0) {
      // Marked before the event is sent, so a name that occurs twice in the list is reported once.
      engine::PlayerPrefs::SetInt(key, 1);
      Kelm::TrackEvent(name, /*once=*/false, /*skipExternal=*/false);
    }
    // Also waited after entries that are empty or already reported, so the time the loop takes
    // depends on the length of the list alone.
    co_await Yielders::Get(kSegmentSeconds);
  }
}

// A chain of four steps: wait for the social network to be ready, connect, fetch the friends' ids,
// ask the server which of them to show here. HandOut starts it just for players whose stored flag
// says they are connected.
engine::Routine CityController::FriendsRoutine() {
  FacebookMethods::ActivateApp();
  while (!platform::SocialNetwork::Current().IsInitialized())
    co_await Yielders::Get(kFacebookPollSeconds);
  // Each link of the chain answers later, so the same checked reference is passed along and tested
  // again at each one. A city that was left ends the chain quietly.
  engine::Ref<CityController> self(this);
  Trekvale::ConnectToFacebook([self](bool connected) {
    if (!connected || !self) return;
    Trekvale::GetFacebookFriends([self](const std::optional<std::vector<std::string>>& ids) {
      if (!self || !ids || ids->empty()) return;
      std::string joined;
      // The comma goes before all ids but the first: 11, 22 and 33 become "11,22,33". An empty
      // list never gets this far.
      for (const std::string& id : *ids) joined += (joined.empty() ? "" : ",") + id;
      FormFields fields;
      fields.Set("f", joined);
      fields.Set("i", std::to_string(Player::Data().currentCityId));
      WwwManager::DoPostJson(WwwManager::API_URL() + kCityFriendsScript, std::move(fields),
                             [self](const std::optional<Json>& reply) {
                               if (self) self->BindFriends(reply);
                             });
    });
  });
}

void CityController::BindFriends(const std::optional<Json>& reply) {
  if (!reply) return;
  const Json* list = JsonReader::Array(*reply, "data");
  // One row that is not an object rejects the whole list, so the loop below can read members from
  // each row without testing its type.
  const bool rows =
      list && list->is_array() &&
      std::all_of(list->begin(), list->end(), [](const Json& e) { return e.is_object(); });
  if (!rows) {
    WwwManager::ReportUnusableReply(kCityFriendsScript, "no list of friends");
    return;
  }
  std::vector<WalkingPersonScript*> walkers = engine::FindObjectsOfType<WalkingPersonScript>();
  if (walkers.empty()) return;
  // Gives each friend a random walker. For each row the walkers draw numbers and are sorted by
  // them: draws of 512, 40 and 777 for the first, second and third put the second in front. Equal
  // draws keep their former order, as the sort is stable.
  std::uniform_int_distribution<int> roll(0, 999);
  for (const Json& entry : *list) {
    // A row without a friend's id names nobody to walk the city.
    if (JsonReader::String(entry, "facebook_id").empty()) continue;
    std::vector<std::pair<int, WalkingPersonScript*>> order;
    order.reserve(walkers.size());
    for (WalkingPersonScript* w : walkers)
      order.emplace_back(roll(engine::World::Current().random()), w);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, walker] : order) {
      // Walkers that already have a friend are passed over, including those assigned before this
      // call. When none is free, the row is dropped without a message.
      if (walker->AssignedFacebook) continue;
      walker->SetFacebookFriend(JsonReader::String(entry, "facebook_id"),
                                JsonReader::String(entry, "name"));
      break;
    }
  }
}

void CityController::InitiateTouristCenter() { StartCoroutine(TouristCenterLoad()); }

engine::Routine CityController::TouristCenterLoad() {
  // Asset names use the scene name in lower case: a scene called London asks for
  // londonTouristCenter in assets/london-tourist-center-assets. The characters pass through
  // unsigned char, because tolower is undefined for negative values.
  std::string lower = sceneName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  co_await TrekvaleManager::GetAsset("assets/" + lower + "-tourist-center-assets",
                                     lower + "TouristCenter", [](const engine::Prefab& prefab) {
                                       if (prefab) engine::Instantiate(prefab);
                                     });
}

void CityController::Update() {
  // Checks the push permission every kPushCheckFrames frames, and not at all once the matter is
  // settled. The settled flag is kept with the world, so moving to another city does not ask
  // again.
  if (PushRegistered() || engine::Time::frameCount() % kPushCheckFrames != 0) return;
  if (engine::PlayerPrefs::GetInt(AcceptPushScript::kTryAcceptPushPref, 0) != 1) return;
  // Set before the question is shown and not on its answer; otherwise later frames would put up
  // the question again while it is still open.
  PushRegistered() = true;
  if (engine::PlayerPrefs::GetInt(AcceptPushScript::kSeenPushQuestionPref, 0) == 0) {
    AcceptPushScript::Show(&CityController::PushAccepted, &CityController::PushDeclined);
    return;
  }
  // Reached by players who answered on an earlier occasion: a stored yes registers the device
  // again without asking, a stored no does nothing.
  if (TrekvaleManager::GetNotificationSetting() == 1)
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->Register();
}

namespace {
// The push answers are static functions without a controller of their own, so the current city is
// looked up here. If it is gone, or has no tutorial, nothing is refreshed.
void RefreshTutorial() {
  CityController* city = CityController::Instance();
  if (city && city->Tutorial) city->Tutorial->Refresh();
}
}  // namespace

// The player said yes: reminders of the daily reward and of a ticket that
// becomes ready.
void CityController::PushAccepted() {
  engine::PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, 1);
  TrekvaleManager::SetNotificationSetting(1);
  if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->Register();
  RefreshTutorial();
  // Read once, so that both reminders count from the same moment. A yes on Monday at 18:30
  // schedules them for Tuesday and Thursday at 18:30, and the ticket's time is compared with that
  // same moment.
  const DateTime now = DateTime::Now();
  TrekvaleManager::SchedulePush(
      kDailyRewardPush,
      kAlarmSign + TrekvaleManager::GetTranslatedTerm(std::string("Push/") + kDailyRewardPush),
      now.AddDays(1));
  TrekvaleManager::SchedulePush(
      kDailyReward3DaysPush,
      kAlarmSign + TrekvaleManager::GetTranslatedTerm(std::string("Push/") + kDailyReward3DaysPush),
      now.AddDays(3));
  const TravelWay* held = hooks().heldTicket ? hooks().heldTicket() : nullptr;
  // A ticket whose time has come needs no reminder, and one becoming ready at this exact moment
  // counts as ready too. Without the hook, or without a held ticket, the two daily reminders are
  // all that is scheduled.
  if (!held || held->TimestampDate <= now) return;
  const TravelWay& way = *held;
  TrekvaleManager::SchedulePush(
      kTicketReadyPush,
      TravelWay::TicketReadyPushText(way.TransportationType, way.DestinationCityName),
      way.TimestampDate);
}

void CityController::PushDeclined() {
  // A no is remembered as an answer just as a yes is, so the question does not come back in a
  // later run.
  engine::PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, 1);
  TrekvaleManager::SetNotificationSetting(0);
  RefreshTutorial();
}

void CityController::OnApplicationFocus(bool focus) {
  if (!focus) return;
  // Reported on each return to the app, even while the city is still loading. The refreshes below
  // wait for initiated, as the data they work on may not have arrived before that.
  Kelm::ReportAppStarted();
  if (!initiated) return;
  TrekvaleManager::ResetFramerate();
  if (ConnectionTester* probe = ConnectionTester::Instance()) probe->ResetStatistics();
  if (TrekvaleManager* helper = TrekvaleManager::Instance()) helper->LogActivity();
  // The totals may have changed while the app was away; a post-job popup
  // is showing its own.
  if (CurrencyManager::Instance() && !(hooks().postJobShown && hooks().postJobShown()))
    CurrencyManager::Refresh(/*animate=*/false);
  // Outside the popup condition above, so notifications are refreshed even when the totals are
  // left alone.
  if (NotificationsManager* notifications = NotificationsManager::Instance())
    notifications->Refresh();
}

void CityController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
