/*
 * Exercises the content store from the configuration's list to the file on disk: which assets are
 * downloaded, which are reused, what a damaged store file leads to, and how the cross-promotion is
 * fed from the result. Most tests serve files on the loopback server, synchronise a list of
 * entries through the fixture, and compare request counts, announcements, the manager's answers
 * and the decoded store file. The parameterised tests write a prepared store file first, since the
 * manager has to find it when it starts. Tests with a second run restart the world in between, so
 * that memory cannot stand in for the disk.
 */
#include <fmt/format.h>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/storage/Files.h"
#include "orvex/OrvexWorldTest.h"
#include "orvex/ServicesSettings.h"
#include "orvex/config/Configuration.h"
#include "orvex/content/ContentManager.h"
#include "orvex/crosspromo/CrossPromoData.h"
#include "orvex/crosspromo/CrossPromoStill.h"

namespace orvex::Content {
namespace {

using Config::ContentEntry;
using Config::ContentType;

// The file path is files/ plus the name, which the loopback server answers under /content/files/.
ContentEntry Entry(std::string name, ContentType type, int64_t fileTimestamp = 1, int64_t metaTimestamp = 1) {
    return ContentEntry{.Name = name,
                        .Type = type,
                        .FilePath = "files/" + name,
                        .ValidTo = 0,
                        .Limit = 3,
                        .Url = "https://example.org/" + name,
                        .MetaTimestamp = metaTimestamp,
                        .FileTimestamp = fileTimestamp};
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// A content manager synchronised against the loopback content endpoint.
class ContentManagerTest : public OrvexWorldTest {
protected:
    /// Makes a manager, processes the list and waits until it has finished its batch, counting the announcements.
    ContentManager& Synchronise(std::vector<ContentEntry> content) {
        manager = std::make_unique<ContentManager>(std::move(content));
        // The handler is attached before Process, so that an announcement raised early is counted
        // as well. The count is not reset here: a second call within a test adds to it.
        manager->OnContentDownloaded.Subscribe(this, [this] { ++announced; });
        manager->Process();
        RunUntil([this] { return manager->IsReady(); });
        return *manager;
    }

    /// What the store file holds.
    std::vector<ContentAsset> StoredFile() {
        const auto bytes = ink::ReadWholeFile(data.Path() / LocalContent::fileName);
        return bytes ? LocalContent::Decode(*bytes).assets : std::vector<ContentAsset>{};
    }

    std::unique_ptr<ContentManager> manager;
    int announced = 0;
};

TEST_F(ContentManagerTest, StoresWhatArrivesAnnouncesOnceAfterTheLastAndNeverFetchesVideos) {
    server.Serve("/content/files/crosspromo_a", {"first picture"});
    server.Serve("/content/files/crosspromo_c", {"third picture"});
    // Nothing is served for crosspromo_b, so the batch holds one failure, and crosspromo_v is a
    // video. The single announcement must come in spite of both.
    Synchronise({Entry("crosspromo_a", ContentType::Image), Entry("crosspromo_b", ContentType::Image),
                 Entry("crosspromo_c", ContentType::Image), Entry("crosspromo_v", ContentType::Video)});

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(server.Requests("/content/files/crosspromo_b"), 1);  // answered 404
    EXPECT_EQ(server.Requests("/content/files/crosspromo_v"), 0);
    ContentAsset asset;
    ASSERT_TRUE(manager->GetAsset("crosspromo_c", asset));
    EXPECT_EQ(asset.Bytes, Bytes("third picture"));
    EXPECT_EQ(asset.TargetUrl, "https://example.org/crosspromo_c");
    ASSERT_TRUE(manager->GetAsset("crosspromo_v", asset));
    // The same object held "third picture" a moment ago, so empty bytes show that GetAsset
    // replaces them. The video is stored as an entry without content.
    EXPECT_TRUE(asset.Bytes.empty());
    EXPECT_FALSE(manager->GetAsset("crosspromo_b", asset));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("Failed while downloading file")));

    // The same assets come back in the next run, without a request.
    manager.reset();
    Restart();
    Synchronise({Entry("crosspromo_a", ContentType::Image), Entry("crosspromo_c", ContentType::Image),
                 Entry("crosspromo_v", ContentType::Video)});
    // The server's count runs on across the restart, so 1 is the download of the first run alone.
    EXPECT_EQ(server.Requests("/content/files/crosspromo_a"), 1);
    ASSERT_TRUE(manager->GetAsset("crosspromo_a", asset));
    EXPECT_EQ(asset.Bytes, Bytes("first picture"));
    EXPECT_EQ(manager->GetAllAssets().size(), 3u);
}

TEST_F(ContentManagerTest, APathThatLeavesTheEndpointIsAFailedDownload) {
    ContentEntry climbing = Entry("escape", ContentType::Image);
    // Relative to /content/, the first step up cancels files and the second leaves the endpoint,
    // which would make it /secret. Neither that path nor /content/secret may see a request.
    climbing.FilePath = "files/../../secret";
    Synchronise({climbing});

    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(manager->GetAllAssets().empty());
    EXPECT_EQ(server.Requests("/secret") + server.Requests("/content/secret"), 0);
}

// The whole way through the library: the configuration lists the content, the store fills, the cross-promotion is
// fed after the library's listeners heard of the content, and the next run, with the server down, has it all again.
TEST_F(ContentManagerTest, TheLibraryStoresTheListedContentAndFeedsThePromotionFromIt) {
    const std::string config = fmt::format(R"({{"app_id": "{}", "config_ts": "1", "adn_ts": "1", "cdn_ts": "1",
        "meta_ts": "1", "networks": [], "meta": [], "content": [
        {{"name": "crosspromo_ink", "type": "video", "file": "v/ink.mp4", "validto": "0", "limit": "5",
          "url": "https://example.org/ink", "metats": "1", "filets": "1"}},
        {{"name": "crosspromostatic_ink", "type": "image", "file": "i/ink.png", "validto": "0", "limit": "0",
          "url": "", "metats": "1", "filets": "1"}},
        {{"name": "banner", "type": "image", "file": "i/banner.png", "validto": "0", "limit": "0",
          "url": "", "metats": "1", "filets": "1"}},
        {{"name": "gone", "type": "image", "file": "i/gone.png", "validto": "0", "limit": "0",
          "url": "", "metats": "1", "filets": "1"}}]}})",
                                           appKey);
    // A real PNG, because the promotion decodes it; the unequal sides of 4 and 3 would betray a
    // swap.
    const std::string png = ink::Image({4, 3}, ink::Pixel{10, 120, 200, 255}).EncodePng();
    server.Serve(ConfigPath(), {config});
    server.Serve("/content/i/ink.png", {png});
    server.Serve("/content/i/banner.png", {"banner bytes"});

    std::vector<std::string> heard;
    Orvex::OnContentDownloaded.Subscribe(this, [&] { heard.push_back("content"); });
    Orvex::OnCrossPromoReady.Subscribe(this, [&] { heard.push_back("promotion"); });
    // Clearing first makes each run prove its own order. The wait ends at two events, whichever
    // they are, and the comparison after it decides whether the sequence was right.
    const auto startLibrary = [&] {
        heard.clear();
        EXPECT_EQ(StartLibrary(), true);
        RunUntil([&] { return heard.size() >= 2; });
    };
    startLibrary();

    EXPECT_EQ(heard, (std::vector<std::string>{"content", "promotion"}));
    EXPECT_TRUE(Orvex::IsContentManagerReady());
    EXPECT_EQ(server.Requests("/content/v/ink.mp4"), 0);
    EXPECT_EQ(server.Requests("/content/i/gone.png"), 1);
    ContentAsset asset;
    EXPECT_TRUE(Orvex::GetAsset("banner", asset));
    EXPECT_FALSE(Orvex::GetAsset("gone", asset));
    ASSERT_TRUE(Orvex::CrossPromoInitialized());
    const auto promotion = Orvex::GetPromoData();
    ASSERT_TRUE(promotion && promotion->StaticFrame);
    EXPECT_EQ(promotion->StaticFrame->Size(), ink::IVec2(4, 3));
    // The configured limit of 5 less the one hand-out above.
    EXPECT_EQ(promotion->ShowCounter(), 4);

    Restart();
    // The configuration's path alone is switched to a failing answer. Requests for content are
    // still counted, so the numbers below tell a reused file from one that was asked for again.
    server.Serve(ConfigPath(), ink::LocalServer::Answer{"", 503});
    startLibrary();  // from the backup
    EXPECT_EQ(heard, (std::vector<std::string>{"content", "promotion"}));
    EXPECT_EQ(server.Requests("/content/i/ink.png"), 1);
    EXPECT_EQ(server.Requests("/content/i/gone.png"), 2);  // a failed file is tried again in the next run
    EXPECT_TRUE(Orvex::GetAsset("banner", asset));
    EXPECT_EQ(asset.Bytes, Bytes("banner bytes"));
    ASSERT_TRUE(Orvex::GetPromoData());
}

// The game's own deployment: the configuration and the content are bundled files, so the store and the promotion
// fill in every run without a server.
class BundledContentTest : public ink::WorldTest {};

TEST_F(BundledContentTest, TheBundledConfigurationFillsTheStoreAndPromotesWithAStill) {
    bool done = false;
    Orvex::OnCrossPromoReady.Subscribe(this, [&] { done = true; });
    Orvex::Initialize(ink::Service<ServicesSettings>().applicationKey, false);
    // Stops at the first announcement and gives up after 60 frames, so a promotion that never
    // becomes ready fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 60 && !done; ++frame) RunFrames(1);

    ASSERT_TRUE(Orvex::CrossPromoInitialized());
    ContentAsset still;
    ASSERT_TRUE(Orvex::GetAsset("crosspromostatic_harbour_bakery", still));
    const std::vector<ContentAsset> stored =
        LocalContent::Decode(ink::ReadWholeFile(data.Path() / LocalContent::fileName).value_or("")).assets;
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_THAT(stored, testing::Contains(still));
    const auto picture = CrossPromo::DecodeStill(still);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), ink::IVec2(320, 180));
    // Of the two promotions only one has a still.
    const auto promotion = Orvex::GetPromoData();
    ASSERT_TRUE(promotion);
    // Either promotion may be handed out, so two truths are compared with each other: a still
    // together with this id, or no still together with the other.
    EXPECT_EQ(promotion->StaticFrame != nullptr, promotion->VideoAsset.Id == "crosspromo_harbour_bakery");
}

struct ResyncCase {
    const char* name;
    ContentEntry entry;  // what the configuration now lists for the stored asset "kept"
    int requests;        // of its file
    const char* bytes;   // it holds afterwards
    int32_t showLimit;   // it holds afterwards

    // GoogleTest prints a parameter through this function; without it the output would be a dump
    // of the object's bytes.
    friend void PrintTo(const ResyncCase& c, std::ostream* out) { *out << c.name; }
};

class ContentResyncTest : public ContentManagerTest, public testing::WithParamInterface<ResyncCase> {};

TEST_P(ContentResyncTest, FollowsTheTimestampsOfTheList) {
    // Stored: "kept" with file and metadata timestamps 5, and "dropped", which the list no longer names.
    ContentAsset kept = ContentDownloader::CreateContentAsset(Entry("kept", ContentType::Image, 5, 5), Bytes("old"));
    ContentAsset dropped = ContentDownloader::CreateContentAsset(Entry("dropped", ContentType::Image), Bytes("gone"));
    // The file has to be there before Synchronise makes the manager. The dropped asset is written
    // first, so the kept one must survive the removal of an entry in front of it.
    data.Write(std::string(LocalContent::fileName), LocalContent::Encode({dropped, kept}));
    // Served in every case, so that an unneeded download would show twice, as a request and as
    // "new" in place of "old".
    server.Serve("/content/files/kept", {"new"});

    Synchronise({GetParam().entry});

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(server.Requests("/content/files/kept"), GetParam().requests);
    // Read from disk rather than asked of the manager, so the changes must have been saved by the
    // time it reports ready.
    const std::vector<ContentAsset> stored = StoredFile();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Id, "kept");
    EXPECT_EQ(stored[0].Bytes, Bytes(GetParam().bytes));
    EXPECT_EQ(stored[0].ShowLimit, GetParam().showLimit);
}

// The cases list 7 against the stored 3, which makes the limit the sign that the entry's metadata
// was taken over.
ContentEntry WithLimit(ContentEntry entry, int limit) {
    entry.Limit = limit;
    return entry;
}

// Each entry gives the file timestamp and then the metadata timestamp, weighed against the stored
// 5 and 5. A file timestamp of 6 fetches the file and takes the new limit too, although the
// metadata timestamp is unchanged. A metadata timestamp of 6 alone takes the limit without a
// request, and equal or smaller ones change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentResyncTest,
    testing::Values(ResyncCase{"NewerFile", WithLimit(Entry("kept", ContentType::Image, 6, 5), 7), 1, "new", 7},
                    ResyncCase{"NewerMetadataOnly", WithLimit(Entry("kept", ContentType::Image, 5, 6), 7), 0, "old", 7},
                    ResyncCase{"Unchanged", WithLimit(Entry("kept", ContentType::Image, 5, 5), 7), 0, "old", 3},
                    ResyncCase{"OlderOnServer", WithLimit(Entry("kept", ContentType::Image, 4, 4), 7), 0, "old", 3}),
    [](const auto& info) { return info.param.name; });

struct DamageCase {
    const char* name;
    std::string (*damage)(std::string file);
    const char* logged;

    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

// Overwrites four bytes in little-endian order: 0x7fffffff at offset 8 puts ff ff ff 7f into bytes
// 8 to 11. The caller must keep offset plus 4 within the text, as the indexing is unchecked.
void PutWord(std::string& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

class DamagedStoreTest : public ContentManagerTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, ReadsAsEmptyAndIsReplacedByTheNextSave) {
    // Chosen to strain the encoding: a negative timestamp and a negative limit need their sign,
    // and 2 to the power of 40 does not fit into 32 bits.
    const ContentAsset asset{.Id = "crosspromo_a",
                             .Type = ContentType::Gif,
                             .FilePath = "files/a.gif",
                             .Bytes = Bytes("GIF89a"),
                             .FileTimestamp = -7,
                             .MetaTimestamp = int64_t{1} << 40,
                             .TargetUrl = "https://example.org/a",
                             .ShowLimit = -2,
                             .ValidTo = 1'900'000'000};
    // The undamaged file is shown to come back whole first, so a failure further down is due to
    // the damage. Two equal assets also show that duplicates survive.
    const std::string whole = LocalContent::Encode({asset, asset});
    ASSERT_EQ(LocalContent::Decode(whole).assets, (std::vector<ContentAsset>{asset, asset}));  // every field comes back

    data.Write(std::string(LocalContent::fileName), GetParam().damage(whole));
    // Even an empty list makes the manager save, which is what replaces the damaged file.
    Synchronise({});

    EXPECT_TRUE(manager->GetAllAssets().empty());
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr(GetParam().logged)));
    const auto rewritten = ink::ReadWholeFile(data.Path() / LocalContent::fileName);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(LocalContent::Decode(*rewritten).problem, LocalContent::Decoded::Problem::None);
}

// The header is 12 bytes (magic, version, count); the first asset's id length follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    testing::Values(DamageCase{"Truncated", [](std::string file) { return file.substr(0, file.size() - 3); },
                               "Couldn't deserialize local content: the file ends inside"},
                    DamageCase{"HugeLength",
                               [](std::string file) {
                                   // Offset 12 is the first word after the header; 0xfffffff0 is
                                   // the 4294967280 of the message, far beyond the file's size.
                                   PutWord(file, 12, 0xfffffff0u);
                                   return file;
                               },
                               "Couldn't deserialize local content: an id of 4294967280 bytes"},
                    DamageCase{"HugeCount",
                               [](std::string file) {
                                   // The count sits at offset 8, behind two words of four bytes.
                                   // The file holds two assets, so it has no room for 2147483647.
                                   PutWord(file, 8, 0x7fffffffu);
                                   return file;
                               },
                               "Couldn't deserialize local content: 2147483647 assets cannot fit"},
                    DamageCase{"UnknownType",
                               [](std::string file) {
                                   // Skips the header of 12 bytes, the id's length of 4 and the 12
                                   // characters of crosspromo_a, which puts the type at offset 28.
                                   // An id of another length in the asset above would move it.
                                   PutWord(file, 12 + 4 + 12, 9);
                                   return file;
                               },
                               "Couldn't deserialize local content: asset 0 has the unknown type 9"},
                    DamageCase{"TrailingBytes", [](std::string file) { return file + "x"; },
                               "Couldn't deserialize local content: 1 bytes follow the last asset"},
                    DamageCase{"OtherVersion",
                               [](std::string file) {
                                   // The version is the second word. A wrong one is reported as a
                                   // file that could not be loaded, like a foreign file, and not
                                   // as a failure to deserialize.
                                   PutWord(file, 4, 2);
                                   return file;
                               },
                               "Couldn't load assets from"},
                    DamageCase{"Foreign", [](std::string) { return std::string("{\"assets\": []}"); },
                               "Couldn't load assets from"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orvex::Content
