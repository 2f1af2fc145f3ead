// Autoplay on the virtual clock against the loopback backend: a new device
// reaches the first city through consent and the quick start and goes
// through the settings popup there, and the same device started again goes
// straight there; on the way it tells the connection probe's first verdict.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "Clock.h"
#include "GameTest.h"
#include "RemoteValues.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/city/CityController.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/Trekvale.h"
#include "game/startup/StartupScript.h"

using trekvale::Autoplay;

namespace {

// Noon UTC of an ordinary day: the city's day, when jobs are found.
using testing_support::kNoon;

class AutoplayTest : public testing_support::GameTest {
 protected:
  // Both clocks start at noon and the backend's follows the game's, as in
  // the program: a ticket's wait passes on both. A restarted world goes on
  // from the time the backend last read, as the program keeps its clock.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    world().clock().Set(std::max<int64_t>(kNoon, *lastRead_));
  }
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock(
        [this, last = lastRead_] { return *last = world().clock().UnixNow(); });
    // As the program's stand-in: the city diploma from the first day.
    trekvale::SetRemoteValues(trekvale::ProgramRemoteValues());
  }
  // The game time the backend last read; shared with its clock, which
  // may be read from its own thread.
  std::shared_ptr<std::atomic<int64_t>> lastRead_ = std::make_shared<std::atomic<int64_t>>(0);
  // Autoplay with what it tells.
  struct Run {
    explicit Run(double limitSeconds) : autoplay(out, limitSeconds) {}
    std::ostringstream out;
    Autoplay autoplay;
  };
  // Starts the app at its start scene with autoplay on it.
  static std::unique_ptr<Run> Start(double limitSeconds = Autoplay::kDefaultLimitSeconds) {
    engine::SceneManager::LoadScene(game::StartupScript::kSceneName);
    return std::make_unique<Run>(limitSeconds);
  }
  // Lets autoplay run until it ends, for at most `seconds`.
  bool RunToEnd(Autoplay& autoplay, double seconds = Autoplay::kDefaultLimitSeconds + 30) {
    return RunUntil([&] { return autoplay.Update(); }, seconds);
  }
  // Starts the app at its start scene and lets autoplay run to its end.
  std::string Play() {
    const auto run = Start();
    EXPECT_TRUE(RunToEnd(run->autoplay));
    EXPECT_TRUE(run->autoplay.arrived()) << run->out.str();
    return run->out.str();
  }
  // Runs autoplay from the start, doing `inCity` once the city has been told.
  std::string PlayWith(Autoplay& autoplay, const std::ostringstream& out,
                       const std::function<void()>& inCity) {
    bool done = false;
    EXPECT_TRUE(RunUntil(
        [&] {
          if (!done && out.str().find("\nCity: ") != std::string::npos) {
            inCity();
            done = true;
          }
          return autoplay.Update();
        },
        Autoplay::kDefaultLimitSeconds + 30));
    EXPECT_TRUE(done) << out.str();
    return out.str();
  }
  // Each of `lines` in `text`, in that order, from `at` on.
  static void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines,
                            size_t at = 0) {
    for (const std::string& line : lines) {
      const size_t found = text.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
      at = found + line.size();
    }
  }
};

TEST_F(AutoplayTest, NewDeviceReachesTheCityAndComesBackThereDirectly) {
  std::string first = Play();
  EXPECT_NE(first.find("Scene: SplashScene"), std::string::npos) << first;
  EXPECT_NE(first.find("Autoplay: arrived in Rome"), std::string::npos) << first;
  EXPECT_NE(first.find("consent accepted; quick start taken; intro played"), std::string::npos)
      << first;
  EXPECT_EQ(TimesPosted("login_quickstart.php"), 1);
  EXPECT_EQ(TimesPosted("get_unique_identifier.php"), 1);

  // The settings flow, in order, with what it stored and what came back.
  const std::string uid = game::WwwManager::UID().value_or("");
  ASSERT_FALSE(uid.empty());
  const std::vector<std::string> lines = {
      "Scene: SettingsPopup",
      "Settings: opened the settings popup",
      "Settings: music off; MusicVolume = -80 dB, CHANGED_SETTINGS = 1",
      "Settings: music on; MusicVolume = 0 dB, CHANGED_SETTINGS = 1",
      "Settings: get_user_profile.php answered {\"code\":0,\"data\"",
      "Settings: profile shown; saving the user name traveller" + uid,
      "Settings: save_user_profile.php answered {\"code\":0,\"data\"",
      "Settings: save ended; the label under the user name is hidden",
      "Settings: get_locales.php answered {\"code\":0,\"data\"",
      "Settings: language list shows en, de, sv, da, no; centred ",
      "Settings: language list closed; language ",
      "Settings: closed the settings popup",
      "Autoplay: arrived in Rome",
  };
  // The probe's first check ends before autoplay does, and is told once.
  const size_t connection = first.find("Connection: good\n");
  EXPECT_NE(connection, std::string::npos) << first;
  EXPECT_LT(connection, first.find("Autoplay: arrived in Rome")) << first;
  EXPECT_EQ(connection, first.rfind("Connection: ")) << first;
  // The city's campaign refresh is told once, with the seeded campaigns.
  const size_t campaigns = first.find("Campaigns: 3\n");
  EXPECT_NE(campaigns, std::string::npos) << first;
  EXPECT_LT(campaigns, first.find("Autoplay: arrived in Rome")) << first;
  EXPECT_EQ(campaigns, first.rfind("Campaigns: ")) << first;
  ASSERT_NO_FATAL_FAILURE(ExpectInOrder(first, lines));
  EXPECT_NE(first.find("; settings done"), std::string::npos) << first;
  // The city is told once its data is in, before the summary: a new
  // player's totals on his first game day.
  const size_t city =
      first.find("City: Rome; coins 0, tickets " +
                 std::to_string(backend::RewardScripts::kStartTickets) + ", energy 40/");
  EXPECT_NE(city, std::string::npos) << first;
  EXPECT_LT(city, first.find("Autoplay: arrived in Rome")) << first;
  EXPECT_NE(first.find("; game day 1, ", city), std::string::npos) << first;
  EXPECT_NE(first.find(", weather ", city), std::string::npos) << first;
  EXPECT_NE(first.find("; places:", city), std::string::npos) << first;
  EXPECT_EQ(city, first.rfind("City: ")) << first;
  // Once by the settings, once by the passport's profile page in New York.
  EXPECT_EQ(TimesPosted("save_user_profile.php"), 2);
  // Closing the list on the current language sends nothing.
  EXPECT_EQ(TimesPosted("set_language.php"), 0);
  const auto stored = server().Db().Query(
      "SELECT username FROM accounts WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
      {std::stoll(uid)});
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].at("username"), "traveller" + uid);

  // Then one newspaper job, a quiz, to its end: the job, each answer, the
  // saved salary and the coins before and after; then the held dart job,
  // each throw at the centre, its end popup and its saved salary; then the
  // held basketball job, thrown straight up through the hoop above the
  // ball.
  const std::vector<std::string> job = {
      "Job: opened the newspaper: ",
      "; coins 0\n",
      "Job: apply_and_start_job.php answered {\"code\":0,",
      "Job: the quiz began\n",
      "Job: question 1 of 10: ",
      "Job: question 10 of 10: ",
      "Job: save_job_results.php answered {\"code\":0,",
      "Job: saved: salary ",
      "Job: tapped to continue\n",
      "Job: coins before 0, after ",
      "Job: tapped the dart job's place JOB_GAME ",
      "Job: start_job.php answered {\"code\":0,",
      "Job: the dart game began\n",
      "Job: the intro shows ",
      "Job: dart 1 let go ",
      "Job: the end popup: earned ",
      "Job: save_job_results.php answered {\"code\":0,",
      "Job: saved: salary ",
      "Job: tapped to continue\n",
      "Job: coins before ",
      "Basketball: the basketball game began\n",
      "Basketball: the intro shows Basketball player; tapped its start\n",
      "Basketball: throw 1 straight up: a basket, paid 10, earned 10\n",
      "Basketball: throw 2 straight up: a basket, paid 20, earned 30\n",
      "Basketball: the end popup: earned ",
      "Basketball: earned ",
      "Basketball: tapped to continue\n",
      "Basketball: coins before ",
      "Shop: opened the refill popup; energy ",
      "Shop: tapped the free refill; the popup offers x",
      // The first game days refill for free, to the full.
      "Shop: energy ",
      " -> 100/100; energy 100/100, ",
      "Shop: opened the booster popup for 5050\n",
      "Shop: the popup offers one for 9 and five for 40 coins; tapped five\n",
      "Shop: bought 5 5050 boosters; ",
      "Autoplay: arrived in Rome",
  };
  ASSERT_NO_FATAL_FAILURE(ExpectInOrder(first, job, first.find("City: Rome; ")));
  const std::regex picked("Job: slot [1-6]: ([^,\n]+), quiz, level 1, ");
  std::smatch name;
  ASSERT_TRUE(std::regex_search(first, name, picked)) << first;
  EXPECT_EQ(TimesPosted("apply_and_start_job.php"), 1);
  EXPECT_EQ(TimesPosted("start_job.php"), 3);
  EXPECT_EQ(TimesPosted("save_job_results.php"), 4);
  // Every answer given is the right one; the salary saved is what the
  // coins grew by.
  EXPECT_EQ(first.find(" (wrong)\n"), std::string::npos) << first;
  std::smatch salary;
  ASSERT_TRUE(std::regex_search(first, salary,
                                std::regex("Job: saved: salary ([0-9]+), video 0, "
                                           "wallet 0; diploma earned")))
      << first;
  const std::string quizSalary = salary[1].str();
  EXPECT_NE(first.find("Job: coins before 0, after " + quizSalary + "\n"), std::string::npos)
      << first;
  // Every dart thrown at the centre pays; the salary the backend saved for
  // them is what the end popup told and what the coins grew by.
  std::smatch dart;
  ASSERT_TRUE(std::regex_search(
      first, dart, std::regex("Job: the end popup: earned ([0-9]+), diploma (not )?earned")))
      << first;
  EXPECT_EQ(first.find(": paid 0, "), std::string::npos) << first;
  const std::string dartPay = dart[1].str();
  EXPECT_GE(std::stoi(dartPay), 15) << first;
  const std::string coinsAfter = std::to_string(std::stoi(quizSalary) + std::stoi(dartPay));
  EXPECT_NE(first.find("Job: saved: salary " + dartPay + ", "), std::string::npos) << first;
  EXPECT_NE(first.find("Job: coins before " + quizSalary + ", after " + coinsAfter + "\n"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("; settings done; job " + name[1].str() + " played, salary " + quizSalary +
                       ", coins 0 -> " + quizSalary + "; dart job Dart thrower played, salary " +
                       dartPay + ", coins " + quizSalary + " -> " + coinsAfter),
            std::string::npos)
      << first;
  // What the basketball job's end popup told is what the backend saved and
  // what the coins grew by.
  std::smatch hoops;
  ASSERT_TRUE(std::regex_search(
      first, hoops, std::regex("Basketball: the end popup: earned ([0-9]+) in ([0-9]+) throws, ")))
      << first;
  const std::string hoopsPay = hoops[1].str();
  EXPECT_GE(std::stoi(hoopsPay), 30) << first;
  const std::string coinsAtEnd = std::to_string(std::stoi(coinsAfter) + std::stoi(hoopsPay));
  EXPECT_NE(first.find("Basketball: earned " + hoopsPay + "\n"), std::string::npos) << first;
  EXPECT_NE(first.find("Basketball: coins before " + coinsAfter + ", after " + coinsAtEnd + "\n"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("; basketball job Basketball player played, earned " + hoopsPay + " in " +
                       hoops[2].str() + " throws, coins " + coinsAfter + " -> " + coinsAtEnd +
                       "; locksmith job "),
            std::string::npos)
      << first;

  // Then the shop: the refill, and the pack paid once and added.
  std::smatch pack;
  ASSERT_TRUE(std::regex_search(
      first, pack,
      std::regex("; energy [0-9]+ -> 100/100; boosters 5 for 40 coins, ([0-9]+) -> ([0-9]+); ",
                 std::regex::multiline)))
      << first;
  EXPECT_EQ(std::stoi(pack[2].str()), std::stoi(pack[1].str()) + 5) << first;
  EXPECT_EQ(TimesPosted("get_booster_price.php"), 1);
  EXPECT_EQ(TimesPosted("add_boosters.php"), 1);

  // Then a street question, its pay paid once the popup has closed, and
  // the diploma's levels told.
  std::smatch street;
  ASSERT_TRUE(std::regex_search(
      first, street,
      std::regex("\nStreet: question: [^\n]+ -> [^\n]+; pays ([0-9]+); [0-9]+ s left\n(.*\n)*?"
                 "Street: coins before ([0-9]+), after ([0-9]+)\n")))
      << first;
  EXPECT_EQ(std::stoll(street[4].str()), std::stoll(street[3].str()) + std::stoll(street[1].str()))
      << first;
  EXPECT_EQ(TimesPosted("answered_sq.php"), 1);
  EXPECT_NE(first.find("\nDiploma: CityDiplomaPopup shows Rome; level 1: streak 0 of "),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("; street question answered, coins "), std::string::npos) << first;
  // The locksmith job comes after the basketball job: what its end popup
  // told is what the coins grew by.
  std::smatch picks;
  ASSERT_TRUE(std::regex_search(
      first, picks, std::regex("Locksmith: the end popup: earned ([0-9]+) in ([0-9]+) taps, ")))
      << first;
  const std::string lockPay = picks[1].str();
  EXPECT_GE(std::stoi(lockPay), 150) << first;
  EXPECT_NE(first.find("; locksmith job Locksmith played, earned " + lockPay + " in "),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("Locksmith: coins before " + coinsAtEnd + ", after " +
                       std::to_string(std::stoi(coinsAtEnd) + std::stoi(lockPay)) + "\n"),
            std::string::npos)
      << first;

  // Before the trip the Pad's star is claimed, the first sight played and
  // quest 1 taken. Rome's last round is the first trip: a bus ticket
  // bought, its wait waited out, one trip over the globe, and the quest
  // delivered, the encounter answered, the Pad's claims and tasks made and a
  // flight bought on the globe to travel now to Washington, whose travel
  // center sells the train to New York, where the globe's history, the
  // night, the hotel, the street and the résumé follow.
  ASSERT_NO_FATAL_FAILURE(ExpectInOrder(
      first, {"\nPad: claim_location_star.php answered {\"code\":0,",
              "\nSight: the result: ",
              " coins, completed\n",
              "\nSight: the next sight's cinematic ended\n",
              "; next sight: open\n",
              "\nQuest: QuestPopup shows quest 1 (PICKUP)",
              "\nQuest: accepted quest 1; ",
              "\nTrip: bought a bus ticket to Lisbon, ticket ",
              "\nTrip: the wait is over",
              "\nScene: GlobeScene\n",
              "Trip: travel.php answered ",
              "\nTrip: arrived in Lisbon (city 1); ",
              "\nQuest: QuestPopup shows quest 1 (DROPOFF)",
              "\nQuest: delivered quest 1; ",
              "\nEncounter: answered the encounter with Marta; ",
              "\nPad claims: claimed souvenir 1 of Rome and the milestone First job; ",
              "\nPad tasks: claim_invite_friends_reward.php answered {\"code\":0,",
              "\nGlobe: buy_vip_ticket.php answered {\"code\":0,",
              "\nGlobe: arrived in Washington (city 34); ",
              "\nTravel center: purchase_travel_ticket.php answered {\"code\":0,",
              "\nTravel center: the row says \"Go to gate\"",
              "\nTravel center: arrived in New York (city 88); ",
              "\nGlobe history: drew a leg: train from Washington to New York\n",
              "\nNight: the backend agreed",
              "\nLodging: slept in the one-star room; ",
              "\nLodging: slept on the street, ",
              "\nResume: ResumePopup sorted by ",
              "; Pad star claimed, star ",
              "; trip by bus to Lisbon, route ",
              ", arrived in Lisbon; quest 1 delivered, ",
              "; night switched"}));
  EXPECT_EQ(TimesPosted("claim_location_star.php"), 1);
  EXPECT_EQ(TimesPosted("accept_quest.php"), 1);
  EXPECT_EQ(TimesPosted("complete_quest.php"), 1);
  EXPECT_EQ(TimesPosted("purchase_travel_ticket.php"), 2) << "the bus and the train";
  EXPECT_EQ(TimesPosted("buy_vip_ticket.php"), 1);
  EXPECT_EQ(TimesPosted("travel.php"), 3)
      << "the bus to Lisbon, the flight to Washington and the train to New York";
  EXPECT_EQ(TimesPosted("claim_invite_friends_reward.php"), 1);
  EXPECT_EQ(TimesPosted("set_encounter_success.php"), 1);
  EXPECT_EQ(server()
                .Db()
                .Query("SELECT current_city_id AS c FROM accounts WHERE id = (SELECT account_id "
                       "FROM devices LIMIT 1)")
                .at(0)["c"]
                .get<int64_t>(),
            88)
      << "the backend has him in New York";

  RestartWorld();
  std::string second = Play();
  // He comes back where the trip took him, and takes none from there.
  EXPECT_NE(second.find("Autoplay: arrived in New York"), std::string::npos) << second;
  EXPECT_NE(second.find("; no trip (he has left Rome already, for New York); "), std::string::npos)
      << second;
  EXPECT_NE(second.find("consent not asked; quick start not needed; intro not played; "
                        "settings done"),
            std::string::npos)
      << second;
  // The same user name saves again: it is the player's own.
  EXPECT_NE(second.find("Settings: save_user_profile.php answered {\"code\":0,\"data\""),
            std::string::npos)
      << second;
  // The basketball job was played in the first run: none is held now.
  EXPECT_NE(second.find("\nBasketball: no basketball job to play: none held\n"), std::string::npos)
      << second;
  EXPECT_NE(second.find("; basketball job not played (none held); locksmith job not played "),
            std::string::npos)
      << second;
  // The stored user id is used again: no new identity, no new account.
  EXPECT_EQ(TimesPosted("get_unique_identifier.php"), 1);
  EXPECT_EQ(TimesPosted("login_quickstart.php"), 1);
}

// A player who has just logged in finds every place of the start city open,
// and autoplay tells the places shown by their kind and bound id.
TEST_F(AutoplayTest, APlayerJustLoggedInIsToldThePlacesShown) {
  Play();
  RestartWorld();
  // The first run ended its day early: he comes back the next noon.
  server().accounts().SetClock([] { return kNoon + 24 * 3600; });
  engine::PlayerPrefs::SetInt(game::Trekvale::kJustLoggedInPref, 1);
  const std::string out = Play();
  // The first run took him on to New York.
  const size_t city = out.find("City: New York; ");
  ASSERT_NE(city, std::string::npos) << out;
  const std::string line = out.substr(city, out.find('\n', city) - city);
  EXPECT_EQ(line.find("places: none shown"), std::string::npos) << line;
  EXPECT_NE(line.find(", day, "), std::string::npos) << line;
  EXPECT_NE(line.find("TRAVEL_CENTER 0"), std::string::npos) << line;
  EXPECT_NE(line.find("SINGLEQUESTION 1"), std::string::npos) << line;
  // The jobs he holds are Rome's: none takes a place here.
  EXPECT_EQ(line.find("JOB_QUIZ"), std::string::npos) << line;
}

// By night the city has no jobs button: autoplay says so and still ends
// well.
TEST_F(AutoplayTest, ByNightNoJobIsPlayedAndTheRunStillEndsWell) {
  // Midnight UTC.
  server().accounts().SetClock([] { return kNoon + 12 * 3600; });
  const std::string out = Play();
  EXPECT_NE(out.find("\nJob: none played: night in Rome, and jobs are found by day\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.find("; job not played (night in Rome, and jobs are found by day)") !=
              std::string::npos)
      << out;
  EXPECT_EQ(TimesPosted("apply_and_start_job.php"), 0);
}

// A refused save is no played job: autoplay names where the job stopped, and
// its run is not over well, though it reached the city.
TEST_F(AutoplayTest, ARefusedSaveStopsTheJobRunAndSaysWhere) {
  server().InjectFault("save_job_results.php",
                       backend::Fault::Body(R"({"success":false,"code":3})"));
  const auto run = Start();
  ASSERT_TRUE(RunToEnd(run->autoplay));
  const std::string out = run->out.str();
  EXPECT_TRUE(run->autoplay.arrived()) << out;
  EXPECT_FALSE(run->autoplay.jobOver()) << out;
  EXPECT_NE(out.find("\nJob: stopped at waiting for the saved results: the results were "
                     "not saved\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("; job not played (at waiting for the saved results: "), std::string::npos)
      << out;
  EXPECT_EQ(out.find("Job: coins before"), std::string::npos) << out;
}

// A refused start of the dart job leaves the run not over well, though the
// quiz job was played and the city reached: autoplay says where it stopped.
TEST_F(AutoplayTest, ARefusedDartStartStopsTheRunAfterTheQuiz) {
  server().InjectFault("start_job.php", backend::Fault::Body(R"({"success":false,"code":3})"));
  const auto run = Start();
  ASSERT_TRUE(RunToEnd(run->autoplay));
  const std::string out = run->out.str();
  EXPECT_TRUE(run->autoplay.arrived()) << out;
  EXPECT_FALSE(run->autoplay.jobOver()) << out;
  EXPECT_NE(out.find("\nJob: stopped at starting the dart job: the start was refused, "
                     "code 3\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::regex_search(
      out, std::regex("; job [^;]+ played, salary [0-9]+, coins 0 -> [0-9]+; dart job not "
                      "played \\(at starting the dart job: ")))
      << out;
  EXPECT_EQ(TimesPosted("save_job_results.php"), 1);
}

// A booster price the backend refuses closes the booster popup: the shop
// says where it stopped, nothing is paid, and the run is not over well.
TEST_F(AutoplayTest, ARefusedBoosterPriceStopsTheShopWithNothingPaid) {
  server().InjectFault("get_booster_price.php", backend::Fault::Body(R"({"success":false})"));
  const std::string out = Play();
  // The player is told that the price failed, answers it, and the shop
  // closes.
  EXPECT_NE(out.find("\nError: get_booster_price.php: popup closed\nShop: stopped at buying the "
                     "booster pack: the booster popup closed without an offer\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("; energy [0-9]+ -> 100/100; boosters not bought "
                                                "\\(at buying the booster pack: ")))
      << out;
  EXPECT_EQ(TimesPosted("add_boosters.php"), 0);
}

// A backend fixed on a game day reports it to the city.
// A street question the backend does not hand out closes its popup: the
// street round says where it stopped, the diploma is not reached, and the
// run is not over well.
TEST_F(AutoplayTest, ARefusedStreetQuestionStopsTheStreetRound) {
  server().InjectFault("get_question.php", backend::Fault::Body(R"({"success":false})"));
  const auto run = Start();
  ASSERT_TRUE(RunToEnd(run->autoplay));
  const std::string out = run->out.str();
  EXPECT_TRUE(run->autoplay.shopOver()) << out;
  EXPECT_FALSE(run->autoplay.streetOver()) << out;
  // The refusal is asked once more, then shown to the player, who answers
  // it.
  EXPECT_NE(out.find("\nStreet: stopped at answering the street question: the popup "
                     "closed without a question\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nError: get_question.php: popup closed\n"), std::string::npos) << out;
  EXPECT_NE(out.find("; street question not answered (at answering the street question: "),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Diploma: "), std::string::npos) << out;
  EXPECT_EQ(TimesPosted("answered_sq.php"), 0);
}

// A diploma the backend refuses destroys its popup: the diploma round says
// where it stopped, after a street question that went well.
TEST_F(AutoplayTest, ARefusedDiplomaStopsTheDiplomaRound) {
  server().InjectFault("get_city_diploma.php", backend::Fault::Body(R"({"success":false})"));
  const auto run = Start();
  ASSERT_TRUE(RunToEnd(run->autoplay));
  const std::string out = run->out.str();
  EXPECT_TRUE(run->autoplay.streetOver()) << out;
  EXPECT_FALSE(run->autoplay.diplomaOver()) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("\nStreet: coins before [0-9]+, after "
                                                "[1-9][0-9]*\n")))
      << out;
  EXPECT_NE(out.find("\nDiploma: stopped at reading the levels: the popup closed without "
                     "its levels\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("; diploma level 1 not played (at reading the levels: "), std::string::npos)
      << out;
  EXPECT_EQ(TimesPosted("get_city_diploma_questions.php"), 0);
}

// A night switch the backend refuses leaves the weather popup up: the night
// round says where it stopped and what the backend answered, after a
// diploma that went well, and the run is not over well.
TEST_F(AutoplayTest, ARefusedNightSwitchStopsTheNightRoundWithItsReason) {
  server().InjectFault("go_to_night.php", backend::Fault::Body(R"({"success":false,"code":3})"));
  const auto run = Start();
  ASSERT_TRUE(RunToEnd(run->autoplay));
  const std::string out = run->out.str();
  EXPECT_TRUE(run->autoplay.diplomaOver()) << out;
  EXPECT_FALSE(run->autoplay.nightOver()) << out;
  EXPECT_NE(out.find("\nNight: WeatherPopUpScene is up; tapped its NightButton\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nNight: stopped at waiting for the night: the backend kept the day: "
                     "go_to_night.php answered {\"success\":false,\"code\":3}\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("; night not switched (at waiting for the night: the backend kept "
                     "the day"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Night: night places: "), std::string::npos) << out;
  EXPECT_EQ(TimesPosted("go_to_night.php"), 1);
  EXPECT_NE(game::Player::Data().timeStatus, game::DayTime::Night);
}

// A pack he cannot pay for is told, its popup closed as a player would,
// and the run goes on to the street question.
TEST_F(AutoplayTest, APackHeCannotPayForIsToldAndTheRunGoesOn) {
  const auto run = Start();
  Autoplay& autoplay = run->autoplay;
  const std::ostringstream& out = run->out;
  bool emptied = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!emptied && out.str().find("\nShop: opened the refill popup") != std::string::npos) {
          const std::string uid = game::WwwManager::UID().value_or("0");
          server().Db().Execute(
              "UPDATE wallets SET coins = 0 WHERE account_id = (SELECT account_id FROM devices "
              "WHERE uid = ?)",
              {std::stoll(uid)});
          game::CurrencyManager::RefreshCoinsAndTickets();
          emptied = true;
        }
        return autoplay.Update();
      },
      Autoplay::kDefaultLimitSeconds + 30));
  EXPECT_TRUE(autoplay.shopOver()) << out.str();
  EXPECT_NE(out.str().find("\nShop: not bought: the pack costs 40 coins, he has 0\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("; boosters not bought (the pack costs 40 coins, he has 0); street "
                           "question answered"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(TimesPosted("add_boosters.php"), 0);
}

// With tickets in hand the diploma's level 1 is bought and its run played
// with right answers; the popup the city opens again tells the streak the
// backend counted and the level's state.
TEST_F(AutoplayTest, WithTicketsInHandTheDiplomasLevel1IsPlayed) {
  const auto run = Start();
  Autoplay& autoplay = run->autoplay;
  const std::ostringstream& out = run->out;
  bool granted = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!granted && autoplay.shopOver()) {
          // Tickets the backend records, fetched as the game does.
          const std::string uid = game::WwwManager::UID().value_or("0");
          server().Db().Execute(
              "INSERT INTO ticket_wallets (account_id, tickets) SELECT account_id, 10 FROM "
              "devices WHERE uid = ? ON CONFLICT(account_id) DO UPDATE SET tickets = 10",
              {std::stoll(uid)});
          game::CurrencyManager::RefreshCoinsAndTickets();
          granted = true;
        }
        return autoplay.Update();
      },
      Autoplay::kDefaultLimitSeconds + 30));
  EXPECT_TRUE(autoplay.diplomaOver()) << out.str();
  const std::string lines[] = {
      "Diploma: tapped the city diploma's place; coins ",
      ", tickets 10, energy ",
      "Diploma: CityDiplomaPopup shows Rome; level 1: streak 0 of ",
      " tickets, playable; level 2: streak 0 of ",
      "Diploma: level 1 started; tickets 10 -> ",
      "Diploma: question 1: ",
      "Diploma: after the run: level 1: streak ",
      "Diploma: level 1: played, ",
      // Then the older newspaper by its push route, by day.
      "News: pushed OPEN_POPUP_SCENE;JobNewsPopup\n",
      "News: JobNewsPopup shows ",
      "News: ad 1: ",
      // Then the night through the weather popup, and the résumé.
      "Night: WeatherPopUpScene is up; tapped its NightButton\n",
      "Night: the backend agreed; the city is at night\n",
      "Night: night places: ",
      "Resume: tapped the city menu's résumé button\n",
      "Resume: ResumePopup sorted by diploma, ",
      "Resume: row 1: ",
  };
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = out.str().find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out.str();
    at = found + line.size();
  }
  EXPECT_NE(out.str().find("; diploma level 1 played, "), std::string::npos) << out.str();
  EXPECT_TRUE(autoplay.nightOver()) << out.str();
  EXPECT_TRUE(autoplay.resumeOver()) << out.str();
  EXPECT_TRUE(autoplay.newsOver()) << out.str();
  EXPECT_EQ(TimesPosted("go_to_night.php"), 1);
  EXPECT_EQ(TimesPosted("get_city_diploma_questions.php"), 1);
  const auto calls = Calls("get_city_diploma.php");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].Field("sn").value_or(""), "1");
  // The run was paid for in tickets (the Pad's star and the quest pay some
  // back later).
  const std::string text = out.str();
  std::smatch paid;
  ASSERT_TRUE(
      std::regex_search(text, paid, std::regex("Diploma: level 1 started; tickets 10 -> ([0-9]+)")))
      << out.str();
  EXPECT_LT(std::stoi(paid[1].str()), 10) << out.str();
}

// A bus wait longer than the trip round waits out is skipped for tickets:
// the HUD ticket opens the skip, its price is paid once, and the trip goes
// on over the globe to the new city without the departure popup.
TEST_F(AutoplayTest, ALongWaitIsSkippedForTicketsAndTheTripStillArrives) {
  server().Db().Execute("UPDATE city_travel SET bus_wait = 240 WHERE city_id = 1");
  const auto run = Start();
  Autoplay& autoplay = run->autoplay;
  bool granted = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!granted && autoplay.newsOver()) {
          // Tickets he has won by then, as the backend records them.
          const std::string uid = game::WwwManager::UID().value_or("0");
          server().Db().Execute(
              "INSERT INTO ticket_wallets (account_id, tickets) SELECT account_id, 10 FROM "
              "devices WHERE uid = ? ON CONFLICT(account_id) DO UPDATE SET tickets = 10",
              {std::stoll(uid)});
          game::CurrencyManager::RefreshCoinsAndTickets();
          granted = true;
        }
        return autoplay.Update();
      },
      Autoplay::kDefaultLimitSeconds + 30));
  const std::string out = run->out.str();
  EXPECT_TRUE(granted) << out;
  EXPECT_TRUE(autoplay.tripOver()) << out;
  ExpectInOrder(out, {
                         "Trip: the ticket panel shows Lisbon: bus 00:04:00 for 20 coins",
                         "; it departs after the bus's wait, 00:04:00\n",
                         "Trip: skipped the wait for ",
                         " tickets\n",
                         "Scene: GlobeScene\n",
                         "Trip: tapped the tourist center's Back\n",
                         "Trip: arrived in Lisbon (city 1); ",
                     });
  EXPECT_EQ(out.find("Trip: the wait is over"), std::string::npos) << out;
  EXPECT_EQ(out.find("DepartureReadyPopup"), std::string::npos) << out;
  EXPECT_EQ(TimesPosted("purchase_prio_ticket.php"), 1);
}

class FixedDayAutoplayTest : public AutoplayTest {
 protected:
  backend::ServerOptions ServerOptions() const override {
    backend::ServerOptions options = AutoplayTest::ServerOptions();
    options.accounts.fixed_game_day = 15;
    return options;
  }
};

TEST_F(FixedDayAutoplayTest, TheCityLineTellsTheBackendsGameDay) {
  const std::string out = Play();
  EXPECT_NE(out.find("; game day 15, "), std::string::npos) << out;
  // Past the free days, with no tickets for the refill, the energy comes
  // from a refill video: half the maximum.
  EXPECT_NE(out.find("\nShop: tapped the video; the popup offers x100 for 5 tickets\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("; energy ([0-9]+) -> [0-9]+/100 by a video; ")))
      << out;
  // The ticket spends are the diploma run's price and the first sight's;
  // the third is a campaign's reward claimed on the Pad.
  EXPECT_EQ(TimesPosted("add_tickets.php"), 3);
}

// A city whose data never comes is not reached: autoplay gives up at its
// limit rather than reporting a city without its data.
TEST_F(AutoplayTest, ACityWithoutItsDataIsNotReached) {
  server().InjectFault(game::CityController::kCityDataScript,
                       backend::Fault::Body(R"({"success":false,"code":20})"));
  const auto run = Start(40);
  ASSERT_TRUE(RunToEnd(run->autoplay, 60));
  const std::string out = run->out.str();
  EXPECT_FALSE(run->autoplay.arrived()) << out;
  EXPECT_EQ(out.find("City: "), std::string::npos) << out;
}

// A backend that will not hand out its test page shows as a bad connection;
// the road to the city goes on all the same.
TEST_F(AutoplayTest, AFailingFirstCheckIsToldAsBad) {
  server().InjectFault("connection-test.html", backend::Fault::HttpError(503));
  const std::string out = Play();
  EXPECT_NE(out.find("Connection: bad\n"), std::string::npos) << out;
  EXPECT_NE(out.find("; settings done"), std::string::npos) << out;
}

TEST_F(AutoplayTest, AMissingReplyEndsAutoplayWithTheGamesPopup) {
  server().InjectFault("get_unique_identifier.php", backend::Fault::Drop(), 10);
  const auto run = Start(120);
  ASSERT_TRUE(RunToEnd(run->autoplay, 150));
  const std::string out = run->out.str();
  EXPECT_FALSE(run->autoplay.arrived());
  EXPECT_NE(out.find("Autoplay: did not reach a city (the game showed"), std::string::npos) << out;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

constexpr const char* kCurrency = game::CurrencyManager::kUserCurrencyScript;

// An error popup in the city is answered with its OK as a player would,
// told in one line, and the road goes on to its end; the run counts it, so
// the program's exit status tells of it.
TEST_F(AutoplayTest, AnErrorPopupIsAnsweredToldAndTheRoadGoesOn) {
  const auto run = Start();
  const std::string out = PlayWith(run->autoplay, run->out, [] {
    game::WwwManager::ReportUnusableReply(kCurrency, "a test reply");
  });
  EXPECT_EQ(Count(out, "\nError: get_user_currency.php: popup closed\n"), 1u) << out;
  EXPECT_EQ(Count(out, "\nError: "), 1u) << out;
  EXPECT_EQ(run->autoplay.errorsSeen(), 1);
  EXPECT_TRUE(run->autoplay.roadOver()) << out;
  EXPECT_EQ(out.find("could not go on"), std::string::npos) << out;
  EXPECT_NE(out.find("; error popups: get_user_currency.php\n"), std::string::npos) << out;
  // Answered before the road went on.
  EXPECT_LT(out.find("\nError: "), out.find("\nJob: opened the newspaper")) << out;
}

// An error popup whose OK cannot be reached ends the run a short while
// later with one line that says where and what it waited for.
TEST_F(AutoplayTest, AnErrorPopupThatCannotBeClosedEndsTheRunWithOneLine) {
  const auto run = Start();
  double shownAt = 0;
  const std::string out = PlayWith(run->autoplay, run->out, [&] {
    game::WwwManager::ReportUnusableReply(kCurrency, "a test reply");
    game::SimplePopupHandler* popup = game::SimplePopupHandler::SimplePopupInstance();
    ASSERT_NE(popup, nullptr);
    popup->OkeyButton->GetComponent<engine::Collider2D>()->set_enabled(false);
    shownAt = engine::Time::time();
  });
  EXPECT_FALSE(run->autoplay.roadOver());
  EXPECT_EQ(Count(out, "\nAutoplay: could not go on "), 1u) << out;
  EXPECT_NE(out.find("\nAutoplay: could not go on in the job at opening the newspaper: waited "
                     "10 s for the error popup of get_user_currency.php to close; its OK could "
                     "not be tapped\n"),
            std::string::npos)
      << out;
  EXPECT_LT(engine::Time::time() - shownAt, Autoplay::kErrorPopupSeconds + 2);
  EXPECT_EQ(run->autoplay.errorsSeen(), 0);
}

// A step whose screen never comes (the jobs button gone) ends the run once
// nothing has been told for a while, with one line naming the step.
TEST_F(AutoplayTest, AStepWhoseScreenNeverComesEndsWithOneLineNamingIt) {
  const auto run = Start();
  double goneAt = 0;
  const std::string out = PlayWith(run->autoplay, run->out, [&] {
    auto* button = engine::FindObjectOfType<game::CityMenuJobsButton>();
    ASSERT_NE(button, nullptr);
    engine::Destroy(button->gameObject());
    goneAt = engine::Time::time();
  });
  EXPECT_FALSE(run->autoplay.roadOver());
  EXPECT_EQ(Count(out, "\nAutoplay: could not go on "), 1u) << out;
  EXPECT_NE(out.find("\nAutoplay: could not go on in the job at opening the newspaper: waited "
                     "120 s for the screen after opening the newspaper\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nJob: stopped at opening the newspaper: waited 120 s for "),
            std::string::npos)
      << out;
  EXPECT_LT(engine::Time::time() - goneAt, Autoplay::kStallSeconds + 5);
}

// A game clock that stands still (time scale 0) must not keep autoplay
// going: its limit runs on real time.
TEST_F(AutoplayTest, AFrozenGameClockStillEndsAtTheLimit) {
  std::ostringstream out;
  engine::SceneManager::LoadScene(game::StartupScript::kSceneName);
  engine::Time::set_timeScale(0);
  Autoplay autoplay(out, 5);
  ASSERT_TRUE(RunUntil([&] { return autoplay.Update(); }, 10));
  EXPECT_FALSE(autoplay.arrived());
  EXPECT_NE(out.str().find("Autoplay: did not reach a city (gave up after 5 s)"), std::string::npos)
      << out.str();
  // What holds the run up is named: routines on a game clock that stands still.
  EXPECT_NE(out.str().find("Autoplay: routines still waiting:\n  #"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("(game::StartupScript): waits"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("which stands still (time scale 0)"), std::string::npos) << out.str();
}

// Stopped from outside (Ctrl-C), it prints its summary once, as not arrived.
TEST_F(AutoplayTest, StoppingEndsWithOneSummaryLine) {
  const auto run = Start(120);
  Autoplay& autoplay = run->autoplay;
  const std::ostringstream& out = run->out;
  RunFor(1);
  for (int i = 0; i < 2; ++i) autoplay.Stop("stopped by a signal");
  EXPECT_TRUE(autoplay.Update());
  EXPECT_FALSE(autoplay.arrived());
  const std::string text = out.str();
  const std::string summary = "Autoplay: did not reach a city (stopped by a signal)";
  ASSERT_NE(text.find(summary), std::string::npos) << text;
  EXPECT_EQ(text.find(summary), text.rfind(summary)) << text;
}

}  // namespace
