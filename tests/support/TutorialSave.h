#pragma once

#include <filesystem>

#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "game/save/DataSaver.h"
#include "support/WorldTest.h"

namespace ink {

/// Writes the new game's save of the folder `from` into a test's content, with the tutorial at `tutorialStep`: the
/// game finds it before its own.
inline void WriteNewGameSave(const TempDir& content, const std::filesystem::path& from, int tutorialStep) {
    Database save = Database::FromJson(*ReadWholeFile(from / DataSaver::initialSave), DataSaver::Types());
    save.Get<int>({{"PlayerData", "Player"}, "TutorialStep"}) = tutorialStep;
    content.Write(DataSaver::initialSave, save.ToJson());
}

}  // namespace ink
