/*
 * Lets a player turn day into night once per game day. GoToNight checks the call, then in one
 * transaction tests for a night under way and for a switch already made, and stores a
 * night_switches row that ends at MorningAfter. SwitchedNightLasts reads those rows back.
 */
#include "backend/NightScripts.h"

#include <memory>

#include "backend/GameDay.h"

namespace backend {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;

}  // namespace

NightScripts::NightScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, NightScripts::Handler>> NightScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<NightScripts>(db, accounts);
  return {{kGoToNightScript, [self](const ScriptCall& call) { return self->GoToNight(call); }}};
}

// The comparison is strict: at night_until itself it is day again.
bool NightScripts::SwitchedNightLasts(Database& db, std::int64_t accountId, std::int64_t now) {
  return !db.Query("SELECT 1 FROM night_switches WHERE account_id = ? AND night_until > ? LIMIT 1",
                   {accountId, now})
              .empty();
}

// The first step rounds down to a full hour: 7300 becomes 7200. Adding an hour before the second
// remainder keeps a negative time rounding down too, -100 to -3600. By day the first loop walks to
// nightfall and the second through the night; called at night, the first does nothing.
std::int64_t NightScripts::MorningAfter(std::int64_t at, std::int64_t utcOffsetHours) {
  // Whole hours on, by the same rule that says what is night, so that the
  // two never disagree; a day has one night, so this ends within two days.
  std::int64_t t = at - ((at % kSecondsPerHour) + kSecondsPerHour) % kSecondsPerHour;
  while (!IsNightAt(t, utcOffsetHours) && t < at + kSecondsPerDay) t += kSecondsPerHour;
  while (IsNightAt(t, utcOffsetHours) && t < at + 2 * kSecondsPerDay) t += kSecondsPerHour;
  return t;
}

Reply NightScripts::GoToNight(const ScriptCall& call) {
  const auto account = accounts_.FindAccount(call);
  if (!account) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto utc = call.Field("utc");
  const auto offset = utc ? ParseDecimal(*utc) : std::optional<std::int64_t>(0);
  // An offset no clock has would pick its own day and night.
  if (!offset || *offset < kMinUtcOffset || *offset > kMaxUtcOffset)
    return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  db_.Transaction([&] {
    const auto rows =
        db_.Query("SELECT registered, registered_at FROM accounts WHERE id = ?", {*account});
    if (rows.empty() || Number(rows[0], "registered") == 0) {
      refusal = AccountScripts::kCodeNotRegistered;
      return;
    }
    const std::int64_t now = accounts_.Now();
    // Both kinds of night refuse the switch, so a stored night begins by day.
    if (IsNightAt(now, *offset) || SwitchedNightLasts(db_, *account, now)) {
      refusal = kCodeNight;
      return;
    }
    const std::int64_t day = accounts_.GameDayOf(true, Number(rows[0], "registered_at"));
    if (!db_.Query("SELECT 1 FROM night_switches WHERE account_id = ? AND game_day = ?",
                   {*account, day})
             .empty()) {
      refusal = kCodeSwitchedToday;
      return;
    }
    // The stored game_day is what blocks a second switch today.
    db_.Execute(
        "INSERT INTO night_switches (account_id, game_day, switched_at, night_until) "
        "VALUES (?, ?, ?, ?)",
        {*account, day, now, MorningAfter(now, *offset)});
  });
  if (refusal) return Refuse(*refusal);
  return Done();
}

}  // namespace backend
