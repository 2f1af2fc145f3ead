// How an encounter reads from its reply: answers go to their own steps and
// lead to the step they name; an answer without its step is dropped and
// told; a reply whose lists or flags do not read gives no encounter.
#include <gtest/gtest.h>

#include <string>

#include "WorldTest.h"
#include "engine/Debug.h"
#include "game/activities/Encounter.h"
#include "game/common/TrekvaleManager.h"

using namespace game;

namespace {

class EncounterParseTest : public testing_support::WorldTest {};

// Ids and flags are numbers written as text, so the parser has to read them out of strings.
Json Step(const char* id, const char* end, Json texts = Json::array({"Hello."})) {
  return Json{{"id", id}, {"sort_order", "1"}, {"end", end}, {"conversation", texts}};
}

Json Answer(const char* owner, const char* next, const char* text, const char* success = "0") {
  Json a{{"sort_order", "1"}, {"answer", text},     {"reward_type", "COINS"},
         {"reward", "10"},    {"success", success}, {"next_encounter_conversation_id", next}};
  // A null owner leaves the key out altogether; this is how a test makes an answer that names no
  // step.
  if (owner) a["encounter_conversation_id"] = owner;
  return a;
}

// The steps are always id 7 with end 0 at index 0 and id 8 with end 1 at index 1; only the answers
// vary. No picture address is given, which is why ToString shows that field empty.
Json Encounter2(Json answers) {
  return Json{{"id", "4"},
              {"name", "Ines"},
              {"player_name", "Ana Maria"},
              {"conversations", Json::array({Step("7", "0"), Step("8", "1")})},
              {"answers", std::move(answers)}};
}

TEST_F(EncounterParseTest, AnswersJoinTheirStepsAndLeadWhereTheyName) {
  // Ids turn into positions: next step "8" is the second in the list, so it becomes index 1.
  // Neither "0" nor "12" is the id of a step, so both leave NextConversation empty.
  const auto e = Encounter::Parse(Encounter2(Json::array(
      {Answer("7", "8", "On"), Answer("7", "0", "Stop"), Answer("8", "12", "Nowhere")})));
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Id, 4);
  EXPECT_EQ(e->PlayerName, "Ana") << "only the first word";
  ASSERT_EQ(e->Conversation.size(), 2u);
  EXPECT_TRUE(e->Conversation[1].End);
  ASSERT_EQ(e->Conversation[0].Answers.size(), 2u);
  EXPECT_EQ(e->Conversation[0].Answers[0].NextConversation, std::optional<size_t>(1));
  EXPECT_FALSE(e->Conversation[0].Answers[1].NextConversation) << "step 0 ends";
  ASSERT_EQ(e->Conversation[1].Answers.size(), 1u);
  EXPECT_FALSE(e->Conversation[1].Answers[0].NextConversation) << "a step that is not there";
  EXPECT_EQ(e->ToString(), "[Encounter Id=4, Name=Ines, CharacterImageUrl=, Conversations=2]");
}

TEST_F(EncounterParseTest, AnAnswerWithoutItsStepIsDroppedAndTold) {
  const auto e = Encounter::Parse(Encounter2(Json::array(
      {Answer("7", "8", "Kept"), Answer("99", "0", "Lost"), Answer(nullptr, "0", "No")})));
  // Losing two answers does not cost the encounter: the steps and the answer that found its owner
  // stay.
  ASSERT_TRUE(e.has_value());
  ASSERT_EQ(e->Conversation[0].Answers.size(), 1u);
  EXPECT_EQ(e->Conversation[0].Answers[0].Answer, "Kept");
  EXPECT_TRUE(e->Conversation[1].Answers.empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, std::string(Encounter::kNoStepLog) +
                                                    "[EncounterConversationAnswer Answer=Lost"));
  // The comma belongs to the match: it pins the whole answer text "No" and not one that merely
  // starts with it.
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Answer=No,"));
}

TEST_F(EncounterParseTest, WithoutAPlayerNameThePlayerIsYou) {
  Json data = Encounter2(Json::array());
  data.erase("player_name");
  EXPECT_EQ(Encounter::Parse(data)->PlayerName,
            TrekvaleManager::GetTranslatedTerm(Encounter::kYouTerm));
  // A null name has to count the same as a missing one, which the lines above cover.
  data["player_name"] = nullptr;
  EXPECT_EQ(Encounter::Parse(data)->PlayerName,
            TrekvaleManager::GetTranslatedTerm(Encounter::kYouTerm));
}

TEST_F(EncounterParseTest, UnreadableRepliesGiveNoEncounter) {
  struct Case {
    const char* what;
    Json data;
  };
  // Each case starts from a reply that reads and breaks one thing, so the refusal can have no
  // other cause.
  Json noList = Encounter2(Json::array());
  noList["conversations"] = "none";
  Json noAnswers = Encounter2(Json::array());
  // An empty list of answers is accepted, as the test above relies on; it is the missing key that
  // refuses the reply.
  noAnswers.erase("answers");
  Json badEnd = Encounter2(Json::array());
  badEnd["conversations"][0]["end"] = "yes";
  Json noEnd = Encounter2(Json::array());
  // The end flag has no default: a step without it makes the whole reply unreadable.
  noEnd["conversations"][0].erase("end");
  // One bad flag in an answer refuses everything, unlike an answer with an unknown step, which is
  // dropped alone.
  Json badSuccess = Encounter2(Json::array({Answer("7", "0", "A", "maybe")}));
  const Case cases[] = {{"steps no list", noList},          {"no answers", noAnswers},
                        {"end no integer", badEnd},         {"end missing", noEnd},
                        {"success no integer", badSuccess}, {"data no object", Json::array()}};
  for (const Case& c : cases) EXPECT_FALSE(Encounter::Parse(c.data).has_value()) << c.what;
}

}  // namespace
