// The decoders of the replies the city's features read, fed thousands of
// seeded mutations of a valid reply each (the loopback backend's own answer
// where it gives one): every mutation is decoded or refused, never a crash,
// an exception or a sanitizer report. A failure names its mutation, which
// the same seed reproduces.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "GameTest.h"
#include "ReplyMutator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/City.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobModel.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/ResumeJob.h"
#include "game/jobs/ResumePopup.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"

using namespace game;

namespace {

constexpr int kMutations = 3000;
constexpr uint32_t kSeed = 20261228;

enum class Outcome { Decoded, Refused };

class ReplyDecoderFuzzTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveLoggedInPlayer(1'700'000'000, 40).empty());
  }

  // The backend's own answer to the script.
  std::string Live(const std::string& script, FormFields fields = {}) {
    // Shared, so that a reply later than the wait writes nowhere it should not.
    auto reply = std::make_shared<std::optional<std::optional<std::string>>>();
    WwwManager::DoPost(WwwManager::API_URL() + script, std::move(fields),
                       [reply](const std::optional<std::string>& r) { *reply = r; });
    EXPECT_TRUE(RunUntil([&] { return reply->has_value(); }, 20)) << script;
    EXPECT_TRUE(reply->has_value() && reply->value().has_value()) << script;
    return reply->value_or(std::nullopt).value_or("");
  }

  // Feeds the mutations of a valid seed to a decoder. Each must come back
  // decoded or refused, a refusal with a warning or an error logged when
  // the decoder logs its own; the seed itself decodes, and the mutations
  // reach both outcomes. Frames run now and then, so that what a decoded
  // reply started (routines, tweens, destroys) runs on odd values too.
  void Fuzz(const std::string& name, const std::string& seed,
            const std::function<Outcome(const std::string&)>& decode, bool logsRefusal,
            int mutations = kMutations, int framesEvery = 0) {
    SCOPED_TRACE(name);
    ASSERT_EQ(decode(seed), Outcome::Decoded) << "the seed does not decode: " << seed;
    fuzz::ReplyMutator mutator(kSeed);
    int decoded = 0;
    int refused = 0;
    for (int i = 0; i < mutations; ++i) {
      const std::string text = mutator.Mutate(seed);
      world().log().Clear();
      Outcome outcome = Outcome::Refused;
      try {
        outcome = decode(text);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "mutation " << i << " threw " << e.what() << ": " << text.substr(0, 300);
        continue;
      }
      (outcome == Outcome::Decoded ? decoded : refused)++;
      if (outcome == Outcome::Refused && logsRefusal) {
        const size_t lines = world().log().Count(engine::LogLevel::Warning) +
                             world().log().Count(engine::LogLevel::Error);
        EXPECT_GT(lines, 0u) << "mutation " << i
                             << " was refused without a word: " << text.substr(0, 300);
      }
      if (framesEvery > 0 && i % framesEvery == 0) Frames(1);
    }
    EXPECT_GT(decoded, 0) << "no mutation decoded";
    EXPECT_GT(refused, 0) << "no mutation was refused";
  }
};

Outcome Of(bool decoded) { return decoded ? Outcome::Decoded : Outcome::Refused; }

// The quiz's reply as a job sends it: the job block, a salary table with a
// key that is no number, and three questions of four alternatives.
std::string JobQuestionsSeed() {
  Json questions = Json::array();
  for (int q = 0; q < 3; ++q) {
    Json alternatives = Json::array();
    for (int k = 0; k < 4; ++k)
      alternatives.push_back({{"i", std::to_string(q * 10 + k)},
                              {"answer", "A" + std::to_string(k)},
                              {"correct", k == q ? "1" : "0"}});
    questions.push_back({{"id", std::to_string(100 + q)},
                         {"question", "Q" + std::to_string(q) + "?"},
                         {"image_url", ""},
                         {"alternatives", alternatives}});
  }
  return R"({"success": true, "question_job_salary": {"1": 0.1, "2": "0.3", "x": 9, "3": 1},)"
         R"( "job": {"name": "City guide", "salary_per_item_float": 12.9, "max_salary": 120,)"
         R"( "min_success_salary_float": 40}, "questions": )" +
         questions.dump() + "}";
}

// Reads a quiz reply as the question controller does, down to the salary
// curve refitted to the questions read.
Outcome DecodeJobQuestions(const std::string& text) {
  const auto root = JsonReader::ParseObject(text);
  if (!root) return Outcome::Refused;
  const Json* job = JsonReader::Find(*root, "job");
  if (!job || !job->is_object()) return Outcome::Refused;
  std::string why;
  const auto items = QuestionController::ReadQuestions(JsonReader::Find(*root, "questions"), why);
  if (!items) {
    EXPECT_FALSE(why.empty()) << "a refusal without its reason";
    return Outcome::Refused;
  }
  std::vector<float> factors;
  if (const auto ordered = JsonReader::ParseOrderedObject(text)) {
    const auto it = ordered->find("question_job_salary");
    if (it != ordered->end()) factors = QuestionController::ReadSalaryFactors(*it);
  }
  const int n = static_cast<int>(items->size());
  EXPECT_EQ(QuestionController::RefitSalaryFactors(factors, n).size(), items->size());
  return Outcome::Decoded;
}

TEST_F(ReplyDecoderFuzzTest, TheFeaturesPureDecodersDecodeOrRefuseEveryMutation) {
  const int64_t city = CityController::kStartCityId;
  Player::Data().currentCityId = city;
  const struct {
    const char* name;
    std::string seed;
    std::function<Outcome(const std::string&)> decode;
  } decoders[] = {
      {CurrencyManager::kUserCurrencyScript, Live(CurrencyManager::kUserCurrencyScript),
       [](const std::string& text) {
         const auto root = JsonReader::Parse(text);
         // As the reload takes it: an object or a list.
         const Json* data = root ? JsonReader::Object(*root, "data") : nullptr;
         if (!data) return Outcome::Refused;
         CurrencyManager::RenderCurrency(*data);
         return Outcome::Decoded;
       }},
      {NewspaperPopup::kNewspaperScript, Live(NewspaperPopup::kNewspaperScript),
       [](const std::string& text) {
         const auto root = JsonReader::Parse(text);
         return Of(root && NewspaperPopup::JobsOfReply(*root).has_value());
       }},
      {City::kJobsForCityScript,
       Live(City::kJobsForCityScript, FormFields{{"c", std::to_string(city)}}),
       [](const std::string& text) {
         const auto root = JsonReader::Parse(text);
         const auto listing = root ? City::ReadListing(*root) : std::nullopt;
         if (!listing) return Outcome::Refused;
         // The records one by one, as the other readers of jobs take them.
         for (const Json* list :
              {JsonReader::Array(*root, "data"), JsonReader::Array(*root, "jobs")})
           if (list && list->is_array())
             for (const Json& item : *list) {
               (void)Job::FromListing(item);
               (void)Job::FromHeldJob(item);
               (void)Job::FromSingleJob(item);
               (void)JobModel::Parse(item);
             }
         return Outcome::Decoded;
       }},
      {QuestionController::kQuestionsScript, JobQuestionsSeed(), &DecodeJobQuestions},
      {ResumePopup::kResumeScript, Live(ResumePopup::kResumeScript),
       [](const std::string& text) {
         const auto root = JsonReader::Parse(text);
         const auto data = root ? ResumeData::Read(*root) : std::nullopt;
         if (!data) return Outcome::Refused;
         EXPECT_GE(data->Earned, 0);
         EXPECT_LE(data->Earned, data->Total) << "the share of diplomas would pass 1";
         for (auto order : {ResumePopupOrder::Name, ResumePopupOrder::Diploma,
                            ResumePopupOrder::DiplomaReversed, ResumePopupOrder::Crown})
           (void)OrderResume(data->JobChains, data->Jobs, order);
         return Outcome::Decoded;
       }},
  };
  for (const auto& d : decoders) Fuzz(d.name, d.seed, d.decode, /*logsRefusal=*/false);
}

// The diploma popup reads its opening reply into its levels; one it cannot
// use is logged, and the popup closes.
TEST_F(ReplyDecoderFuzzTest, TheCityDiplomaPopupShowsOrRefusesEveryMutation) {
  Player::Data().currentCityId = CityController::kStartCityId;
  const std::string seed = Live(CityDiplomaPopup::kInfoScript,
                                FormFields{{"l", std::to_string(CityController::kStartCityId)}});
  Fuzz(
      CityDiplomaPopup::kInfoScript, seed,
      [](const std::string& text) {
        // Shown when the levels were read: the city's name is written then.
        constexpr const char* kUnread = "\x01unread";
        engine::GameObject* root = CityDiplomaPopup::BuildTemplate();
        auto* popup = root->GetComponent<CityDiplomaPopup>();
        popup->CityName->text = kUnread;
        popup->InfoReplied(text);
        const bool shown = popup->CityName->text != kUnread;
        engine::Destroy(root);
        return Of(shown);
      },
      /*logsRefusal=*/true, kMutations, /*framesEvery=*/25);
}

// The city hands its reply's members out to the managers of a city that
// is up; a reply it cannot use is logged and asked again, a member that
// does not read is logged by name and skipped.
TEST_F(ReplyDecoderFuzzTest, TheCityDataIsHandedOutOrRefusedForEveryMutation) {
  const std::string seed = Live(CityController::kCityDataScript,
                                FormFields{{"c", std::to_string(CityController::kStartCityId)}});
  EnterCity(testing_support::CityArrival::FromStartScreen);
  CityController* city = CityController::Instance();
  ASSERT_NE(city, nullptr);
  Fuzz(
      CityController::kCityDataScript, seed,
      [city](const std::string& text) {
        if (!city->HandleCityData(text)) return Outcome::Refused;
        // The first reply is handed out once; every later one goes to the
        // members again.
        const auto root = JsonReader::ParseObject(text);
        EXPECT_TRUE(root.has_value()) << "taken though it is no object";
        if (const Json* data = root ? JsonReader::Find(*root, "data") : nullptr)
          city->HandOutMembers(*data);
        return Outcome::Decoded;
      },
      /*logsRefusal=*/true, kMutations, /*framesEvery=*/25);
}

// Found by the mutations: a diploma reply without its data showed nothing
// and said nothing.
TEST_F(ReplyDecoderFuzzTest, ADiplomaReplyWithoutDataIsLogged) {
  // Without data the layout stays, with a warning; data that is no object
  // is a reply that cannot be used, told to the player.
  const struct {
    const char* body;
    engine::LogLevel level;
  } cases[] = {{R"({"success": true})", engine::LogLevel::Warning},
               {R"({"success": true, "code": 0, "data": 4})", engine::LogLevel::Error}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    world().log().Clear();
    CityDiplomaPopup::BuildTemplate()->GetComponent<CityDiplomaPopup>()->InfoReplied(c.body);
    EXPECT_TRUE(Logged(c.level, "no diploma block"));
  }
}

}  // namespace
