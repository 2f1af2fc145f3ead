/*
 * Forwards every static preference call to the store of the world that is current at the time of
 * the call and holds no state of its own, so the same key can read differently once another world
 * is current.
 */
#include "engine/PlayerPrefs.h"

#include "engine/World.h"

namespace engine {
namespace {
// Looked up anew on each call; a kept reference would tie later calls to one world's store.
PrefsStore& Store() { return World::Current().prefs(); }
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) {
  return Store().GetFloat(key, def);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return Store().GetString(key, def);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace engine
