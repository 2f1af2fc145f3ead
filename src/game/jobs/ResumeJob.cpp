/*
 * Turns the résumé's backend replies into records, sorts them for two different views and words
 * the list of places where a job is offered. ResumeData::Read fills chains and single jobs as
 * separate lists for OrderResume, and the same entries as mixed rows for OrderBackpackResume.
 * Reading is all or nothing: one bad entry rejects the reply, so the sorts can rely on complete
 * records. The ordering functions work on copies and leave the data they are given as it was.
 */
#include "game/jobs/ResumeJob.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace game {
namespace {

// Joins the location names and is also what LocationsText searches for to place the last "and", so
// both uses must keep the same string.
constexpr const char* kListSeparator = ", ";

// A number that must be there and readable.
std::optional<int64_t> Strict(const Json& entry, std::string_view key) {
  const Json* v = JsonReader::Find(entry, key);
  if (!v) return std::nullopt;
  return JsonReader::ToLong(*v);
}

// A number read only when sent and not null: 0 otherwise, none when it is
// sent unreadable.
std::optional<int64_t> StrictWhenSent(const Json& entry, std::string_view key) {
  const Json* v = JsonReader::Find(entry, key);
  if (!v || v->is_null()) return int64_t{0};
  return JsonReader::ToLong(*v);
}

// A missing or unreadable text becomes "", so a bad name never rejects an entry the way a bad
// number does.
std::string TextOf(const Json& entry, std::string_view key) {
  const Json* v = JsonReader::Find(entry, key);
  return v ? JsonReader::ToString(*v).value_or("") : "";
}

// One required number that cannot be read gives none, which makes ResumeData::Read give up on the
// whole reply.
std::optional<ResumeJob> ReadJob(const Json& entry) {
  const auto id = Strict(entry, "id");
  const auto userJob = StrictWhenSent(entry, "user_job_id");
  const auto level = Strict(entry, "job_level");
  const auto success = Strict(entry, "success");
  const auto crown = Strict(entry, "has_crown");
  if (!id || !userJob || !level || !success || !crown) return std::nullopt;
  ResumeJob job;
  job.JobId = *id;
  job.UserJobId = *userJob;
  // Clamped before the cast so that a huge number cannot wrap into a valid level: 4294967297
  // becomes 1000, not 1. The limits lie outside 1 to 3, so a clamped level fits no chain slot.
  job.JobLevel = static_cast<int>(std::clamp<int64_t>(*level, -1, 1000));
  job.Name = TextOf(entry, "name");
  // Exactly 1 counts as yes; 0, 2 or a negative number is no.
  job.Earned = *success == 1;
  job.Crown = *crown == 1;
  return job;
}

// Takes the list by value, so the caller's order is untouched. The sort is stable, which keeps the
// reply order among items the comparison calls equal.
template <class T, class Less>
std::vector<T> Sorted(std::vector<T> items, Less less) {
  std::stable_sort(items.begin(), items.end(), less);
  return items;
}

// Compares plain characters, not the rules of a language: "Zoo" comes before "apple".
bool ByName(const auto& a, const auto& b) { return a.Name < b.Name; }

bool Earned(const std::optional<ResumeJob>& job) { return job && job->Earned; }

bool AnyCrown(const ResumeChainJob& chain) {
  return (chain.Job1 && chain.Job1->Crown) || (chain.Job2 && chain.Job2->Crown) ||
         (chain.Job3 && chain.Job3->Crown);
}

// Within the chains whose first level is earned: all three, then levels 1
// and 2, then level 1 alone.
int EarnedRank(const ResumeChainJob& chain) {
  // Level 3 without level 2 earns no better rank: a chain with levels 1 and 3 earned gets 2, like
  // one with level 1 alone.
  if (Earned(chain.Job2) && Earned(chain.Job3)) return 0;
  if (Earned(chain.Job2)) return 1;
  return 2;
}

}  // namespace

const ResumeJob* ResumeChainJob::Level(int level) const {
  const std::optional<ResumeJob>* slot = level == 1   ? &Job1
                                         : level == 2 ? &Job2
                                         : level == 3 ? &Job3
                                                      : nullptr;
  // None for a level outside 1 to 3 and for an empty slot. The pointer leads into this chain, so
  // it must not be used after the chain is changed, moved or gone.
  return slot && *slot ? &**slot : nullptr;
}

// Each chain entry is stored twice, in JobChains and in Rows. For chain 7 level 1, a single job,
// then chain 7 level 2, the result is one chain, one job, two rows (chain first, where it was
// first met) and a Total of 3.
std::optional<ResumeData> ResumeData::Read(const Json& reply) {
  const Json* data = JsonReader::Object(reply, "data");
  if (!data || !data->is_object()) return std::nullopt;
  const Json* list = JsonReader::Find(*data, "jobs");
  if (!list || !list->is_array()) return std::nullopt;
  ResumeData out;
  for (const Json& entry : *list) {
    if (!entry.is_object()) return std::nullopt;
    std::optional<ResumeJob> job = ReadJob(entry);
    if (!job) return std::nullopt;
    const Json* chainValue = JsonReader::Find(entry, "job_chain_id");
    // A null chain id means the same as none sent: the entry is a single job.
    if (chainValue && !chainValue->is_null()) {
      const auto chainId = JsonReader::ToLong(*chainValue);
      if (!chainId) return std::nullopt;
      auto chain = std::find_if(out.JobChains.begin(), out.JobChains.end(),
                                [&](const ResumeChainJob& c) { return c.JobChainId == *chainId; });
      if (chain == out.JobChains.end()) {
        ResumeChainJob made;
        made.JobChainId = *chainId;
        // The name comes from the chain's first entry; names in its later entries are not read.
        made.Name = TextOf(entry, "chain_name");
        out.JobChains.push_back(std::move(made));
        // Adding to the vector can move its elements and invalidate iterators, so the new chain's
        // is fetched afresh.
        chain = std::prev(out.JobChains.end());
      }
      // The IsChain test matters because single rows keep JobChainId 0, and a chain with id 0
      // would otherwise merge into one of them.
      auto row = std::find_if(out.Rows.begin(), out.Rows.end(), [&](const ResumeChainJob& r) {
        return r.IsChain && r.JobChainId == *chainId;
      });
      if (row == out.Rows.end()) {
        // A chain and its row are always created for the same entry, so the copy taken here has no
        // levels yet; the loop below fills both alike.
        out.Rows.push_back(*chain);
        out.Rows.back().IsChain = true;
        row = std::prev(out.Rows.end());
      }
      // A level past the three is dropped; it still counts below.
      for (ResumeChainJob* c : {&*chain, &*row}) {
        // A second entry for the same level replaces the first in both copies, though both entries
        // are counted.
        if (job->JobLevel == 3)
          c->Job3 = *job;
        else if (job->JobLevel == 2)
          c->Job2 = *job;
        else if (job->JobLevel == 1)
          c->Job1 = *job;
      }
    } else {
      out.Jobs.push_back(*job);
      ResumeChainJob single;
      // A single job always goes into Job1, whatever its JobLevel says; RowJob relies on that.
      single.Job1 = *job;
      out.Rows.push_back(std::move(single));
    }
    if (job->Earned) ++out.Earned;
    ++out.Total;
  }
  return out;
}

// By name or crown the result is one group holding chains and jobs. By diploma it is four groups,
// each with only chains or only jobs, so that earned jobs can come before chains that are not
// earned.
std::vector<ResumeList> OrderResume(const std::vector<ResumeChainJob>& chains,
                                    const std::vector<ResumeJob>& jobs, ResumePopupOrder order) {
  // A chain missing a level keeps its place: the level counts as not
  // earned, not played and without a crown.
  switch (order) {
    case ResumePopupOrder::Name:
      return {{Sorted(chains, [](const auto& a, const auto& b) { return ByName(a, b); }),
               Sorted(jobs, [](const auto& a, const auto& b) { return ByName(a, b); })}};
    case ResumePopupOrder::Crown:
      return {{Sorted(chains,
                      [](const ResumeChainJob& a, const ResumeChainJob& b) {
                        // A crown on one level is enough, and the number of crowns does not
                        // matter; names decide between chains that agree on this.
                        if (AnyCrown(a) != AnyCrown(b)) return AnyCrown(a);
                        return ByName(a, b);
                      }),
               Sorted(jobs, [](const ResumeJob& a, const ResumeJob& b) {
                 if (a.Crown != b.Crown) return a.Crown;
                 return ByName(a, b);
               })}};
    case ResumePopupOrder::Diploma:
    case ResumePopupOrder::DiplomaReversed:
      break;
  }
  // By diplomas: earned chains (A) and earned jobs (C) first, then the
  // other chains (B) and jobs (D) by name; reversed, the other way round.
  std::vector<ResumeChainJob> a, b;
  // Level 1 alone decides: a chain with only level 2 earned goes to the others.
  for (const ResumeChainJob& chain : chains) (Earned(chain.Job1) ? a : b).push_back(chain);
  std::vector<ResumeJob> c, d;
  for (const ResumeJob& job : jobs) (job.Earned ? c : d).push_back(job);
  // After the rank, chains whose level 1 has been played come first. Names play no part here, so
  // what is still equal stays in reply order.
  a = Sorted(a, [](const ResumeChainJob& x, const ResumeChainJob& y) {
    if (EarnedRank(x) != EarnedRank(y)) return EarnedRank(x) < EarnedRank(y);
    return x.Job1 && x.Job1->Played() && !(y.Job1 && y.Job1->Played());
  });
  b = Sorted(b, [](const auto& x, const auto& y) { return ByName(x, y); });
  c = Sorted(c, [](const ResumeJob& x, const ResumeJob& y) { return x.Played() && !y.Played(); });
  d = Sorted(d, [](const auto& x, const auto& y) { return ByName(x, y); });
  // Only the two halves change places, A, C, B, D becoming B, D, A, C; the order inside each group
  // stays the same.
  if (order == ResumePopupOrder::DiplomaReversed)
    return {{std::move(b), {}}, {{}, std::move(d)}, {std::move(a), {}}, {{}, std::move(c)}};
  return {{std::move(a), {}}, {{}, std::move(c)}, {std::move(b), {}}, {{}, std::move(d)}};
}

namespace {

// A single job stands for all its levels.
const ResumeJob* RowJob(const ResumeChainJob& row, int level) {
  return row.IsChain ? row.Level(level) : (row.Job1 ? &*row.Job1 : nullptr);
}
bool RowEarned(const ResumeChainJob& row, int level) {
  const ResumeJob* job = RowJob(row, level);
  return job && job->Earned;
}
bool RowCrown(const ResumeChainJob& row) {
  return row.IsChain ? AnyCrown(row) : row.Job1 && row.Job1->Crown;
}
const std::string& ShownName(const ResumeChainJob& row) {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::string kNone;
  if (row.IsChain) return row.Name;
  return row.Job1 ? row.Job1->Name : kNone;
}

}  // namespace

std::vector<ResumeChainJob> OrderBackpackResume(const std::vector<ResumeChainJob>& rows,
                                                int order) {
  auto byName = [](const ResumeChainJob& a, const ResumeChainJob& b) {
    return ShownName(a) < ShownName(b);
  };
  switch (order) {
    case 1:
      return Sorted(rows, [&](const ResumeChainJob& a, const ResumeChainJob& b) {
        // Keys in turn; true before false.
        const auto keys = [](const ResumeChainJob& r) {
          // The second key puts complete chains first and the third puts levels 1 and 2 ahead of
          // level 1 alone: levels 1 and 2 give {1, 0, 1}, levels 1 and 3 give {1, 0, 0}. An earned
          // single job answers for every level, gets {1, 1, 1} and sorts among the complete
          // chains.
          const bool first = RowEarned(r, 1);
          const bool two = first && RowEarned(r, 2);
          return std::array<bool, 3>{first, two && RowEarned(r, 3), two};
        };
        const auto ka = keys(a);
        const auto kb = keys(b);
        if (ka != kb) return ka > kb;
        return byName(a, b);
      });
    case 2:
      return Sorted(rows, byName);
    case 3:
      return Sorted(rows, [&](const ResumeChainJob& a, const ResumeChainJob& b) {
        if (RowCrown(a) != RowCrown(b)) return RowCrown(a);
        return byName(a, b);
      });
    default:
      // An unknown order gives an empty list, not the rows unsorted.
      return {};
  }
}

// All or nothing like ResumeData::Read: an entry that is not an object rejects the whole list,
// while an empty list is a valid result.
std::optional<std::vector<ResumeJobLocation>> ReadJobLocations(const Json& reply,
                                                               const std::string& wholeWorld) {
  const Json* data = JsonReader::Object(reply, "data");
  if (!data || !data->is_object()) return std::nullopt;
  const Json* list = JsonReader::Find(*data, "locations");
  if (!list || !list->is_array()) return std::nullopt;
  std::vector<ResumeJobLocation> out;
  for (const Json& entry : *list) {
    if (!entry.is_object()) return std::nullopt;
    const std::string type = TextOf(entry, "pointer_type");
    ResumeJobLocation location;
    if (type == "WORLD")
      location.Name = wholeWorld;
    else if (type == "CONTINENT")
      location.Name = TextOf(entry, "continent_name");
    else if (type == "COUNTRY")
      location.Name = TextOf(entry, "country_name");
    else if (type == "LOCATION")
      location.Name = TextOf(entry, "location_name");
    out.push_back(std::move(location));
  }
  return out;
}

// For Paris, Rome and Oslo the list is first "Paris, Rome, Oslo"; the last separator then becomes
// the "and" word, and the result replaces "[0]" in the available-in term.
std::string LocationsText(const std::vector<ResumeJobLocation>& locations,
                          const std::string& wholeWorld, const std::string& availableIn,
                          const std::string& andWord) {
  std::string list;
  for (size_t i = 0; i < locations.size(); ++i) {
    if (i) list += kListSeparator;
    list += locations[i].Name;
  }
  // Checked before the term is applied, so the whole-world name is returned bare. Together with
  // another place it does not match and is worded like the rest.
  if (list == wholeWorld) return list;
  if (const size_t last = list.rfind(kListSeparator); last != std::string::npos)
    list.replace(last, std::string_view(kListSeparator).size(), " " + andWord + " ");
  std::string text = availableIn;
  constexpr std::string_view kMark = "[0]";
  // Only the first mark is replaced; a term without one is returned as it is, without the places.
  if (const size_t at = text.find(kMark); at != std::string::npos)
    text.replace(at, kMark.size(), list);
  return text;
}

}  // namespace game
