#include "Autoplay.h"

#include <sstream>

#include "TextView.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/net/SimplePopupHandler.h"
#include "game/services/GDPRPopup.h"
#include "game/startup/Player.h"
#include "game/startup/RegistrationQuickstartButtonScript.h"
#include "game/startup/SceneLoadingScript.h"
#include "game/startup/StreamCinematic.h"

namespace trekvale {
namespace {

constexpr const char* kAcceptButton = "AcceptButton";

template <typename T>
T* Live() {
  return engine::FindObjectOfType<T>();
}

}  // namespace

Autoplay::Autoplay(std::ostream& out, double limitSeconds)
    : out_(out), limit_(limitSeconds), startedAt_(engine::Time::realtimeSinceStartup()) {
  listener_ = engine::World::Current().scenes().OnSceneLoaded(
      [this](engine::Scene& scene, engine::LoadSceneMode) { SceneEntered(scene.name()); });
}

Autoplay::~Autoplay() { engine::World::Current().scenes().RemoveListener(listener_); }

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
  if (InCity()) {
    Finish(true, "");
    return true;
  }
  if (auto* popup = game::SimplePopupHandler::SimplePopupInstance()) {
    Finish(false, "the game showed \"" + popup->title + "\": " + popup->text);
    return true;
  }
  if (engine::Time::realtimeSinceStartup() - startedAt_ > limit_) {
    PrintWaitingRoutines();
    std::ostringstream why;
    why << "gave up after " << limit_ << " s";
    Finish(false, why.str());
    return true;
  }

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
  return s.str();
}

}  // namespace trekvale
