#pragma once
// What the text view tells of each action job game while it is shown: one
// pair per game, each in its own file. A game's lines follow the shared
// mini-game lines; its describers name what a tap on its objects does.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

void BasketballLines(std::vector<std::string>& lines);
void AddBasketballDescribers(TextView& view);
void BouncingBallLines(std::vector<std::string>& lines);
void AddBouncingBallDescribers(TextView& view);
void HunterLines(std::vector<std::string>& lines);
void AddHunterDescribers(TextView& view);
void RecycleLines(std::vector<std::string>& lines);
void AddRecycleDescribers(TextView& view);
void RememberLines(std::vector<std::string>& lines);
void AddRememberDescribers(TextView& view);
void RocketLines(std::vector<std::string>& lines);
void AddRocketDescribers(TextView& view);
void SliceLines(std::vector<std::string>& lines);
void AddSliceDescribers(TextView& view);
void SlingshotLines(std::vector<std::string>& lines);
void AddSlingshotDescribers(TextView& view);
void SoccerLines(std::vector<std::string>& lines);
void AddSoccerDescribers(TextView& view);
void MilkshakeLines(std::vector<std::string>& lines);
void AddMilkshakeDescribers(TextView& view);
void StoreSorterLines(std::vector<std::string>& lines);
void AddStoreSorterDescribers(TextView& view);
void PipeRunnerLines(std::vector<std::string>& lines);
void AddPipeRunnerDescribers(TextView& view);
void FirefighterLines(std::vector<std::string>& lines);
void AddFirefighterDescribers(TextView& view);
void LuggageLines(std::vector<std::string>& lines);
void AddLuggageDescribers(TextView& view);
void TyreLines(std::vector<std::string>& lines);
void AddTyreDescribers(TextView& view);
void LocksmithLines(std::vector<std::string>& lines);
void AddLocksmithDescribers(TextView& view);
void PongLines(std::vector<std::string>& lines);
void AddPongDescribers(TextView& view);
void SimpleGameLines(std::vector<std::string>& lines);
void AddSimpleGameDescribers(TextView& view);

}  // namespace trekvale
