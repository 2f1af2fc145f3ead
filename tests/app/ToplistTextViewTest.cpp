// The friends' toplists on the text view against the loopback backend and
// its seeded friends: one line a shown list with its rows in the backend's
// order, each the first word of a name, the earnings and the diploma; the
// vertical list's first row with its crown and the player marked; a player
// the network does not list as a friend gets no row.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobModel.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/SelectedJobToplist.h"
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

}  // namespace
