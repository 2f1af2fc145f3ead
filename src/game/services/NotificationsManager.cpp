/*
 * Keeps a single persistent manager object and follows the text routes of notifications.
 * HandleRoute is static and needs no manager: it splits the route, picks the action by the first
 * field and checks the second before anything is opened. Links go to the system, scenes to the
 * scene loader and popups to the popup manager.
 */
#include "game/services/NotificationsManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "platform/SystemServices.h"

namespace game {
namespace {

constexpr char kFieldSeparator = ';';
constexpr const char* kHttp = "http://";
constexpr const char* kHttps = "https://";
constexpr const char* kRefusedLinkLog =
    "A notification's link is not an http or https address; not opened: ";
constexpr const char* kUnknownSceneLog = "A notification names a scene the game doesn't have: ";

std::vector<std::string> Split(const std::string& route) {
  // Starting with one empty field means the result is never empty: "" gives one empty field, and
  // "A;B;" gives "A", "B" and "".
  std::vector<std::string> fields(1);
  for (char c : route) {
    if (c == kFieldSeparator)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  // The length is checked first because std::equal reads as many characters of the text as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values, which a plain char can hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsWebAddress(const std::string& url) {
  return (StartsWithNoCase(url, kHttp) && url.size() > std::string_view(kHttp).size()) ||
         (StartsWithNoCase(url, kHttps) && url.size() > std::string_view(kHttps).size());
}

bool IsKnownScene(const std::string& name) {
  return !name.empty() && (engine::World::Current().scenes().IsRegistered(name) ||
                           engine::ContentBundles::IsSceneRegistered(name));
}

}  // namespace

NotificationsManager* NotificationsManager::Instance() {
  return engine::InstanceSlot<NotificationsManager>().get();
}

void NotificationsManager::Init(bool refreshIfInstanceExists) {
  if (NotificationsManager* existing = Instance()) {
    if (refreshIfInstanceExists) existing->Refresh();
    return;
  }
  engine::GameObject::Create(kObjectName)->AddComponent<NotificationsManager>();
}

void NotificationsManager::Awake() {
  auto& slot = engine::InstanceSlot<NotificationsManager>();
  // The first manager keeps the slot; a later one destroys its own object and leaves the slot
  // untouched.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
}

void NotificationsManager::Refresh() {}

bool NotificationsManager::HandleRoute(const std::string& route) {
  std::vector<std::string> fields = Split(route);
  // A head without a target is no route, so "PUSH_NOTIFICATION" stops here. Fields after the
  // second are ignored.
  if (fields.size() < 2) return false;
  const std::string& head = fields[0];
  const std::string& target = fields[1];
  if (head == kExternalRoute) {
    if (!IsWebAddress(target)) {
      engine::Debug::LogWarning(kRefusedLinkLog + target);
      return false;
    }
    platform::SystemServices::Current().OpenUrl(target);
    return true;
  }
  bool scene = head == kOpenSceneRoute;
  bool popup = head == kOpenAbPopupRoute || head == kOpenPopupRoute;
  if (!scene && !popup) return false;
  // Popups are scenes too, so both kinds pass this check before loading.
  if (!IsKnownScene(target)) {
    engine::Debug::LogWarning(kUnknownSceneLog + target);
    return false;
  }
  if (scene)
    SceneLoadingScript::Load(target, true, false);
  else
    PopupsManager::Instance()->ShowAssetBundlePopup(target);
  return true;
}

}  // namespace game
