/*
 * Lets players write quiz questions in jobs and has other players vote on them. A question waits
 * unreviewed until its job reaches the minimum, then goes under review, and enough votes in its
 * current round approve or decline it. Rewriting a declined question starts a new round, so older
 * votes stay stored but no longer count. Everything is kept in three tables that the constructor
 * creates before it loads the seeded jobs. The methods that write do so in a transaction and throw
 * Refused to leave it with an error code.
 */
#include "backend/CommunityScripts.h"

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Run in this order by the constructor, as an index needs its table first. IF NOT EXISTS lets an
// existing database pass unchanged, which also means that editing a column here does not alter a
// table already created. The key of community_votes allows one vote per account in each round.
constexpr const char* kSchema[] = {
    // account_id null: the seeded world's player, whom no device is.
    R"(CREATE TABLE IF NOT EXISTS community_jobs (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
         name TEXT NOT NULL,
         created_at INTEGER NOT NULL))",
    "CREATE INDEX IF NOT EXISTS community_jobs_by_account ON community_jobs (account_id, id)",
    // status: CommunityScripts::kStatus*; round: the review round the votes
    // of now count in, one more at every rewrite after a decline.
    R"(CREATE TABLE IF NOT EXISTS community_questions (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         job_id INTEGER NOT NULL REFERENCES community_jobs(id) ON DELETE CASCADE,
         question TEXT NOT NULL,
         correct TEXT NOT NULL,
         wrong1 TEXT NOT NULL,
         wrong2 TEXT NOT NULL,
         wrong3 TEXT NOT NULL,
         status INTEGER NOT NULL,
         round INTEGER NOT NULL DEFAULT 1,
         written_at INTEGER NOT NULL))",
    "CREATE INDEX IF NOT EXISTS community_questions_by_job ON community_questions (job_id, id)",
    "CREATE INDEX IF NOT EXISTS community_questions_by_status ON community_questions (status, id)",
    R"(CREATE TABLE IF NOT EXISTS community_votes (
         question_id INTEGER NOT NULL REFERENCES community_questions(id) ON DELETE CASCADE,
         round INTEGER NOT NULL,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         up INTEGER NOT NULL,
         comment TEXT NOT NULL DEFAULT '',
         voted_at INTEGER NOT NULL,
         PRIMARY KEY (question_id, round, account_id)))",
};

// In the order of Texts::wrong, which QuestionTexts fills by the same index.
constexpr const char* kWrongFields[] = {"wrong1", "wrong2", "wrong3"};

// Thrown out of a transaction to undo what it wrote before a refusal.
struct Refused {
  // Handed to Refuse by the method that catches it.
  int code;
};

// Stripped only at the ends of a text. Inside one, TextField refuses a tab or a carriage return.
constexpr std::string_view kSpace = " \t\r\n";
// Characters that show nothing, in UTF-8: no-break space, zero-width
// space, non-joiner and joiner, word joiner, byte-order mark.
constexpr std::string_view kInvisible[] = {"\xC2\xA0",     "\xE2\x80\x8B", "\xE2\x80\x8C",
                                           "\xE2\x80\x8D", "\xE2\x81\xA0", "\xEF\xBB\xBF"};

// The length of the invisible character text starts with; 0 for none.
std::size_t InvisibleAtStart(std::string_view text) {
  // On a text shorter than the mark, substr gives just what there is, which cannot match, so no
  // length test is needed.
  for (const std::string_view mark : kInvisible)
    if (text.substr(0, mark.size()) == mark) return mark.size();
  return 0;
}
std::size_t InvisibleAtEnd(std::string_view text) {
  // Here the length test has to come first: without it the start position would wrap below zero
  // and substr would throw.
  for (const std::string_view mark : kInvisible)
    if (text.size() >= mark.size() && text.substr(text.size() - mark.size()) == mark)
      return mark.size();
  return 0;
}

// Without the white space and invisible characters around it.
std::string_view Trimmed(std::string_view text) {
  // White space and invisible characters may alternate, so each pass takes one of either kind
  // until neither is found. A space, a zero-width space and another space before a word take three
  // passes.
  for (;;) {
    if (!text.empty() && kSpace.find(text.front()) != std::string_view::npos) {
      text.remove_prefix(1);
    } else if (const std::size_t n = InvisibleAtStart(text)) {
      text.remove_prefix(n);
    } else {
      break;
    }
  }
  for (;;) {
    if (!text.empty() && kSpace.find(text.back()) != std::string_view::npos) {
      text.remove_suffix(1);
    } else if (const std::size_t n = InvisibleAtEnd(text)) {
      text.remove_suffix(n);
    } else {
      break;
    }
  }
  // A view into the caller's text, not a copy, so it must not be used after that text is gone.
  return text;
}

// Counts the bytes that begin a character by skipping continuation bytes, which have the form
// 10xxxxxx. "é" is C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, which gives 1.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The characters of a text that show: invisible ones left out.
std::size_t VisibleCodePoints(std::string_view text) {
  // White space counts as showing here; only the marks of kInvisible are left out. An "a", a
  // zero-width space and a "b" give 2, where CodePoints gives 3.
  std::size_t count = 0;
  while (!text.empty()) {
    if (const std::size_t n = InvisibleAtStart(text)) {
      text.remove_prefix(n);
      continue;
    }
    // Counts the first byte, then drops the continuation bytes behind it, so a character of
    // several bytes counts once.
    ++count;
    text.remove_prefix(1);
    while (!text.empty() && (static_cast<unsigned char>(text.front()) & 0xC0) == 0x80)
      text.remove_prefix(1);
  }
  return count;
}

// A text field without the white space and invisible characters around
// it, of min visible to max characters of UTF-8, with no control character
// but, where allowed, line breaks; none otherwise.
std::optional<std::string> TextField(const ScriptCall& call, const char* key, std::size_t min,
                                     std::size_t max, bool lineBreaks) {
  const auto value = call.Field(key);
  // Checked before anything else because the trimming and both counts below read the bytes as
  // well-formed UTF-8.
  if (!value || !IsValidUtf8(*value)) return std::nullopt;
  // Both limits apply to the trimmed text, so blanks around it neither help to reach min nor count
  // towards max.
  const std::string_view text = Trimmed(*value);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The bytes of multi-byte characters are all 0x80 or above, so this test cannot hit part of
    // one.
    if ((byte < 0x20 && !(lineBreaks && c == '\n')) || byte == 0x7F) return std::nullopt;
  }
  // The two limits count differently on purpose of their rule: invisible characters inside the
  // text do not help to reach min, but they do use up max.
  if (VisibleCodePoints(text) < min || CodePoints(text) > max) return std::nullopt;
  return std::string(text);
}

// A question's texts as the writer sends them.
struct Texts {
  std::string question;
  std::string correct;
  std::string wrong[3];
};

// All five texts must pass; one missing or bad text makes the whole question fail, so no caller
// sees a partly filled Texts.
std::optional<Texts> QuestionTexts(const ScriptCall& call) {
  Texts texts;
  const auto question =
      TextField(call, "question", 1, CommunityScripts::kMaxQuestionChars, /*lineBreaks=*/true);
  const auto correct = TextField(call, "correct", 1, CommunityScripts::kMaxAnswerChars, false);
  if (!question || !correct) return std::nullopt;
  texts.question = *question;
  texts.correct = *correct;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto wrong =
        TextField(call, kWrongFields[i], 1, CommunityScripts::kMaxAnswerChars, false);
    if (!wrong) return std::nullopt;
    texts.wrong[i] = *wrong;
  }
  return texts;
}

// His jobs with their counts, oldest first.
std::vector<Database::Row> JobsOf(Database& db, std::int64_t account) {
  // A comparison is 1 or 0 in SQLite, so SUM counts the matching questions. The LEFT JOIN keeps a
  // job that has no questions yet; its SUM is null, which COALESCE turns into 0.
  return db.Query(
      "SELECT j.id AS id, j.name AS name, COUNT(q.id) AS questions, "
      "COALESCE(SUM(q.status = ?), 0) AS approved, COALESCE(SUM(q.status = ?), 0) AS declined "
      "FROM community_jobs j LEFT JOIN community_questions q ON q.job_id = j.id "
      "WHERE j.account_id = ? GROUP BY j.id ORDER BY j.id",
      {CommunityScripts::kStatusApproved, CommunityScripts::kStatusDeclined, account});
}

Json JobObject(const Database::Row& job) {
  return Json{{"job_id", Number(job, "id")},
              {"job_name", Text(job, "name")},
              {"number_of_questions", Number(job, "questions")},
              {"approved_questions", Number(job, "approved")}};
}

// The four lists his jobs fall into; each job is in one.
struct JobLists {
  Json unfinished = Json::array();
  Json declined = Json::array();
  Json waiting = Json::array();
  Json approved = Json::array();
};

// The order of the tests decides the list. Length comes first, since a job with no questions would
// also meet approved == questions as 0 == 0. After that a single declined question puts the job in
// declined, even with all the others approved, and a job with some approved and the rest under
// review is waiting.
JobLists ListJobs(Database& db, std::int64_t account) {
  JobLists lists;
  for (const auto& job : JobsOf(db, account)) {
    const std::int64_t questions = Number(job, "questions");
    if (questions < CommunityScripts::kMinimumQuestions)
      lists.unfinished.push_back(JobObject(job));
    else if (Number(job, "declined") > 0)
      lists.declined.push_back(JobObject(job));
    else if (Number(job, "approved") == questions)
      lists.approved.push_back(JobObject(job));
    else
      lists.waiting.push_back(JobObject(job));
  }
  return lists;
}

// False alike for a job that does not exist, one of another player and a seeded one, whose null
// account_id equals nothing.
bool HisJob(Database& db, std::int64_t account, std::int64_t job) {
  return !db.Query("SELECT id FROM community_jobs WHERE id = ? AND account_id = ?", {job, account})
              .empty();
}

// A text of nothing but blanks or invisible characters is refused like a missing one. Trimming
// serves only that test; the text is returned as it was written.
std::string SeedText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string() || Trimmed(it->get<std::string>()).empty())
    throw std::runtime_error(std::string("community seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

}  // namespace

CommunityScripts::CommunityScripts(Database& db, AccountScripts& accounts,
                                   const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts) {
  // The tables must exist before the count of seeded jobs below reads them.
  for (const char* statement : kSchema) db_.Execute(statement);
  const auto seeded =
      db_.Query("SELECT COUNT(*) AS n FROM community_jobs WHERE account_id IS NULL");
  // Loads only while no seeded job is stored, so a restart does not insert them twice. For the
  // same reason, later edits to the seed file are not picked up by a database that already holds
  // some.
  if (Number(seeded.at(0), "n") == 0) LoadSeedFile(seed_dir / kSeedFile);
}

std::vector<std::pair<std::string, CommunityScripts::Handler>> CommunityScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  // Building the object also creates the tables and loads the seed, so a malformed seed file makes
  // this call throw.
  auto self = std::make_shared<CommunityScripts>(db, accounts, seed_dir);
  // Each handler holds its own share of self, which keeps the object alive as long as any handler
  // is. The database and the accounts are held by reference and must outlive them.
  auto bind = [self](Reply (CommunityScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kStartViewScript, bind(&CommunityScripts::StartView)},
          {kNewJobScript, bind(&CommunityScripts::NewJob)},
          {kNewQuestionScript, bind(&CommunityScripts::NewQuestion)},
          {kResumeJobScript, bind(&CommunityScripts::ResumeJob)},
          {kQuestionsForControlScript, bind(&CommunityScripts::QuestionsForControl)},
          {kVoteScript, bind(&CommunityScripts::Vote)},
          {kFinishedJobsScript, bind(&CommunityScripts::FinishedJobs)}};
}

void CommunityScripts::LoadSeedFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A file that cannot be opened is no error: the world then starts without seeded jobs.
  if (!in) return;
  // With exceptions off, broken JSON gives a discarded value. That is not an array, so it ends in
  // the throw below, which names the file.
  const Json jobs = Json::parse(in, nullptr, false);
  if (!jobs.is_array())
    throw std::runtime_error("community seed: " + file.string() + " is not a list");
  // The seed is as old as the world.
  constexpr std::int64_t kSeededAt = 0;
  // One transaction for the whole file: a bad entry halfway throws and undoes the jobs before it.
  // Otherwise those would count as seeded at the next start, and the rest would never be loaded.
  db_.Transaction([&] {
    for (const Json& job : jobs) {
      const auto questions = job.find("questions");
      // find gives end() on a value that is not an object, so calling it before this test does no
      // harm. The iterator is followed only once it is known to point at something.
      if (!job.is_object() || questions == job.end() || !questions->is_array() ||
          static_cast<std::int64_t>(questions->size()) < kMinimumQuestions)
        throw std::runtime_error(
            "community seed: a job under review needs the minimum of questions");
      const auto rows = db_.Query(
          "INSERT INTO community_jobs (account_id, name, created_at) VALUES (NULL, ?, ?) "
          "RETURNING id",
          {SeedText(job, "name"), kSeededAt});
      for (const Json& q : *questions) {
        const auto wrong = q.find("wrong");
        // The size is tested before the three elements are read, as indexing a constant array past
        // its end is undefined.
        if (!q.is_object() || wrong == q.end() || !wrong->is_array() || wrong->size() != 3 ||
            !(*wrong)[0].is_string() || !(*wrong)[1].is_string() || !(*wrong)[2].is_string())
          throw std::runtime_error("community seed: \"wrong\" must be three texts");
        // Seeded questions skip the unreviewed state, which is why a shorter job is refused above.
        // The round is left to its default of 1.
        db_.Execute(
            "INSERT INTO community_questions (job_id, question, correct, wrong1, wrong2, wrong3, "
            "status, written_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {Number(rows.at(0), "id"), SeedText(q, "question"), SeedText(q, "correct"),
             (*wrong)[0].get<std::string>(), (*wrong)[1].get<std::string>(),
             (*wrong)[2].get<std::string>(), kStatusUnderReview, kSeededAt});
      }
    }
  });
}

// Gives the two lists in which the player still has something to write. FinishedJobs gives the
// other two from the same ListJobs, so between them they cover all his jobs.
Reply CommunityScripts::StartView(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  JobLists lists = ListJobs(db_, std::get<AccountScripts::Caller>(caller).account);
  return Done(Json{{"community_settings", {{"minimum_questions", kMinimumQuestions}}},
                   {"unfinished_jobs", std::move(lists.unfinished)},
                   {"declined_jobs", std::move(lists.declined)}});
}

Reply CommunityScripts::FinishedJobs(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  JobLists lists = ListJobs(db_, std::get<AccountScripts::Caller>(caller).account);
  return Done(Json{{"waiting_for_control", std::move(lists.waiting)},
                   {"approved_jobs", std::move(lists.approved)}});
}

Reply CommunityScripts::NewJob(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const auto name = TextField(call, "jn", kMinNameChars, kMaxNameChars, false);
  if (!name) return Refuse(AccountScripts::kCodeBadFields);
  std::int64_t id = 0;
  try {
    db_.Transaction([&] {
      // Counted in the transaction that inserts, so the limit is tested against the state the new
      // row goes into. The count does not include the new job yet, hence >= here.
      const auto held =
          db_.Query("SELECT COUNT(*) AS n FROM community_jobs WHERE account_id = ?", {account});
      if (Number(held.at(0), "n") >= kMaxJobsPerPlayer) throw Refused{kCodeTooManyJobs};
      const auto rows = db_.Query(
          "INSERT INTO community_jobs (account_id, name, created_at) VALUES (?, ?, ?) RETURNING id",
          {account, *name, accounts_.Now()});
      id = Number(rows.at(0), "id");
    });
  } catch (const Refused& refused) {
    return Refuse(refused.code);
  }
  // The data is the bare id, not an object around it.
  return Done(Json(id));
}

Reply CommunityScripts::NewQuestion(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const auto job = NumberField(call, "ji", 1, kMaxId);
  const auto questionId = NumberField(call, "question_id", -1, kMaxId);
  const auto texts = QuestionTexts(call);
  // A question_id of -1 asks for a new question and a positive one for a rewrite. 0 lies within
  // the range given to NumberField but means neither, so it is refused here.
  if (!job || !questionId || *questionId == 0 || !texts)
    return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::int64_t stored = 0;
  try {
    db_.Transaction([&] {
      // Comes before any look at the question, so a player learns nothing about questions in a job
      // that is not his.
      if (!HisJob(db_, account, *job)) throw Refused{kCodeNotHisJob};
      // The order must match the columns question, correct, wrong1 to wrong3 in both the UPDATE
      // and the INSERT below, since values are bound by position.
      const Database::Values values{texts->question, texts->correct, texts->wrong[0],
                                    texts->wrong[1], texts->wrong[2]};
      if (*questionId > 0) {
        // Matching the job as well keeps a player from rewriting a question of another job by
        // pairing its id with a job of his own.
        const auto rows =
            db_.Query("SELECT status FROM community_questions WHERE id = ? AND job_id = ?",
                      {*questionId, *job});
        if (rows.empty()) throw Refused{kCodeQuestionLocked};
        const std::int64_t status = Number(rows[0], "status");
        // Text under review or approved must stay as the voters saw it, so only the other two
        // states can be rewritten.
        if (status != kStatusNotReviewed && status != kStatusDeclined)
          throw Refused{kCodeQuestionLocked};
        // A declined question goes back to review in a round of its own.
        Database::Values update = values;
        // Appended in the order of the last four placeholders: status, the step added to round,
        // time, id. A question declined in round 1 goes under review in round 2, where it has no
        // votes yet; an unreviewed one keeps its status and its round.
        update.insert(update.end(),
                      {status == kStatusDeclined ? kStatusUnderReview : kStatusNotReviewed,
                       std::int64_t{status == kStatusDeclined ? 1 : 0}, now, *questionId});
        db_.Execute(
            "UPDATE community_questions SET question = ?, correct = ?, wrong1 = ?, wrong2 = ?, "
            "wrong3 = ?, status = ?, round = round + ?, written_at = ? WHERE id = ?",
            update);
        stored = *questionId;
        // A rewrite adds no question, so the job's limit and its completion below do not concern
        // it.
        return;
      }
      const auto held =
          db_.Query("SELECT COUNT(*) AS n FROM community_questions WHERE job_id = ?", {*job});
      // Includes the question about to be stored, hence > in the limit test: a job holding one
      // less than the limit still takes one.
      const std::int64_t count = Number(held.at(0), "n") + 1;
      if (count > kMaxQuestionsPerJob) throw Refused{kCodeJobFull};
      Database::Values insert{*job};
      insert.insert(insert.end(), values.begin(), values.end());
      // Were the minimum 5, the first four questions would be stored as not reviewed, the fifth
      // would go in under review and the update below would lift the other four. A sixth would go
      // straight under review.
      insert.insert(insert.end(),
                    {count >= kMinimumQuestions ? kStatusUnderReview : kStatusNotReviewed, now});
      const auto rows = db_.Query(
          "INSERT INTO community_questions (job_id, question, correct, wrong1, wrong2, wrong3, "
          "status, written_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
          insert);
      stored = Number(rows.at(0), "id");
      // The question that completes the job sends all of it to review.
      if (count >= kMinimumQuestions)
        db_.Execute("UPDATE community_questions SET status = ? WHERE job_id = ? AND status = ?",
                    {kStatusUnderReview, *job, kStatusNotReviewed});
    });
  } catch (const Refused& refused) {
    return Refuse(refused.code);
  }
  return Done(Json{{"question_id", stored}});
}

Reply CommunityScripts::ResumeJob(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const auto job = NumberField(call, "ji", 1, kMaxId);
  if (!job) return Refuse(AccountScripts::kCodeBadFields);
  // Set inside the transaction and read after it. Nothing is written here, so a refusal needs no
  // Refused to undo anything.
  bool his = false;
  Json questions = Json::array();
  // One read of the questions and of the votes that declined them.
  db_.Transaction([&] {
    his = HisJob(db_, account, *job);
    if (!his) return;
    for (const auto& row :
         db_.Query("SELECT id, question, correct, wrong1, wrong2, wrong3, status, round "
                   "FROM community_questions WHERE job_id = ? ORDER BY id",
                   {*job})) {
      Json question{{"id", Number(row, "id")},
                    {"question", Text(row, "question")},
                    {"correct_alternative", Text(row, "correct")},
                    {"wrong_alternative1", Text(row, "wrong1")},
                    {"wrong_alternative2", Text(row, "wrong2")},
                    {"wrong_alternative3", Text(row, "wrong3")},
                    {"status", Number(row, "status")}};
      // The round moves on only when the question is rewritten, so a declined question still
      // carries the round that declined it, and its comments are those of that round alone.
      if (Number(row, "status") == kStatusDeclined) {
        Json comments = Json::array();
        // rowid puts votes with the same voted_at in a fixed order.
        for (const auto& vote : db_.Query(
                 "SELECT comment FROM community_votes WHERE question_id = ? AND round = ? AND "
                 "up = 0 ORDER BY voted_at, rowid",
                 {Number(row, "id"), Number(row, "round")}))
          comments.push_back(Text(vote, "comment"));
        question["comments"] = std::move(comments);
      }
      questions.push_back(std::move(question));
    }
  });
  if (!his) return Refuse(kCodeNotHisJob);
  return Done(std::move(questions));
}

Reply CommunityScripts::QuestionsForControl(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  Json batch = Json::array();
  // IS NOT treats null as a value, so seeded jobs, whose account_id is null, are offered to
  // everyone; with <> the comparison would be null and drop them. The vote test looks at the
  // question's current round only, so a rewritten question comes back to those who voted on it
  // before.
  for (const auto& row : db_.Query(
           "SELECT q.id AS id, j.name AS job_name, q.question AS question, q.correct AS correct, "
           "q.wrong1 AS wrong1, q.wrong2 AS wrong2, q.wrong3 AS wrong3 "
           "FROM community_questions q JOIN community_jobs j ON j.id = q.job_id "
           "WHERE q.status = ? AND j.account_id IS NOT ? AND NOT EXISTS (SELECT 1 FROM "
           "community_votes v WHERE v.question_id = q.id AND v.round = q.round AND "
           "v.account_id = ?) ORDER BY q.id LIMIT ?",
           {kStatusUnderReview, account, account, kBatchQuestions}))
    batch.push_back(Json{{"id", Number(row, "id")},
                         {"job_name", Text(row, "job_name")},
                         {"question", Text(row, "question")},
                         {"correct_alternative", Text(row, "correct")},
                         {"wrong_alternative1", Text(row, "wrong1")},
                         {"wrong_alternative2", Text(row, "wrong2")},
                         {"wrong_alternative3", Text(row, "wrong3")}});
  return Done(std::move(batch));
}

Reply CommunityScripts::Vote(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const auto question = NumberField(call, "qi", 1, kMaxId);
  const auto up = NumberField(call, "voteUp", 0, 1);
  if (!question || !up) return Refuse(AccountScripts::kCodeBadFields);
  std::string comment;
  // Only a vote against needs a comment. With a vote for, a comment sent along is ignored and ""
  // is stored.
  if (*up == 0) {
    const auto given = TextField(call, "comment", kMinCommentChars, kMaxCommentChars, true);
    if (!given) return Refuse(AccountScripts::kCodeBadFields);
    comment = *given;
  }
  try {
    db_.Transaction([&] {
      const auto rows = db_.Query(
          "SELECT q.status AS status, q.round AS round, j.account_id AS author "
          "FROM community_questions q JOIN community_jobs j ON j.id = q.job_id WHERE q.id = ?",
          {*question});
      // An unknown id gets the same code as a question that is not under review.
      if (rows.empty()) throw Refused{kCodeNotUnderReview};
      // A seeded job has a null author, so the type is tested before the number is read. This
      // comes before the status test, so an author gets kCodeOwnQuestion whatever state his
      // question is in.
      if (rows[0].at("author").is_number_integer() && Number(rows[0], "author") == account)
        throw Refused{kCodeOwnQuestion};
      if (Number(rows[0], "status") != kStatusUnderReview) throw Refused{kCodeNotUnderReview};
      const std::int64_t round = Number(rows[0], "round");
      // The table's key would stop a second vote too, but as a database error; asking first gives
      // the caller a code of its own.
      if (!db_.Query("SELECT up FROM community_votes WHERE question_id = ? AND round = ? AND "
                     "account_id = ?",
                     {*question, round, account})
               .empty())
        throw Refused{kCodeAlreadyVoted};
      // Stored before the count below, so the vote that reaches kVotesToDecide is part of the
      // decision.
      db_.Execute(
          "INSERT INTO community_votes (question_id, round, account_id, up, comment, voted_at) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {*question, round, account, *up, comment, accounts_.Now()});
      const auto votes = db_.Query(
          "SELECT COUNT(*) AS n, COALESCE(SUM(up), 0) AS ups FROM community_votes "
          "WHERE question_id = ? AND round = ?",
          {*question, round});
      const std::int64_t total = Number(votes.at(0), "n");
      // Leaving here still keeps the vote; the question just stays under review.
      if (total < kVotesToDecide) return;
      // Approval takes more than half: 2 of 3 gives 4 > 3 and approves, while 2 of 4 gives 4 > 4,
      // which is false, so a tie declines.
      const bool approved = Number(votes.at(0), "ups") * 2 > total;
      // Either status ends the voting, as the status test above refuses any later vote in this
      // round.
      db_.Execute("UPDATE community_questions SET status = ? WHERE id = ?",
                  {approved ? kStatusApproved : kStatusDeclined, *question});
    });
  } catch (const Refused& refused) {
    return Refuse(refused.code);
  }
  return Done();
}

}  // namespace backend
