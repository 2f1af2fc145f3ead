/*
 * Registers a player against the backend and gives tests a way into the popup's object tree. Open
 * builds the scene and polls jobObjects until enough ads are in; Paper, Ad and Call look up the
 * popup, one ad or the phone view afresh and give null when it is not there. SetUp leaves the game
 * day at 1, so a test that needs another day sets it before Open.
 */
#pragma once
// The older newspaper against the loopback backend: a registered player in
// the start city, the popup scene built, and its page filled.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobCallController.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobNewsJobPrefab.h"

namespace job_news {

inline constexpr double kLimit = 10;

class JobNewsTestBase : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    game::Player::Data().currentCityId = 6;
    game::CurrencyManager::SetTrekvaleDay(1);
  }
  void TearDown() override {
    // The scale is static, so a call left in fast-forward by a test that stopped early would
    // otherwise carry over.
    engine::Time::set_timeScale(1);
    GameTest::TearDown();
  }

  // Builds the popup and waits for its ads.
  game::JobNewsController* Open(std::size_t ads = 1) {
    game::JobNewsController::BuildScene();
    game::JobNewsController* paper = Paper();
    EXPECT_NE(paper, nullptr);
    if (!paper) return nullptr;
    // A fatal assertion cannot be used in a function that returns a value, so after a timeout the
    // caller still gets the paper, with fewer ads than asked for.
    EXPECT_TRUE(RunUntil([&] { return paper->jobObjects.size() >= ads; }, kLimit));
    return paper;
  }
  static game::JobNewsController* Paper() {
    engine::GameObject* o = engine::GameObject::Find(game::JobNewsController::kSceneName);
    return o ? o->GetComponent<game::JobNewsController>() : nullptr;
  }
  static game::JobNewsJobPrefab* Ad(game::JobNewsController* paper, std::size_t i) {
    if (!paper || i >= paper->jobObjects.size() || !paper->jobObjects[i]) return nullptr;
    return paper->jobObjects[i]->GetComponent<game::JobNewsJobPrefab>();
  }
  static game::JobCallController* Call(game::JobNewsController* paper) {
    return paper && paper->JobCallContent
               ? paper->JobCallContent->GetComponent<game::JobCallController>()
               : nullptr;
  }
};

}  // namespace job_news
