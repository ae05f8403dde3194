#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/storage/Files.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

/// Loads every content file of the game as what it says it is, so broken content fails the build's tests.
class GameContentTest : public WorldTest {};

TEST_F(GameContentTest, EveryTemplateBuildsAndEveryAssetLoads) {
    const std::filesystem::path game = SharedDataDir() / "content";
    world.reset();
    world = std::make_unique<World>(WorldSettings{.contentDirs = {game}, .dataDir = data.Path()});
    Content& library = Service<Content>();
    int checked = 0;
    for (const std::string& path : library.List("", ".json")) {
        SCOPED_TRACE(path);
        try {
            const ContentValue& document = library.ReadJson(path);
            // Other files, such as the palette, models and texts, are checked by the tests of their readers.
            if (!document.IsObject()) continue;
            if (document.Find("type")) {
                library.Load<Asset>(path);
            } else if (document.Find("components") || document.Find("children") || document.Find("template")) {
                Validate(*Template::Load(path));
            }
            ++checked;
        } catch (const ContentError& error) {
            ADD_FAILURE() << error.what();
        }
    }
    EXPECT_GE(library.List("", ".json").size(), 1u);
    RecordProperty("checked", checked);
}

}  // namespace
}  // namespace ink
