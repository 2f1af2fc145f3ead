#include "Autoplay.h"

#include <algorithm>
#include <sstream>

#include "GameDescribers.h"
#include "TextView.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/net/ConnectionTester.h"
#include "game/net/SimplePopupHandler.h"
#include "game/services/GDPRPopup.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/LanguageSettings.h"
#include "game/services/SettingsLanguageItem.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsPopup.h"
#include "game/services/SettingsPopupProfile.h"
#include "game/services/SettingsPopupSettings.h"
#include "game/services/ToggleButton.h"
#include "game/startup/Player.h"
#include "game/startup/RegistrationQuickstartButtonScript.h"
#include "game/startup/SceneLoadingScript.h"
#include "game/startup/StartupScript.h"
#include "game/startup/StreamCinematic.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

constexpr const char* kAcceptButton = "AcceptButton";
// The scripts whose replies the settings flow prints.
constexpr const char* kWatchedScripts[] = {
    game::SettingsPopupProfile::kLoadScript, game::SettingsPopupProfile::kSaveScript,
    game::SettingsLanguagePopup::kScript, game::LanguageSettings::kScript};

engine::GameObject* Named(const char* name) { return engine::GameObject::Find(name); }

template <typename T>
T* Live() {
  return engine::FindObjectOfType<T>();
}

}  // namespace

Autoplay::Autoplay(std::ostream& out, double limitSeconds)
    : out_(out), limit_(limitSeconds), startedAt_(engine::Time::realtimeSinceStartup()) {
  sink_ = std::make_shared<std::ostream*>(&out_);
  listener_ = engine::World::Current().scenes().OnSceneLoaded(
      [this](engine::Scene& scene, engine::LoadSceneMode) { SceneEntered(scene.name()); });
}

Autoplay::~Autoplay() {
  *sink_ = nullptr;
  engine::World::Current().scenes().RemoveListener(listener_);
}

void Autoplay::SceneEntered(const std::string& name) {
  if (name.empty()) return;
  scenes_.push_back(name);
  out_ << kScenePrefix << name << std::endl;
}

bool Autoplay::InCity() const {
  const auto& city = game::Player::Data().currentCitySceneName;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  game::CityController* controller = game::CityController::Instance();
  return city && active && active->name() == *city && controller && controller->initiated &&
         !game::SceneLoadingScript::IsShown();
}

bool Autoplay::Tap(engine::GameObject* target) {
  engine::Camera* cam = TextView::TapCamera();
  if (!cam || !target || !target->activeInHierarchy()) return false;
  for (engine::Collider2D* c : target->GetComponents<engine::Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    engine::Vector3 point = TextView::TapPoint(*c);
    if (engine::Physics2D::OverlapPoint({point.x, point.y}) != c) return false;
    engine::Vector3 at = cam->WorldToScreenPoint(point);
    engine::InputSystem& input = engine::World::Current().input();
    input.PointerDown({at.x, at.y});
    input.PointerUp({at.x, at.y});
    return true;
  }
  return false;
}

bool Autoplay::TapWhenSeen(engine::GameObject* target, double& seenAt) {
  if (!target || !target->activeInHierarchy()) {
    seenAt = -1;
    return false;
  }
  const double now = engine::Time::time();
  if (seenAt < 0) seenAt = now;
  if (now - seenAt < kDwellSeconds) return false;
  return Tap(target);
}

bool Autoplay::Update() {
  if (finished_) return true;
  const bool connectionChecked = ReportConnection();
  if (settingsStarted_ || InCity()) {
    settingsStarted_ = true;
    WatchReplies();
    const bool over = PlaySettings();
    // A tap delivered here may have posted at once.
    WatchReplies();
    const bool campaignsCounted = ReportCampaigns();
    // The city is told last, when its places have had the settings' time
    // to come up.
    if (over && connectionChecked && campaignsCounted && ReportCity()) {
      Finish(true, "");
      return true;
    }
  }
  if (auto* popup = game::SimplePopupHandler::SimplePopupInstance()) {
    Finish(false, "the game showed \"" + popup->title + "\": " + popup->text);
    return true;
  }
  if (engine::Time::realtimeSinceStartup() - startedAt_ > limit_) {
    PrintWaitingRoutines();
    std::ostringstream why;
    why << "gave up after " << limit_ << " s";
    if (settingsStarted_) why << " in the settings, at " << StepName();
    Finish(false, why.str());
    return true;
  }

  if (settingsStarted_) return false;
  if (auto* cinematic = Live<game::StreamCinematic>(); cinematic && cinematic->IsPlaying)
    introPlayed_ = true;

  if (!consentAccepted_) {
    if (auto* gdpr = Live<game::GDPRPopup>();
        gdpr && gdpr->Container && gdpr->Container->activeInHierarchy()) {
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

void Autoplay::WatchReplies() {
  std::erase_if(watched_, [](const engine::Ref<game::WwwManager>& r) { return !r; });
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call || !call->jsonCallback) continue;
    const std::string script = game::WwwManager::ScriptName(call->url);
    if (std::find(std::begin(kWatchedScripts), std::end(kWatchedScripts), script) ==
        std::end(kWatchedScripts))
      continue;
    if (std::any_of(watched_.begin(), watched_.end(),
                    [&](const engine::Ref<game::WwwManager>& w) { return w.get() == call.get(); }))
      continue;
    watched_.push_back(call);
    call->jsonCallback =
        [sink = sink_, answers = answers_, script,
         original = std::move(call->jsonCallback)](const std::optional<game::Json>& reply) {
          if (std::ostream* out = *sink)
            *out << kSettingsPrefix << script << " answered "
                 << (reply ? game::WwwManager::LoggedBody(reply->dump()) : "nothing") << std::endl;
          if (original) original(reply);
          ++(*answers)[script];
        };
  }
}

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
  auto next = [this](Settings step) {
    settings_ = step;
    tapped_ = false;
    stepSeenAt_ = -1;
    const char* waitsFor = step == Settings::Profile ? game::SettingsPopupProfile::kLoadScript
                           : step == Settings::Save  ? game::SettingsPopupProfile::kSaveScript
                                                     : "";
    answersBefore_ = (*answers_)[waitsFor];
  };
  auto answered = [this](const char* script) { return (*answers_)[script] > answersBefore_; };
  auto tap = [this](engine::GameObject* target) {
    if (!tapped_ && TapWhenSeen(target, stepSeenAt_)) tapped_ = true;
    return tapped_;
  };
  game::AudioHandler* audio = game::AudioHandler::Instance();
  auto* settingsTab = Live<game::SettingsPopupSettings>();
  switch (settings_) {
    case Settings::Open:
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
      if (!audio || (audio->MusicVolume() == game::SettingsPopupSettings::kFullVolume) != on)
        return false;
      std::ostringstream line;
      line << "music " << (on ? "on" : "off") << "; MusicVolume = " << audio->MusicVolume()
           << " dB, CHANGED_SETTINGS = "
           << PlayerPrefs::GetInt(game::StartupScript::kChangedSettingsPref);
      Say(line.str());
      next(on ? Settings::Profile : Settings::MusicOn);
      return false;
    }
    case Settings::Profile: {
      if (!tap(Named("ProfileButton"))) return false;
      auto* profile = Live<game::SettingsPopupProfile>();
      if (!profile || !profile->UsernameTextField) return false;
      if (!answered(game::SettingsPopupProfile::kLoadScript)) return false;
      // Typing is the keyboard's part; the fields take the texts directly.
      const std::string uid = game::WwwManager::UID().value_or("0");
      savedName_ = "traveller" + uid;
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
      if (!Named("LanguageRow")) {
        // Back to the settings tab first.
        if (header && TapWhenSeen(header, stepSeenAt_)) stepSeenAt_ = -1;
        return false;
      }
      if (!tap(Named("LanguageRow"))) return false;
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
      if (Live<game::SettingsPopup>() || !InCity()) return false;
      Say("closed the settings popup");
      next(Settings::Done);
      return true;
    case Settings::Done:
      return true;
  }
  return false;
}

bool Autoplay::ReportCampaigns() {
  if (campaignsReported_) return true;
  const std::optional<size_t> count = game::KelmCPEManager::CampaignCount();
  if (!count) return false;
  campaignsReported_ = true;
  out_ << kCampaignsPrefix << *count << std::endl;
  return true;
}

bool Autoplay::ReportCity() {
  if (cityReported_) return true;
  const std::optional<CityView> city = ReadCity();
  if (!city) return false;
  cityReported_ = true;
  out_ << kCityPrefix << city->name << "; coins " << city->coins << ", tickets " << city->tickets
       << ", energy " << city->energy << "/" << city->maxEnergy << "; game day " << city->gameDay
       << ", " << (city->night ? "night" : "day") << ", weather " << city->weather << "; places:";
  for (size_t i = 0; i < city->places.size(); ++i) out_ << (i ? ", " : " ") << city->places[i];
  if (city->places.empty()) out_ << " none shown";
  out_ << std::endl;
  return true;
}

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

void Autoplay::Stop(const std::string& why) {
  if (!finished_) Finish(false, why);
}

void Autoplay::Finish(bool arrived, const std::string& why) {
  finished_ = true;
  arrived_ = arrived;
  why_ = why;
  out_ << Summary() << std::endl;
}

std::string Autoplay::Summary() const {
  std::ostringstream s;
  s << kSummaryPrefix;
  if (arrived_) {
    s << "arrived in " << game::Player::Data().currentCitySceneName.value_or("?");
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
  return s.str();
}

}  // namespace trekvale
