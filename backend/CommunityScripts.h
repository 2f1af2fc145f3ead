#pragma once
// The question community's scripts: players write quiz jobs of their own,
// other players review the questions and vote on them, and the author
// follows his jobs through the review.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, bad fields with
// kCodeBadFields. Refusals write nothing.
//
//   "get_content_community_startview.php"  no fields -> "data"
//        {"community_settings": {"minimum_questions"}, "unfinished_jobs",
//         "declined_jobs"}: his jobs, as job objects
//   "post_new_job.php"           "jn" name -> "data" the new job's id
//   "post_new_job_question.php"  "ji" his job, "question", "correct",
//        "wrong1".."wrong3", "question_id" "-1" for a new question or the
//        id of one of the job's -> "data" {"question_id"}
//   "resume_job.php"             "ji" his job -> "data" its questions in
//        writing order: "id", "question", "correct_alternative",
//        "wrong_alternative1".."3", "status" (kStatus*) and, for a declined
//        one, "comments" (the down votes' comments that declined it)
//   "get_questions_for_control.php"  no fields -> "data" up to
//        kBatchQuestions questions under review: "id", "job_name",
//        "question", "correct_alternative", "wrong_alternative1".."3"
//   "post_question_vote.php"     "qi" question, "voteUp" "1" or "0",
//        "comment" with a down vote -> "data" {}
//   "get_finished_jobs.php"      no fields -> "data"
//        {"waiting_for_control", "approved_jobs"}: his jobs
//
// A job object: "job_id", "job_name", "number_of_questions",
// "approved_questions".
//
// The road of a question. Written into a job that holds fewer than
// kMinimumQuestions, it is not reviewed yet and its author may rewrite it.
// The question that brings the job to the minimum sends every question of
// it to review, and later ones go there at once: a question under review
// or approved stays as it is. Reviewers are the other players; each votes
// once per question. At kVotesToDecide votes the question is decided:
// approved with a majority of up votes, otherwise declined with the down
// votes' comments. The author may rewrite a declined question, which sends
// it to review again in a new round: the earlier round's votes and
// comments no longer count, and its reviewers may vote again.
//
// His jobs fall into exactly one list: unfinished (fewer questions than the
// minimum), declined (a question is declined), approved (every question
// is) or waiting for review (the rest).
//
// The seed folder's kSeedFile holds jobs of a player of the seeded world
// (one no device is), under review with their questions, so that a new
// player has questions to review; it is loaded into a world that has none.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class CommunityScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kStartViewScript = "get_content_community_startview.php";
  static constexpr const char* kNewJobScript = "post_new_job.php";
  static constexpr const char* kNewQuestionScript = "post_new_job_question.php";
  static constexpr const char* kResumeJobScript = "resume_job.php";
  static constexpr const char* kQuestionsForControlScript = "get_questions_for_control.php";
  static constexpr const char* kVoteScript = "post_question_vote.php";
  static constexpr const char* kFinishedJobsScript = "get_finished_jobs.php";

  static constexpr const char* kSeedFile = "community_jobs.json";

  // Script codes.
  static constexpr int kCodeNotHisJob = 1;       // no job of his by that id
  static constexpr int kCodeQuestionLocked = 2;  // under review or approved, or not of the job
  static constexpr int kCodeJobFull = 3;         // the job holds kMaxQuestionsPerJob
  static constexpr int kCodeTooManyJobs = 4;     // he holds kMaxJobsPerPlayer
  static constexpr int kCodeNotUnderReview = 5;  // a vote on no question under review
  static constexpr int kCodeOwnQuestion = 6;     // a vote on a question of his own
  static constexpr int kCodeAlreadyVoted = 7;    // a second vote in the question's round

  // A question's review state as the replies number it.
  static constexpr std::int64_t kStatusNotReviewed = 0;
  static constexpr std::int64_t kStatusDeclined = 1;
  static constexpr std::int64_t kStatusApproved = 2;
  static constexpr std::int64_t kStatusUnderReview = 3;

  // Rules of the review.
  static constexpr std::int64_t kMinimumQuestions = 10;
  static constexpr std::int64_t kVotesToDecide = 3;
  static constexpr std::int64_t kBatchQuestions = 5;

  // Bounds on what a player writes, in characters (code points); names and
  // comments are counted without the white space around them.
  static constexpr std::size_t kMinNameChars = 3;
  static constexpr std::size_t kMaxNameChars = 40;
  static constexpr std::size_t kMaxQuestionChars = 200;
  static constexpr std::size_t kMaxAnswerChars = 80;
  static constexpr std::size_t kMinCommentChars = 3;
  static constexpr std::size_t kMaxCommentChars = 300;
  static constexpr std::int64_t kMaxQuestionsPerJob = 50;
  static constexpr std::int64_t kMaxJobsPerPlayer = 50;
  static constexpr std::int64_t kMaxId = 1000000000;

  // Creates the tables and loads the seed folder's kSeedFile into a world
  // without seeded jobs. Throws std::runtime_error on a malformed seed file.
  CommunityScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);
  CommunityScripts(const CommunityScripts&) = delete;
  CommunityScripts& operator=(const CommunityScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  Reply StartView(const ScriptCall& call);
  Reply NewJob(const ScriptCall& call);
  Reply NewQuestion(const ScriptCall& call);
  Reply ResumeJob(const ScriptCall& call);
  Reply QuestionsForControl(const ScriptCall& call);
  Reply Vote(const ScriptCall& call);
  Reply FinishedJobs(const ScriptCall& call);

 private:
  void LoadSeedFile(const std::filesystem::path& file);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
