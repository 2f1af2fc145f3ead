#pragma once
// What the buy-item popup's and the booster shop's tests share: a player
// with a device, waiting until every reply is in, opening a popup as a
// player would, the stand-ins for the popups that offer what the player
// lacks, and the player's rows in the backend's own tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/Popup.h"

namespace buy_popup {

class SettlingTest : public testing_support::GameTest {
 protected:
  // Runs until every request has its reply and what it set off is done.
  void Settle() {
    Frames(2);
    RunUntil([] { return game::WwwManager::PendingCalls().empty(); }, 20);
    Frames(2);
  }
};

// The popup on its own, against replies each test sets.
class BuyPopupTest : public SettlingTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    // Stand-ins for the popups that offer what the player lacks.
    for (const char* name : {game::CurrencyManager::kNotEnoughCoinsPopup,
                             game::CurrencyManager::kNotEnoughTicketsPopup})
      engine::SceneManager::Register(name, [name](engine::Scene&) {
        engine::GameObject::Create(name)->AddComponent<game::Popup>();
      });
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }

  static game::CurrencyState& State() {
    return engine::World::Current().State<game::CurrencyState>();
  }

  // Shows a popup with show and runs until shown says it is in, or has
  // closed, and its replies are settled.
  template <class Show, class Shown>
  void OpenWith(Show show, Shown shown) {
    // The stack takes no new popup in the moment after it opened one.
    RunFor(0.5);
    show();
    RunUntil(shown, 10);
    Settle();
    // A player's tap comes once the stack takes popups again.
    RunFor(0.5);
  }
};

// The popup against the backend's own tables, for a player with a device.
class BuyAgainstTheBackendTest : public SettlingTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const std::string uid = GiveDevice();
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    ASSERT_FALSE(rows.empty());
    account_ = rows[0]["account_id"].get<int64_t>();
  }

  // The query's "n" for the player's account; none when it finds no row.
  int64_t Backend(const std::string& sql, int64_t none = -1) {
    const auto rows = server().Db().Query(sql, {account_});
    return rows.empty() ? none : rows[0]["n"].get<int64_t>();
  }

  int64_t account_ = 0;
};

}  // namespace buy_popup
