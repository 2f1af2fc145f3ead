// How the Pad reads a city: the player's counts against the star targets,
// the order of the stars, the extra tasks, sights and characters, and the
// replies that give no model or are not read at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "game/activities/pad/PadModel.h"

using namespace game;

namespace {

class PadModelTest : public testing_support::WorldTest {};

// A visited city's flags all 0 and counters as given.
Json VisitedCity(Json counters = Json::object()) {
  // Numbers travel as strings here, and the parser must accept them that way.
  Json city{{"id", "6"},
            {"name", "Rome"},
            {"pad_image_url", ""},
            {"visited", "1"},
            {"extra_stars_group", "1"}};
  // A visited city must send these flags: the last test erases one and the reply is no longer
  // read.
  for (const char* flag :
       {"souvenir_sold", "souvenir_bought", "souvenir_1", "souvenir_2", "souvenir_3",
        "souvenir1_claimed", "souvenir2_claimed", "souvenir3_claimed", "custom_star_1",
        "custom_star_2", "custom_star_3", "custom_star_4", "custom_star_5", "star1_claimed",
        "star2_claimed", "star3_claimed", "star4_claimed", "star5_claimed"})
    city[flag] = "0";
  // Applied after the defaults so that a case can override a flag or even visited. The other way
  // round, the loop above would reset a given star2_claimed to 0.
  for (auto& [k, v] : counters.items()) city[k] = v;
  // The lists are emptied last, so tests add their stars, extra tasks and souvenirs to the
  // returned city rather than through counters.
  city["stars"] = Json::array();
  city["extra_stars"] = Json::array();
  city["souvenirs"] = Json::array();
  return city;
}

// In the texts [0] stands for the player's count and [1] for the target: a count of 2 against 5
// turns the default name into "Task 2 of 5". Ids are 60 plus the number, so star 3 gets "63".
Json Star(int star, const char* type, Json value, const char* name = "Task [0] of [1]") {
  return Json{
      {"id", std::to_string(60 + star)}, {"location_id", "6"}, {"star", star},       {"name", name},
      {"description", "Reach [1]"},      {"star_type", type},  {"star_value", value}};
}

Json Reply(const Json& city) {
  return Json{{"success", true}, {"code", 0}, {"data", {{"location", city}}}};
}

// Parse answers on two levels: an empty optional means the reply was not read, a null pointer
// inside it means it was read but gives no model. If either happens here the test fails, and an
// empty model is returned so that callers do not follow a null pointer.
PadLocationModel Read(const Json& city) {
  auto model = PadModel::Parse(Reply(city));
  EXPECT_TRUE(model.has_value() && *model && (*model)->Location);
  return model && *model && (*model)->Location ? *(*model)->Location : PadLocationModel{};
}

TEST_F(PadModelTest, AStarReadsThePlayersCountCappedAtItsTarget) {
  struct Case {
    const char* what;
    Json counters;
    Json star;
    bool visited;
    int64_t user;
    bool completed, claimed;
    std::string name;
  };
  // The count is capped before it is stored: 7 jobs against a target of 5 give UserValue 5, a
  // completed star and "Task 5 of 5". Types match by exact case, so "jobs" is unknown and counts 0
  // although the city sends a jobs counter. Custom and claimed flags exist for stars 1 to 5 only,
  // so star 6 must read 0 and not borrow star 5's flags.
  const Case cases[] = {
      {"a count below the target",
       {{"jobs", "2"}},
       Star(1, "JOBS", "5"),
       true,
       2,
       false,
       false,
       "Task 2 of 5"},
      {"a count above the target shows the target",
       {{"jobs", "7"}},
       Star(1, "JOBS", "5"),
       true,
       5,
       true,
       false,
       "Task 5 of 5"},
      {"an unvisited city counts nothing, whatever it sends",
       {{"visited", "0"}, {"jobs", "7"}, {"star1_claimed", "1"}},
       Star(1, "JOBS", "5"),
       false,
       0,
       false,
       false,
       "Task 0 of 5"},
      {"a target of 0 is done at once", Json::object(), Star(2, "DAYS", "0"), true, 0, true, false,
       "Task 0 of 0"},
      {"a custom star reads its own flag",
       {{"custom_star_3", "1"}},
       Star(3, "CUSTOM", "1"),
       true,
       1,
       true,
       false,
       "Task 1 of 1"},
      {"custom star 6 has no flag and no claim",
       {{"star5_claimed", "1"}, {"custom_star_5", "1"}},
       Star(6, "CUSTOM", "1"),
       true,
       0,
       false,
       false,
       "Task 0 of 1"},
      {"souvenirs count the won ones",
       {{"souvenir_1", "1"}, {"souvenir_3", 1}},
       Star(5, "SOUVENIRS", "3"),
       true,
       2,
       false,
       false,
       "Task 2 of 3"},
      {"a bought souvenir counts one",
       {{"souvenir_bought", "1"}},
       Star(4, "BUY_SOUVENIR", "1"),
       true,
       1,
       true,
       false,
       "Task 1 of 1"},
      {"a claimed star",
       {{"earned", "900"}, {"star4_claimed", "1"}},
       Star(4, "EARNED", "500"),
       true,
       500,
       true,
       true,
       "Task 500 of 500"},
      {"an unknown type counts 0",
       {{"jobs", "9"}},
       Star(1, "jobs", "1"),
       true,
       0,
       false,
       false,
       "Task 0 of 1"},
      {"an unreadable count reads 0",
       {{"jobs", "many"}},
       Star(1, "JOBS", "2"),
       true,
       0,
       false,
       false,
       "Task 0 of 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json city = VisitedCity(c.counters);
    // Added after VisitedCity has run, because that function empties the star list.
    city["stars"].push_back(c.star);
    const PadLocationModel l = Read(city);
    EXPECT_EQ(l.Visited, c.visited);
    // Fatal, since the checks below index the first star.
    ASSERT_EQ(l.Stars.size(), 1u);
    EXPECT_EQ(l.Stars[0].UserValue, c.user);
    // Completed compares count with target, so a target of 0 is met by a count of 0.
    EXPECT_EQ(l.Stars[0].Completed(), c.completed);
    EXPECT_EQ(l.Stars[0].Claimed, c.claimed);
    EXPECT_EQ(l.Stars[0].Name, c.name);
    // The description is filled from the target alone and does not change with the player's count.
    EXPECT_EQ(l.Stars[0].Description, "Reach " + std::to_string(l.Stars[0].StarValue));
  }
}

TEST_F(PadModelTest, StarsSortUnclaimedThenCompletedThenByProgressThenByNumber) {
  Json city = VisitedCity(
      {{"jobs", "1"}, {"single_questions", "3"}, {"earned", "50"}, {"star2_claimed", "1"}});
  // Stars 3 and 4 are done and unclaimed, so they lead, and 4 follows 3 because 0 of 0 ranks as
  // the lower progress. Star 1 is at 50 of 100. Stars 5 and 6 both stand at 0, since the city
  // sends no counter for them, and the lower number goes first. Star 2 is done but claimed, which
  // puts it last.
  city["stars"] = Json::array({
      Star(1, "EARNED", "100"),          // half done
      Star(2, "JOBS", "1"),              // done, claimed
      Star(3, "SINGLE_QUESTIONS", "3"),  // done
      Star(4, "DAYS", "0"),              // done at once: lowest progress among the done
      Star(5, "SPENT", "10"),            // nothing yet
      Star(6, "STREET", "4"),            // nothing yet, a later number
  });
  const PadLocationModel l = Read(city);
  std::vector<int> order;
  for (const auto& s : l.Stars) order.push_back(s.Star);
  EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 5, 6, 2}));
  EXPECT_EQ(l.StarsClaimed(), 1);
  // Counts the stars that are done and wait for a claim, here 3 and 4; the unfinished 1, 5 and 6
  // are not included.
  EXPECT_EQ(l.StarsUnclaimed(), 2);
}

TEST_F(PadModelTest, ExtraTasksSightsAndCharactersReadTheirOwnRules) {
  Json city = VisitedCity({{"extra_stars_group", "2"},
                           {"souvenir_2", "1"},
                           {"souvenir2_claimed", "1"},
                           {"souvenir_1", "1"}});
  // All tasks share a target of 4, so their order depends on user_value alone.
  auto extra = [](int id, int group, const char* user, const char* started, const char* claimed) {
    return Json{{"id", id},           {"location_id", 6},     {"extra_order", group},
                {"name", "Do [1]"},   {"star_type", "JOBS"},  {"star_value", "4"},
                {"user_value", user}, {"coins_gained", "10"}, {"tickets_gained", "0"},
                {"claimed", claimed}, {"started", started}};
  };
  // With the city in group 2, tasks 2 and 3 are started and unclaimed and so active. Task 1 is
  // already claimed, and task 4 belongs to group 3 and has not started.
  city["extra_stars"] = Json::array({extra(1, 1, "4", "1", "1"), extra(2, 2, "1", "1", "0"),
                                     extra(3, 2, "9", "1", "0"), extra(4, 3, "0", "0", "0")});
  // Sent as 2, 1, 4 to show that sights are sorted by order_number and not kept in reply order.
  city["souvenirs"] = Json::array({{{"id", 12}, {"order_number", "2"}, {"name", "B"}},
                                   {{"id", 11}, {"order_number", "1"}, {"name", "A"}},
                                   {{"id", 14}, {"order_number", "4"}, {"name", "D"}}});
  Json reply = Reply(city);
  // A completed quest marks both of its characters, an active one only the pickup character, and a
  // quest that is neither marks none.
  reply["data"]["quest_characters"] = Json::array({{{"id", 1},
                                                    {"pickup_character", "Anna"},
                                                    {"dropoff_character", "Bruno"},
                                                    {"completed", "1"},
                                                    {"active", "0"}},
                                                   {{"id", 2},
                                                    {"pickup_character", "Carla"},
                                                    {"dropoff_character", "Dino"},
                                                    {"completed", "0"},
                                                    {"active", "1"}},
                                                   {{"id", 3},
                                                    {"pickup_character", "Enzo"},
                                                    {"dropoff_character", "Fede"},
                                                    {"completed", "0"},
                                                    {"active", "0"}}});
  reply["data"]["invites"] = {{"invites", "12"}, {"friends_to_invite", "5"}, {"ticket_reward", 3}};
  auto parsed = PadModel::Parse(reply);
  ASSERT_TRUE(parsed && *parsed);
  // Both references point into parsed, which must stay alive to the end of the test.
  PadModel& m = **parsed;
  PadLocationModel& l = *m.Location;

  const auto active = l.ActiveExtraStars();
  ASSERT_EQ(active.size(), 2u);
  // Task 3 sent 9, which is capped to 4 of 4, and still comes before task 2 at 1 of 4.
  EXPECT_EQ(active[0]->StarId, 3) << "most progress first";
  EXPECT_EQ(active[0]->UserValue, 4) << "capped at its target";
  EXPECT_EQ(active[1]->Name, "Do 4");
  EXPECT_TRUE(l.StartableExtraStarsExist());
  // Moves the city from group 2 to group 3, where the unstarted task 4 sits. Once that group is
  // started, nothing startable is left.
  ++l.ExtraStarsGroup;
  l.StartExtraTasks();
  EXPECT_FALSE(l.StartableExtraStarsExist());

  ASSERT_EQ(l.Sights.size(), 3u);
  EXPECT_EQ(l.Sights[0].Name, "A");
  EXPECT_TRUE(l.Sights[0].Completed);
  EXPECT_FALSE(l.Sights[0].Claimed);
  EXPECT_TRUE(l.Sights[1].Claimed);
  EXPECT_FALSE(l.Sights[2].Completed) << "order 4 has no souvenir flag";
  // Only sight A counts: B is claimed already and D is not completed.
  EXPECT_EQ(l.SouvenirsUnclaimed(), 1);

  std::vector<std::pair<std::string, bool>> met;
  for (const auto& c : m.Characters) met.emplace_back(c.Name, c.ActiveOrCompleted);
  EXPECT_EQ(met, (std::vector<std::pair<std::string, bool>>{{"Anna", true},
                                                            {"Bruno", true},
                                                            {"Carla", true},
                                                            {"Dino", false},
                                                            {"Enzo", false},
                                                            {"Fede", false}}));
  // 12 invites over 5 friends is 2.4; the progress is not capped at 1.
  EXPECT_FLOAT_EQ(m.InvitedFriendsProgress(), 2.4f);
}

TEST_F(PadModelTest, RepliesThatGiveNoModelAndRepliesThatAreNotRead) {
  struct Case {
    const char* what;
    Json reply;
    // Readable and model are separate because the Pad treats them differently: an unreadable reply
    // leaves the shown model alone, while a readable one may still carry no model.
    bool readable;  // false: the previous model stays
    bool model;
  };
  Json city = VisitedCity();
  Json noCode = Reply(city);
  noCode.erase("code");
  Json noLocation = Reply(city);
  noLocation["data"].erase("location");
  Json flagNotInteger = Reply(VisitedCity({{"star2_claimed", "yes"}}));
  Json flagMissing = Reply(city);
  flagMissing["data"]["location"].erase("souvenir_sold");
  // A JSON true is refused although a plain number 1 is accepted as a flag, as souvenir_3 shows in
  // the first test.
  Json flagTrue = Reply(VisitedCity({{"custom_star_1", true}}));
  // "1.5" is numeric but no integer, so one such flag in an extra task makes the whole reply
  // unreadable.
  Json extraFlag = Reply(city);
  extraFlag["data"]["location"]["extra_stars"] =
      Json::array({{{"id", 1}, {"claimed", "0"}, {"started", "1.5"}}});
  Json questFlag = Reply(city);
  questFlag["data"]["quest_characters"] = Json::array({{{"id", 1}, {"completed", "x"}}});
  // The flags are required only of a visited city, so this bare location still gives a model.
  Json unvisitedNoFlags = Reply(Json{{"id", 34}, {"name", "Washington"}, {"visited", "0"}});
  // A refusal, a nonzero code or an absent location is read and gives no model. A success whose
  // data is absent or no object is not read. A missing code does not count against a success.
  const Case cases[] = {
      {"a success", Reply(city), true, true},
      {"no code with success true", noCode, true, true},
      {"success false", Json{{"success", false}, {"data", {{"location", city}}}}, true, false},
      {"no success", Json{{"code", 0}, {"data", {{"location", city}}}}, true, false},
      {"a code", Json{{"success", true}, {"code", "3"}, {"data", {{"location", city}}}}, true,
       false},
      {"no location", noLocation, true, false},
      {"no data", Json{{"success", true}}, false, false},
      {"data no object", Json{{"success", true}, {"data", Json::array()}}, false, false},
      {"a flag not an integer", flagNotInteger, false, false},
      {"a flag missing", flagMissing, false, false},
      {"a flag sent as true", flagTrue, false, false},
      {"an extra task's flag no integer", extraFlag, false, false},
      {"a quest's flag no integer", questFlag, false, false},
      {"an unvisited city sends no flags", unvisitedNoFlags, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = PadModel::Parse(c.reply);
    EXPECT_EQ(parsed.has_value(), c.readable);
    // has_value is tested first because an empty optional must not be dereferenced.
    EXPECT_EQ(parsed.has_value() && *parsed != nullptr, c.model);
  }
}

}  // namespace
