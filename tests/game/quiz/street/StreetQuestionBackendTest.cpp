// The street question against the loopback backend's own scripts: the
// city's question set, the serving with its energy, the answer, and the
// coins the city then takes for a right one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIButton.h"
#include "game/city/CityController.h"
#include "game/common/CameraHandler.h"
#include "game/common/JsonReader.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/startup/ParametersManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using Popup2 = SingleQuestion2Controller;

namespace {

// 2024-03-04 10:00:00 UTC.
constexpr int64_t kRegisteredAt = 1709546400;

class StreetQuestionBackendTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveLoggedInPlayer(kRegisteredAt, 50);
    CameraHandler::BuildRig();
    CurrencyManager::Data().energy = 50;
    CurrencyManager::Data().maxEnergy = 100;
    // The start city, asleep but for its question cache and its handling
    // of results.
    GameObject* root = GameObject::Create("CityRoot");
    GameObject* cityObject = GameObject::Create("City", root->transform());
    cityObject->SetActive(false);
    city_ = cityObject->AddComponent<CityController>();
    engine::InstanceSlot<CityController>() = city_;
    ParametersManager::Init(city_);
    Frames(2);
  }

  std::string StoredSet() const {
    return engine::PlayerPrefs::GetString(CityController::kLocationQuestionsPrefix +
                                          std::to_string(city_->cityId));
  }
  Popup2* Open() {
    ParameterPassing::PutParameter("key_question", "0");
    PopupsManager::Instance()->ShowPopup(Popup2::kTemplateName, true, false, false, false, true,
                                         true);
    Frames(1);
    return engine::FindObjectOfType<Popup2>();
  }
  bool Closes() {
    return RunUntil([] { return engine::FindObjectOfType<Popup2>() == nullptr; });
  }
  bool Idle() {
    return RunUntil([] { return engine::FindObjectsOfType<WwwManager>().empty(); });
  }
  int64_t BackendEnergy() {
    return server()
        .Db()
        .Query(
            "SELECT energy FROM accounts WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
            {std::stoll(uid_)})
        .at(0)["energy"]
        .get<int64_t>();
  }
  // Plays one question to its end; its salary.
  int Play(bool right) {
    Popup2* popup = Open();
    engine::Ref<Popup2> p(popup);
    EXPECT_TRUE(RunUntil([p] { return p && p->QuestionStarted; }));
    if (!p) return -1;
    const int salary = popup->Question->Salary;
    for (auto& a : popup->Answers)
      if (a->IsCorrect == right) {
        a->GetComponent<engine::UIButton>()->Click();
        break;
      }
    EXPECT_TRUE(Closes());
    EXPECT_TRUE(Idle());
    return salary;
  }

  std::string uid_;
  CityController* city_ = nullptr;
};

TEST_F(StreetQuestionBackendTest, TheFirstTapFetchesTheCitysSetAndTheNextOneAsksFromIt) {
  ASSERT_FALSE(uid_.empty());
  ASSERT_EQ(StoredSet(), "");
  // No set yet: the popup closes and the city asks for its questions.
  Open();
  ASSERT_TRUE(Closes());
  ASSERT_TRUE(RunUntil([this] { return StoredSet().size() > 2; }));
  EXPECT_FALSE(Posted(Popup2::kGetQuestionScript));
  EXPECT_EQ(BackendEnergy(), 50);
  // The stack drops a popup opened too soon after the last.
  Frames(30);

  const struct {
    const char* name;
    bool normal;
  } cases[] = {{"intro", false}, {"the city's selection", true}};
  int64_t energy = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::SetInt(Popup2::kAnsweredSingleQuestionPref, c.normal ? 1 : 0);
    Popup2* popup = Open();
    engine::Ref<Popup2> p(popup);
    ASSERT_TRUE(RunUntil([p] { return p && p->QuestionStarted; }));
    // The served question is one of the city's.
    const auto set = JsonReader::ParseObject(StoredSet());
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->contains(std::to_string(popup->Question->QuestionId)));
    EXPECT_FALSE(popup->QuestionText->text.empty());
    energy -= Popup2::kEnergyCost;
    EXPECT_EQ(BackendEnergy(), energy);
    popup->Answers[0]->GetComponent<engine::UIButton>()->Click();
    ASSERT_TRUE(Closes());
    ASSERT_TRUE(Idle());
    Frames(30);
  }
}

TEST_F(StreetQuestionBackendTest, ARightAnswersSalaryReachesTheWalletAndAWrongOneEarnsNothing) {
  ASSERT_FALSE(uid_.empty());
  city_->GetQuestionId();
  ASSERT_TRUE(RunUntil([this] { return StoredSet().size() > 2; }));

  Play(false);
  EXPECT_FALSE(Posted("add_coins.php"));
  EXPECT_EQ(CurrencyManager::Coins(), 0);
  Frames(30);

  const int salary = Play(true);
  ASSERT_GT(salary, 0);
  ASSERT_TRUE(RunUntil([this] { return Posted("add_coins.php"); }));
  ASSERT_TRUE(Idle());
  // The backend took the city's claim: a refusal would have taken the
  // coins back.
  EXPECT_EQ(CurrencyManager::Coins(), salary);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "The coin change was refused"));
}

}  // namespace
