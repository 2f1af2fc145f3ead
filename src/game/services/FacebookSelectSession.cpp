/*
 * Builds and fills the dialog that compares server and device progress, then carries the player's
 * choice into a second link request. Show creates it from the template, a button calls
 * KeepServerUser or KeepDeviceUser, and both end in Choose, which starts closing the dialog and
 * calls Trekvale with the chosen type. The callback given to Show travels with the dialog and is
 * handed to that request, so the caller hears the result of the link, not of the tap.
 */
#include "game/services/FacebookSelectSession.h"

#include <cstdio>
#include <memory>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/DateTime.h"
#include "game/common/SceneKit.h"
#include "game/services/FacebookSelectSessionButton.h"
#include "game/services/Trekvale.h"

namespace game {
namespace {

constexpr const char* kNoDialogLog = "The progress choice dialog could not be opened";

using scene::Label;

// The button needs a collider to be hit by a tap, its own choice and a reference back to the
// dialog; without that reference its clicks do nothing.
FacebookSelectSessionButton* Button(const std::string& name, engine::Transform* parent,
                                    engine::Vector3 pos, FbConnectType type,
                                    FacebookSelectSession* dialog) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->transform()->set_localPosition(pos);
  o->AddComponent<engine::BoxCollider2D>()->size = {3, 1};
  auto* button = o->AddComponent<FacebookSelectSessionButton>();
  button->ConnectType = type;
  button->SelectSession = dialog;
  return button;
}

std::string Text(const Json& obj, const char* key) { return JsonReader::String(obj, key); }

}  // namespace

// The server's values stand on the left at x = -3 and the device's on the right at x = 3, each
// above the button that keeps them. The animator moves from Open to Closed once the close flag is
// set, as Choose does.
engine::GameObject* FacebookSelectSession::BuildTemplate() {
  using engine::GameObject;
  GameObject* root = GameObject::Create("FacebookSelectSession");
  auto* dialog = root->AddComponent<FacebookSelectSession>();
  dialog->animator = root->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "FacebookSelectSession";
  controller->AddState("Open");
  controller->AddState("Closed");
  controller->AddParameter(kCloseFlag, engine::AnimatorParameterType::Bool);
  controller->AddTransition("Open", "Closed").When(engine::AnimatorCondition::Mode::If, kCloseFlag);
  dialog->animator->set_controller(controller);
  engine::Transform* t = root->transform();
  dialog->ServerLocationName = Label("ServerLocationName", t, {-3, 2, 0});
  dialog->ServerStars = Label("ServerStars", t, {-3, 1, 0});
  dialog->ServerDate = Label("ServerDate", t, {-3, 0, 0});
  dialog->DeviceLocationName = Label("DeviceLocationName", t, {3, 2, 0});
  dialog->DeviceStars = Label("DeviceStars", t, {3, 1, 0});
  Button("KeepServerButton", t, {-3, -2, 0}, FbConnectType::Server, dialog);
  Button("KeepDeviceButton", t, {3, -2, 0}, FbConnectType::Device, dialog);
  return root;
}

FacebookSelectSession* FacebookSelectSession::Show(std::function<void(bool)> saveCallback,
                                                   const Json& serverUserObj, bool apple) {
  engine::GameObject* obj = engine::Instantiate(engine::Resources::Load(kTemplatePath));
  FacebookSelectSession* dialog = obj ? obj->GetComponent<FacebookSelectSession>() : nullptr;
  if (!dialog) {
    // Without a dialog no choice can come, so the link ends here.
    engine::Debug::LogError(kNoDialogLog);
    // An object that loaded but lacks the component is destroyed, so that no dead dialog stays on
    // screen.
    if (obj) engine::Destroy(obj);
    if (saveCallback) saveCallback(false);
    return nullptr;
  }
  dialog->saveCallback = std::move(saveCallback);
  dialog->Apple = apple;
  const std::string culture = engine::World::Current().device().cultureName;
  if (auto* l = dialog->ServerLocationName.get()) l->text = Text(serverUserObj, "location_name");
  if (auto* l = dialog->ServerStars.get()) l->text = Text(serverUserObj, "stars");
  if (auto* l = dialog->ServerDate.get())
    l->text = ShortDate(JsonReader::Long(serverUserObj, "last_change_date"), culture);
  // The device's side is read from the same reply, under its own "device_" keys, rather than from
  // local state.
  if (auto* l = dialog->DeviceStars.get()) l->text = Text(serverUserObj, "device_stars");
  if (auto* l = dialog->DeviceLocationName.get())
    l->text = Text(serverUserObj, "device_location_name");
  return dialog;
}

// Works on the UTC date, without a shift to local time. For 1709769600 (7 March 2024) it gives
// "3/7/2024" for en-US, "07.03.2024" for de-DE, "07/03/2024" for fr-FR and "2024-03-07" for ja-JP.
std::string FacebookSelectSession::ShortDate(int64_t unixSeconds, const std::string& cultureName) {
  const DateTime date =
      DateTime(DateTime::UnixEpochTicks).AddSeconds(static_cast<double>(unixSeconds));
  const int y = date.Year(), m = date.Month(), d = date.Day();
  char buf[32];
  // A culture without a hyphen, such as "de", is taken whole as the language, because substr then
  // runs to the end.
  const std::string language = cultureName.substr(0, cultureName.find('-'));
  // This case has to come before the language tests, or the "en" branch below would put the day
  // first for en-US as well.
  if (cultureName == "en-US") {
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", m, d, y);
  } else if (language == "de" || language == "fi" || language == "ru" || language == "nb") {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
  } else if (language == "en" || language == "fr" || language == "es" || language == "it" ||
             language == "pt") {
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  }
  return buf;
}

FacebookSelectSession::Hooks& FacebookSelectSession::hooks() {
  static Hooks h;
  return h;
}

void FacebookSelectSession::KeepDeviceUser() { Choose(static_cast<int>(FbConnectType::Device)); }

void FacebookSelectSession::KeepServerUser() {
  // Choose makes the same test, but only after this method would have dropped the achievements.
  // Without it, tapping this button after keeping the device's progress would still discard them.
  if (chosen_) return;
  // The achievements belong to the progress being replaced: load them anew.
  if (hooks().forgetAchievements) hooks().forgetAchievements();
  Choose(static_cast<int>(FbConnectType::Server));
}

void FacebookSelectSession::Choose(int connectType) {
  // A second tap while the dialog closes must not link twice.
  if (chosen_) return;
  chosen_ = true;
  if (auto* a = animator.get()) a->SetBool(kCloseFlag, true);
  const auto type = static_cast<FbConnectType>(connectType);
  if (Apple)
    Trekvale::ConnectToAppleId(saveCallback, type);
  else
    Trekvale::ConnectToFacebook(saveCallback, type);
  // The object stays for kDestroyDelay seconds so that the closing animation can play. The link
  // request has already started and does not wait for it.
  engine::Destroy(gameObject(), kDestroyDelay);
}

}  // namespace game
