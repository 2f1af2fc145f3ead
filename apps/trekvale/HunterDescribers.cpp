/*
 * Describes the hunting game as text a player can aim by: the job's state, the gun, the animals
 * with their positions, how to steer, and the end popup. HunterLines appends these in that order
 * to the caller's list and adds nothing while the game is not shown. AddHunterDescribers
 * separately registers what the fire button does now and the naming of the background. Positions
 * all pass through At, so the crosshair, the animals and the pad can be compared directly.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/hunter/CrosshairScript.h"
#include "game/minigames/action/hunter/FireButtonScript.h"
#include "game/minigames/action/hunter/HunterAnimal.h"
#include "game/minigames/action/hunter/HunterFieldAreas.h"
#include "game/minigames/action/hunter/HunterGameController.h"
#include "game/minigames/action/hunter/HunterGameShotGunScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/ui/GameTimerScript.h"

namespace trekvale {
namespace {

// Rounds to tenths before printing, so that a small negative value does not come out as "-0.0":
// -0.04 rounds to minus zero, which equals 0 and is replaced by plain 0.0. The point's z is left
// out.
std::string At(engine::Vector3 p) {
  std::ostringstream out;
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

const char* Kind(game::BirdMoveType type) {
  switch (type) {
    case game::BirdMoveType::WILD:
      return "a wild bird";
    case game::BirdMoveType::EASY:
      return "an easy bird";
    case game::BirdMoveType::FOX:
      return "a fox";
    default:
      return "a diagonal bird";
  }
}

// The job's line, as the shared one reads for games on the mini-game base.
void JobLine(const game::HunterGameController& game, std::vector<std::string>& lines) {
  std::ostringstream line;
  line << "Job game: " << game.JobName;
  if (game::CashCounterScript* cash = game.CashCounter.get())
    line << "; earned " << cash->CashAmount << " (" << game.SalaryPerItem << " an item, diploma at "
         << game.MinSuccessSalary << ")";
  // Time is rounded up and held at zero: 12.3 reads "13 s left", and "0 s left" appears only when
  // no time remains, even if the timer has run below zero.
  if (game::GameTimerScript* timer = game::GameTimerScript::Instance())
    line << "; " << static_cast<int>(std::ceil(std::max(0.0f, timer->timeLeft))) << " s left"
         << (timer->isPaused ? ", paused" : "");
  lines.push_back(line.str());
}

// Adds nothing until the popup is up. The continue is mentioned only while the fail container is
// up.
void EndLine(std::vector<std::string>& lines) {
  game::JobEndedPopup* popup = game::JobEndedPopup::Instance();
  if (!popup || !Up(popup->gameObject())) return;
  std::ostringstream line;
  line << "Game over: earned " << popup->Earned << "; diploma "
       << (popup->Success ? "earned" : "not earned");
  if (Up(popup->GameFailContainer))
    line << "; a continue gives " << game::JobEndedPopup::ContinueGameTime() << " s";
  lines.push_back(line.str());
}

}  // namespace

void HunterLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::HunterGameController>();
  if (!game) return;
  JobLine(*game, lines);

  std::ostringstream gun;
  gun << "Hunter: ";
  if (game->Crosshair) gun << "the crosshair at " << At(game->Crosshair->transform()->position());
  // With one round left this reads "1 of 2 shells"; at zero the gun counts as reloading. The 2 is
  // fixed text, not read from the gun.
  if (game::HunterGameShotGunScript* shotgun = game->ShotGun.get())
    gun << "; "
        << (shotgun->Rounds() > 0 ? std::to_string(shotgun->Rounds()) + " of 2 shells"
                                  : std::string("reloading"));
  lines.push_back(gun.str());

  std::ostringstream field;
  field << "Hunter: on the field";
  int count = 0;
  for (game::HunterAnimal* animal : engine::FindObjectsOfType<game::HunterAnimal>()) {
    // The count picks the separator, a space before the first animal and a comma before later
    // ones, and also tells the empty field below. Dead animals still in the scene are listed,
    // marked as falling.
    field << (count++ ? ", " : " ") << Kind(animal->MoveType) << " at "
          << At(animal->transform()->position()) << (animal->IsDead ? " falling" : "");
  }
  if (count == 0) field << " nothing";
  lines.push_back(field.str());

  // Left out while the game is paused or the pad is missing, since there is then nothing to steer
  // with.
  if (game->Crosshair && game->Crosshair->mousePositionObject && !game->isPaused) {
    const engine::Vector3 pad = game->Crosshair->mousePositionObject->transform()->position();
    std::ostringstream aim;
    // The distances 0.3 and 1.65 and the factor of two are written into the text, so a change to
    // the crosshair's steering has to be repeated here. Only the last speed is worked out: an
    // AimingSpeedCrosshair of 4 reads "8 a second".
    aim << "Hunter: steer with drag " << At(pad)
        << " to a point and S seconds (drag X1 Y1 X2 Y2 S from the pad's centre): within 0.3 the "
           "crosshair stands, to 1.65 it moves twice the offset a second, beyond "
        << 2 * game->AimingSpeedCrosshair << " a second";
    lines.push_back(aim.str());
  }
  EndLine(lines);
}

void AddHunterDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* fire = go.GetComponent<game::FireButtonScript>();
    if (!fire) return std::nullopt;
    game::HunterGameController* game = fire->Controller.get();
    // The pause is tested before the shells, so an empty gun in a paused game reads "not now".
    if (!game || game->isPaused) return std::string("not now");
    if (game->ShotGun && game->ShotGun->Rounds() <= 0) return std::string("reloading");
    return std::string("fires at the crosshair");
  });
  // The field behind everything takes taps and does nothing with them.
  view.AddNamer([](const engine::GameObject& go) -> std::optional<std::string> {
    // The empty string is an answer, unlike nullopt, which leaves the object without a name from
    // here.
    if (go.GetComponent<game::HunterGameBackgroundScript>()) return std::string();
    return std::nullopt;
  });
}

}  // namespace trekvale
