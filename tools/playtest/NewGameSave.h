#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"

namespace ink::playtest {

/// Lets a script begin from a new game that differs in a few saved values, such as a player who has done a tattoo
/// already. Each assignment is NAME=VALUE, VALUE in JSON (1, 2.5, true, "text"): the value of that name in the new
/// game's save, whichever table holds it. The changed save is written to `folder`, which goes first among the
/// setup's content folders and must outlive the game. Throws std::invalid_argument for a name the save does not
/// hold, a value that is not JSON or one of another type.
void ChangeNewGameSave(GameSetup& setup, const std::vector<std::string>& assignments,
                       const std::filesystem::path& folder);

/// Lets a script run against other deployment values, such as a configuration address that nobody answers. Each
/// assignment is NAME=VALUE: a field of the services settings and its text (quotes are optional). The changed
/// settings go to `folder` as for the save, which may be the same folder. Throws std::invalid_argument for a name the
/// settings do not hold.
void ChangeServicesSettings(GameSetup& setup, const std::vector<std::string>& assignments,
                            const std::filesystem::path& folder);

}  // namespace ink::playtest
