#pragma once
// What the street question's and the older street question's tests share:
// a player with every booster, a sleeping city whose question cache is
// asked, the question's reply as set with the fields of its last request,
// and the results, calls and analytics events a question leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "GameTest.h"
#include "backend/Bundles.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "game/city/CityController.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/services/FirebaseManager.h"
#include "platform/SocialNetworkStandIn.h"

namespace street_question {

inline constexpr int64_t kCity = 42;
// Every booster is unlocked by day 30.
inline constexpr int64_t kDay = 30;

class StreetQuestionFixture : public testing_support::GameTest {
 protected:
  // reply is the question's reply until a test sets another.
  explicit StreetQuestionFixture(std::string reply)
      : questionBody_(std::make_shared<std::string>(std::move(reply))) {}

  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    game::CameraHandler::BuildRig();
    game::FirebaseManager::EnsureCreated();
    game::CurrencyManager::SetTrekvaleDay(kDay);
    game::CurrencyState& record = game::CurrencyManager::Data();
    record.energy = 50;
    record.maxEnergy = 100;
    record.boosters = std::map<std::string, int64_t>{{game::BoosterTypes::Booster5050, 2},
                                                     {game::BoosterTypes::BoosterFreeze, 2},
                                                     {game::BoosterTypes::BoosterBullseye, 2}};

    // The city stays asleep; only its question cache is asked.
    engine::GameObject* cityRoot = engine::GameObject::Create("CityRoot");
    engine::GameObject* cityObject = engine::GameObject::Create("City", cityRoot->transform());
    cityObject->SetActive(false);
    city_ = cityObject->AddComponent<game::CityController>();
    city_->cityId = static_cast<int>(kCity);
    engine::InstanceSlot<game::CityController>() = city_;
    SelectQuestion(812, 2);

    // The question's reply as set; the fields of the last request as sent
    // (the record of calls hides some of them).
    auto body = questionBody_;
    auto sent = questionFields_;
    auto lock = lock_;
    server().Handle(game::SingleQuestion2Controller::kGetQuestionScript,
                    [body, sent, lock](const backend::ScriptCall& call) {
                      std::lock_guard guard(*lock);
                      sent->clear();
                      for (const auto& [k, v] : call.fields) (*sent)[k] = v;
                      return backend::Reply::Text(*body, backend::kJsonType);
                    });
    // As the backend does: a right answer credits the coins asked for.
    server().Handle(game::SingleQuestion2Controller::kAnsweredScript,
                    [](const backend::ScriptCall& call) {
                      const bool right = call.Field("c").value_or("0") == "1";
                      const std::string coins = right ? call.Field("coins").value_or("0") : "0";
                      return backend::Reply::Text(
                          R"({"success": true, "code": 0, "data": {"coins": )" + coins + "}}",
                          backend::kJsonType);
                    });
  }

  // The city's cached question; none for id 0.
  static void SelectQuestion(int64_t id, int64_t weight) {
    game::CityController::LocationQuestions().reset();
    engine::PlayerPrefs::SetString(
        game::CityController::kLocationQuestionsPrefix + std::to_string(kCity),
        id == 0 ? "{}" : "{\"" + std::to_string(id) + "\": " + std::to_string(weight) + "}");
  }
  void SetQuestionReply(const std::string& body) {
    std::lock_guard guard(*lock_);
    *questionBody_ = body;
  }
  std::string SentField(const std::string& key) const {
    std::lock_guard guard(*lock_);
    auto it = questionFields_->find(key);
    return it == questionFields_->end() ? "<none>" : it->second;
  }

  static std::string Result(const char* key) {
    const auto bundle = game::ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  static std::string Field(const backend::ScriptCall& call, const char* key) {
    return call.Field(key).value_or("<none>");
  }
  // The last "question" analytics event's fields.
  static std::map<std::string, std::string> QuestionEvent() {
    std::map<std::string, std::string> out;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == game::SingleQuestion2Controller::kQuestionEvent) {
        out.clear();
        for (const auto& [k, v] : e.params) out[k] = v;
      }
    return out;
  }
  static int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == name) ++n;
    return n;
  }
  std::string ImageUrl(const std::string& name) const { return BaseUrl() + "images/" + name; }

  game::CityController* city_ = nullptr;

 private:
  std::shared_ptr<std::mutex> lock_ = std::make_shared<std::mutex>();
  std::shared_ptr<std::string> questionBody_;
  std::shared_ptr<std::map<std::string, std::string>> questionFields_ =
      std::make_shared<std::map<std::string, std::string>>();
};

}  // namespace street_question
