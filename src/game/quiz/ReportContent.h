#pragma once
// Registers the report flag and the reports popup with the current world.
namespace game {

void RegisterReportContent();

}  // namespace game
