/*
 * Settles one play of a held job: a claimed amount becomes coins, a closed start and the reply the
 * result screen draws. SaveEarnings checks the caller and the fields first, then finds the open
 * start, cuts the claim, pays and records it inside one transaction. The ceilings come from
 * JobScripts, so a claim is cut here as in JobScripts::SaveResults, while coins, counters and
 * video credits go through RewardScripts. The job_starts and user_jobs tables are created by the
 * JobScripts constructor, which must have run on the database before a call.
 */
#include "backend/JobEarningsScripts.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The states of a start, as the job scripts keep them.
constexpr std::int64_t kStartOpen = 0;
constexpr std::int64_t kStartSaved = 1;
constexpr const char* kImageFolder = "images/";
// No rule of the older screen grants tickets.
constexpr std::int64_t kTicketsGranted = 0;

// An item without a picture gives an empty address, not the bare folder's.
std::string ImageUrl(const AccountScripts& accounts, const std::string& file) {
  return file.empty() ? std::string() : accounts.BaseUrl() + kImageFolder + file;
}

struct Wallets {
  std::optional<Database::Row> owned;  // his best wallet
  std::optional<Database::Row> next;   // the catalogue's next one above it
};

// Wallets rank by id: a later one is the upgrade of an earlier one.
Wallets WalletsOf(Database& db, std::int64_t account) {
  Wallets w;
  const auto owned = db.Query(
      "SELECT i.id AS id, i.image AS image FROM granted_items g JOIN items i ON i.id = g.item_id "
      "WHERE g.account_id = ? AND i.kind = ? ORDER BY i.id DESC LIMIT 1",
      {account, JobEarningsScripts::kWalletKind});
  if (!owned.empty()) w.owned = owned[0];
  // Without a wallet the search starts above 0, so the next one is the catalogue's lowest. Owning
  // ids 4 and 7 gives 7, and next is the smallest wallet id above 7.
  const std::int64_t above = w.owned ? Number(*w.owned, "id") : 0;
  const auto next =
      db.Query("SELECT id, image FROM items WHERE kind = ? AND id > ? ORDER BY id LIMIT 1",
               {JobEarningsScripts::kWalletKind, above});
  if (!next.empty()) w.next = next[0];
  return w;
}

}  // namespace

JobEarningsScripts::JobEarningsScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, JobEarningsScripts::Handler>> JobEarningsScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The handler's copy of the pointer keeps the object alive after this returns; db and accounts
  // are held by reference and must outlive the handler.
  auto self = std::make_shared<JobEarningsScripts>(db, accounts);
  return {
      {kSaveEarningsScript, [self](const ScriptCall& call) { return self->SaveEarnings(call); }}};
}

Reply JobEarningsScripts::SaveEarnings(const ScriptCall& call) {
  const auto uid = ParseDecimal(call.Field("uid").value_or(""));
  if (!uid) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto callers = db_.Query(
      "SELECT a.id AS account, a.registered AS registered FROM devices d "
      "JOIN accounts a ON a.id = d.account_id WHERE d.uid = ?",
      {*uid});
  if (callers.empty()) return Refuse(AccountScripts::kCodeUnknownUser);
  if (Number(callers[0], "registered") == 0) return Refuse(AccountScripts::kCodeNotRegistered);
  const std::int64_t account = Number(callers[0], "account");
  const auto userJob = NumberField(call, "j", 1, kMaxId);
  const auto claimed = NumberField(call, "e", 0, kMaxId);
  if (!userJob || !claimed) return Refuse(AccountScripts::kCodeBadFields);

  const std::int64_t now = accounts_.Now();
  // Both stay empty when no open start or no job row is found, which is answered as
  // kCodeNoOpenStart after the transaction.
  std::optional<Json> result;
  std::optional<int> refusal;
  db_.Transaction([&] {
    // Only a start of his own held job, and only while it is open.
    const auto starts = db_.Query(
        "SELECT s.id AS id, s.job_id AS job_id, s.city_id AS city_id, s.started_at AS started_at "
        "FROM job_starts s "
        "JOIN user_jobs u ON u.id = s.user_job_id WHERE s.user_job_id = ? AND "
        "s.account_id = ? AND u.account_id = ? AND s.state = ? ORDER BY s.id DESC LIMIT 1",
        {*userJob, account, account, kStartOpen});
    if (starts.empty()) return;
    const auto& start = starts[0];
    const std::int64_t jobId = Number(start, "job_id");
    const auto jobs = db_.Query(
        "SELECT id, name, local_name, kind, salary, salary_per_item, salary_table, max_earnings, "
        "min_success_salary, job_level, scene_name FROM jobs WHERE id = ?",
        {jobId});
    if (jobs.empty()) return;
    const auto& job = jobs[0];
    // For a job that is no quiz, with salary 100 and no max_earnings of its own, a claim of 500 is
    // cut to 100, and to 0 when no second has passed since the start.
    const std::int64_t earnings = std::min(
        *claimed, JobScripts::PaceCeiling(job, JobScripts::SaveCeiling(db_, account, jobId, job),
                                          now - Number(start, "started_at")));
    // Judged on the cut earnings, so an inflated claim cannot earn a diploma.
    const bool diploma = earnings >= Number(job, "min_success_salary");
    const Wallets wallets = WalletsOf(db_, account);
    const std::int64_t factor = wallets.owned ? JobScripts::kWalletBonusPercent : 0;
    // Whole coins, rounded down: at a factor of 10, earnings of 55 add 5.
    const std::int64_t walletEarnings = earnings * factor / 100;
    const std::int64_t total = earnings + walletEarnings;
    // Paid before the writes below, so a refused payment leaves the start open and the counter,
    // held job and credits as they were.
    if (!RewardScripts::PayCoins(db_, accounts_, account, total)) {
      refusal = AccountScripts::kCodeBadFields;
      return;
    }
    RewardScripts::AddCityCounter(db_, account, Number(start, "city_id"), "jobs", 1);
    // Stores the earnings without the wallet's share, because SaveCeiling compares this column
    // with the salary to tell whether a quiz's double cash was already paid.
    db_.Execute("UPDATE job_starts SET state = ?, earnings = ?, saved_at = ? WHERE id = ?",
                {kStartSaved, earnings, now, Number(start, "id")});
    // Once played, the job leaves HeldJobs and StartJob no longer accepts it.
    db_.Execute("UPDATE user_jobs SET played = 1, success = ? WHERE id = ?",
                {std::int64_t{diploma ? 1 : 0}, *userJob});
    // The screen's video adds a quarter of the total, for this job alone.
    for (const char* source : {JobScripts::kSaveResultsScript, kSaveEarningsScript})
      RewardScripts::DropCredits(db_, account, RewardScripts::kCreditCoins, source);
    // The share is of the total, wallet included, and a half goes to the even number: 10 gives 2,
    // 14 gives 4. Totals of 0 to 2 give 0 and record no credit.
    if (const std::int64_t share = JobScripts::VideoShare(total); share > 0)
      RewardScripts::RecordCredit(db_, account, RewardScripts::kCreditCoins, share,
                                  kSaveEarningsScript, now);

    const std::string local = Text(job, "local_name");
    Json data;
    data["job_id"] = jobId;
    data["job_level"] = Number(job, "job_level");
    data["max_salary"] = Number(job, "salary");
    data["min_success_salary_float"] = std::to_string(Number(job, "min_success_salary"));
    data["earnings"] = earnings;
    data["total_earnings"] = total;
    data["wallet_earnings"] = walletEarnings;
    data["wallet_factor"] = factor;
    data["has_received_diploma"] = diploma ? 1 : 0;
    data["next_wallet_id"] = wallets.next ? Number(*wallets.next, "id") : 0;
    // A player without a wallet gets 0 here even when the catalogue has none to offer.
    data["have_maximum_wallet"] = wallets.owned && !wallets.next ? 1 : 0;
    data["have_wallet"] = wallets.owned ? 1 : 0;
    data["wallet_image_url"] =
        wallets.owned ? ImageUrl(accounts_, Text(*wallets.owned, "image")) : std::string();
    data["scene_name"] = Text(job, "scene_name");
    if (wallets.next)
      data["next_wallet_image_url"] = ImageUrl(accounts_, Text(*wallets.next, "image"));
    data["job_name"] = local.empty() ? Text(job, "name") : local;
    data["tickets_granted"] = kTicketsGranted;
    // Set last, so a filled result means that every step above was carried out.
    result = std::move(data);
  });
  if (refusal) return Refuse(*refusal);
  if (!result) return Refuse(JobScripts::kCodeNoOpenStart);
  return Done(std::move(*result));
}

}  // namespace backend
