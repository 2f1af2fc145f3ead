#pragma once
// The command line's "--remote key=value": values the remote-settings
// service stand-in holds, so that its first fetch brings them in over the
// game's in-code defaults (job_search_type=wheel opens the job wheel in
// place of the newspaper). Keys not given keep their defaults.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trekvale {

using RemoteValue = std::pair<std::string, std::string>;

// "key=value" split at its first "="; the value may be empty, the key may
// not, nor hold white space. None, with the reason, when it does not read.
std::optional<RemoteValue> ParseRemoteValue(const std::string& text, std::string* error);

// What the program's stand-in holds before the command line's values: the
// quiz boosters ("booster_unlocks") and the city diploma ("city_diploma_day")
// open from the first game day, so a new player can try them at once; the
// other boosters keep the game's days.
std::vector<RemoteValue> ProgramRemoteValues();
// What autoplay adds before the command line's values: the season pass from
// the first game day, so its road reaches the pass a player meets on day 10.
std::vector<RemoteValue> AutoplayRemoteValues();

// Gives the current world's service stand-in these values, a later one of
// the same key in place of the earlier one. The first fetch of the remote
// settings, at start-up, takes them.
void SetRemoteValues(const std::vector<RemoteValue>& values);

}  // namespace trekvale
