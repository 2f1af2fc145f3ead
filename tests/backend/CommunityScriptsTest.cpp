// The question community as the game client calls it: a player writes,
// resumes and lists his own jobs; other players review the questions in
// batches and vote once each; the votes decide a question, and a declined
// one may be rewritten into a new review round.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/CommunityScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::CommunityScripts;
using backend::Fields;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
// Must equal the name stored with the job that has no account_id. The first test compares it with
// job_name in a batch, the last one with the row in the database.
constexpr const char* kSeededJobName = "Harbour Pilot";

// Drives the scripts through Call as a given player. NewJob, WriteNew, Resume and Data check the
// reply themselves and hand back its data, while Write and VoteOn return the raw Answer so that a
// test can expect a refusal. The checks in the helpers are EXPECTs: a failure is reported but the
// test runs on with 0 or an empty value, so a test that depends on the result has to ASSERT it.
class CommunityScriptsTest : public raw_post::ScriptTest {
 protected:
  CommunityScriptsTest() : ScriptTest(kStart) {}

  // The review pool without the seeded job, for tests of players' own.
  void ForgetSeededJobs() {
    // A seeded job is recognised by its missing owner. Tests that call this later expect exact or
    // empty batches, so the job's questions have to leave the review pool together with the job.
    server_.Db().Execute("DELETE FROM community_jobs WHERE account_id IS NULL");
  }

  // The reply's data is the bare job id, not an object. Returns 0 when the job is refused or the
  // data is no integer, so a caller can test for a value above 0.
  std::int64_t NewJob(const std::string& uid, const std::string& name) {
    const Answer a = Call(CommunityScripts::kNewJobScript, uid, {{"jn", name}});
    EXPECT_TRUE(Success(a)) << a.body;
    return Success(a) && a.json["data"].is_number_integer() ? a.json["data"].get<std::int64_t>()
                                                            : 0;
  }
  // All texts grow from one, so a test can predict what is stored: "Q1" gives the right answer "Q1
  // right" and the wrong ones "Q1 w1", "Q1 w2" and "Q1 w3". The question id "-1" asks for a new
  // question; the id of an existing one asks for a rewrite.
  static Fields QuestionFields(std::int64_t job, const std::string& text,
                               const std::string& questionId = "-1") {
    return {{"ji", std::to_string(job)}, {"question", text},       {"correct", text + " right"},
            {"wrong1", text + " w1"},    {"wrong2", text + " w2"}, {"wrong3", text + " w3"},
            {"question_id", questionId}};
  }
  // Checks nothing itself, because it serves both the rewrites that must succeed and the ones that
  // must be refused.
  Answer Write(const std::string& uid, std::int64_t job, const std::string& text,
               const std::string& questionId = "-1") {
    return Call(CommunityScripts::kNewQuestionScript, uid, QuestionFields(job, text, questionId));
  }
  // A new question's id; 0 when refused.
  std::int64_t WriteNew(const std::string& uid, std::int64_t job, const std::string& text) {
    const Answer a = Write(uid, job, text);
    EXPECT_TRUE(Success(a)) << a.body;
    return Success(a) ? a.json["data"]["question_id"].get<std::int64_t>() : 0;
  }
  // A job of that many questions "Q1".."Qn"; their ids in order.
  std::vector<std::int64_t> JobWith(const std::string& uid, std::int64_t job, int count) {
    // Adds to a job that already exists. Index i of the result belongs to the text "Q" + (i + 1),
    // so ids[3] is "Q4". Asking for kMinimumQuestions on an empty job also sends that job to
    // review with the last call; one fewer leaves it unfinished.
    std::vector<std::int64_t> ids;
    for (int i = 1; i <= count; ++i) ids.push_back(WriteNew(uid, job, "Q" + std::to_string(i)));
    return ids;
  }
  // Gives the job's questions in the order they were written, each with its status, so an index
  // into JobWith's ids also fits here. A refused call yields an empty array, over which a loop
  // checks nothing; tests that loop over the result or index into it often assert its size first.
  nlohmann::json Resume(const std::string& uid, std::int64_t job) {
    const Answer a = Call(CommunityScripts::kResumeJobScript, uid, {{"ji", std::to_string(job)}});
    EXPECT_TRUE(Success(a)) << a.body;
    return Success(a) ? a.json["data"] : nlohmann::json::array();
  }
  // For scripts that need no fields beyond the player. Besides success it demands code 0, and it
  // returns a JSON null when the call fails.
  nlohmann::json Data(const std::string& script, const std::string& uid) {
    const Answer a = Call(script, uid);
    EXPECT_TRUE(Success(a)) << script << ": " << a.body;
    EXPECT_EQ(Code(a), 0) << script;
    return Success(a) ? a.json["data"] : nlohmann::json();
  }
  // Keeps the order of the reply, which the tests compare with ascending question ids. Asking for
  // a batch does not use it up: a question leaves a player's batches when he votes on it or when
  // it is decided.
  std::vector<std::int64_t> BatchIds(const std::string& uid) {
    std::vector<std::int64_t> ids;
    // Data returns by value, so the temporary lives until the loop ends. Looping over a member of
    // it, such as Data(...)["x"], would leave a dangling reference.
    for (const auto& q : Data(CommunityScripts::kQuestionsForControlScript, uid))
      ids.push_back(q["id"].get<std::int64_t>());
    return ids;
  }
  // The extra fields go in last; the retry test uses them to add a request id to an otherwise
  // ordinary vote.
  Answer VoteOn(const std::string& uid, std::int64_t question, bool up,
                const std::string& comment = "", Fields more = {}) {
    Fields fields{{"qi", std::to_string(question)}, {"voteUp", up ? "1" : "0"}};
    // A comment handed in with an up vote is dropped here and not sent. Callers can therefore pass
    // one for every vote and still expect only those of the down votes back.
    if (!up) fields.emplace_back("comment", comment);
    fields.insert(fields.end(), more.begin(), more.end());
    return Call(CommunityScripts::kVoteScript, uid, fields);
  }
  // The ids of the job objects of one list.
  static std::vector<std::int64_t> JobIds(const nlohmann::json& list) {
    std::vector<std::int64_t> ids;
    for (const auto& job : list) ids.push_back(job["job_id"].get<std::int64_t>());
    return ids;
  }
  // Every row the community scripts write.
  std::string Stored() {
    // The three tables are dumped as text in full, so comparing two results reveals a changed
    // column as well as an added or removed row. Tests take one before a request that must be
    // refused and compare it afterwards.
    std::string out;
    for (const char* table : {"community_jobs", "community_questions", "community_votes"})
      out += nlohmann::json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    return out;
  }
};

// Starts from an untouched world: the player has written nothing, and the seeded job is what fills
// his first batch.
TEST_F(CommunityScriptsTest, ANewPlayerHasNoJobsAndTheSeededJobToReview) {
  const std::string uid = Player("device-A");
  const auto start = Data(CommunityScripts::kStartViewScript, uid);
  EXPECT_EQ(start["community_settings"]["minimum_questions"], CommunityScripts::kMinimumQuestions);
  // Compared with an empty array instead of calling empty(), since a JSON null is empty too. The
  // client's lists have to be present as arrays even when there is nothing in them.
  EXPECT_EQ(start["unfinished_jobs"], nlohmann::json::array());
  EXPECT_EQ(start["declined_jobs"], nlohmann::json::array());
  const auto finished = Data(CommunityScripts::kFinishedJobsScript, uid);
  EXPECT_EQ(finished["waiting_for_control"], nlohmann::json::array());
  EXPECT_EQ(finished["approved_jobs"], nlohmann::json::array());

  const auto batch = Data(CommunityScripts::kQuestionsForControlScript, uid);
  // A full batch is expected, so the seeded job must hold at least kBatchQuestions questions.
  // Shrinking the seed below that breaks this test.
  ASSERT_EQ(batch.size(), static_cast<std::size_t>(CommunityScripts::kBatchQuestions));
  for (const auto& q : batch) {
    EXPECT_TRUE(q["id"].is_number_integer()) << q;
    EXPECT_EQ(q["job_name"], kSeededJobName);
    for (const char* key : {"question", "correct_alternative", "wrong_alternative1",
                            "wrong_alternative2", "wrong_alternative3"})
      EXPECT_FALSE(q[key].get<std::string>().empty()) << key << " " << q;
  }
}

// The road of a job: unfinished below the minimum, then all of it under
// review, its texts kept as written, markup and all.
TEST_F(CommunityScriptsTest, TheQuestionThatReachesTheMinimumSendsTheWholeJobToReview) {
  // With the seeded job gone, the reviewer's batches can hold nothing but this author's questions,
  // which lets the end of the test compare the whole review order exactly.
  ForgetSeededJobs();
  const std::string author = Player("device-A");
  const std::string reviewer = Player("device-B");
  // The outer spaces are trimmed from the stored name, while the markup and the ampersand inside
  // it come back unchanged, as the check on job_name below shows.
  const std::int64_t job = NewJob(author, "  Tram <b>guide</b> & co  ");
  ASSERT_GT(job, 0);
  // One question short of the minimum, so that the next one is the question that tips the job into
  // review.
  const auto ids = JobWith(author, job, CommunityScripts::kMinimumQuestions - 1);

  // Copied with auto, not bound to a reference: the object that Data returns is gone at the end of
  // this statement.
  auto unfinished = Data(CommunityScripts::kStartViewScript, author)["unfinished_jobs"];
  ASSERT_EQ(unfinished.size(), 1u);
  EXPECT_EQ(unfinished[0]["job_id"], job);
  EXPECT_EQ(unfinished[0]["job_name"], "Tram <b>guide</b> & co");
  EXPECT_EQ(unfinished[0]["number_of_questions"], CommunityScripts::kMinimumQuestions - 1);
  EXPECT_EQ(unfinished[0]["approved_questions"], 0);
  for (const auto& q : Resume(author, job))
    EXPECT_EQ(q["status"], CommunityScripts::kStatusNotReviewed) << q;
  EXPECT_TRUE(BatchIds(reviewer).empty()) << "an unfinished job is not reviewed";

  const Answer last = Call(CommunityScripts::kNewQuestionScript, author,
                           {{"ji", std::to_string(job)},
                            {"question", "Which line <i>runs</i> past \"the\" zoo?\nThink"},
                            {"correct", "Line 28 &amp;"},
                            {"wrong1", "Line 12"},
                            {"wrong2", "Line 15"},
                            {"wrong3", "Line 3"},
                            {"question_id", "-1"}});
  ASSERT_TRUE(Success(last)) << last.body;
  const std::int64_t lastId = last.json["data"]["question_id"].get<std::int64_t>();

  const auto questions = Resume(author, job);
  ASSERT_EQ(questions.size(), static_cast<std::size_t>(CommunityScripts::kMinimumQuestions));
  // The questions written before the tipping one keep their ids, texts and places; reaching the
  // minimum changes their status alone.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(questions[i]["id"], ids[i]);
    EXPECT_EQ(questions[i]["question"], "Q" + std::to_string(i + 1));
    EXPECT_EQ(questions[i]["correct_alternative"], "Q" + std::to_string(i + 1) + " right");
    EXPECT_EQ(questions[i]["wrong_alternative3"], "Q" + std::to_string(i + 1) + " w3");
  }
  // All of them change status together, including those written while the job was still
  // unfinished. The comments key is left out altogether for a question that is not declined, so
  // its absence is checked, not an empty list.
  for (const auto& q : questions) {
    EXPECT_EQ(q["status"], CommunityScripts::kStatusUnderReview) << q;
    EXPECT_FALSE(q.contains("comments")) << q;
  }
  EXPECT_EQ(questions.back()["id"], lastId);
  EXPECT_EQ(questions.back()["question"], "Which line <i>runs</i> past \"the\" zoo?\nThink");
  EXPECT_EQ(questions.back()["correct_alternative"], "Line 28 &amp;");

  EXPECT_TRUE(Data(CommunityScripts::kStartViewScript, author)["unfinished_jobs"].empty());
  const auto finished = Data(CommunityScripts::kFinishedJobsScript, author);
  // The job has moved from one list to the other: it is gone from unfinished_jobs and waits here,
  // and it is not approved before its questions are decided.
  EXPECT_EQ(JobIds(finished["waiting_for_control"]), std::vector<std::int64_t>{job});
  EXPECT_TRUE(finished["approved_jobs"].empty());

  // Questions written past the minimum go to review at once.
  const std::int64_t extra = WriteNew(author, job, "Q11");
  EXPECT_EQ(Resume(author, job).back()["status"], CommunityScripts::kStatusUnderReview);
  std::vector<std::int64_t> reviewed;
  // Voting is what moves the reviewer on to the next batch; without it the same batch would come
  // back and the loop would not end. One vote per question decides nothing, so no question drops
  // out for another reason. A refused vote ends the test through the ASSERT.
  for (auto batch = BatchIds(reviewer); !batch.empty(); batch = BatchIds(reviewer)) {
    for (const std::int64_t id : batch) {
      reviewed.push_back(id);
      ASSERT_TRUE(Success(VoteOn(reviewer, id, true)));
    }
  }
  std::vector<std::int64_t> expected = ids;
  expected.push_back(lastId);
  expected.push_back(extra);
  // Equality of the whole list shows that each question was offered once, that none was left out,
  // and that they came in the order they were written.
  EXPECT_EQ(reviewed, expected);
}

// Every refusal writes nothing. Placeholders name the records set up below.
TEST_F(CommunityScriptsTest, BadOrForeignRequestsAreRefusedAndWriteNothing) {
  // Player a owns both jobs below, and b is a registered stranger to them. With the unregistered
  // newcomer they cover the kinds of caller that the cases need.
  const std::string a = Player("device-A");
  const std::string b = Player("device-B");
  const std::string newcomer = NewDevice("device-C");  // not registered
  // Two jobs in different states: three questions leave the first unfinished and open to
  // rewriting, while the second reaches the minimum, so its questions are under review and locked.
  const std::int64_t unfinished = NewJob(a, "Ferry man");
  const auto unfinishedIds = JobWith(a, unfinished, 3);
  const std::int64_t complete = NewJob(a, "Bus driver");
  const auto completeIds = JobWith(a, complete, CommunityScripts::kMinimumQuestions);
  // A question under review that belongs to neither player. The faulty votes aim at it, so the
  // fault in the fields is what gets them refused and not the state or the owner of the question.
  const std::int64_t seeded = server_.Db()
                                  .Query(
                                      "SELECT id FROM community_questions WHERE job_id IN "
                                      "(SELECT id FROM community_jobs WHERE account_id IS NULL) "
                                      "ORDER BY id LIMIT 1")
                                  .at(0)["id"]
                                  .get<std::int64_t>();
  const std::int64_t seededJob =
      server_.Db()
          .Query("SELECT id FROM community_jobs WHERE account_id IS NULL")
          .at(0)["id"]
          .get<std::int64_t>();
  // A field value that equals one of these keys as a whole is replaced by the id before the call;
  // "$unfinished" inside a longer text would stay as it is.
  const std::map<std::string, std::string> placeholders{
      {"$unfinished", std::to_string(unfinished)},
      {"$unfinishedQ", std::to_string(unfinishedIds[0])},
      {"$complete", std::to_string(complete)},
      {"$completeQ", std::to_string(completeIds[0])},
      {"$seeded", std::to_string(seeded)},
      {"$seededJob", std::to_string(seededJob)},
  };
  // These four are plain ASCII, one byte per character, and each is exactly one character over its
  // limit.
  const std::string tooLongName(CommunityScripts::kMaxNameChars + 1, 'n');
  const std::string tooLongQuestion(CommunityScripts::kMaxQuestionChars + 1, 'q');
  const std::string tooLongAnswer(CommunityScripts::kMaxAnswerChars + 1, 'a');
  const std::string tooLongComment(CommunityScripts::kMaxCommentChars + 1, 'c');
  // A question that is valid in every field, so a case built on it is refused for the job, the
  // question id or the one field it alters.
  const auto question = [](const std::string& job, const std::string& id) {
    return Fields{{"ji", job},         {"question", "Fine?"}, {"correct", "Yes"}, {"wrong1", "No"},
                  {"wrong2", "Maybe"}, {"wrong3", "Never"},   {"question_id", id}};
  };
  // Works on a copy and returns it. A key that is not among the fields changes nothing, so a
  // misspelt key would leave the request valid and make its case fail.
  const auto with = [](Fields fields, const std::string& key, const std::string& value) {
    for (auto& [k, v] : fields)
      if (k == key) v = value;
    return fields;
  };
  const auto without = [](Fields fields, const std::string& key) {
    std::erase_if(fields, [&](const auto& field) { return field.first == key; });
    return fields;
  };
  constexpr int kBad = AccountScripts::kCodeBadFields;
  // Here who points at one of the strings above, which outlive the table. The text in what labels
  // the failure messages, since all cases run in one test.
  struct Case {
    const char* what;
    const std::string* who;
    const char* script;
    Fields fields;
    int code;
  };
  // Each request has one thing wrong, and the code tells which rule caught it. A rewrite in
  // another player's job fails on the job (kCodeNotHisJob), whereas a's own job combined with a
  // question from his other job fails on the question (kCodeQuestionLocked). The comment "  no "
  // counts as two characters once trimmed, one below the least allowed. A question that does not
  // exist and one that is not yet in review get the same code.
  const Case cases[] = {
      {"name of two characters", &a, CommunityScripts::kNewJobScript, {{"jn", "ab"}}, kBad},
      {"name of two with spaces", &a, CommunityScripts::kNewJobScript, {{"jn", "  ab  "}}, kBad},
      {"name too long", &a, CommunityScripts::kNewJobScript, {{"jn", tooLongName}}, kBad},
      {"name with a line break",
       &a,
       CommunityScripts::kNewJobScript,
       {{"jn", "Tram\nguide"}},
       kBad},
      {"name not UTF-8", &a, CommunityScripts::kNewJobScript, {{"jn", "Tr\xff\xfe"}}, kBad},
      {"no name", &a, CommunityScripts::kNewJobScript, {}, kBad},
      {"not registered",
       &newcomer,
       CommunityScripts::kNewJobScript,
       {{"jn", "Tram guide"}},
       AccountScripts::kCodeNotRegistered},
      {"question in another's job", &b, CommunityScripts::kNewQuestionScript,
       question("$unfinished", "-1"), CommunityScripts::kCodeNotHisJob},
      {"question in the seeded job", &b, CommunityScripts::kNewQuestionScript,
       question("$seededJob", "-1"), CommunityScripts::kCodeNotHisJob},
      {"question in no job", &a, CommunityScripts::kNewQuestionScript, question("999999", "-1"),
       CommunityScripts::kCodeNotHisJob},
      {"rewrite of another's question", &b, CommunityScripts::kNewQuestionScript,
       question("$unfinished", "$unfinishedQ"), CommunityScripts::kCodeNotHisJob},
      {"rewrite under review", &a, CommunityScripts::kNewQuestionScript,
       question("$complete", "$completeQ"), CommunityScripts::kCodeQuestionLocked},
      {"rewrite naming another job's question", &a, CommunityScripts::kNewQuestionScript,
       question("$unfinished", "$completeQ"), CommunityScripts::kCodeQuestionLocked},
      {"question id 0", &a, CommunityScripts::kNewQuestionScript, question("$unfinished", "0"),
       kBad},
      {"no question id", &a, CommunityScripts::kNewQuestionScript,
       without(question("$unfinished", "-1"), "question_id"), kBad},
      {"no third wrong answer", &a, CommunityScripts::kNewQuestionScript,
       without(question("$unfinished", "-1"), "wrong3"), kBad},
      {"blank question", &a, CommunityScripts::kNewQuestionScript,
       with(question("$unfinished", "-1"), "question", " \n "), kBad},
      {"blank answer", &a, CommunityScripts::kNewQuestionScript,
       with(question("$unfinished", "-1"), "wrong2", ""), kBad},
      {"question too long", &a, CommunityScripts::kNewQuestionScript,
       with(question("$unfinished", "-1"), "question", tooLongQuestion), kBad},
      {"answer too long", &a, CommunityScripts::kNewQuestionScript,
       with(question("$unfinished", "-1"), "correct", tooLongAnswer), kBad},
      {"resume another's job",
       &b,
       CommunityScripts::kResumeJobScript,
       {{"ji", "$unfinished"}},
       CommunityScripts::kCodeNotHisJob},
      {"resume the seeded job",
       &a,
       CommunityScripts::kResumeJobScript,
       {{"ji", "$seededJob"}},
       CommunityScripts::kCodeNotHisJob},
      {"resume without a job", &a, CommunityScripts::kResumeJobScript, {{"ji", "x"}}, kBad},
      {"vote on his own",
       &a,
       CommunityScripts::kVoteScript,
       {{"qi", "$completeQ"}, {"voteUp", "1"}},
       CommunityScripts::kCodeOwnQuestion},
      {"vote on an unfinished job's",
       &b,
       CommunityScripts::kVoteScript,
       {{"qi", "$unfinishedQ"}, {"voteUp", "1"}},
       CommunityScripts::kCodeNotUnderReview},
      {"vote on no question",
       &b,
       CommunityScripts::kVoteScript,
       {{"qi", "999999"}, {"voteUp", "1"}},
       CommunityScripts::kCodeNotUnderReview},
      {"down vote without comment",
       &b,
       CommunityScripts::kVoteScript,
       {{"qi", "$seeded"}, {"voteUp", "0"}},
       kBad},
      {"down vote, comment of two",
       &b,
       CommunityScripts::kVoteScript,
       {{"qi", "$seeded"}, {"voteUp", "0"}, {"comment", "  no "}},
       kBad},
      {"down vote, comment too long",
       &b,
       CommunityScripts::kVoteScript,
       {{"qi", "$seeded"}, {"voteUp", "0"}, {"comment", tooLongComment}},
       kBad},
      {"vote neither up nor down",
       &b,
       CommunityScripts::kVoteScript,
       {{"qi", "$seeded"}, {"voteUp", "2"}},
       kBad},
      {"vote without a question", &b, CommunityScripts::kVoteScript, {{"voteUp", "1"}}, kBad},
      {"batch, not registered",
       &newcomer,
       CommunityScripts::kQuestionsForControlScript,
       {},
       AccountScripts::kCodeNotRegistered},
  };
  // Taken once, after all the setup, and held against the tables after each case, so a write by
  // any refused request is reported under the name of its case.
  const std::string before = Stored();
  for (const Case& c : cases) {
    // The case is const, so the placeholders are filled in on a copy.
    Fields fields = c.fields;
    for (auto& [key, value] : fields)
      if (const auto it = placeholders.find(value); it != placeholders.end()) value = it->second;
    ExpectRefused(Call(c.script, *c.who, fields), c.code, c.what);
    EXPECT_EQ(Stored(), before) << c.what;
  }
}

// Names and comments are bounded in characters, not bytes, and the white
// space around them and characters that show nothing do not count.
TEST_F(CommunityScriptsTest, NamesAndCommentsCountCharactersNotBytes) {
  const std::string uid = Player("device-A");
  // Repeats a whole piece. The count constructor of std::string repeats a single char and cannot
  // do this for a character of several bytes.
  const auto repeat = [](const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  // The pieces below are UTF-8 sequences of two or three bytes per character; joiners holds two
  // characters in six bytes. None but the umlaut may count towards a length.
  const std::string umlaut = "\xc3\xa4";  // one character in two bytes
  const std::string noBreak = "\xc2\xa0";
  const std::string zeroWidth = "\xe2\x80\x8b";
  const std::string joiners = "\xe2\x80\x8c\xe2\x80\x8d";
  const std::string wordJoiner = "\xe2\x81\xa0";
  const std::string byteOrder = "\xef\xbb\xbf";
  // The field decides which script gets the text: "jn" creates a job, "comment" goes along with a
  // down vote.
  struct Case {
    const char* field;
    std::string text;
    bool accepted;
  };
  // Cases sit on both sides of each limit. Two umlauts are four bytes but two characters and are
  // refused; kMaxNameChars umlauts take twice as many bytes and are accepted. "a" + joiners + "b"
  // is four characters of which two count, so it fails, while "a", a zero-width character and "bc"
  // count as three and pass.
  const Case cases[] = {
      {"jn", "abc", true},
      {"jn", repeat(umlaut, 2), false},
      {"jn", repeat(umlaut, 3), true},
      {"jn", " " + repeat(umlaut, 3) + " ", true},
      {"jn", std::string(CommunityScripts::kMaxNameChars, 'n'), true},
      {"jn", repeat(umlaut, CommunityScripts::kMaxNameChars), true},
      {"jn", repeat(umlaut, CommunityScripts::kMaxNameChars + 1), false},
      {"jn", "ab" + zeroWidth, false},
      {"jn", noBreak + "ab" + noBreak, false},
      {"jn", byteOrder + "ab" + wordJoiner, false},
      {"jn", "a" + joiners + "b", false},
      {"jn", repeat(zeroWidth, 3), false},
      {"jn", noBreak + "a" + zeroWidth + "bc" + byteOrder, true},
      {"comment", "abc", true},
      {"comment", repeat(umlaut, 2), false},
      {"comment", repeat(umlaut, 3), true},
      {"comment", "\n ab \n", false},
      {"comment", "ok" + repeat(zeroWidth, 2), false},
      {"comment", repeat(wordJoiner, 3), false},
      {"comment", "a" + noBreak + byteOrder + "b", false},
      {"comment", repeat(umlaut, CommunityScripts::kMaxCommentChars), true},
      {"comment", repeat(umlaut, CommunityScripts::kMaxCommentChars + 1), false},
  };
  // Each accepted down vote takes a question of its own.
  const auto batch = BatchIds(uid);
  // Index of the question for the next down vote. A refused vote leaves its question free for the
  // next case, but an accepted one uses it up, as a second vote on it would be refused whatever
  // its comment. Three comment cases are accepted and one refused case follows them, so the index
  // reaches 3 and the batch must hold at least four questions.
  std::size_t next = 0;
  for (const Case& c : cases) {
    // Wrapped in std::string because comparing the const char* with a literal would compare
    // addresses, not text.
    const Answer a = std::string(c.field) == "jn"
                         ? Call(CommunityScripts::kNewJobScript, uid, {{"jn", c.text}})
                         : VoteOn(uid, batch.at(next), false, c.text);
    EXPECT_EQ(Success(a), c.accepted) << c.field << " " << c.text << ": " << a.body;
    if (Success(a) && std::string(c.field) == "comment") ++next;
  }
}

// Three votes decide a question: a majority up approves it, otherwise it
// is declined with the down votes' comments for its author.
TEST_F(CommunityScriptsTest, ThreeVotesDecideAQuestion) {
  const std::string author = Player("device-A");
  const std::string reviewers[] = {Player("device-B"), Player("device-C"), Player("device-D")};
  // Index i in ups is the vote of reviewers[i]. The comments are what the author must find
  // afterwards, and they are compared for declined questions only.
  struct Case {
    const char* what;
    bool ups[3];
    std::int64_t status;
    std::vector<std::string> comments;
  };
  // For one up and two down, {false, true, false} means that the first and third reviewers vote
  // down, so "comment 1" and "comment 3" are expected. With two up and one down the question is
  // approved, and the single down vote's comment is not shown to the author.
  const Case cases[] = {
      {"three up", {true, true, true}, CommunityScripts::kStatusApproved, {}},
      {"two up, one down", {true, false, true}, CommunityScripts::kStatusApproved, {}},
      {"one up, two down",
       {false, true, false},
       CommunityScripts::kStatusDeclined,
       {"comment 1", "comment 3"}},
      {"three down",
       {false, false, false},
       CommunityScripts::kStatusDeclined,
       {"comment 1", "comment 2", "comment 3"}},
  };
  // Each case gets a job of its own, named after the case, because a decided question cannot be
  // voted on again. All votes go to its first question.
  for (const Case& c : cases) {
    const std::int64_t job = NewJob(author, c.what);
    const auto ids = JobWith(author, job, CommunityScripts::kMinimumQuestions);
    for (int i = 0; i < 3; ++i) {
      // Looked at just before the third vote. In "three up" and "three down" the first two votes
      // already agree and the majority is settled, yet the question must stay under review until
      // the third is in.
      if (i == 2) {
        EXPECT_EQ(Resume(author, job)[0]["status"], CommunityScripts::kStatusUnderReview)
            << c.what << ": two votes decide nothing";
      }
      now_ += 60;  // the comments come in voting order
      // The comment's number is that of the voter, so a missing or misplaced one can be told from
      // the text.
      ASSERT_TRUE(
          Success(VoteOn(reviewers[i], ids[0], c.ups[i], "comment " + std::to_string(i + 1))))
          << c.what;
    }
    const auto first = Resume(author, job)[0];
    EXPECT_EQ(first["status"], c.status) << c.what;
    if (c.status == CommunityScripts::kStatusDeclined) {
      // An exact comparison of arrays: the number of comments and their order both count.
      EXPECT_EQ(first["comments"], nlohmann::json(c.comments)) << c.what;
    } else {
      EXPECT_FALSE(first.contains("comments")) << c.what;
    }
    // A decided question is out of review.
    const std::string late = Player(std::string("late-") + c.what);
    // The late voter is a new player with no vote of his own here, so the refusal comes from the
    // question's state and not from kCodeAlreadyVoted.
    EXPECT_EQ(Code(VoteOn(late, ids[0], true)), CommunityScripts::kCodeNotUnderReview) << c.what;
  }
}

// Builds one job for each list and expects each to appear in that list alone. The jobs differ only
// in how many questions they have and how those were decided.
TEST_F(CommunityScriptsTest, HisJobsFallIntoOneListEachByTheirQuestions) {
  ForgetSeededJobs();
  const std::string author = Player("device-A");
  const std::string reviewers[] = {Player("device-B"), Player("device-C"), Player("device-D")};
  // Three equal votes decide the question in one call; the comment is sent only when they are down
  // votes. ASSERT_TRUE returns from this lambda and not from the test, which is also why the
  // lambda must return nothing.
  const auto decide = [&](std::int64_t question, bool up) {
    for (const auto& reviewer : reviewers)
      ASSERT_TRUE(Success(VoteOn(reviewer, question, up, "Too vague")));
  };
  const std::int64_t unfinished = NewJob(author, "Unfinished");
  JobWith(author, unfinished, 4);
  const std::int64_t waiting = NewJob(author, "Waiting");
  // One question is approved and the others are still under review, which keeps the job waiting.
  decide(JobWith(author, waiting, CommunityScripts::kMinimumQuestions)[0], true);
  const std::int64_t declined = NewJob(author, "Declined");
  const auto declinedIds = JobWith(author, declined, CommunityScripts::kMinimumQuestions);
  // Two approved, one declined and the rest undecided: a single declined question is enough to put
  // the job among the declined ones, even while others are still under review.
  decide(declinedIds[0], true);
  decide(declinedIds[1], true);
  decide(declinedIds[2], false);
  const std::int64_t approved = NewJob(author, "Approved");
  // A job counts as approved when its last question is, so every one of them is decided here.
  for (const std::int64_t id : JobWith(author, approved, CommunityScripts::kMinimumQuestions))
    decide(id, true);
  // Another player's jobs are in none of his lists.
  const std::int64_t other = NewJob(reviewers[0], "Not his");
  JobWith(reviewers[0], other, 2);

  const auto start = Data(CommunityScripts::kStartViewScript, author);
  const auto finished = Data(CommunityScripts::kFinishedJobsScript, author);
  // Comparing whole lists of ids catches a job that turns up in a second list as well as one that
  // is missing from its own.
  EXPECT_EQ(JobIds(start["unfinished_jobs"]), std::vector<std::int64_t>{unfinished});
  EXPECT_EQ(JobIds(start["declined_jobs"]), std::vector<std::int64_t>{declined});
  EXPECT_EQ(JobIds(finished["waiting_for_control"]), std::vector<std::int64_t>{waiting});
  EXPECT_EQ(JobIds(finished["approved_jobs"]), std::vector<std::int64_t>{approved});
  EXPECT_EQ(start["unfinished_jobs"][0]["number_of_questions"], 4);
  // The count covers approved questions only: of the three decided in this job, the declined one
  // is left out.
  EXPECT_EQ(start["declined_jobs"][0]["approved_questions"], 2);
  EXPECT_EQ(start["declined_jobs"][0]["number_of_questions"], CommunityScripts::kMinimumQuestions);
  EXPECT_EQ(finished["waiting_for_control"][0]["approved_questions"], 1);
  EXPECT_EQ(finished["approved_jobs"][0]["approved_questions"],
            CommunityScripts::kMinimumQuestions);
  // Seen from the other side: that player finds his own unfinished job and none of the author's.
  EXPECT_EQ(JobIds(Data(CommunityScripts::kStartViewScript, reviewers[0])["unfinished_jobs"]),
            std::vector<std::int64_t>{other});
}

// His own questions, those he voted on and decided ones never come back in
// a batch; the batches run dry once he has seen them all.
TEST_F(CommunityScriptsTest, BatchesSkipHisOwnAndTheOnesHeVotedOn) {
  const std::string author = Player("device-A");
  const std::string reviewer = Player("device-B");
  const std::int64_t job = NewJob(author, "Bus driver");
  // Enough questions to be under review, so they stay out of the author's batches because they are
  // his and not because the job is unfinished.
  const auto own = JobWith(author, job, CommunityScripts::kMinimumQuestions);

  std::vector<std::int64_t> seen;
  // The author reviews until nothing is left. A down vote from one player does not decide a
  // question, so what keeps it from coming back to him is his own vote.
  for (auto batch = BatchIds(author); !batch.empty(); batch = BatchIds(author)) {
    EXPECT_LE(batch.size(), static_cast<std::size_t>(CommunityScripts::kBatchQuestions));
    for (const std::int64_t id : batch) {
      EXPECT_EQ(std::find(own.begin(), own.end(), id), own.end()) << id;
      EXPECT_EQ(std::find(seen.begin(), seen.end(), id), seen.end()) << id << " came twice";
      seen.push_back(id);
      ASSERT_TRUE(Success(VoteOn(author, id, false, "Too easy")));
    }
    // Stops the test should the batches not run dry; otherwise such a failure would show as an
    // endless loop.
    ASSERT_LT(seen.size(), 100u);
  }
  const auto seeded = server_.Db().Query(
      "SELECT q.id AS id FROM community_questions q JOIN community_jobs j ON j.id = q.job_id "
      "WHERE j.account_id IS NULL ORDER BY q.id");
  // Without this, two empty lists would be equal and the comparison below would pass without
  // having tested anything.
  ASSERT_GE(seeded.size(), static_cast<std::size_t>(CommunityScripts::kMinimumQuestions));
  std::vector<std::int64_t> seededIds;
  seededIds.reserve(seeded.size());
  for (const auto& row : seeded) seededIds.push_back(row["id"].get<std::int64_t>());
  // The author has seen all the seeded questions, each once and by ascending id, and nothing else.
  EXPECT_EQ(seen, seededIds);

  // A second vote is refused and the first one stands.
  const std::string before = Stored();
  // The second vote is up where the first was down, so replacing the first one would show in the
  // stored rows even though their number stayed the same.
  ExpectRefused(VoteOn(author, seen[0], true), CommunityScripts::kCodeAlreadyVoted, "second vote");
  EXPECT_EQ(Stored(), before);

  // The other reviewer still sees the seeded questions, and the author's.
  const auto other = BatchIds(reviewer);
  ASSERT_FALSE(other.empty());
  // The author's votes took the questions out of his own batches only. With one vote each they are
  // still undecided, so another reviewer starts again at the lowest id.
  EXPECT_EQ(other[0], seededIds[0]);
}

TEST_F(CommunityScriptsTest, ARewrittenDeclinedQuestionIsReviewedAgainInANewRound) {
  ForgetSeededJobs();
  const std::string author = Player("device-A");
  const std::string reviewers[] = {Player("device-B"), Player("device-C"), Player("device-D")};
  const std::int64_t job = NewJob(author, "Bus driver");
  const auto ids = JobWith(author, job, CommunityScripts::kMinimumQuestions);
  // Three down votes on the fourth question, "Q4", decline it. The others stay without votes, so
  // the job's state hangs on this question.
  for (const auto& reviewer : reviewers)
    ASSERT_TRUE(Success(VoteOn(reviewer, ids[3], false, "Two answers are right")));
  ASSERT_EQ(Resume(author, job)[3]["status"], CommunityScripts::kStatusDeclined);

  const Answer rewritten = Write(author, job, "Q4 again", std::to_string(ids[3]));
  ASSERT_TRUE(Success(rewritten)) << rewritten.body;
  // A rewrite keeps the question's id and its place in the job; the size check below shows that no
  // eleventh-hour copy was added beside it.
  EXPECT_EQ(rewritten.json["data"]["question_id"], ids[3]);
  const auto questions = Resume(author, job);
  ASSERT_EQ(questions.size(), static_cast<std::size_t>(CommunityScripts::kMinimumQuestions));
  EXPECT_EQ(questions[3]["question"], "Q4 again");
  EXPECT_EQ(questions[3]["correct_alternative"], "Q4 again right");
  EXPECT_EQ(questions[3]["status"], CommunityScripts::kStatusUnderReview);
  // The comments belonged to the old text and are gone as soon as the new round begins.
  EXPECT_FALSE(questions[3].contains("comments"));
  // With no declined question left, the job goes back from the declined list to the waiting one.
  EXPECT_EQ(JobIds(Data(CommunityScripts::kFinishedJobsScript, author)["waiting_for_control"]),
            std::vector<std::int64_t>{job});

  // It is in review again for the reviewers who declined it, and locked to
  // its author until decided.
  const auto batch = BatchIds(reviewers[0]);
  // This reviewer has voted on the question before, so it can return to his batch only if votes
  // from the earlier round no longer hold it back.
  EXPECT_NE(std::find(batch.begin(), batch.end(), ids[3]), batch.end());
  ExpectRefused(Write(author, job, "Q4 a third time", std::to_string(ids[3])),
                CommunityScripts::kCodeQuestionLocked, "rewrite under review");
  // The same three players may vote again, and their new votes are counted on their own. Together
  // with the old ones there would be three up and three down, which is no majority, and the
  // question would not be approved.
  for (const auto& reviewer : reviewers) ASSERT_TRUE(Success(VoteOn(reviewer, ids[3], true)));
  EXPECT_EQ(Resume(author, job)[3]["status"], CommunityScripts::kStatusApproved);
  ExpectRefused(Write(author, job, "Q4 once more", std::to_string(ids[3])),
                CommunityScripts::kCodeQuestionLocked, "rewrite of an approved question");
  // The refused rewrite has left the text of the accepted one in place.
  EXPECT_EQ(Resume(author, job)[3]["question"], "Q4 again");
}

TEST_F(CommunityScriptsTest, AQuestionNotYetReviewedIsRewrittenInPlace) {
  const std::string author = Player("device-A");
  const std::int64_t job = NewJob(author, "Ferry man");
  const auto ids = JobWith(author, job, 3);
  // With three questions the job is below the minimum, so this one is not yet in review and its
  // author may still change it without any vote.
  const Answer a = Write(author, job, "Q2 better", std::to_string(ids[1]));
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"]["question_id"], ids[1]);
  const auto questions = Resume(author, job);
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[1]["id"], ids[1]);
  EXPECT_EQ(questions[1]["question"], "Q2 better");
  EXPECT_EQ(questions[1]["wrong_alternative1"], "Q2 better w1");
  EXPECT_EQ(questions[1]["status"], CommunityScripts::kStatusNotReviewed);
  // Still three: a rewrite does not count as a further question and so does not bring the job
  // nearer to review.
  EXPECT_EQ(
      Data(CommunityScripts::kStartViewScript, author)["unfinished_jobs"][0]["number_of_questions"],
      3);
}

// A retry carries the request id of the first try: it gets the first
// reply, and nothing is written twice.
TEST_F(CommunityScriptsTest, ARetriedRequestRunsOnce) {
  const std::string author = Player("device-A");
  // The field rid carries the request id. The same fields with the same id are sent again below.
  const Answer job = Call(CommunityScripts::kNewJobScript, author, {{"jn", "Tram"}, {"rid", "a1"}});
  ASSERT_TRUE(Success(job)) << job.body;
  // The body holds the job's id, so an equal body means that the first job was reported again and
  // no second one was created.
  EXPECT_EQ(Call(CommunityScripts::kNewJobScript, author, {{"jn", "Tram"}, {"rid", "a1"}}).body,
            job.body);
  const std::int64_t id = job.json["data"].get<std::int64_t>();
  // The question id is "-1", a request for a new question, so running it twice would leave two
  // questions in the job. The size check after the calls rules that out.
  Fields question = QuestionFields(id, "Q1");
  question.emplace_back("rid", "b2");
  const Answer first = Call(CommunityScripts::kNewQuestionScript, author, question);
  EXPECT_EQ(Call(CommunityScripts::kNewQuestionScript, author, question).body, first.body);
  EXPECT_EQ(Resume(author, id).size(), 1u);
  EXPECT_EQ(Data(CommunityScripts::kStartViewScript, author)["unfinished_jobs"].size(), 1u);

  const std::int64_t seeded = BatchIds(author).at(0);
  const Answer vote = VoteOn(author, seeded, false, "Not clear", {{"rid", "c3"}});
  ASSERT_TRUE(Success(vote)) << vote.body;
  // Without the repeated rid this would be a second vote by the same player and be refused with
  // kCodeAlreadyVoted. Success means that the first reply was given again.
  EXPECT_TRUE(Success(VoteOn(author, seeded, false, "Not clear", {{"rid", "c3"}})));
  EXPECT_EQ(server_.Db()
                .Query("SELECT COUNT(*) AS n FROM community_votes WHERE question_id = ?", {seeded})
                .at(0)["n"],
            1);
}

TEST_F(CommunityScriptsTest, AJobAndAPlayerHoldOnlySoMuch) {
  const std::string author = Player("device-A");
  const std::int64_t job = NewJob(author, "Long job");
  // Filled directly: the limit, not the way there, is under test.
  for (std::int64_t i = 1; i < CommunityScripts::kMaxQuestionsPerJob; ++i)
    server_.Db().Execute(
        "INSERT INTO community_questions (job_id, question, correct, wrong1, wrong2, wrong3, "
        "status, written_at) VALUES (?, 'q', 'c', 'a', 'b', 'd', ?, 0)",
        {job, CommunityScripts::kStatusUnderReview});
  // The loop starts at 1 and so inserts kMaxQuestionsPerJob - 1 rows; this question fills the last
  // place and must still be accepted.
  EXPECT_TRUE(Success(Write(author, job, "The last one")));
  std::string before = Stored();
  ExpectRefused(Write(author, job, "One too many"), CommunityScripts::kCodeJobFull, "job full");
  EXPECT_EQ(Stored(), before);

  // Starting at 1 and ending below kMaxJobsPerPlayer - 1 adds kMaxJobsPerPlayer - 2 jobs. With
  // "Long job" from above that is one below the limit, which leaves room for exactly one more.
  for (std::int64_t i = 1; i < CommunityScripts::kMaxJobsPerPlayer - 1; ++i)
    server_.Db().Execute(
        "INSERT INTO community_jobs (account_id, name, created_at) VALUES (?, 'Job', 0)",
        {AccountOf(author)});
  EXPECT_GT(NewJob(author, "The last job"), 0);
  // Taken anew, since the inserted jobs and the last accepted one have changed the tables since
  // the first snapshot.
  before = Stored();
  ExpectRefused(Call(CommunityScripts::kNewJobScript, author, {{"jn", "One job too many"}}),
                CommunityScripts::kCodeTooManyJobs, "too many jobs");
  EXPECT_EQ(Stored(), before);
}

// Removing a player takes his jobs, their questions and his votes along,
// and leaves the others' questions in review.
TEST_F(CommunityScriptsTest, ARemovedPlayerTakesHisJobsAndVotesAlong) {
  const std::string author = Player("device-A");
  const std::string reviewer = Player("device-B");
  const std::int64_t job = NewJob(author, "Bus driver");
  const auto ids = JobWith(author, job, CommunityScripts::kMinimumQuestions);
  // Two votes of different kinds: this one is on a question that goes away with its author, the
  // next on a seeded question that stays.
  ASSERT_TRUE(Success(VoteOn(reviewer, ids[0], false, "Unclear")));
  const std::int64_t seeded = BatchIds(reviewer).at(0);
  ASSERT_TRUE(Success(VoteOn(reviewer, seeded, true)));

  // The reviewer goes first, so his vote on the author's question has to vanish through his own
  // removal while that question still exists.
  ASSERT_TRUE(server_.accounts().RemoveAccount(reviewer));
  ASSERT_TRUE(server_.accounts().RemoveAccount(author));
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM community_votes").empty());
  EXPECT_TRUE(
      server_.Db().Query("SELECT id FROM community_questions WHERE job_id = ?", {job}).empty());
  EXPECT_TRUE(server_.Db().Query("SELECT id FROM community_jobs WHERE id = ?", {job}).empty());
  const std::string newcomer = Player("device-C");
  // The seeded question has outlived the vote on it and is again the first one offered to a player
  // who has voted on nothing.
  EXPECT_EQ(BatchIds(newcomer).at(0), seeded);
}

// Uses no fixture, because it needs to start a server twice on one data file to see what a restart
// does.
TEST(CommunitySeedTest, TheSeededJobIsLoadedOnceIntoAWorld) {
  // The process id in the name keeps test runs that go on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("trekvale-community-" + std::to_string(getpid()) + ".db");
  std::string first;
  // The server is destroyed at the end of each pass, so the second one opens a file that the first
  // has let go of and that already holds the seeded job.
  for (int start = 0; start < 2; ++start) {
    backend::ServerOptions options;
    options.data_file = path.string();
    backend::Server server(options);
    const auto rows = server.Db().Query(
        "SELECT j.name AS name, q.status AS status FROM community_questions q JOIN "
        "community_jobs j ON j.id = q.job_id WHERE j.account_id IS NULL");
    ASSERT_GE(rows.size(), static_cast<std::size_t>(CommunityScripts::kMinimumQuestions));
    for (const auto& row : rows) {
      EXPECT_EQ(row["name"], kSeededJobName);
      EXPECT_EQ(row["status"], CommunityScripts::kStatusUnderReview);
    }
    // The first start records the rows and the second must find the same text. A seed loaded twice
    // would double the rows. The query gives no order, but all rows have just been checked to be
    // alike, so their order cannot matter.
    if (start == 0)
      first = nlohmann::json(rows).dump();
    else
      EXPECT_EQ(nlohmann::json(rows).dump(), first) << "a restart loads the seed again";
  }
  // SQLite may keep a write-ahead log and a shared-memory file beside the database. Removing one
  // that does not exist is no error for std::filesystem::remove, so all three names can be tried.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
