#pragma once
// The local preferences store: int, float and string values by key, kept in
// SQLite (WAL) in the persistent data folder. Every change is committed at
// once, so a crash right after a set loses nothing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Owner-only access for what holds secrets: the preferences (session
// secrets) and the settings file (keys). Neither touches a folder that every
// user shares (sticky, like /tmp) nor anything another user owns.
//
// Makes the folder and its missing parents; the folder itself is made 0700,
// or loses its group and other permissions when it exists. Throws
// std::runtime_error when it cannot be made; returns why its mode stays
// wider, none when it is private.
std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder);
// An existing file or folder loses its group and other permissions; a
// missing one stays missing. Returns why it could not, none when done.
std::optional<std::string> RestrictToOwner(const std::filesystem::path& path);

// The store file is made 0600, and so are its write-ahead log and shared
// memory files, which take the file's mode; wider ones found are tightened.
class PrefsStore {
 public:
  // Opens or creates the store file; throws std::runtime_error when the
  // file cannot be opened.
  explicit PrefsStore(const std::filesystem::path& file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key holds one type; asking for another type gives the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Changes are already committed; kept for callers that ask for it.
  void Save();
  std::vector<std::string> Keys() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The static-looking calls the game uses, over the current world's store.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
