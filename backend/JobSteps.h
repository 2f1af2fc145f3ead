#pragma once
// The steps the job, newspaper and reward scripts take alike: a day's fixed
// spread, the player's diplomas, the names and texts of a job row, their
// "0"/"1" fields, and a day's generations of ads.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/Database.h"
#include "backend/ScriptCall.h"

namespace backend {

// A fixed spread of a few numbers, so that a day's choice is the same on
// every ask.
std::uint64_t Mix(std::initializer_list<std::int64_t> values);

// The player's diploma results by job: 1 succeeded once, 0 only failed;
// jobs never played are absent.
std::map<std::int64_t, std::int64_t> Diplomas(Database& db, std::int64_t accountId);

// The numbers of one column of the rows, in their order.
std::vector<std::int64_t> Ids(const std::vector<Database::Row>& rows, const char* column);

// The job's local name, or its name when it has none.
std::string ShownName(const Database::Row& row);

// The texts of a job row under the names the client knows.
void PutJobTexts(const Database::Row& row, nlohmann::ordered_json& out);

// A "0" or "1" field; none for anything else, an absent one included.
std::optional<bool> FlagField(const ScriptCall& call, const char* key);
// The same for a field the client may leave out, which reads as "0".
std::optional<bool> OptionalFlagField(const ScriptCall& call, const char* key);

// The tables of a day's ads, each keyed by account, city, day, generation
// and slot: a renewal adds the next generation, and the latest one is what
// he is offered.
enum class AdTable { kNewspaper, kOlderPaper };

// The latest generation's rows (generation, job_id) in slot order; none
// before the day's first.
std::vector<Database::Row> LatestAds(Database& db, AdTable table, std::int64_t account,
                                     std::int64_t city, std::int64_t day);

// The jobs in the order a new generation takes them: those the current one
// lacks first, each group in the generation's own fixed spread.
std::vector<std::int64_t> RenewalOrder(const std::vector<std::int64_t>& jobs,
                                       const std::vector<std::int64_t>& current,
                                       std::int64_t account, std::int64_t city, std::int64_t day,
                                       std::int64_t generation);

// Stores the jobs as the generation's slots; a slot stored already stays.
void WriteAds(Database& db, AdTable table, std::int64_t account, std::int64_t city,
              std::int64_t day, std::int64_t generation, const std::vector<std::int64_t>& jobs);

}  // namespace backend
