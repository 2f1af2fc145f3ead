/*
 * Plays the game by itself from the start-up to a city, then through the settings, a newspaper
 * job, a dart job and the stages after them, and prints what happens. Update is to be called again
 * and again; each call looks at the game as it is now and moves small state machines on by taps
 * and waits. Server replies are seen by wrapping the game's own callbacks, which raise a counter
 * per script that the steps compare with an earlier reading. Output runs through a line counter,
 * and a long time without a new line ends the run. Finish closes it with a summary.
 */
#include "Autoplay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <sstream>

#include "GameDescribers.h"
#include "Shown.h"
#include "TextView.h"
#include "TimelineDescribers.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/AlphaScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/NewspaperJob.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/minigames/action/dart/DartAmmo.h"
#include "game/minigames/action/dart/DartController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobGameController.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/net/ConnectionTester.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionController.h"
#include "game/services/GDPRPopup.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/LanguageSettings.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsPopup.h"
#include "game/services/SettingsPopupProfile.h"
#include "game/services/SettingsPopupSettings.h"
#include "game/services/ToggleButton.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/RegistrationQuickstartButtonScript.h"
#include "game/startup/StartupScript.h"
#include "game/startup/StreamCinematic.h"
#include "game/travel/TimelineController.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TutorialScript.h"

namespace trekvale {
namespace {

constexpr const char* kAcceptButton = "AcceptButton";
// The scripts whose replies the settings flow prints.
constexpr const char* kSettingsScripts[] = {
    game::SettingsPopupProfile::kLoadScript, game::SettingsPopupProfile::kSaveScript,
    game::SettingsLanguagePopup::kScript, game::LanguageSettings::kScript};
// And those the job run prints.
constexpr const char* kJobScripts[] = {game::JobSpinnerSelectedJobOverlay::kApplyAndStartScript,
                                       game::PreJobController::kStartJobScript,
                                       game::PostJobController::kSaveScript};
constexpr const char* kQuizScene = "Question";
// Game seconds the coins have after the results closed to reach their total.
constexpr double kCoinsSettleSeconds = 1;
// Game seconds the city's places have to come up before the dart job is
// looked for in the newspaper instead.
constexpr double kPlacesSeconds = 2;

// script is a std::string, so the C strings in the tables are compared by content and not by
// address.
bool Among(const std::string& script, const auto& scripts) {
  return std::find(std::begin(scripts), std::end(scripts), script) != std::end(scripts);
}

// Whether `above` is `go` or one of its parents.
bool IsOrIsAbove(const engine::GameObject* above, const engine::GameObject* go) {
  // Starts at go itself and ends past the root. A null go gives false.
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

// Reads a whole number from a reply that may carry it as a number, a boolean or text: 12 and "12"
// give 12, true gives 1. A missing key, a reply that is no object or text without a leading number
// gives 0, so a caller that must tell these from a real 0 has to check the reply itself.
int64_t Whole(const game::Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return 0;
  const game::Json& v = object.at(key);
  if (v.is_number()) return v.get<int64_t>();
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) {
    try {
      return std::stoll(v.get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return 0;
}

engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }

// Does not ask whether the object can be seen; callers that need this add Up or activeInHierarchy.
template <typename T>
T* Live() {
  return engine::FindObjectOfType<T>();
}

}  // namespace

// Takes single characters, such as the line break std::endl writes. By the streambuf contract eof
// as an argument writes nothing and must not be answered with eof, which would mean failure.
// Without a target the break is still counted, though the write fails.
LineCounter::int_type LineCounter::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::to_char_type(c) == '\n') ++lines_;
  return to_ ? to_->sputc(traits_type::to_char_type(c)) : traits_type::eof();
}

// Takes whole strings, which do not pass through overflow here, so their breaks are counted
// separately: "a\nb\n" adds 2. If either function did not count, the stall watch in Update would
// miss lines.
std::streamsize LineCounter::xsputn(const char* s, std::streamsize n) {
  lines_ += static_cast<size_t>(std::count(s, s + n, '\n'));
  return to_ ? to_->sputn(s, n) : 0;
}

// The counter writes into out's buffer, so out has to outlive this object. Members are initialised
// in the order the class declares them, whatever this list says, so startedAt_ must stay declared
// before quietSince_, which is set from it.
Autoplay::Autoplay(std::ostream& out, double limitSeconds)
    : counter_(out.rdbuf()),
      out_(&counter_),
      limit_(limitSeconds),
      startedAt_(engine::Time::realtimeSinceStartup()),
      startedWall_(std::chrono::steady_clock::now()),
      quietSince_(startedAt_) {
  // A shared pointer to the stream's address: the reply callbacks hold copies of it, and the
  // destructor sets the address to null, which tells callbacks that fire later to print nothing.
  sink_ = std::make_shared<std::ostream*>(&out_);
  listener_ = engine::World::Current().scenes().OnSceneLoaded(
      [this](engine::Scene& scene, engine::LoadSceneMode) { SceneEntered(scene.name()); });
  // Every error popup the game opens is told to autoplay, and to whoever
  // listened before.
  errorShownBefore_ = game::WwwManager::hooks().errorShown;
  // Captures the shared list and the earlier hook by value and not this, so it depends on no
  // member of Autoplay. It just notes the script; AnswerErrorPopup prints it once the popup has
  // closed.
  game::WwwManager::hooks().errorShown = [scripts = errorScripts_,
                                          before = errorShownBefore_](const std::string& script) {
    scripts->push_back(script);
    if (before) before(script);
  };
}

Autoplay::~Autoplay() {
  *sink_ = nullptr;
  // Puts back the hook found at construction. Whoever sets a hook in between has to take it out
  // before this runs, or it is replaced here.
  game::WwwManager::hooks().errorShown = errorShownBefore_;
  engine::World::Current().scenes().RemoveListener(listener_);
}

// Scenes without a name are left out. The list feeds the summary, and its last entry is where
// Where places a run that ends before the city.
void Autoplay::SceneEntered(const std::string& name) {
  if (name.empty()) return;
  scenes_.push_back(name);
  out_ << kScenePrefix << name << std::endl;
}

// All of it must hold at once: the player has a city, its scene is the active one, its controller
// has finished setting up and no loading cover is up. The settings start on this, and the job
// steps wait for it before they look for the jobs button.
bool Autoplay::InCity() const {
  const auto& city = game::Player::Data().currentCitySceneName;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  game::CityController* controller = game::CityController::Instance();
  // The start-up's cover stays until the timeline it opens is played on; a
  // round begun under it would be covered by the timeline a moment later.
  return city && active && active->name() == *city && controller && controller->initiated &&
         !game::SceneLoadingScript::IsShown() && !game::FastSceneLoadingScript::Instance();
}

// Presses and releases in one call at the first enabled collider of the target. Later colliders
// are not tried when something else lies over that first one; the caller gets false and can try
// again.
bool Autoplay::Tap(engine::GameObject* target) {
  engine::Camera* cam = TextView::TapCamera();
  if (!cam || !target || !target->activeInHierarchy()) return false;
  for (engine::Collider2D* c : target->GetComponents<engine::Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    engine::Vector3 point = TextView::TapPoint(*c);
    // Another collider at this point would be the one to get the press, so the tap is not made.
    if (engine::Physics2D::OverlapPoint({point.x, point.y}) != c) return false;
    engine::Vector3 at = cam->WorldToScreenPoint(point);
    engine::InputSystem& input = engine::World::Current().input();
    input.PointerDown({at.x, at.y});
    input.PointerUp({at.x, at.y});
    return true;
  }
  return false;
}

// Unlike Tap, this goes by the text view's capture, so it can press just what the view lists as
// tappable. False when the target is not up, is not listed or has no point on the screen.
bool Autoplay::TapOnScreen(engine::GameObject* target) {
  if (!Up(target)) return false;
  // The target counts as numbered wherever a press reaches it, also when
  // it answers the press itself rather than a tap's "Clicked" (a place).
  const Screen screen = TextView::Capture({[target](const engine::GameObject& go) {
    return IsOrIsAbove(target, &go) ? std::optional<std::string>("target") : std::nullopt;
  }});
  const Tappable* hit = nullptr;
  for (const Tappable& t : screen.tappables) {
    if (t.object.get() == target) {
      hit = &t;
      break;
    }
    // Keeps the first listed object that is the target's child but goes on looking, since the
    // target itself is the better hit. With a child listed first and the target third, the third
    // is pressed.
    if (!hit && IsOrIsAbove(target, t.object.get())) hit = &t;
  }
  if (!hit) return false;
  const std::optional<engine::Vector2> at = TextView::ScreenPoint(*hit);
  if (!at) return false;
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*at);
  input.PointerUp(*at);
  return true;
}

// The dwell is tested first, so no press goes out before the target has been seen long enough. A
// press that fails gives false and is tried again on a later call. Callers set seenAt to -1 to
// start a new dwell.
bool TapOnScreenWhenSeen(engine::GameObject* target, double& seenAt) {
  return Dwelt(target, seenAt) && Autoplay::TapOnScreen(target);
}

bool Autoplay::TapWhenSeen(engine::GameObject* target, double& seenAt) {
  return Dwelt(target, seenAt) && Tap(target);
}

void Autoplay::ReadGuide() {
  // Only the city's tutorial steps: the one-off talks of other features
  // are left to close with their popups, as before.
  if (!game::TutorialScript::IsLoading()) return;
  // Over a popup the guide waits; the city's steps wait for the popups to
  // close anyway.
  game::PopupsManager* popups = game::PopupsManager::Existing();
  if (popups && !popups->Popups.empty()) return;
  if (game::SimplePopupHandler::SimplePopupInstance()) return;
  engine::GameObject* bubble = engine::GameObject::Find(game::SpeechBubble::kObjectName);
  auto* speech = bubble ? bubble->GetComponent<game::SpeechBubble>() : nullptr;
  if (!speech || !Dwelt(bubble, guideSeenAt_)) return;
  // The next bubble gets a dwell time of its own.
  guideSeenAt_ = -1;
  const auto* text =
      speech->Container ? speech->Container->GetComponent<engine::TextLabel>() : nullptr;
  out_ << "Guide: read \"" << (text ? text->text : std::string()) << "\"" << std::endl;
  // Its tap at once rather than a press on the screen, which a popup coming
  // up in the meantime would take.
  speech->Clicked();
}

// True in the one call that taps the play button. While the timeline is still being drawn or the
// dwell runs, it gives false and Update goes on with its other work.
bool Autoplay::PassTimeline() {
  auto* timeline = Shown<game::TimelineController>();
  if (!timeline) {
    // Once the timeline is away, both marks are cleared, so a later one is printed and waited for
    // anew.
    timelineSeenAt_ = -1;
    timelineTold_ = false;
    return false;
  }
  if (!timeline->rendered || !Up(timeline->PlayButton)) return false;
  if (!timelineTold_) {
    timelineTold_ = true;
    for (const std::string& line : TimelineLines()) out_ << line << std::endl;
  }
  if (TapWhenSeen(timeline->PlayButton.get(), timelineSeenAt_)) {
    out_ << "Timeline: played on" << std::endl;
    timelineSeenAt_ = -1;
    return true;
  }
  return false;
}

// Returns true once the run is over and on each call after that. The order counts: an error popup
// or a timeline lies over the game, so it is answered before any step underneath gets to tap.
bool Autoplay::Update() {
  if (finished_) return true;
  // True means an error popup is up and the rest must wait. It may have just given up on it, so
  // the result is finished_ and not plain false.
  if (AnswerErrorPopup()) return finished_;
  if (PassTimeline()) return finished_;
  ReadGuide();
  const bool connectionChecked = ReportConnection();
  // InCity turns false while popups or job scenes load. The flag keeps the flow going from the
  // first time in the city on.
  if (settingsStarted_ || InCity()) {
    settingsStarted_ = true;
    // Wraps the calls posted since the last Update before a step looks at the counters.
    WatchReplies();
    const bool over = PlaySettings();
    // A tap delivered here may have posted at once.
    WatchReplies();
    // Asked for here and not inside the condition below, where && would put it off until the
    // settings are over. The same goes for connectionChecked above.
    const bool campaignsCounted = ReportCampaigns();
    // The city is told last, when its places have had the settings' time
    // to come up.
    // Each round comes after the one before went well.
    if (over && connectionChecked && campaignsCounted && ReportCity() && PlayJob() && RunRounds()) {
      WatchReplies();
      // Reached also when a job or stage has failed, as PlayJob and RunRounds give true for that
      // as well. The run still counts as arrived, and jobWhy_ carries the job's reason if there is
      // one.
      Finish(true, jobWhy_);
      return true;
    }
  }
  // A popup of the game's own, not an error of a reply, or one that asks
  // for a restart: the road ends there.
  if (auto* popup = game::SimplePopupHandler::SimplePopupInstance()) {
    GiveUp("the game showed \"" + popup->title + "\": " + popup->text);
    return true;
  }
  const double now = engine::Time::realtimeSinceStartup();
  // Each printed line is taken as progress and moves quietSince_ on. If the last line came at
  // second 40, the run is given up once the clock passes 40 + kStallSeconds. Steps that can take
  // long must therefore print on the way.
  if (counter_.lines() != linesAt_) {
    linesAt_ = counter_.lines();
    quietSince_ = now;
  } else if (now - quietSince_ > kStallSeconds) {
    std::ostringstream why;
    why << "waited " << kStallSeconds << " s " << WaitsFor();
    GiveUp(why.str());
    return true;
  }
  // The limit is held against the engine's clock and the wall clock; the first to pass it ends the
  // run.
  if (engine::Time::realtimeSinceStartup() - startedAt_ > limit_ ||
      std::chrono::steady_clock::now() - startedWall_ > std::chrono::duration<double>(limit_)) {
    PrintWaitingRoutines();
    std::ostringstream why;
    why << "gave up after " << limit_ << " s";
    if (settingsStarted_ && !cityReported_) why << " in the settings, at " << StepName();
    // What held it up, for the one reading the log.
    if (game::PopupsManager* popups = game::PopupsManager::Existing()) {
      for (const auto& popup : popups->Popups)
        if (popup) why << "; popup " << popup->name() << " open";
      if (popups->Loading) why << "; a popup is loading";
    }
    if (game::CurrencyManager::Loading()) why << "; the totals are reloading";
    GiveUp(why.str());
    return true;
  }

  // What follows belongs to the road before the city. These screens need not appear, so each is
  // watched for on its own and none holds up the others.
  if (settingsStarted_) return false;
  if (auto* cinematic = Live<game::StreamCinematic>(); cinematic && cinematic->IsPlaying)
    introPlayed_ = true;

  if (!consentAccepted_) {
    if (auto* gdpr = Live<game::GDPRPopup>();
        gdpr && gdpr->Container && gdpr->Container->activeInHierarchy()) {
      // Kept apart from consentAccepted_, so the summary can tell a screen that showed but was not
      // answered from one that did not come.
      consentShown_ = true;
      engine::Transform* accept = gdpr->Container->transform()->Find(kAcceptButton);
      if (accept && TapWhenSeen(accept->gameObject(), consentSeenAt_)) consentAccepted_ = true;
    }
  }
  if (!quickStartTaken_) {
    auto* button = Live<game::RegistrationQuickstartButtonScript>();
    if (button && button->gameObject()->activeInHierarchy()) quickStartShown_ = true;
    if (button && TapWhenSeen(button->gameObject(), quickStartSeenAt_)) quickStartTaken_ = true;
  }
  return false;
}

void Autoplay::Say(const std::string& line) { out_ << kSettingsPrefix << line << std::endl; }

void Autoplay::SayJob(const std::string& line) { out_ << kJobPrefix << line << std::endl; }

// Puts a wrapper around the callback of each pending call whose script is in one of the two
// tables. A call that starts and ends between two runs of this would go uncounted, which is why
// Update runs it before and after the taps.
void Autoplay::WatchReplies() {
  // Calls that are gone leave the list, so it holds just those still alive.
  std::erase_if(watched_, [](const engine::Ref<game::WwwManager>& r) { return !r; });
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call || !call->jsonCallback) continue;
    const std::string script = game::WwwManager::ScriptName(call->url);
    const bool job = Among(script, kJobScripts);
    if (!job && !Among(script, kSettingsScripts)) continue;
    // A call wrapped twice would print its answer twice and raise the counter by 2.
    if (std::any_of(watched_.begin(), watched_.end(),
                    [&](const engine::Ref<game::WwwManager>& w) { return w.get() == call.get(); }))
      continue;
    watched_.push_back(call);
    // The lambda takes over the game's callback while it is being built, before the assignment
    // replaces the field. It holds shared pointers and not this, as an answer may come after
    // Autoplay is gone.
    call->jsonCallback =
        [sink = sink_, answers = answers_, replies = replies_, script,
         prefix = job ? kJobPrefix : kSettingsPrefix,
         original = std::move(call->jsonCallback)](const std::optional<game::Json>& reply) {
          if (std::ostream* out = *sink)
            *out << prefix << script << " answered "
                 << (reply ? game::WwwManager::LoggedBody(reply->dump()) : "nothing") << std::endl;
          // A reply without content also removes the one stored before, so a step cannot take an
          // older answer for this one.
          if (reply)
            (*replies)[script] = *reply;
          else
            replies->erase(script);
          if (original) original(reply);
          // Raised last: a step that sees the higher count finds the reply stored and the game's
          // own handling done.
          ++(*answers)[script];
        };
  }
}

// Worded to follow "at", as in "the settings at saving the user name".
std::string Autoplay::StepName() const {
  switch (settings_) {
    case Settings::Open:
      return "opening the popup";
    case Settings::MusicOff:
      return "turning the music off";
    case Settings::MusicOn:
      return "turning the music on";
    case Settings::Profile:
      return "opening the profile";
    case Settings::Save:
      return "saving the user name";
    case Settings::Languages:
      return "opening the language list";
    case Settings::CloseLanguages:
      return "closing the language list";
    case Settings::Close:
      return "closing the popup";
    case Settings::Done:
      return "the end";
  }
  return "?";
}

// One step of the settings flow: a tap once its target has been seen for
// the dwell time, then a wait for what the tap should have done.
bool Autoplay::PlaySettings() {
  using engine::PlayerPrefs;
  // Resets what belongs to a single step, then reads the counter of the script the new step waits
  // for. This has to happen before that step's tap, which sends the request.
  auto next = [this](Settings step) {
    settings_ = step;
    tapped_ = false;
    stepSeenAt_ = -1;
    const char* waitsFor = step == Settings::Profile ? game::SettingsPopupProfile::kLoadScript
                           : step == Settings::Save  ? game::SettingsPopupProfile::kSaveScript
                                                     : "";
    answersBefore_ = (*answers_)[waitsFor];
  };
  // With a reading of 1 on entering the step, a count of 1 is an old answer and 2 is the one
  // waited for.
  auto answered = [this](const char* script) { return (*answers_)[script] > answersBefore_; };
  // Taps once per step and then keeps giving true, so the waits behind it go on without a second
  // tap.
  auto tap = [this](engine::GameObject* target) {
    if (!tapped_ && TapWhenSeen(target, stepSeenAt_)) tapped_ = true;
    return tapped_;
  };
  game::AudioHandler* audio = game::AudioHandler::Instance();
  auto* settingsTab = Live<game::SettingsPopupSettings>();
  switch (settings_) {
    case Settings::Open:
      // The popup is asked for once; later calls wait for its music button to exist.
      if (!tapped_) {
        game::PopupsManager::Instance()->ShowPopup(game::SettingsPopup::kSceneName);
        tapped_ = true;
      }
      if (settingsTab && settingsTab->MusicButton) {
        Say("opened the settings popup");
        next(Settings::MusicOff);
      }
      return false;
    case Settings::MusicOff:
    case Settings::MusicOn: {
      const bool on = settings_ == Settings::MusicOn;
      if (!settingsTab || !settingsTab->MusicButton) return false;
      if (!tap(settingsTab->MusicButton->gameObject())) return false;
      // Waits until the volume matches the wish. Turning off, on is false, so a volume still at
      // full gives true != false and waits; any other volume goes on. Turning on, it waits for
      // exactly the full volume.
      if (!audio || (audio->MusicVolume() == game::SettingsPopupSettings::kFullVolume) != on)
        return false;
      std::ostringstream line;
      line << "music " << (on ? "on" : "off") << "; MusicVolume = " << audio->MusicVolume()
           << " dB, CHANGED_SETTINGS = "
           << PlayerPrefs::GetInt(game::StartupScript::kChangedSettingsPref);
      Say(line.str());
      // Off comes before on, so the flow ends with the music playing.
      next(on ? Settings::Profile : Settings::MusicOn);
      return false;
    }
    case Settings::Profile: {
      if (!tap(Named("ProfileButton"))) return false;
      auto* profile = Live<game::SettingsPopupProfile>();
      if (!profile || !profile->UsernameTextField) return false;
      // The fields are filled after the profile's load was answered; filled earlier, their texts
      // could be overwritten by the loaded ones.
      if (!answered(game::SettingsPopupProfile::kLoadScript)) return false;
      // Typing is the keyboard's part; the fields take the texts directly.
      const std::string uid = game::WwwManager::UID().value_or("0");
      savedName_ = "traveller" + uid;
      // A name of three or more characters and a valid mail address are left as they are. The user
      // name is replaced each time: UID 42 gives traveller42, and without a UID it is traveller0.
      if (profile->NameTextField && profile->NameTextField->GetText().size() < 3)
        profile->NameTextField->SetText("Autoplay Traveller");
      if (profile->EmailTextField && !profile->EmailTextField->IsValidEmail())
        profile->EmailTextField->SetText("traveller" + uid + "@example.com");
      profile->UsernameTextField->SetText(savedName_);
      Say("profile shown; saving the user name " + savedName_);
      next(Settings::Save);
      return false;
    }
    case Settings::Save: {
      auto* profile = Live<game::SettingsPopupProfile>();
      // The tap stands first in the condition, so it is made before pendingSave is looked at.
      // After it the step waits until no save is pending and then for the counted answer.
      if (!tap(Named("SaveButton")) || !profile || profile->pendingSave) return false;
      if (!answered(game::SettingsPopupProfile::kSaveScript)) return false;
      Say(std::string("save ended; the label under the user name ") +
          (profile->UsernameInfoText && profile->UsernameInfoText->gameObject()->activeSelf()
               ? "says " + profile->UsernameInfoText->text
               : "is hidden"));
      next(Settings::Languages);
      return false;
    }
    case Settings::Languages: {
      engine::GameObject* header = Named("SettingsButton");
      auto* list = Live<game::SettingsLanguagePopup>();
      // Without this row the settings tab is not showing, and the header has to be tapped first.
      // Resetting stepSeenAt_ after that tap gives the row its own dwell time.
      if (!Named("LanguageRow")) {
        // Back to the settings tab first.
        if (header && TapWhenSeen(header, stepSeenAt_)) stepSeenAt_ = -1;
        return false;
      }
      if (!tap(Named("LanguageRow"))) return false;
      // The list may exist before it is ready; an enabled scroller and a selected item are waited
      // for, as the line printed below reads that item.
      if (!list || !list->Scroller || !list->Scroller->enabled() || !list->SelectedItem)
        return false;
      std::string rows;
      for (const auto& row : list->SelectListItems)
        if (row) rows += (rows.empty() ? "" : ", ") + row->LanguageCode;
      Say("language list shows " + rows + "; centred " + list->SelectedItem->LanguageCode);
      next(Settings::CloseLanguages);
      return false;
    }
    case Settings::CloseLanguages: {
      if (!tap(Named("LanguageCloseButton"))) return false;
      if (Named("LanguagePopup")) return false;
      Say("language list closed; language " + game::Player::Data().language);
      next(Settings::Close);
      return false;
    }
    case Settings::Close:
      if (!tapped_) {
        if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
        tapped_ = true;
      }
      // The popup being gone is not enough: the steps that follow need the city itself back.
      if (Live<game::SettingsPopup>() || !InCity()) return false;
      Say("closed the settings popup");
      next(Settings::Done);
      return true;
    case Settings::Done:
      return true;
  }
  return false;
}

// No value means the count is not known yet and is asked for again at the next Update. A count of
// 0 is a value and is printed.
bool Autoplay::ReportCampaigns() {
  if (campaignsReported_) return true;
  const std::optional<size_t> count = game::KelmCPEManager::CampaignCount();
  if (!count) return false;
  campaignsReported_ = true;
  out_ << kCampaignsPrefix << *count << std::endl;
  return true;
}

// Gives false until ReadCity has a full view, then prints it once. From then on GiveUp treats the
// run as arrived.
bool Autoplay::ReportCity() {
  if (cityReported_) return true;
  const std::optional<CityView> city = ReadCity();
  if (!city) return false;
  cityReported_ = true;
  // The road's city, though a trip may take him on to another.
  roadCity_ = game::Player::Data().currentCitySceneName.value_or(city->name);
  out_ << kCityPrefix << city->name << "; coins " << city->coins << ", tickets " << city->tickets
       << ", energy " << city->energy << "/" << city->maxEnergy << "; game day " << city->gameDay
       << ", " << (city->night ? "night" : "day") << ", weather " << city->weather << "; places:";
  for (size_t i = 0; i < city->places.size(); ++i) out_ << (i ? ", " : " ") << city->places[i];
  if (city->places.empty()) out_ << " none shown";
  out_ << std::endl;
  return true;
}

// Without a tester there is nothing to wait for and the run goes on. With one, it waits until at
// least one fetch has finished, as the state means little before that.
bool Autoplay::ReportConnection() {
  if (connectionReported_) return true;
  const game::ConnectionTester* probe = game::ConnectionTester::Instance();
  if (!probe) return true;
  if (probe->FetchesFinished() == 0) return false;
  connectionReported_ = true;
  out_ << kConnectionPrefix << probe->StateName() << std::endl;
  return true;
}

// A stuck run names what it waits for.
void Autoplay::PrintWaitingRoutines() {
  const std::string routines = engine::World::Current().DescribeRoutines();
  if (routines.empty()) {
    out_ << kSummaryPrefix << "no routine is waiting" << std::endl;
    return;
  }
  out_ << kSummaryPrefix << "routines still waiting:" << std::endl;
  std::istringstream lines(routines);
  for (std::string line; std::getline(lines, line);) out_ << "  " << line << std::endl;
}

// Ends the run from outside. stopped_ is set before Finish, which then leaves out the line on
// where the road stopped. Nothing happens when the run is over already.
void Autoplay::Stop(const std::string& why) {
  if (finished_) return;
  stopped_ = true;
  Finish(false, why);
}

// Once the city has been told, the run stays "arrived" and the reason goes to the job or stage
// that was under way. FailRound has to run before Finish, because it may fill the jobWhy_ passed
// on there.
void Autoplay::GiveUp(const std::string& why) {
  if (cityReported_) {
    // He is in the city; the job, or the round after it, is what did not
    // end.
    FailRound(why);
    Finish(true, jobWhy_);
  } else {
    Finish(false, why);
  }
}

// The three fields are set first, since SayWhereItStopped and Summary read them.
void Autoplay::Finish(bool arrived, const std::string& why) {
  finished_ = true;
  arrived_ = arrived;
  why_ = why;
  if (!stopped_) SayWhereItStopped();
  out_ << Summary() << std::endl;
}

// True while an error popup with an OK button is up, which holds back all other steps. False when
// there is no popup, or when it is one that no failed script was noted for; Update deals with that
// kind itself.
bool Autoplay::AnswerErrorPopup() {
  game::SimplePopupHandler* popup = game::SimplePopupHandler::SimplePopupInstance();
  if (!popup || !Up(popup->gameObject())) {
    // Closed, by its OK or otherwise: each script it was shown for is
    // told once (a second error while one is up shows no popup of its own).
    for (const std::string& script : *errorScripts_) {
      out_ << kErrorPrefix << script << kPopupClosed << std::endl;
      ++errorsSeen_;
      errorsTold_.push_back(script);
    }
    // Cleared after printing, so each script is told once, and the marks are reset for the next
    // popup.
    errorScripts_->clear();
    errorTapped_ = false;
    errorSeenAt_ = -1;
    errorUpSince_ = -1;
    return false;
  }
  // Not an error popup, or one whose way on is a restart: a new road.
  if (errorScripts_->empty() || !Up(popup->OkeyButton.get())) return false;
  const double now = engine::Time::time();
  if (errorUpSince_ < 0) errorUpSince_ = now;
  if (!errorTapped_ && TapOnScreenWhenSeen(popup->OkeyButton.get(), errorSeenAt_))
    errorTapped_ = true;
  // The time runs from the first sight of the popup, not from the tap, so it also covers a button
  // that cannot be reached. The list is not empty here, which front() needs.
  if (now - errorUpSince_ > kErrorPopupSeconds) {
    std::ostringstream why;
    why << "waited " << kErrorPopupSeconds << " s for the error popup of " << errorScripts_->front()
        << " to close"
        << (errorTapped_ ? " after its OK was tapped" : "; its OK could not be tapped");
    GiveUp(why.str());
  }
  return true;
}

// Goes through the road in its order and names the first part that is not done. SayWhereItStopped
// cuts the text at its first " at ", so the name of a part must not contain that itself.
std::string Autoplay::Where() const {
  if (!settingsStarted_)
    return "the road to the city at " + (scenes_.empty() ? "the start" : "scene " + scenes_.back());
  if (settings_ != Settings::Done) return "the settings at " + StepName();
  if (!cityReported_) return "the city at telling its totals and places";
  if (!jobOver())
    return std::string(round_ == Round::Dart ? "the dart job" : "the job") + " at " + JobStepName();
  for (const Stage& stage : stages_)
    if (!stage.ok()) return stage.round->Name() + " at " + stage.round->StepAt();
  return "the end";
}

std::string Autoplay::WaitsFor() const {
  // A round's routine names its wait; the steps played here name theirs.
  const std::string routines = engine::World::Current().DescribeRoutines();
  // Picks the routine of the round's host from the listing and keeps what follows the marker,
  // which is 12 characters long: "X (RoundHost): waits" leaves "waits". If no line has it, the
  // fixed texts below are used.
  if (jobOver() && cityReported_) {
    std::istringstream lines(routines);
    for (std::string line; std::getline(lines, line);)
      if (const size_t at = line.find("RoundHost): "); at != std::string::npos)
        return "while its routine " + line.substr(at + 12);
  }
  if (!settingsStarted_) return "for the city";
  if (settings_ != Settings::Done) return "for the screen after " + StepName();
  if (!cityReported_) return "for the city's data, the connection check and the campaigns";
  return "for the screen after " + JobStepName();
}

void Autoplay::SayWhereItStopped() {
  if (roadOver()) return;
  std::string why = why_;
  // A failed job has its own reason. If the job is over, the first stage that did not go well
  // gives it, as stages behind it did not run.
  if (arrived_ && job_ == JobStep::Failed) {
    why = jobWhy_;
  } else if (arrived_ && jobOver()) {
    for (const Stage& stage : stages_)
      if (!stage.ok()) {
        why = stage.round->Why();
        break;
      }
  }
  // A part's reason begins with its step already: "at <step>: <reason>".
  const bool atStep = why.rfind("at ", 0) == 0;
  std::string where = Where();
  // Leaves out the step when the reason names it already: "the dart job at a failure" becomes "the
  // dart job", and "at starting the dart job: ..." follows it.
  if (atStep) where.resize(where.find(" at "));
  out_ << kSummaryPrefix << kCouldNotGoOn << "in " << where << (atStep ? " " : ": ") << why
       << std::endl;
}

// Builds the closing line from the flags set on the way and changes nothing. Where a screen can
// show and go unanswered, the middle case is told apart from the one where it did not come.
std::string Autoplay::Summary() const {
  std::ostringstream s;
  s << kSummaryPrefix;
  if (arrived_) {
    s << "arrived in "
      << (roadCity_.empty() ? game::Player::Data().currentCitySceneName.value_or("?") : roadCity_);
  } else {
    s << "did not reach a city (" << why_ << ")";
  }
  s << "; scenes:";
  for (const auto& scene : scenes_) s << ' ' << scene;
  // A screen that showed but was not answered is not "not needed".
  s << "; consent "
    << (consentAccepted_ ? "accepted"
        : consentShown_  ? "shown, not accepted"
                         : "not asked");
  s << "; quick start "
    << (quickStartTaken_   ? "taken"
        : quickStartShown_ ? "shown, not taken"
                           : "not needed");
  s << "; intro " << (introPlayed_ ? "played" : "not played");
  s << "; settings "
    << (settings_ == Settings::Done ? "done"
        : settingsStarted_          ? "stopped at " + StepName()
                                    : "not reached");
  s << "; job ";
  // The entries are told apart by position: 0 is the newspaper job, 1 the dart job. Each round
  // must add exactly one, also when nothing was played.
  if (!rounds_.empty()) s << rounds_[0] << "; dart job ";
  if (rounds_.size() > 1)
    s << rounds_[1];
  else if (job_ == JobStep::Failed || job_ == JobStep::Night)
    s << "not played (" << jobWhy_ << ")";
  else
    s << "not reached";
  // Stages are listed up to and including the first one that did not go well; those after it are
  // left out.
  bool before = jobOver();
  for (const Stage& stage : stages_) {
    if (!before) break;
    s << "; " << stage.summary();
    before = stage.ok();
  }
  if (!errorsTold_.empty()) {
    s << "; error popups:";
    for (const std::string& script : errorsTold_) s << ' ' << script;
  }
  return s.str();
}

// FailJob puts this text into its reason, so it has to be read before job_ turns to Failed.
std::string Autoplay::JobStepName() const {
  switch (job_) {
    case JobStep::OpenJobs:
      return "opening the newspaper";
    case JobStep::PickSlot:
      return "picking a job";
    case JobStep::Play:
      return "starting the job";
    case JobStep::PreJob:
      return "starting the dart job";
    case JobStep::Started:
      return quizJob_                ? "answering the quiz"
             : round_ == Round::Dart ? "playing the dart game"
                                     : "playing the job game";
    case JobStep::Results:
      return "waiting for the saved results";
    case JobStep::Continue:
      return "tapping to continue";
    case JobStep::Coins:
      return "counting the coins";
    case JobStep::Done:
    case JobStep::Night:
      return "the end";
    case JobStep::Failed:
      return "a failure";
  }
  return "?";
}

// The blame goes to the job while it is not over, and after that to the first stage that is not
// ok. Stages further on are left as they are.
void Autoplay::FailRound(const std::string& why) {
  if (!jobOver()) return FailJob(why);
  for (const Stage& stage : stages_)
    if (!stage.ok()) return stage.fail(why);
}

// True means there is nothing left to do, not that all went well. A stage still running gives
// false and is taken up again at the next Update; one that ended badly gives true, so that the run
// can finish without the stages after it.
bool Autoplay::RunRounds() {
  if (!jobOver()) return true;
  for (const Stage& stage : stages_) {
    if (!stage.update()) return false;
    if (!stage.ok()) return true;
  }
  return true;
}

bool Autoplay::roundsOver() const {
  for (const Stage& stage : stages_)
    if (!stage.ok()) return false;
  return true;
}

void Autoplay::FailJob(const std::string& why) {
  // A job that has ended keeps its outcome, so the first reason given is the one that stays.
  if (job_ == JobStep::Done || job_ == JobStep::Night || job_ == JobStep::Failed) return;
  jobWhy_ = "at " + JobStepName() + ": " + why;
  job_ = JobStep::Failed;
  SayJob("stopped " + jobWhy_);
}

// One step of the job run: each tap once its target has been seen for the
// dwell time, then a wait for what it should have done.
bool Autoplay::PlayJob() {
  // Each step starts with no tap made, a fresh dwell and its starting time. OpenJobs and Coins
  // measure their waiting time from jobStepAt_.
  auto next = [this](JobStep step) {
    job_ = step;
    jobTapped_ = false;
    jobSeenAt_ = -1;
    jobStepAt_ = engine::Time::time();
  };
  switch (job_) {
    case JobStep::OpenJobs: {
      if (round_ == Round::Dart && !jobTapped_) {
        if (!InCity()) return false;
        // The city may have opened a held job's pre-job screen by itself:
        // the dart job's is taken as it is, another's closed first.
        if (auto* pre = Live<game::PreJobController>(); pre && Up(pre->gameObject())) {
          if (pre->Job_ && pre->Job_->SceneName == kDartScene) {
            // Read as late as possible before the start, so that coins gained on the way do not
            // count as this job's pay.
            coinsBefore_ = game::CurrencyManager::Coins();
            jobName_ = pre->Job_->JobName.value_or("?");
            SayJob("the city opened the dart job's pre-job screen: " + jobName_);
            // Read before the start button is tapped, as that tap is what sends the script.
            answersBefore_ = (*answers_)[game::PreJobController::kStartJobScript];
            next(JobStep::PreJob);
            return false;
          }
          game::PopupsManager* popups = game::PopupsManager::Existing();
          if (popups && popups->Background &&
              TapOnScreenWhenSeen(popups->Background->gameObject(), preJobSeenAt_)) {
            SayJob("closed the pre-job screen the city opened");
            preJobSeenAt_ = -1;
          }
          return false;
        }
        if (engine::GameObject* place = DartPlace()) {
          // Read again on each call until the tap gets through, so the last reading is the one
          // right before it.
          coinsBefore_ = game::CurrencyManager::Coins();
          if (TapOnScreenWhenSeen(place, jobSeenAt_)) {
            auto* pin = place->GetComponent<game::PinPointScript>();
            const game::Job* job = game::JobsManager::GetJob(pin->ObjectId);
            jobName_ = job && job->JobName ? *job->JobName : "?";
            SayJob("tapped the dart job's place " + PlaceName(*pin) + ": " + jobName_);
            answersBefore_ = (*answers_)[game::PreJobController::kStartJobScript];
            next(JobStep::PreJob);
          }
          return false;
        }
        // No held dart job: the newspaper may have one, once the places
        // have had the time to come up.
        if (engine::Time::time() - jobStepAt_ < kPlacesSeconds) return false;
      }
      if (!jobTapped_) {
        // The city menu's jobs button is a day's: by night there is no job
        // to find.
        if (InCity() && game::Player::Data().timeStatus == game::DayTime::Night) {
          jobWhy_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
                    ", and jobs are found by day";
          SayJob("none played: " + jobWhy_);
          job_ = JobStep::Night;
          return true;
        }
        auto* button = Live<game::CityMenuJobsButton>();
        if (!InCity() || !button) return false;
        coinsBefore_ = game::CurrencyManager::Coins();
        if (TapOnScreenWhenSeen(button->gameObject(), jobSeenAt_)) jobTapped_ = true;
        return false;
      }
      if (auto* wheel = Live<game::JobsController>(); wheel && Up(wheel->gameObject())) {
        FailJob("the jobs button opened the job wheel; autoplay plays the newspaper");
        return true;
      }
      game::NewspaperPopup* paper = game::NewspaperPopup::Instance();
      if (!paper || !Up(paper->gameObject())) return false;
      int jobs = 0, open = 0;
      for (const auto& slot : paper->Jobs) {
        if (!slot) continue;
        // A slot with a job adds 1. open counts the stricter case, where the slot is also unlocked
        // and its play button is up.
        jobs += slot->job.has_value();
        open += slot->job && slot->IsSlotUnlocked() && Up(slot->PlayButton.get());
      }
      // Waits for at least one job before deciding, as an empty paper may still be loading and
      // would look like one without a dart job.
      if (round_ == Round::Dart && jobs > 0) {
        bool dart = false;
        for (const auto& slot : paper->Jobs)
          dart = dart || (slot && slot->job && slot->job->SceneName == kDartScene &&
                          slot->IsSlotUnlocked() && Up(slot->PlayButton.get()));
        if (!dart) {
          SayJob("no dart job to play: none held, none to play in the newspaper");
          // An entry is added although nothing was played, because Summary takes the second one
          // for the dart job.
          rounds_.push_back("not played (none held, none to play in the newspaper)");
          // He puts the paper away, as a player would, for what comes next.
          if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
          job_ = JobStep::Done;
          return true;
        }
      }
      // Jobs may be listed before any can be played. The step stays here until one can.
      if (open == 0) return false;
      SayJob("opened the newspaper: " + std::to_string(jobs) + " jobs, " + std::to_string(open) +
             " to play; coins " + std::to_string(coinsBefore_));
      next(JobStep::PickSlot);
      return false;
    }
    case JobStep::PickSlot: {
      game::NewspaperPopup* paper = game::NewspaperPopup::Instance();
      if (!paper) {
        FailJob("the newspaper closed");
        return true;
      }
      // A quiz job first: its answers are the player's to give; then the
      // dart job.
      game::NewspaperJob* pick = nullptr;
      for (const auto& slot : paper->Jobs) {
        if (!slot || !slot->job || !slot->IsSlotUnlocked() || !Up(slot->PlayButton.get())) continue;
        if (round_ == Round::Dart) {
          if (slot->job->SceneName == kDartScene) pick = slot.get();
          if (pick) break;
          continue;
        }
        // The first slot is taken until a quiz comes along, and a quiz is not replaced again. With
        // a game, a quiz and a second quiz in this order, the first quiz is picked.
        if (!pick || (slot->job->SceneName == kQuizScene && pick->job->SceneName != kQuizScene))
          pick = slot.get();
      }
      if (!pick) return false;
      if (!jobTapped_) {
        // The pick is made anew on each call, so its name and kind are kept at the moment of the
        // tap for the steps that follow.
        if (TapOnScreenWhenSeen(pick->PlayButton.get(), jobSeenAt_)) {
          jobTapped_ = true;
          jobName_ = pick->job->Name;
          quizJob_ = pick->job->SceneName == kQuizScene;
          SayJob("slot " + std::to_string(pick->SlotIndex + 1) + ": " + jobName_ + ", " +
                 (quizJob_ ? std::string("quiz") : "game " + pick->job->SceneName) + ", level " +
                 std::to_string(pick->job->JobLevel) + ", salary " +
                 std::to_string(pick->job->SalaryPerItem) + " an item up to " +
                 std::to_string(pick->job->MaxSalary) + ", diploma at " +
                 std::to_string(pick->job->MinSuccessSalary));
        }
        return false;
      }
      game::JobSpinnerSelectedJobOverlay* card = game::JobSpinnerSelectedJobOverlay::Instance();
      if (!card || !card->Job || !Up(card->PlayButton.get())) return false;
      SayJob("the card shows " + card->Job->Name);
      // Read while the card is up but its button is not yet tapped, so the answer to that tap is
      // the one counted.
      answersBefore_ = (*answers_)[game::JobSpinnerSelectedJobOverlay::kApplyAndStartScript];
      next(JobStep::Play);
      return false;
    }
    case JobStep::Play: {
      game::JobSpinnerSelectedJobOverlay* card = game::JobSpinnerSelectedJobOverlay::Instance();
      if (!jobTapped_) {
        if (card && TapOnScreenWhenSeen(card->PlayButton.get(), jobSeenAt_)) jobTapped_ = true;
        return false;
      }
      const char* start = game::JobSpinnerSelectedJobOverlay::kApplyAndStartScript;
      if ((*answers_)[start] <= answersBefore_) return false;
      // The counter also rises for an answer without content. No reply is stored then, and an
      // empty Json stands in for it.
      const game::Json reply = replies_->count(start) ? replies_->at(start) : game::Json();
      // Whole gives 0 for a missing code too, so the test for an object is needed to turn down an
      // answer without content. Such an answer is printed as code 0.
      if (const int64_t code = Whole(reply, "code"); code != 0 || !reply.is_object()) {
        FailJob("the start was refused, code " + std::to_string(code));
        return true;
      }
      // The accepted start is not yet the game: it waits for the quiz to show or for one of the
      // two kinds of game controller to exist.
      if (quizJob_ ? !game::QuestionController::IsShown()
                   : !game::JobGameController::Instance() && !Live<game::DartController>())
        return false;
      SayJob(quizJob_                       ? "the quiz began"
             : Live<game::DartController>() ? "the dart game began"
                                            : "the job game began");
      answersBefore_ = (*answers_)[game::PostJobController::kSaveScript];
      next(JobStep::Started);
      return false;
    }
    case JobStep::PreJob: {
      auto* pre = Live<game::PreJobController>();
      if (!jobTapped_) {
        if (!pre || !Up(pre->gameObject()) || !pre->Job_) return false;
        // The job is checked on the screen itself, as a place may open another job than the one
        // looked up for it.
        if (pre->Job_->SceneName != kDartScene) {
          FailJob("the place opened " + pre->Job_->JobName.value_or("another job"));
          return true;
        }
        auto* start = Live<game::PreJobStartButton>();
        if (start && TapOnScreenWhenSeen(start->gameObject(), jobSeenAt_)) {
          jobTapped_ = true;
          SayJob("the pre-job screen shows " + jobName_ + "; tapped its start");
        }
        return false;
      }
      const char* start = game::PreJobController::kStartJobScript;
      if ((*answers_)[start] <= answersBefore_) return false;
      const game::Json reply = replies_->count(start) ? replies_->at(start) : game::Json();
      if (const int64_t code = Whole(reply, "code"); code != 0 || !reply.is_object()) {
        FailJob("the start was refused, code " + std::to_string(code));
        return true;
      }
      if (!Live<game::DartController>()) return false;
      SayJob("the dart game began");
      answersBefore_ = (*answers_)[game::PostJobController::kSaveScript];
      next(JobStep::Started);
      return false;
    }
    case JobStep::Started:
      // True means the game is still being played. The counter for the save was read before this
      // step began, so a save sent while the game ends is not missed.
      if (PlayRunningJob()) return false;
      next(JobStep::Results);
      return false;
    case JobStep::Results: {
      const char* save = game::PostJobController::kSaveScript;
      if ((*answers_)[save] <= answersBefore_) return false;
      const game::Json reply = replies_->count(save) ? replies_->at(save) : game::Json();
      // Takes nothing but a JSON boolean that is true; a 1 or a text under "success" counts as not
      // saved.
      const bool saved = reply.is_object() && reply.contains("success") &&
                         reply.at("success").is_boolean() && reply.at("success").get<bool>();
      if (!saved) {
        FailJob("the results were not saved");
        return true;
      }
      const game::Json data = reply.contains("data") ? reply.at("data") : game::Json();
      savedSalary_ = Whole(data, "earnings");
      SayJob("saved: salary " + std::to_string(savedSalary_) + ", video " +
             std::to_string(Whole(data, "video_earnings")) + ", wallet " +
             std::to_string(Whole(data, "wallet_earnings")) + "; diploma " +
             (Whole(data, "has_received_diploma") ? "earned" : "not earned") + ", job level " +
             std::to_string(Whole(data, "job_level")));
      next(JobStep::Continue);
      return false;
    }
    case JobStep::Continue: {
      game::PostJobController* post = game::PostJobController::Instance();
      // Tested before the check for a missing screen: the tap ends the results, and one seen as
      // ended is the good way out. A screen that is gone without that is a failure.
      if (post && post->ended) {
        SayJob("tapped to continue");
        next(JobStep::Coins);
        return false;
      }
      if (!post) {
        FailJob("the results closed before the tap to continue");
        return true;
      }
      // The city, back by day, opens a held job's pre-job screen over the
      // results; a tap beside it closes it, as a player would. (The back
      // key would close the results too.)
      if (auto* pre = Live<game::PreJobController>(); pre && Up(pre->gameObject())) {
        game::PopupsManager* popups = game::PopupsManager::Existing();
        if (popups && popups->Background &&
            TapOnScreenWhenSeen(popups->Background->gameObject(), preJobSeenAt_)) {
          SayJob("closed the pre-job screen the city opened over the results");
          preJobSeenAt_ = -1;
        }
        return false;
      }
      if (!Up(post->TapToContinue.get())) return false;
      // Again after a while, should the tap not have reached it.
      if (TapOnScreenWhenSeen(post->gameObject(), jobSeenAt_)) jobSeenAt_ = -1;
      return false;
    }
    case JobStep::Coins: {
      game::PostJobController* post = game::PostJobController::Instance();
      // The clock is set anew as long as the results are up or the totals reload. If the last of
      // these ends at second 20, the coins are read at second 21.
      if ((post && Up(post->gameObject())) || game::CurrencyManager::Loading()) {
        jobStepAt_ = engine::Time::time();
        return false;
      }
      if (engine::Time::time() - jobStepAt_ < kCoinsSettleSeconds) return false;
      coinsAfter_ = game::CurrencyManager::Coins();
      SayJob("coins before " + std::to_string(coinsBefore_) + ", after " +
             std::to_string(coinsAfter_));
      // False after the newspaper job, as the dart round then begins, and true after the dart
      // round.
      return RoundDone();
    }
    case JobStep::Done:
    case JobStep::Night:
    case JobStep::Failed:
      return true;
  }
  return false;
}

// Writes down the round before its fields are cleared, in the form "Baker played, salary 120,
// coins 500 -> 620". After the first round it sends the state machine back to OpenJobs with round_
// at Dart, which makes the steps look for a dart job.
bool Autoplay::RoundDone() {
  rounds_.push_back(jobName_ + " played, salary " + std::to_string(savedSalary_) + ", coins " +
                    std::to_string(coinsBefore_) + " -> " + std::to_string(coinsAfter_));
  if (round_ == Round::Dart) {
    job_ = JobStep::Done;
    return true;
  }
  round_ = Round::Dart;
  job_ = JobStep::OpenJobs;
  jobTapped_ = false;
  jobSeenAt_ = -1;
  jobStepAt_ = engine::Time::time();
  jobName_.clear();
  quizJob_ = false;
  savedSalary_ = 0;
  return false;
}

// Finds a job place in the city that is shown and whose job is set in the dart scene. Null when
// there is none; PlayJob then waits a while and turns to the newspaper.
engine::GameObject* Autoplay::DartPlace() {
  engine::GameObject* places = Named("PinPoints");
  if (!places) return nullptr;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false)) {
    if (place->PinpointType != game::PinPointTypes::JOB_GAME || !place->IsShown()) continue;
    const game::Job* job = game::JobsManager::GetJob(place->ObjectId);
    if (job && job->SceneName == kDartScene) return place->gameObject();
  }
  return nullptr;
}

// Plays by hand states, at most one per call, so that press, drag and release fall into separate
// updates and the game can move the dart in between. True as long as there is something left to
// do; false once finish was tapped and the controller is gone.
bool Autoplay::PlayDarts() {
  engine::InputSystem& input = engine::World::Current().input();
  // Looked at before the board, because the popup comes up while the dart controller may still
  // exist.
  if (game::MiniGameEndedPopup* popup = game::MiniGameEndedPopup::Instance();
      popup && Up(popup->gameObject())) {
    auto* finish = Live<game::MiniGameEndedFinishButtonScript>();
    if (finish && TapOnScreenWhenSeen(finish->gameObject(), jobSeenAt_)) {
      // Again after a while, should the tap not have reached it.
      jobSeenAt_ = -1;
      if (!finishTapped_)
        SayJob("the end popup: earned " + std::to_string(popup->Earned) + ", diploma " +
               (popup->Success ? "earned" : "not earned") + "; tapped finish");
      finishTapped_ = true;
    }
    return true;
  }
  auto* game = Live<game::DartController>();
  // Finished, the game's scene goes for the city.
  if (!game) return !finishTapped_;
  if (!game->canClick) {
    // Time ran out in mid-throw: the hand lets go.
    if (hand_ == Hand::Pressed || hand_ == Hand::Aiming) {
      // The press made earlier needs its release, or the input would go on seeing a finger held
      // down.
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerUp(*at);
      hand_ = Hand::Free;
    }
    auto* start = Live<game::MiniGameStartButton>();
    if (start && Up(start->gameObject()) && TapOnScreenWhenSeen(start->gameObject(), jobSeenAt_)) {
      // Again after a while, should the tap not have reached it.
      jobSeenAt_ = -1;
      if (!introTapped_) SayJob("the intro shows " + game->JobName + "; tapped its start");
      introTapped_ = true;
    }
    return true;
  }
  game::DartAmmo* ammo = game->dartAmmo.get();
  game::CashCounterScript* cash = game->CashCounter.get();
  if (!ammo || !cash) return true;
  const engine::Vector3 centre = game::DartController::kBoardCentre;
  // Unscaled time, so the hand's waits do not depend on the game's time scale.
  const double now = engine::Time::unscaledTime();
  switch (hand_) {
    case Hand::Free: {
      // The next dart is in hand once it has slid in.
      if (glm::distance(ammo->transform()->localPosition(), game::DartAmmo::kStackRest) > 0.01f)
        return true;
      auto* collider = ammo->GetComponent<engine::Collider2D>();
      if (!collider) return true;
      std::optional<engine::Vector2> at = TextView::WorldToScreen(
          {TextView::TapPoint(*collider).x, TextView::TapPoint(*collider).y});
      if (!at) return true;
      input.PointerDown(*at);
      hand_ = Hand::Pressed;
      return true;
    }
    case Hand::Pressed: {
      // The dart flies from three units above the finger.
      finger_ = {centre.x, centre.y - game::DartAmmo::kLift};
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerMove(*at);
      aimedAt_ = now;
      hand_ = Hand::Aiming;
      return true;
    }
    case Hand::Aiming: {
      const float off = glm::distance(ammo->transform()->position(), centre);
      // Holds on until the dart is closer to the centre than kAimSlack, but lets go after
      // kAimSeconds even if it is not, so that a dart that does not settle cannot hold up the
      // game.
      if (off >= kAimSlack && now - aimedAt_ < kAimSeconds) return true;
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerUp(*at);
      // Holds a distance from the centre, not a time.
      releasedAt_ = off;
      earnedBefore_ = cash->CashAmount;
      // Used a second time: from here on it is the moment of the throw, which the next state
      // measures from.
      aimedAt_ = now;
      hand_ = Hand::Thrown;
      return true;
    }
    case Hand::Thrown: {
      // Gives the throw time to be paid before the difference is read: 30 earned before and 45 now
      // prints "paid 15.00".
      if (now - aimedAt_ < game::DartAmmo::kStackSlideSeconds) return true;
      ++throws_;
      std::ostringstream line;
      line.setf(std::ios::fixed);
      line.precision(2);
      line << "dart " << throws_ << " let go " << releasedAt_ << " from the centre: paid "
           << cash->CashAmount - earnedBefore_ << ", earned " << cash->CashAmount;
      SayJob(line.str());
      hand_ = Hand::Free;
      return true;
    }
  }
  return true;
}

// One call of play for whichever kind of job is running. True while it goes on, false when it is
// over and the results are due.
bool Autoplay::PlayRunningJob() {
  // After finish was tapped the dart controller may be gone, so the flag still leads to PlayDarts,
  // which then reports the end.
  if (Live<game::DartController>() || (round_ == Round::Dart && finishTapped_)) return PlayDarts();
  if (quizJob_) {
    game::QuestionController* quiz = Live<game::QuestionController>();
    if (!game::QuestionController::IsShown() || !quiz) return false;
    const int number = quiz->currentQuestionNumber;
    // Skips the question already answered until the next number comes, and keeps the number inside
    // the list before it is used as an index.
    if (!quiz->mayClick || number == answeredQuestion_ || number < 0 ||
        number >= static_cast<int>(quiz->questions.size()))
      return true;
    const game::Question& question = quiz->questions[static_cast<size_t>(number)].question;
    // Stays at 0 when no answer is marked correct; the first one is then tapped and told as
    // "(wrong)".
    size_t slot = 0;
    for (size_t i = 0; i < question.answers.size(); ++i)
      if (question.answers[i].correct) {
        slot = i;
        break;
      }
    // The answer's button may not be there yet; this waits for it and does not index past the end.
    if (slot >= quiz->answerObjects.size()) return true;
    if (!TapOnScreenWhenSeen(quiz->answerObjects[slot].get(), jobSeenAt_)) return true;
    jobSeenAt_ = -1;
    answeredQuestion_ = number;
    const bool right = slot < question.answers.size() && question.answers[slot].correct;
    SayJob("question " + std::to_string(number + 1) + " of " +
           std::to_string(quiz->questions.size()) + ": " + question.question + " -> " +
           std::to_string(slot + 1) + " " +
           (slot < question.answers.size() ? question.answers[slot].answer : std::string()) +
           (right ? " (right)" : " (wrong)"));
    return true;
  }
  game::JobGameController* game = game::JobGameController::Instance();
  if (!game || game->ended) return false;
  for (game::JobGameItem* item : engine::FindObjectsOfType<game::JobGameItem>()) {
    if (item->taken || !Up(item->gameObject())) continue;
    // One dwell mark serves for all items, so they are taken one at a time: the call ends here
    // until this one is tapped.
    if (!TapOnScreenWhenSeen(item->gameObject(), jobSeenAt_)) return true;
    jobSeenAt_ = -1;
    ++itemsTaken_;
    // Adds this item's pay to the earnings read now: 30 earned and 10 an item print 40.
    SayJob("took item " + std::to_string(itemsTaken_) + "; earned " +
           std::to_string(game->earnings + game->SalaryPerItem));
    return true;
  }
  return true;
}

}  // namespace trekvale
