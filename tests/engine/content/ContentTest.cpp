/*
 * Tests how JSON content becomes typed objects. A sample asset describes a field of many kinds,
 * and the tests write small files into a temporary content folder, load them through the ordinary
 * loading calls and compare either the fields or the error message. The last test turns to the
 * file lookup beneath, including paths that try to leave the content folders.
 */
#include "engine/content/Fields.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Size { Small, Large };

struct Price {
    // An object without an amount is rejected; without a currency it keeps the default below.
    void Describe(Fields& fields) { fields.Required("amount", amount)("currency", currency); }
    float amount = 0;
    std::string currency = "EUR";
};

/// An asset with one field of each kind that content reads.
class Sample final : public Asset {
public:
    // Binds the JSON keys to the members. A key that is not listed here is an error when a file is
    // read, and a member whose key is absent keeps its value.
    void Describe(Fields& fields) override {
        fields("count", count)("weight", weight)("name", name)("offset", offset)("tint", tint)("size", size);
        fields("layers", layers)("price", price)("extra", extra)("tags", tags)("corners", corners);
        fields("bySize", bySize)("other", other);
    }

    int count = 0;
    float weight = 0;
    std::string name;
    Vec3 offset{0};
    Color tint;
    Size size = Size::Small;
    LayerMask layers;
    Price price;
    std::optional<Price> extra;
    std::vector<std::string> tags;
    std::array<Vec2, 2> corners{};
    std::map<Size, int> bySize;
    // Content may give either the path of another asset or a whole asset written in place.
    Sample* other = nullptr;
};
// Makes the class known by name, so that "type": "Sample" in a file can find it.
INK_REGISTER(Sample);

class ContentTest : public WorldTest {
protected:
    std::string ErrorOf(const std::string& path) {
        try {
            Load<Sample>(path);
        } catch (const ContentError& error) {
            return error.what();
        }
        // Returned instead of failing, so that the caller's comparison fails and prints this text
        // beside the file's name.
        return "no error";
    }
};

TEST_F(ContentTest, AssetsReadEveryKindOfFieldAndStartFromTheirBase) {
    content.Write("samples/base.json", R"({ "type": "Sample", "count": 2, "name": "base", "price": { "amount": 1 } })");
    // Count, name and price are left out and must come from the base. A single number fills a
    // vector, so 4 stands for (4, 4, 4) and the second corner becomes (2, 2). A comment and a
    // trailing comma are accepted as well.
    content.Write("samples/full.json", R"({
        "type": "Sample", "base": "samples/base", /* comments are fine */
        "weight": 2.5, "offset": 4, "tint": "coral", "size": "Large", "layers": [0, 6, 11],
        "extra": { "amount": 3, "currency": "GBP" }, "tags": ["a", "b"], "corners": [[0, 1], 2],
        "bySize": { "Small": 1, "Large": 5 },
        "other": { "type": "Sample", "name": "in place" },
    })");
    const Sample& sample = Load<Sample>("samples/full");
    // Loading a path twice gives the same object, not an equal copy.
    EXPECT_EQ(&Load<Sample>("samples/full"), &sample);
    EXPECT_EQ(sample.Path(), "samples/full");
    EXPECT_EQ(sample.count, 2);
    EXPECT_EQ(sample.name, "base");
    EXPECT_EQ(sample.weight, 2.5f);
    EXPECT_EQ(sample.offset, Vec3{4});
    EXPECT_EQ(sample.tint, Color::FromHex("#ef6351"));
    EXPECT_EQ(sample.size, Size::Large);
    EXPECT_EQ(sample.layers, LayerMask::Of({0, 6, 11}));
    EXPECT_EQ(sample.price.amount, 1);
    EXPECT_EQ(sample.extra->currency, "GBP");
    EXPECT_THAT(sample.tags, ElementsAre("a", "b"));
    EXPECT_EQ(sample.corners[1], Vec2{2});
    EXPECT_EQ(sample.bySize.at(Size::Large), 5);
    EXPECT_EQ(sample.other->name, "in place");
    // An asset written in place has no file of its own, hence the empty path.
    EXPECT_EQ(sample.other->Path(), "");
}

TEST_F(ContentTest, BrokenContentNamesFileLineAndKey) {
    // Valid JSON, but 1.5 is no whole number. It is loaded as the base of another file further
    // down, and the error must name this file and not the one that refers to it.
    content.Write("bad/base.json", R"({ "type": "Sample", "count": 1.5 })");
    const struct {
        const char* file;
        const char* json;
        const char* error;
    } cases[] = {
        {"bad/unknown", "{ \"type\": \"Sample\",\n \"colour\": 1 }", "bad/unknown.json:2: \"colour\" is unknown here"},
        {"bad/kind", "{ \"type\": \"Sample\",\n\n \"name\": [] }",
         "bad/kind.json:3: \"name\" must be a string, not a list"},
        {"bad/enum", "{ \"type\": \"Sample\", \"size\": \"Huge\" }", "\"size\" must be one of Small, Large"},
        {"bad/required", "{ \"type\": \"Sample\",\n \"price\": {} }",
         "bad/required.json:2: \"price\" lacks \"amount\""},
        {"bad/colour", "{ \"type\": \"Sample\", \"tint\": \"puce\" }", "\"tint\" names no colour"},
        {"bad/layer", "{ \"type\": \"Sample\", \"layers\": [40] }", "\"layers\" must be a layer from 0 to 31"},
        {"bad/array", "{ \"type\": \"Sample\", \"corners\": [1] }", "\"corners\" expected a list of 2"},
        {"bad/type", "{ \"type\": \"Nothing\" }", "bad/type.json:1: \"type\" names no class"},
        {"bad/derived", "{ \"type\": \"Sample\", \"base\": \"bad/base\" }",
         "bad/base.json:1: \"count\" must be a whole"},
        {"bad/circle", "{ \"type\": \"Sample\", \"base\": \"bad/circle\" }", "\"base\" leads round in a circle"},
        {"bad/syntax", "{ \"type\": \"Sample\",\n \"count\": 1 \"name\": \"x\" }", "bad/syntax.json:2: expected ','"},
        {"bad/comment", "{ /* never closed", "bad/comment.json:1: a comment does not end"},
        {"bad/other", "{ \"type\": \"Sample\", \"other\": \"bad/missing\" }", "bad/missing.json: no such content file"},
    };
    // Each file is written just before it is loaded, which is why the missing file named by the
    // last case is never there.
    for (const auto& [file, json, error] : cases) {
        content.Write(std::string(file) + ".json", json);
        EXPECT_THAT(ErrorOf(file), HasSubstr(error)) << file;
    }

    LogCapture log;
    // The throwing load already failed for this path in the loop. The variant that does not throw
    // must still give null, and leave the same message in the log.
    EXPECT_EQ(TryLoad<Sample>("bad/unknown"), nullptr);
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("bad/unknown.json:2")));
}

TEST_F(ContentTest, FilesAreFoundInOrderAndNeverOutsideTheContentFolders) {
    content.Write("palette.json", R"({ "ink": "#000000" })");
    content.Write("list/b.json", "{}");
    content.Write("list/deeper/a.json", "{}");
    content.Write("list/c.txt", "");
    Content& files = Service<Content>();
    EXPECT_EQ(files.Locate("palette.json"), content.Path() / "palette.json");
    // The listing goes into subfolders, comes in order, drops the extension and skips the text
    // file.
    EXPECT_THAT(files.List("list", ".json"), ElementsAre("list/b", "list/deeper/a"));
    // A path may leave the folder by starting with a parent step, by being absolute, or by
    // climbing further than it descended, as the last does with one folder down and two up.
    for (const char* outside : {"../data/x.json", "/etc/passwd", "list/../../x.json"}) {
        EXPECT_EQ(files.Locate(outside), std::nullopt) << outside;
    }
    // Locating a missing file gives an empty result, while reading one throws.
    EXPECT_THROW(files.ReadFile("nothing.json"), ContentError);
}

}  // namespace
}  // namespace ink
