// The globe's side controls on the text view: the list button slides in
// the city list, whose rows are told with their stars and can be tapped;
// the history button shows the legs drawn; back is told with its city.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeScript.h"

namespace {

using testing_support::CityArrival;
using testing_support::kNoon;

// Each test begins on a loaded globe, reached by a player who has entered his city and has one
// used journey behind him. Commands are typed by the number the view gives an object, and what
// they did is read back from the screen's text.
class GlobeListTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    // Account times on the server follow the world's clock, so both agree on what time it is.
    server().accounts().SetClock([this] { return world().clock().UnixNow(); });
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // The helper returns the device's uid, while a ticket belongs to an account, so the id is
    // looked up first.
    const int64_t account = server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                                                {std::stoll(uid)})[0]["account_id"];
    // One used leg from city 6 to city 1 by travel type 4, which the history later tells as "bus
    // from Rome to Lisbon".
    server().Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at, used_at) VALUES (?, 6, 1, 4, 0, 0, 0, "
        "0, 1)",
        {account});
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_TRUE(LoadSeededTexts());
    trekvale::AddGameDescribers(view);
    // Set before the globe's scene loads, so the value is already there when the scene starts.
    engine::PlayerPrefs::SetInt(std::string(game::GlobeScript::kSeenEarlyAccessPref) + "7", 1);
    engine::SceneManager::LoadScene(game::GlobeScript::kSceneName);
    // Globe() is null until the scene is up, hence the null check before Loaded.
    ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 15));
    RunFor(3.5);
  }

  static game::GlobeScript* Globe() { return engine::FindObjectOfType<game::GlobeScript>(); }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number the screen gives the first object whose line holds `text`.
  std::string NumberOf(const std::string& text) {
    // Draws the screen afresh so the number fits what is listed now; use it before the list
    // changes. This also replaces the text in `out`.
    Screen();
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      // The line is rebuilt as name plus bracketed states, and the first match wins. The object at
      // index 2 gets number "3", as the numbers start at 1.
      std::string line = list[i].name;
      for (const std::string& state : list[i].states) line += " (" + state + ")";
      if (line.find(text) != std::string::npos) return std::to_string(i + 1);
    }
    // The failure doesn't stop the test; the "0" returned can't be a listed number.
    ADD_FAILURE() << text << " is not listed\n" << out.str();
    return "0";
  }

  // Declaration order matters: the view is built on `out` and the commands on the view.
  std::ostringstream out;
  trekvale::TextView view{out};
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(GlobeListTextViewTest, TheListAndTheHistoryPlayFromTheTerminal) {
  const std::string hidden = Screen();
  EXPECT_EQ(hidden.find("City list: "), std::string::npos) << "the list waits out of sight";
  // The indent and line end match a row showing just the city's name, not a mention of Kyoto
  // within a longer line.
  EXPECT_EQ(hidden.find("  Kyoto\n"), std::string::npos) << "its rows too\n" << hidden;
  EXPECT_NE(NumberOf("back to Rome"), "0");
  commands.Run(NumberOf("slides the city list in"));
  RunFor(1);
  const std::string listed = Screen();
  EXPECT_NE(listed.find("City list: Rome (here, 0 stars), "), std::string::npos) << listed;
  EXPECT_NE(listed.find("Reykjavik (locked, 0 stars)"), std::string::npos) << listed;

  // A row turns the globe to its city and opens its panel.
  commands.Run(NumberOf("turns the globe to Lisbon"));
  RunFor(2);
  ASSERT_NE(game::GlobeLocationPopupScript::Instance(), nullptr);
  // City 1 is Lisbon, the same id the ticket in SetUp has as its destination.
  EXPECT_EQ(game::GlobeLocationPopupScript::Instance()->Location.Id, 1);
  EXPECT_EQ(Screen().find("City list: "), std::string::npos) << "the list slid out";
  commands.Run(NumberOf("closes the panel"));
  RunFor(2);

  commands.Run(NumberOf("shows the travel history"));
  RunFor(1);
  const std::string history = Screen();
  EXPECT_NE(history.find("Travel history: bus from Rome to Lisbon"), std::string::npos) << history;
  // The button's state has flipped from "shows" to "hides", so the same control now offers the way
  // back.
  EXPECT_NE(NumberOf("hides the travel history"), "0");
}

}  // namespace
