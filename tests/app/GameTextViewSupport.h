#pragma once
// A job game driven through the text view: the view with the game's
// describers and the typed commands on the test's clock, the launch keys
// of a job and its scene, the screen as text and the numbers it gives the
// objects listed on it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "JobLaunch.h"
#include "TextView.h"
#include "engine/SceneManager.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

namespace text_view_test {

// What of a listed object's line a number is looked up by.
enum class Match {
  // Its name and its states in brackets, as the screen shows them.
  Line,
  // Its name, its label texts in quotes and its states.
  LineWithTexts,
  // Its name or its first state.
  NameOrFirstState,
};

class GameTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
  }

  // The launch keys, then the scene and its first frames.
  void LoadJob(const std::string& scene, const testing_support::JobLaunch& keys) {
    testing_support::PutJobLaunch(keys);
    engine::SceneManager::LoadScene(scene);
    Frames(3);
  }

  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number the last screen gives the first object whose line holds
  // `text`; empty when none does.
  std::string NumberIfListed(const std::string& text, Match match = Match::Line) const {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i)
      if (Holds(list[i], text, match)) return std::to_string(i + 1);
    return "";
  }
  // As above, and a failure when none does.
  std::string NumberOf(const std::string& text, Match match = Match::Line) {
    std::string number = NumberIfListed(text, match);
    if (!number.empty()) return number;
    ADD_FAILURE() << text << " is not listed\n" << out.str();
    return "0";
  }
  // Waits a tenth of a second at a time until the screen lists such an
  // object; its number.
  std::string WaitFor(const std::string& state) {
    for (int i = 0; i < 100; ++i) {
      Screen();
      if (std::string n = NumberIfListed(state); !n.empty()) return n;
      commands.Run("wait 0.1");
    }
    ADD_FAILURE() << "no " << state << " came\n" << out.str();
    return "0";
  }
  // Typed `wait` for the rest of the clock, then the end popup up and
  // moved in.
  bool WaitForEndPopup(const std::string& wait) {
    commands.Run(wait);
    if (!RunUntil([] { return game::MiniGameEndedPopup::Instance() != nullptr; }, 10)) return false;
    RunFor(1);
    return true;
  }
  static bool Has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
  }

  std::ostringstream out;
  trekvale::TextView view{out};
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};

 private:
  static bool Holds(const trekvale::Tappable& listed, const std::string& text, Match match) {
    if (match == Match::NameOrFirstState)
      return listed.name.find(text) != std::string::npos ||
             (!listed.states.empty() && listed.states[0].find(text) != std::string::npos);
    std::string line = listed.name;
    if (match == Match::LineWithTexts)
      for (const auto& t : listed.texts) line += " \"" + t + "\"";
    for (const auto& s : listed.states) line += " (" + s + ")";
    return line.find(text) != std::string::npos;
  }
};

}  // namespace text_view_test
