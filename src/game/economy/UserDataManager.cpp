/*
 * Loads the player's record from the backend, hands out pointers into it and posts it back whole
 * after changes. The record and its loaded flag are kept in the world's state, while the dirty
 * flag, the save window and the pending-load flag belong to the manager object. JSON passes
 * through MemberReader and the Read functions on the way in and the Write functions on the way
 * out, with the same field names for both. The feature methods get the record through Loaded, so
 * they change nothing until a load has succeeded. SetDirty notes a change, and Update posts it
 * once the window has closed.
 */
#include "game/economy/UserDataManager.h"

#include <limits>
#include <string_view>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

// Field names of the stored record.
constexpr const char* kPiggybank = "Piggybank";
constexpr const char* kPass = "Pass";
constexpr const char* kTrips = "Trips";
constexpr const char* kExpiresAt = "ExpiresAt";
constexpr const char* kAmount = "Amount";
constexpr const char* kSeen = "Seen";
constexpr const char* kSeenFull = "SeenFull";
constexpr const char* kSeason = "Season";
constexpr const char* kTier = "Tier";
constexpr const char* kTokens = "Tokens";
constexpr const char* kClaimedTiers = "ClaimedTiers";
// Used at two levels: the pass has a Missions object, and that object has a Missions list, so an
// element's path reads data.Pass.Missions.Missions[0].
constexpr const char* kMissions = "Missions";
constexpr const char* kMissionType = "MissionType";
constexpr const char* kReward = "Reward";
constexpr const char* kTarget = "Target";
constexpr const char* kCurrent = "Current";
constexpr const char* kClaimed = "Claimed";
constexpr const char* kLocationTrips = "LocationTrips";
constexpr const char* kLocationId = "LocationId";
constexpr const char* kCurrentStepOrder = "CurrentStepOrder";
constexpr const char* kCurrentStepTries = "CurrentStepTries";

constexpr const char* kUidPref = "uid";
constexpr long kDirtyCheckFrames = 30;

constexpr const char* kLoadNoReply =
    "The user data was not loaded (no usable reply); it is asked for again later.";
constexpr const char* kLoadRefused = "The user data was not loaded: the backend refused it, code ";
constexpr const char* kLoadNoData = "The user data reply carries no record; nothing was loaded.";
constexpr const char* kLoadUnreadable =
    "The user data reply could not be read; the record stays as it was: ";
constexpr const char* kSaveFailed = "The user data was not saved; it is sent again later.";
constexpr const char* kSaveRefused = "The user data was not saved: the backend refused it, code ";
constexpr const char* kSetPassWithoutRecord =
    "The season pass was not stored: no user data is loaded.";

// Kept per world rather than in the manager, so the record outlasts a manager that is destroyed
// and replaced. A record without initialized set can still be read through AdditionalData, but
// Loaded does not give it out for changes.
struct UserDataState {
  std::optional<UserAdditionalData> record;
  bool initialized = false;
};

UserDataState& S() { return engine::World::Current().State<UserDataState>(); }

double Now() { return engine::Time::realtimeSinceStartup(); }

// Reads the members of one object of the record. Absent and null members
// keep their defaults; the first member that is there but not of its type
// fails the read, naming where it was.
class MemberReader {
 public:
  // error is shared by the whole tree of readers and must be empty at the start, because text in
  // it turns every later read into a no-op. value is held by reference and has to outlive the
  // reader, while the path is kept as its own copy. Failing here on a non-object also keeps Member
  // from searching one.
  MemberReader(const Json& value, std::string path, std::string& error)
      : value_(value), path_(std::move(path)), error_(error) {
    if (!value_.is_object()) Fail("", "is not an object");
  }

  bool ok() const { return error_.empty(); }

  void Long(const char* key, int64_t& out) {
    if (const Json* v = Member(key)) {
      if (auto n = JsonReader::ToLong(*v))
        out = *n;
      else
        Fail(key, "is not a whole number");
    }
  }
  void Int(const char* key, int& out) {
    if (const Json* v = Member(key)) {
      if (auto n = ToInt(*v))
        out = *n;
      else
        Fail(key, "is not a whole number of 32 bits");
    }
  }
  template <class E>
  void Enum(const char* key, E& out) {
    // The number goes through Int, so an absent member turns the default into a number and back
    // unchanged.
    int n = static_cast<int>(out);
    Int(key, n);
    out = static_cast<E>(n);
  }
  void Bool(const char* key, bool& out) {
    if (const Json* v = Member(key)) {
      if (auto b = JsonReader::ToBool(*v))
        out = *b;
      else
        Fail(key, "is not a flag");
    }
  }
  // read(const Json&, path, error) -> optional<T>.
  template <class T, class Read>
  void Part(const char* key, std::optional<T>& out, Read read) {
    // The nested reader writes into the same error_, so a failure deep inside keeps its own path;
    // the general message is used only when read gave no reason.
    if (const Json* v = Member(key)) {
      std::optional<T> part = read(*v, path_ + "." + key, error_);
      if (part)
        out = std::move(part);
      else if (ok())
        Fail(key, "could not be read");
    }
  }
  template <class T, class Read>
  void List(const char* key, std::optional<std::vector<T>>& out, Read read) {
    // The elements go into a local list that is handed over only when every one was read, so a
    // failure leaves out as it was. An absent or null list stays nullopt, which differs from an
    // empty one. A null element is passed to read like any other, and the object readers reject
    // it.
    const Json* v = Member(key);
    if (!v) return;
    if (!v->is_array()) return Fail(key, "is not a list");
    std::vector<T> items;
    for (const Json& element : *v) {
      // items.size() is the index of the element being read, since nothing is skipped: a bad third
      // tier is reported as data.Pass.ClaimedTiers[2].
      std::string where = path_ + "." + key + "[" + std::to_string(items.size()) + "]";
      std::optional<T> item = read(element, where, error_);
      if (!item) {
        if (ok()) error_ = where + " could not be read";
        return;
      }
      items.push_back(std::move(*item));
    }
    out = std::move(items);
  }

  // Gives none instead of cutting the number down: 3000000000 is above 2147483647 and is refused.
  // Static, so that ReadTier can use it for a bare list element.
  static std::optional<int> ToInt(const Json& v) {
    std::optional<int64_t> n = JsonReader::ToLong(v);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(*n);
  }

 private:
  // After the first failure it finds nothing, which is why callers can read all their members in a
  // row and test ok() once at the end.
  const Json* Member(const char* key) const {
    if (!ok()) return nullptr;
    const Json* v = JsonReader::FindIgnoreCase(value_, key);
    return v && !v->is_null() ? v : nullptr;
  }
  void Fail(std::string_view key, std::string_view reason) {
    if (!ok()) return;
    error_ = path_;
    if (!key.empty()) error_ += "." + std::string(key);
    error_ += " " + std::string(reason);
  }

  const Json& value_;
  std::string path_;
  std::string& error_;
};

// Shows the pattern of the object readers: start from the type's defaults, read each member, and
// give up the result as a whole if one of them failed.
std::optional<PiggybankData> ReadPiggy(const Json& v, const std::string& path, std::string& error) {
  MemberReader in(v, path, error);
  PiggybankData p;
  in.Long(kExpiresAt, p.ExpiresAt);
  in.Long(kAmount, p.Amount);
  in.Bool(kSeen, p.Seen);
  in.Bool(kSeenFull, p.SeenFull);
  if (!in.ok()) return std::nullopt;
  return p;
}

std::optional<UserPassMission> ReadMission(const Json& v, const std::string& path,
                                           std::string& error) {
  MemberReader in(v, path, error);
  UserPassMission m;
  in.Enum(kMissionType, m.MissionType);
  in.Int(kReward, m.Reward);
  in.Int(kTarget, m.Target);
  in.Int(kCurrent, m.Current);
  in.Bool(kClaimed, m.Claimed);
  if (!in.ok()) return std::nullopt;
  return m;
}

std::optional<UserPassMissions> ReadMissions(const Json& v, const std::string& path,
                                             std::string& error) {
  MemberReader in(v, path, error);
  UserPassMissions m;
  in.Long(kExpiresAt, m.ExpiresAt);
  in.List(kMissions, m.Missions, ReadMission);
  if (!in.ok()) return std::nullopt;
  return m;
}

// A list element has no key, so the reason is written to error here rather than through a
// MemberReader.
std::optional<int> ReadTier(const Json& v, const std::string& path, std::string& error) {
  std::optional<int> n = MemberReader::ToInt(v);
  if (!n) error = path + " is not a whole number of 32 bits";
  return n;
}

std::optional<UserPassData> ReadPass(const Json& v, const std::string& path, std::string& error) {
  MemberReader in(v, path, error);
  UserPassData p;
  in.Int(kSeason, p.Season);
  in.Long(kExpiresAt, p.ExpiresAt);
  in.Enum(kTier, p.Tier);
  in.Int(kTokens, p.Tokens);
  in.List(kClaimedTiers, p.ClaimedTiers, ReadTier);
  in.Part(kMissions, p.Missions, ReadMissions);
  if (!in.ok()) return std::nullopt;
  return p;
}

std::optional<UserLocationTripData> ReadTrip(const Json& v, const std::string& path,
                                             std::string& error) {
  MemberReader in(v, path, error);
  UserLocationTripData t;
  in.Long(kLocationId, t.LocationId);
  in.Int(kCurrentStepOrder, t.CurrentStepOrder);
  in.Int(kCurrentStepTries, t.CurrentStepTries);
  if (!in.ok()) return std::nullopt;
  return t;
}

std::optional<UserTripsData> ReadTrips(const Json& v, const std::string& path, std::string& error) {
  MemberReader in(v, path, error);
  UserTripsData t;
  in.List(kLocationTrips, t.LocationTrips, ReadTrip);
  if (!in.ok()) return std::nullopt;
  return t;
}

template <class T, class Write>
OrderedJson OrNull(const std::optional<T>& value, Write write) {
  // An absent part is written as null, which the reader takes as absent again, so a record keeps
  // its gaps over a save and a load.
  return value ? write(*value) : OrderedJson(nullptr);
}

OrderedJson WritePiggy(const PiggybankData& p) {
  OrderedJson j = OrderedJson::object();
  j[kExpiresAt] = p.ExpiresAt;
  j[kAmount] = p.Amount;
  j[kSeen] = p.Seen;
  j[kSeenFull] = p.SeenFull;
  return j;
}

OrderedJson WriteMission(const UserPassMission& m) {
  OrderedJson j = OrderedJson::object();
  j[kMissionType] = static_cast<int>(m.MissionType);
  j[kReward] = m.Reward;
  j[kTarget] = m.Target;
  j[kCurrent] = m.Current;
  j[kClaimed] = m.Claimed;
  return j;
}

template <class T, class Write>
OrderedJson WriteList(const std::vector<T>& items, Write write) {
  OrderedJson list = OrderedJson::array();
  for (const T& item : items) list.push_back(write(item));
  return list;
}

OrderedJson WriteMissions(const UserPassMissions& m) {
  OrderedJson j = OrderedJson::object();
  j[kExpiresAt] = m.ExpiresAt;
  j[kMissions] = OrNull(m.Missions, [](const auto& l) { return WriteList(l, WriteMission); });
  return j;
}

OrderedJson WritePass(const UserPassData& p) {
  OrderedJson j = OrderedJson::object();
  j[kSeason] = p.Season;
  j[kExpiresAt] = p.ExpiresAt;
  j[kTier] = static_cast<int>(p.Tier);
  j[kTokens] = p.Tokens;
  j[kClaimedTiers] = OrNull(p.ClaimedTiers, [](const auto& l) { return OrderedJson(l); });
  j[kMissions] = OrNull(p.Missions, WriteMissions);
  return j;
}

OrderedJson WriteTrip(const UserLocationTripData& t) {
  OrderedJson j = OrderedJson::object();
  j[kLocationId] = t.LocationId;
  j[kCurrentStepOrder] = t.CurrentStepOrder;
  j[kCurrentStepTries] = t.CurrentStepTries;
  return j;
}

OrderedJson WriteTrips(const UserTripsData& t) {
  OrderedJson j = OrderedJson::object();
  j[kLocationTrips] =
      OrNull(t.LocationTrips, [](const auto& l) { return WriteList(l, WriteTrip); });
  return j;
}

// The record a load reply's "data" carries. A backend that keeps the record
// as text may send it as a string holding the JSON object.
std::optional<UserAdditionalData> ReadData(const Json& data, std::string& error) {
  if (data.is_string()) {
    std::optional<Json> inner = JsonReader::ParseObject(data.get_ref<const std::string&>());
    if (!inner) {
      error = "data is text that holds no JSON object";
      return std::nullopt;
    }
    return UserAdditionalData::FromJson(*inner, error);
  }
  return UserAdditionalData::FromJson(data, error);
}

}  // namespace

std::optional<UserAdditionalData> UserAdditionalData::FromJson(const Json& value,
                                                               std::string& error) {
  MemberReader in(value, "data", error);
  UserAdditionalData r;
  in.Part(kPiggybank, r.Piggybank, ReadPiggy);
  in.Part(kPass, r.Pass, ReadPass);
  in.Part(kTrips, r.Trips, ReadTrips);
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJson UserAdditionalData::ToJson() const {
  OrderedJson j = OrderedJson::object();
  j[kPiggybank] = OrNull(Piggybank, WritePiggy);
  j[kPass] = OrNull(Pass, WritePass);
  j[kTrips] = OrNull(Trips, WriteTrips);
  return j;
}

void UserDataManager::Init() {
  if (!Initialized()) Instance()->LoadAdditionalData();
}

UserAdditionalData* UserDataManager::AdditionalData() {
  auto& record = S().record;
  return record ? &*record : nullptr;
}

bool& UserDataManager::Initialized() { return S().initialized; }

namespace {

// The record features may change: loaded this session. A record kept from
// before an account link is not one until the next load replaces it.
UserAdditionalData* Loaded() {
  return UserDataManager::Initialized() ? UserDataManager::AdditionalData() : nullptr;
}

}  // namespace

void UserDataManager::LoadAdditionalData() {
  if (!engine::PlayerPrefs::HasKey(kUidPref) || pendingInit) return;
  // Set before the post and cleared at the end of HandleLoadReply, whichever way the reply went,
  // so a failed load can be asked for again.
  pendingInit = true;
  engine::Ref<UserDataManager> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kLoadScript, FormFields{},
                     [self](const std::optional<std::string>& reply) {
                       // A manager replaced meanwhile (an account link) must
                       // not take the old account's reply.
                       if (self) self->HandleLoadReply(reply);
                     });
}

// Runs through the outcomes in order, and only two of them touch the record: success with code 1
// starts an empty one, and success with code 0 and readable data replaces it. In the other cases
// the record, the loaded flag and IsDirty stay as they were. The reason from ReadData is tested
// before the missing Data, since a failed read gives no record either and would otherwise be
// reported without its reason.
void UserDataManager::HandleLoadReply(const std::optional<std::string>& reply) {
  std::string error;
  std::optional<UserAdditionalDataBackendResponse> response;
  if (reply)
    response = ReadEnvelope<UserAdditionalData>(
        *reply, [&error](const Json& data) { return ReadData(data, error); });

  if (!response) {
    engine::Debug::LogWarning(kLoadNoReply);
  } else if (response->Success && response->Code == kCodeNoRecord) {
    S().record = UserAdditionalData{};
    Initialized() = true;
    IsDirty = false;
  } else if (!response->Success || response->Code != 0) {
    engine::Debug::LogWarning(kLoadRefused + std::to_string(response->Code));
  } else if (!error.empty()) {
    WwwManager::ReportUnusableReply(kLoadScript, kLoadUnreadable + error);
  } else if (!response->Data) {
    WwwManager::ReportUnusableReply(kLoadScript, kLoadNoData);
  } else {
    S().record = std::move(response->Data);
    // Gives the piggy HUD button its starting amount; a record without a piggy bank leaves the
    // stored text as it is.
    if (const auto& piggy = S().record->Piggybank)
      engine::PlayerPrefs::SetString(kLastSeenPiggyScorePref, std::to_string(piggy->Amount));
    Initialized() = true;
    // What just came from the backend has nothing left to send.
    IsDirty = false;
  }
  pendingInit = false;
}

bool UserDataManager::CanUpdateBackend() const { return Initialized() && Now() >= nextSaveTime; }

void UserDataManager::SaveAdditionalData(bool force) {
  const UserAdditionalData* record = Loaded();
  if (!record) return;
  if (!force && !(IsDirty && CanUpdateBackend())) return;
  // The write carries the record as it is now; later changes go with the next.
  std::string text = record->ToJson().dump();
  lastSave = Now();
  // Cleared before the reply is known: a change made while the write is under way sets it again,
  // and a successful reply leaves it alone, so that change goes out with a later write.
  IsDirty = false;
  engine::Ref<UserDataManager> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kSaveScript, FormFields{{kDataField, text}},
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->HandleSaveReply(reply);
                     });
}

// Success needs both the flag and code 0. A failed write sets IsDirty again but leaves
// nextSaveTime alone, so Update repeats it at its first dirty check after that time.
void UserDataManager::HandleSaveReply(const std::optional<std::string>& reply) {
  std::optional<UserAdditionalDataBackendResponse> response;
  if (reply)
    response = ReadEnvelope<UserAdditionalData>(*reply, [](const Json&) {
      return std::optional<UserAdditionalData>();  // the write's reply carries no record we use
    });
  if (response && response->Success && response->Code == 0) return;
  if (response && !response->Success && response->Code == kCodeNotAllowed) {
    // Sending it again would be refused for ever and hold back every later
    // change; what the backend holds is the record to go on from.
    engine::Debug::LogWarning(kSaveNotAllowedLog);
    // When it succeeds, this load replaces the whole record and clears IsDirty, so changes the
    // backend has not taken are dropped.
    LoadAdditionalData();
    return;
  }
  if (response)
    engine::Debug::LogWarning(kSaveRefused + std::to_string(response->Code));
  else
    engine::Debug::LogWarning(kSaveFailed);
  IsDirty = true;
}

// The first change opens the window and later ones inside it do not extend it: with 10 seconds, a
// change at 100 sets nextSaveTime to 110 and one at 104 leaves it there. The unforced save at the
// end then finds the window still open and posts nothing, so changes gather until Update sends
// them. A forced call posts at once.
void UserDataManager::SetDirty(bool forceSave) {
  UserDataManager* self = Instance();
  const double now = Now();
  if (self->nextSaveTime <= now) self->nextSaveTime = now + self->backendUpdateMinInterval;
  self->IsDirty = true;
  self->SaveAdditionalData(forceSave);
}

// Changes made through the pointer are not noticed here; SetDirty has to follow for Update to send
// them.
UserPassData* UserDataManager::GetPassData() {
  UserAdditionalData* record = Loaded();
  if (!record) return nullptr;
  if (!record->Pass) record->Pass = UserPassData{};
  return &*record->Pass;
}

void UserDataManager::SetPassData(const UserPassData& passData) {
  UserAdditionalData* record = Loaded();
  if (!record) {
    engine::Debug::LogError(kSetPassWithoutRecord);
    return;
  }
  record->Pass = passData;
  SetDirty();
}

void UserDataManager::ResetPassData(int season) {
  UserAdditionalData* record = Loaded();
  if (!record) return;
  UserPassData pass;
  pass.Season = season;
  record->Pass = pass;
  SetDirty();
}

// Reading can change the record, and then marks it dirty. Expiry comes first, so an expired full
// bank is replaced by an empty one rather than given a new timer. ExpiresAt of 0 means that the
// purchase timer has not been started, and testing it keeps later calls from starting it over.
PiggybankData* UserDataManager::GetPiggybankData() {
  UserAdditionalData* record = Loaded();
  if (!record) return nullptr;
  if (!record->Piggybank || record->Piggybank->Expired()) {
    record->Piggybank = PiggybankData{};
    SetDirty();
  }
  PiggybankData& piggy = *record->Piggybank;
  if (piggy.Full() && piggy.ExpiresAt == 0) {
    piggy.StartPurchaseTimer();
    SetDirty();
  }
  return &piggy;
}

// GetPiggybankData checks for a full bank before the coins go in, so a bank filled here gets that
// check at the next call. An increase that reports false is neither logged nor marked dirty.
void UserDataManager::IncreasePiggy(int64_t amount) {
  if (!Loaded() || !PiggySettings::Enabled()) return;
  PiggybankData* piggy = GetPiggybankData();
  if (piggy && piggy->IncreaseAmount(amount)) {
    // Coins going in are the game going well: told, not an error.
    engine::Debug::Log(kPiggyIncreasedLog + std::to_string(amount));
    SetDirty();
  }
}

void UserDataManager::SetPiggySeen() {
  // GetPiggybankData may swap an expired bank for an empty one first; the flag then lands on the
  // new bank.
  if (PiggybankData* piggy = GetPiggybankData()) {
    piggy->Seen = true;
    SetDirty();
  }
}

void UserDataManager::SetPiggyFullSeen() {
  if (PiggybankData* piggy = GetPiggybankData()) {
    piggy->SeenFull = true;
    SetDirty();
  }
}

void UserDataManager::ResetPiggybank() {
  UserAdditionalData* record = Loaded();
  if (!record) return;
  record->Piggybank = PiggybankData{};
  SetDirty();
}

UserTripsData* UserDataManager::GetUserTrips() {
  UserAdditionalData* record = Loaded();
  if (!record) return nullptr;
  if (!record->Trips) {
    record->Trips = UserTripsData{};
    SetDirty();
  }
  return &*record->Trips;
}

void UserDataManager::Update() {
  if (engine::Time::frameCount() % kDirtyCheckFrames == 0 && Initialized() && IsDirty)
    SaveAdditionalData(false);
}

// Forced, so an open window does not hold the write back, and a clean record is posted too.
void UserDataManager::OnApplicationFocus(bool focus) {
  if (!focus && Initialized()) SaveAdditionalData(true);
}

void UserDataManager::OnApplicationQuit() {
  if (Initialized()) SaveAdditionalData(true);
}

}  // namespace game
