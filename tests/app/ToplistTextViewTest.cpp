// The friends' toplists on the text view against the loopback backend and
// its seeded friends: one line a shown list with its rows in the backend's
// order, each the first word of a name, the earnings and the diploma; the
// vertical list's first row with its crown and the player marked; a player
// the network does not list as a friend gets no row; after a job played in
// the city, the post-job popup's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/FriendScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobModel.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/SelectedJobToplist.h"
#include "game/quiz/QuestionController.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "platform/SocialNetworkStandIn.h"

namespace {

const std::vector<std::string> kSeeded = {"20001000001", "20001000002", "20001000003",
                                          "20001000004", "20001000005"};
// Has an account and the best result of the job, but is no friend of his.
constexpr const char* kStranger = "30001000001";
// A start-city job four seeded friends played.
constexpr int64_t kJob = 5;
constexpr double kLimit = 20;

class ToplistTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    game::FirebaseManager::EnsureCreated();
    game::CurrencyManager::SetTrekvaleDay(20);
    game::CameraHandler::BuildRig();
    game::FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return game::FacebookMethods::Initiated(); }, kLimit));
    engine::PlayerPrefs::SetInt(game::JobToplistController::kConnectedPref, 1);
    auto& social = platform::SocialNetworkStandIn::Current();
    for (const std::string& id : kSeeded) social.friends.push_back({id, "Seeded", "", false});
    social.friends.push_back({kStranger, "Sly", "", false});
    Frames(1);
    // His own saved play of the job, with its diploma.
    auto& db = server().Db();
    const int64_t account =
        db.Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
            .at(0)
            .at("account_id")
            .get<int64_t>();
    db.Execute(
        "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
        "earnings, saved_at) VALUES (?, ?, 6, 1, 0, 1, 28, 0)",
        {account, kJob});
    db.Execute(
        "INSERT INTO user_jobs (account_id, job_id, city_id, hired_at, played, success) VALUES "
        "(?, ?, 6, 0, 1, 1)",
        {account, kJob});
    db.Execute("INSERT INTO accounts (created_at, updated_at) VALUES (0, 0)");
    const int64_t stranger =
        db.Query("SELECT MAX(id) AS id FROM accounts").at(0).at("id").get<int64_t>();
    db.Execute(
        "INSERT INTO social_links (network, external_id, account_id, first_name, linked_at) "
        "VALUES ('facebook', ?, ?, 'Sly', 0)",
        {kStranger, stranger});
    db.Execute(
        "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
        "earnings, saved_at) VALUES (?, ?, 6, 1, 0, 1, 999, 0)",
        {stranger, kJob});
  }
  std::string Screen() {
    std::ostringstream out;
    trekvale::TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
  std::string uid_;
};

struct ToplistCase {
  const char* name;
  // Shows the list and says when it is drawn.
  std::function<std::function<bool()>()> show;
  const char* line;
};

void PrintTo(const ToplistCase& c, std::ostream* os) { *os << c.name; }

class ToplistLineTest : public ToplistTextViewTest,
                        public ::testing::WithParamInterface<ToplistCase> {};

TEST_P(ToplistLineTest, AShownListIsOneLineOfItsRowsInTheBackendsOrder) {
  const std::function<bool()> drawn = GetParam().show();
  ASSERT_TRUE(RunUntil(drawn, kLimit)) << testing::PrintToString(ScriptsPosted());
  RunFor(1);
  const std::string screen = Screen();
  EXPECT_NE(screen.find(std::string("\n") + GetParam().line + "\n"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Sly"), std::string::npos) << "no row for a stranger\n" << screen;
}

const ToplistCase kToplists[] = {
    {"the job card",
     [] {
       auto* card = game::JobSpinnerSelectedJobOverlay::Create(
           engine::GameObject::Create("CardHost"), nullptr, nullptr);
       game::JobModel model;
       model.Id = kJob;
       card->Job = model;
       card->gameObject()->SetActive(true);
       card->Toplist->SetActive(true);
       auto* panel = card->Toplist->GetComponentInChildren<game::SelectedJobToplistConnected>(true);
       return std::function<bool()>([panel] { return panel && panel->Drawn(); });
     },
     "Toplist on the card: 1. Chiara: earned 36, diploma; 2. Alex: earned 28, diploma; 3. Dev: "
     "earned 28, diploma; 4. Ana: earned 26, diploma; 5. Bo: earned 19"},
    {"the vertical list",
     [] {
       auto* toplist = game::JobToplistController::Build(engine::GameObject::Create("Host"));
       toplist->JobId = kJob;
       toplist->gameObject()->SetActive(true);
       toplist->AllowLoad = true;
       return std::function<bool()>(
           [toplist] { return toplist->Connected && toplist->Connected->Drawn(); });
     },
     "Toplist: 1. Chiara: earned 36, diploma, crown; 2. Alex: earned 28, diploma (you); 3. Dev: "
     "earned 28, diploma; 4. Ana: earned 26, diploma; 5. Bo: earned 19"},
};

INSTANTIATE_TEST_SUITE_P(Lists, ToplistLineTest, ::testing::ValuesIn(kToplists),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

using testing_support::kNoon;

// A job played in the city, up to the post-job popup: its toplist comes
// from the seeded friends as the program's social network lists them.
class PostJobToplistTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    const std::string uid = GiveLoggedInPlayer(kNoon, 40);
    auto& db = server().Db();
    account_ = db.Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
                   .at(0)
                   .at("account_id")
                   .get<int64_t>();
    // He is the network user the seed names, linked to his account.
    const backend::SeededFriends seeded =
        backend::FriendScripts::ReadSeededFriends(TREKVALE_SEED_DIR);
    auto& network = platform::SocialNetworkStandIn::Current();
    ASSERT_EQ(seeded.of, network.user.id);
    db.Execute(
        "INSERT INTO social_links (network, external_id, account_id, first_name, last_name, "
        "linked_at) VALUES ('facebook', ?, ?, ?, ?, 0)",
        {seeded.of, account_, network.user.firstName, network.user.lastName});
    for (const backend::SeededFriend& f : seeded.friends)
      network.friends.push_back({f.id, f.firstName + " " + f.lastName, "", false});
    engine::PlayerPrefs::SetInt(game::JobToplistController::kConnectedPref, 1);
    trekvale::AddGameDescribers(view_);
  }
  std::string Screen() {
    out_.str("");
    view_.Show();
    return out_.str();
  }
  // The numbered object whose line holds `text`, tapped as typed.
  void TapLine(const std::string& text) {
    Screen();
    const auto& list = view_.tappables();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name.find(text) != std::string::npos) {
        commands_.Run(std::to_string(i + 1));
        return;
      }
    ADD_FAILURE() << text << " is not listed\n" << out_.str();
  }

  int64_t account_ = 0;
  std::ostringstream out_;
  trekvale::TextView view_{out_};
  trekvale::Commands commands_{view_,
                               {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

// After a played quiz job the post-job popup's toplist is one line of the
// seeded friends who played the job and the player, by earnings.
TEST_F(PostJobToplistTextViewTest, AfterAPlayedJobTheScreenListsTheToplistRows) {
  ASSERT_NO_FATAL_FAILURE(EnterCity(testing_support::CityArrival::FromStartScreen));
  TapLine("JOB_QUIZ ");
  ASSERT_TRUE(RunUntil(
      [] {
        auto* pre = engine::FindObjectOfType<game::PreJobController>();
        return pre && pre->Job_;
      },
      kLimit));
  RunFor(1);
  TapLine("PreJobStartButton");
  auto* quiz = engine::FindObjectOfType<game::QuestionController>();
  const auto asks = [&quiz] {
    quiz = engine::FindObjectOfType<game::QuestionController>();
    return game::QuestionController::IsShown() && quiz && quiz->mayClick;
  };
  ASSERT_TRUE(RunUntil(asks, kLimit));
  const int64_t job = quiz->JobId;
  // Every answer right, typed by its number.
  for (int n = 0; n < static_cast<int>(quiz->questions.size()); ++n) {
    ASSERT_TRUE(RunUntil([&] { return asks() && quiz->currentQuestionNumber == n; }, 15)) << n;
    RunFor(0.5);
    Screen();
    const auto& answers = quiz->questions[static_cast<size_t>(n)].question.answers;
    size_t right = 0;
    while (!answers[right].correct) ++right;
    commands_.Run(std::to_string(right + 1));
  }
  ASSERT_TRUE(RunUntil(
      [] {
        for (auto* list : engine::FindObjectsOfType<game::SelectedJobToplistConnected>())
          if (list->PostJob && list->gameObject()->activeInHierarchy() && list->Drawn())
            return true;
        return false;
      },
      40))
      << testing::PrintToString(ScriptsPosted());
  RunFor(1);
  const std::string screen = Screen();

  // The rows the backend keeps for the job: the seeded friends who played
  // it and his own saved play, by earnings.
  const auto people = server().Db().Query(
      "SELECT l.first_name AS name, MAX(s.earnings) AS earned FROM job_starts s "
      "JOIN social_links l ON l.account_id = s.account_id WHERE s.job_id = ? AND s.state = 1 "
      "GROUP BY s.account_id ORDER BY earned DESC",
      {job});
  ASSERT_GE(people.size(), 2u) << "his play and a friend's";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(screen, m, std::regex("\nToplist after the job: ([^\n]*)\n")))
      << screen;
  // "1. Ana: earned 26, diploma; 2. ...": each row one of them, by
  // earnings, as many as the popup's five cards hold.
  std::vector<std::string> names;
  for (const auto& p : people) {
    const std::string name = p.at("name").get<std::string>();
    names.push_back(name.substr(0, name.find(' ')));
  }
  const std::string rows = m[1];
  const std::regex row("(?:^|; )([0-9]+)\\. ([^:;]+): earned ([0-9]+)(?:, diploma)?");
  int64_t before = INT64_MAX;
  size_t count = 0;
  bool his = false;
  for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it) {
    ++count;
    EXPECT_EQ((*it)[1].str(), std::to_string(count)) << rows;
    EXPECT_NE(std::find(names.begin(), names.end(), (*it)[2].str()), names.end()) << rows;
    const int64_t earned = std::stoll((*it)[3]);
    EXPECT_LE(earned, before) << rows;
    before = earned;
    his = his || (*it)[2].str() == platform::SocialNetworkStandIn::Current().user.firstName;
  }
  EXPECT_EQ(count, std::min<size_t>(people.size(), 5)) << rows;
  EXPECT_TRUE(his) << "his own row: " << rows;
}

}  // namespace
