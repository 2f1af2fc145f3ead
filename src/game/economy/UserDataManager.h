#pragma once
// The player's user-data record: one JSON document per player on the
// backend (piggy bank, season pass, trip progress), loaded once a session
// and held in memory. Every change marks it dirty; dirty data goes back
// whole at most once per save window, at once when forced, and always when
// the app loses focus or quits. A refused write is sent again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"
#include "game/common/MonoSingleton.h"
#include "game/common/UserPassData.h"
#include "game/economy/PiggybankData.h"

namespace game {

struct UserLocationTripData {
  int64_t LocationId = 0;  // city id
  int CurrentStepOrder = 0;
  int CurrentStepTries = 0;

  bool operator==(const UserLocationTripData&) const = default;
};

struct UserTripsData {
  std::optional<std::vector<UserLocationTripData>> LocationTrips;

  bool operator==(const UserTripsData&) const = default;
};

struct UserAdditionalData {
  std::optional<PiggybankData> Piggybank;
  std::optional<UserPassData> Pass;
  std::optional<UserTripsData> Trips;

  // Names match without regard to case, unknown members are ignored, and
  // absent or null members keep their defaults. A member of the wrong type
  // fails the whole record (none, the reason in `error`), so a bad reply is
  // never taken for the player's data.
  static std::optional<UserAdditionalData> FromJson(const Json& value, std::string& error);
  // Members in declaration order, absent parts as null.
  OrderedJson ToJson() const;

  bool operator==(const UserAdditionalData&) const = default;
};

using UserAdditionalDataBackendResponse = SimpleBackendResponse<UserAdditionalData>;

class UserDataManager : public MonoPersistentSingleton<UserDataManager> {
 public:
  static constexpr const char* kLoadScript = "get_user_additional_info.php";
  static constexpr const char* kSaveScript = "set_user_additional_info.php";
  static constexpr const char* kDataField = "data";
  // The piggy amount at load time, as decimal text; the piggy HUD button
  // reads and rewrites it.
  static constexpr const char* kLastSeenPiggyScorePref = "LAST_SEEN_PIGGY_SCORE";
  static constexpr const char* kPiggyIncreasedLog = "Piggy increased: ";
  // Load reply code: nothing stored for this player yet.
  static constexpr int kCodeNoRecord = 1;
  // Save reply code: the backend will never take this record (its pass
  // claims more than it earned), so it is not sent again.
  static constexpr int kCodeNotAllowed = 24;
  static constexpr const char* kSaveNotAllowedLog =
      "The user data was not saved: the backend will not take it; the stored record is loaded "
      "again";

  // The record has changes the backend has not accepted yet.
  bool IsDirty = false;
  // Length of the save window, seconds.
  double backendUpdateMinInterval = 10;
  // Real time (seconds since start) of the last write request.
  double lastSave = 0;
  // Real time before which no unforced write goes out.
  double nextSaveTime = 0;
  // A load request is under way.
  bool pendingInit = false;

  // Loads the record unless it has been loaded this session.
  static void Init();
  // Posts the load; nothing without a "uid" preference or while a load runs.
  void LoadAdditionalData();
  // Writes the whole record when forced, or when dirty and the save window
  // has closed. Nothing while no record is loaded.
  void SaveAdditionalData(bool force = false);
  // Marks the record changed (opening a save window when none is open) and
  // tries to save.
  static void SetDirty(bool forceSave = false);
  bool CanUpdateBackend() const;

  // The record, or null while none is loaded. Pointers into it stay valid
  // until a load replaces it.
  static UserAdditionalData* AdditionalData();
  // The record has been loaded this session. Cleared (with the object
  // destroyed) when an account link takes the server's progress.
  static bool& Initialized();

  // The pass, a new free season-1 pass when the record has none (not marked
  // dirty); null while no record is loaded.
  static UserPassData* GetPassData();
  static void SetPassData(const UserPassData& passData);
  static void ResetPassData(int season);

  // The piggy bank, replaced by an empty one when missing or expired; a full
  // one starts its purchase window. Null while no record is loaded.
  static PiggybankData* GetPiggybankData();
  // Fills the piggy bank once the game day has reached its first day.
  static void IncreasePiggy(int64_t amount);
  static void SetPiggySeen();
  static void SetPiggyFullSeen();
  static void ResetPiggybank();

  // The trips, an empty record (marked dirty) when missing; null while no
  // record is loaded.
  static UserTripsData* GetUserTrips();

  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;

 private:
  void HandleLoadReply(const std::optional<std::string>& reply);
  void HandleSaveReply(const std::optional<std::string>& reply);
};

}  // namespace game
