/*
 * Reads a backend job object into a CommunityJob through the shared number and text readers;
 * Questions stays empty, and a name that cannot be read as text becomes empty.
 */
#include "game/quiz/community/CommunityJob.h"

namespace game {

std::optional<CommunityJob> CommunityJob::FromJson(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  CommunityJob job;
  job.JobId = CommunityWholeNumber(JsonReader::Find(entry, "job_id"));
  if (const Json* name = JsonReader::Find(entry, "job_name"))
    job.JobName = JsonReader::ToString(*name).value_or("");
  job.NumberOfQuestions = CommunityWholeNumber(JsonReader::Find(entry, "number_of_questions"));
  job.ApprovedQuestions = CommunityWholeNumber(JsonReader::Find(entry, "approved_questions"));
  return job;
}

}  // namespace game
