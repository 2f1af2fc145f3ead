/*
 * Gathers the text of whichever job game is on screen. MiniGameScreenLines hands one list to a row
 * of functions, which append to it: the shared play line first, then the lines of the single
 * games, then intro, countdown, end popup and continue offer. The functions here leave the list
 * alone when their screen is not up, so they can all be called without knowing which game runs.
 * AddMiniGameDescribers does the same for the describers, passing one view to each game's
 * function.
 */
#include "MiniGameDescribers.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/action/dart/DartAmmo.h"
#include "game/minigames/action/dart/DartController.h"
#include "game/minigames/action/dart/DartPool.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace trekvale {
namespace {

// A missing or hidden label gives an empty string, which callers use as the sign that there is
// nothing to tell.
std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label && Up(label->gameObject()) ? label->text : std::string();
}

// A point as the screen gives it, to 0.1.
std::string At(engine::Vector3 p) {
  std::ostringstream out;
  auto tenths = [](float v) {
    // Rounds to tenths first, so that the test for 0 also catches small negatives such as -0.04,
    // which would print as -0.0.
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

void IntroLines(std::vector<std::string>& lines) {
  auto* intro = Shown<game::MiniGameIntroduction>();
  if (!intro) return;
  std::string line = "Intro: " + Text(intro->IntroTitle);
  if (const std::string about = Text(intro->IntroText); !about.empty()) line += "; " + about;
  if (Up(intro->StartButton)) line += "; its start button begins";
  lines.push_back(line);
}

void CountdownLines(std::vector<std::string>& lines) {
  // Every countdown in the scene is looked at, and each one that is up and has text gets its own
  // line.
  for (game::CountdownScript* countdown : engine::FindObjectsOfType<game::CountdownScript>())
    if (Up(countdown->gameObject()) && !Text(countdown->Text).empty())
      lines.push_back("Countdown: " + Text(countdown->Text));
}

void PlayLines(std::vector<std::string>& lines) {
  // This finds the game by its base class, so the line serves any job game; the counter, timer and
  // lives are added just where they exist.
  auto* game = Shown<game::MiniGameBehaviour>();
  if (!game) return;
  std::ostringstream line;
  line << "Job game: " << game->JobName;
  if (game::CashCounterScript* cash = game->CashCounter.get())
    line << "; earned " << cash->CashAmount << " (" << game->SalaryPerItem
         << " an item, diploma at " << game->MinSuccessSalary << ")";
  // The time is held at 0 from below and rounded up: 0.2 s left reads as 1 s, and 0 s appears when
  // the time is really out.
  if (game::GameTimerScript* timer = game::GameTimerScript::Instance())
    line << "; " << static_cast<int>(std::ceil(std::max(0.0f, timer->timeLeft))) << " s left"
         << (timer->isPaused ? ", paused" : "");
  if (game::GameLivesScript* lives = game::GameLivesScript::Instance())
    line << "; lives " << lives->activeLives << " of " << lives->lives;
  lines.push_back(line.str());

  // The rest is for the dart game alone; the cast gives null for any other game.
  auto* darts = dynamic_cast<game::DartController*>(game);
  if (!darts) return;
  std::ostringstream aim;
  aim << "Darts: ";
  // The drag hint depends on canClick, so a dart that is shown but cannot be thrown yet gets its
  // position and no hint.
  if (Up(darts->dartAmmo))
    aim << "the dart in hand at " << At(darts->dartAmmo->transform()->position())
        << (darts->canClick ? "; drag it and let go: it flies to 3 above the finger" : "");
  else
    aim << "no dart in hand";
  int stuck = 0;
  // Adds 1 for each active dart in the pool; empty entries and inactive darts add 0.
  if (darts->DartPool)
    for (const auto& dart : darts->DartPool->darts) stuck += dart && dart->activeSelf();
  aim << "; the board's centre at (0, -0.45); " << stuck << " on the board";
  if (darts->bullseyeAmount > 0) aim << "; bullseyes in a row " << darts->bullseyeAmount;
  lines.push_back(aim.str());
}

void EndLines(std::vector<std::string>& lines) {
  game::MiniGameEndedPopup* popup = game::MiniGameEndedPopup::Instance();
  if (!popup || !Up(popup->gameObject())) return;
  std::ostringstream line;
  line << "Game over: earned " << popup->Earned << "; diploma "
       << (popup->Success ? "earned" : "not earned");
  // The continue is told just for a failed game whose popup still offers one.
  if (!popup->Success && popup->OffersContinue()) {
    line << "; a continue gives ";
    // One unit is chosen by the larger number, with a tie going to lives: 2 lives against 0 s
    // tells 2 lives, while 3 lives against 30 s tells 30 s. With 0 lives the time is told.
    if (game::MiniGameEndedPopup::ContinueGameLives() > 0 &&
        game::MiniGameEndedPopup::ContinueGameLives() >=
            game::MiniGameEndedPopup::ContinueGameTime())
      line << game::MiniGameEndedPopup::ContinueGameLives() << " lives";
    else
      line << game::MiniGameEndedPopup::ContinueGameTime() << " s";
  }
  lines.push_back(line.str());
}

// The continue offer over the end popup: what it grants, its price and the
// video beside it.
void OfferLines(std::vector<std::string>& lines) {
  game::TryAgainScript* offer = game::TryAgainScript::instance();
  if (!offer || !Up(offer->gameObject())) return;
  std::ostringstream line;
  // The offer has a text for time and one for lives; the time object being up tells which one
  // applies.
  line << "Continue offer: "
       << (Up(offer->timeObject) ? Text(offer->timeDescription) : Text(offer->livesDescription));
  if (offer->Ready())
    line << "; " << std::abs(offer->ticketsPrice) << " tickets (you have "
         << game::CurrencyManager::Tickets() << ")";
  else
    line << "; loading";
  line << (Up(offer->AdButton) ? "; or a video" : "; no video");
  lines.push_back(line.str());
}

}  // namespace

std::vector<std::string> MiniGameScreenLines() {
  std::vector<std::string> lines;
  PlayLines(lines);
  // The functions share one signature, so a new game's lines join by adding its function here; its
  // describers need an entry in the list in AddMiniGameDescribers too.
  for (auto* gameLines :
       {BasketballLines, BouncingBallLines, HunterLines, RecycleLines, RememberLines, RocketLines,
        SliceLines, SlingshotLines, SoccerLines, MilkshakeLines, StoreSorterLines, PipeRunnerLines,
        FirefighterLines, LuggageLines, TyreLines, LocksmithLines, PongLines, SimpleGameLines})
    gameLines(lines);
  IntroLines(lines);
  CountdownLines(lines);
  EndLines(lines);
  OfferLines(lines);
  return lines;
}

void AddMiniGameDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (!go.GetComponent<game::MiniGameStartButton>()) return std::nullopt;
    return std::string("starts the game");
  });
  for (auto* add : {AddBasketballDescribers, AddBouncingBallDescribers, AddHunterDescribers,
                    AddRecycleDescribers, AddRememberDescribers, AddRocketDescribers,
                    AddSliceDescribers, AddSlingshotDescribers, AddSoccerDescribers,
                    AddMilkshakeDescribers, AddStoreSorterDescribers, AddPipeRunnerDescribers,
                    AddFirefighterDescribers, AddLuggageDescribers, AddTyreDescribers,
                    AddLocksmithDescribers, AddPongDescribers, AddSimpleGameDescribers})
    add(view);
}

}  // namespace trekvale
