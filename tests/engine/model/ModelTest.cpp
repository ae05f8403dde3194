/*
 * Parses models from JSON text and checks the geometry, colours and pictures that come out as
 * meshes. Single shapes and poses go through tables of triangle counts and bounds, while normals,
 * winding and texture coordinates are checked by walking the vertices and triangles. Tests of
 * variants, pieces and errors first write files into the test's content and load them by path,
 * because bases and included models are looked up by path. The last test loads the models listed
 * by the content service and holds each to a triangle budget.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/image/Texture.h"
#include "engine/model/Model.h"
#include "support/WorldTest.h"

namespace ink {
namespace {

class ModelTest : public WorldTest {
protected:
    // Wraps the text in a parts list, so a test may pass one part or several with commas between
    // them.
    static std::unique_ptr<Model> Parse(const std::string& parts) {
        return Model::Parse(R"({"parts": [)" + parts + "]}");
    }

    /// The message of the ContentError that loading gives, or "" when it loads. Each case has a file of its own,
    /// since content is read once.
    std::string LoadError(const std::string& json) {
        // The count goes up before use, so the first file is models/broken1.
        // BrokenModelsNameTheFileAndTheKey relies on this: its twelfth case names models/broken12
        // to include itself.
        const std::string path = fmt::format("models/broken{}", ++broken);
        content.Write(path + ".json", json);
        try {
            Model::Load(path);
        } catch (const ContentError& error) {
            return error.what();
        }
        // The empty message contains none of the names the caller searches for, so a model that
        // loads by mistake fails there.
        return "";
    }

    // GoogleTest makes a new fixture for each test, so the count starts at 0 in each of them.
    int broken = 0;
};

/// Each triangle faces away from the middle of a convex shape, and its vertices' normals agree.
void ExpectFacingOutwards(const Model& model, const std::string& name) {
    // The middle of the bounds serves as a point inside the shape. That holds for convex shapes
    // only; a ring or an L could have faces that rightly point towards it.
    const Vec3 middle = model.GetBounds().center;
    // Faults are counted and reported once per shape, so a shape that is inside out gives one
    // failure and not hundreds.
    int wrong = 0;
    for (const Mesh& mesh : model.Meshes())
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product follows the order of the indices, so it tells which way the
            // triangle is wound, whatever its stored normals say. Its length is twice the
            // triangle's area.
            const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction: its dot product below would be 0 and count
            // as wrong.
            if (glm::length(facing) < 1e-9f) continue;  // where a fan meets the axis
            const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            if (glm::dot(facing, centroid - middle) <= 0) ++wrong;
            // Smoothed normals may lean away from the flat face, so agreement is loose: 0.2 allows
            // an angle of about 78 degrees, but not a normal on the other side.
            for (const Vertex* v : {&a, &b, &c})
                if (glm::dot(v->normal, glm::normalize(facing)) < 0.2f) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << name;
}

// A part's JSON with the triangle count and the two corners of the bounding box it must give.
struct ShapeCase {
    const char* name;
    const char* part;
    int triangles;
    Vec3 min, max;
};

TEST_F(ModelTest, ShapesHaveTheirTriangleCountsBoundsAndOutwardFaces) {
    // The widest vertices of the tube sit 30 degrees above and below the plane of the ring, so the
    // torus reaches 1 + 0.25 * 0.866 = 1.2165 sideways and not 1.25. Straight up it does reach the
    // full 0.25.
    const float torus = 1 + 0.25f * std::cos(glm::radians(30.0f));
    // The counts can be worked out by hand. A bevelled box has 6 faces and 12 edge strips of two
    // triangles each and 8 corners of one: 12 + 24 + 8 = 44. The lathe turns 5 segments through 12
    // sides; the first and last touch the axis and give 12 triangles each, the other three 24
    // each: 96. The tapered box is widest 0.01 up, where it has lost 0.5 * 0.01 of its width: 0.5
    // * 0.995 = 0.4975.
    const ShapeCase cases[] = {
        {"sharp box", R"({"box": [1, 2, 3], "bevel": 0})", 12, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"bevelled box", R"({"box": [1, 2, 3]})", 44, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"round box", R"({"box": [1, 1, 1], "round": 0.2})", 300, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"box by corners", R"({"box": [[0, 0, 0], [2, 1, 0.5]]})", 44, {0, 0, 0}, {2, 1, 0.5f}},
        // The bevel's lowest corners are a centimetre up, where the taper has begun.
        {"tapered box",
         R"({"box": [1, 1, 1], "taper": 0.5})",
         44,
         {-0.4975f, -0.5f, -0.4975f},
         {0.4975f, 0.5f, 0.4975f}},
        {"lathe",
         R"({"lathe": [[0,0], [0.03,0], [0.034,0.01], [0.034,0.13], [0.013,0.19], [0,0.21]]})",
         96,
         {-0.034f, 0, -0.034f},
         {0.034f, 0.21f, 0.034f}},
        {"cylinder", R"({"cylinder": [0.5, 2]})", 48, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"bevelled cylinder", R"({"cylinder": [0.5, 2], "bevel": 0.05})", 96, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", R"({"cylinder": [0.5, 1, 0], "sides": 8})", 16, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", R"({"sphere": 1})", 120, {-1, -1, -1}, {1, 1, 1}},
        {"egg", R"({"sphere": [1, 2, 3]})", 120, {-1, -2, -3}, {1, 2, 3}},
        {"capsule", R"({"capsule": [0.2, 1]})", 144, {-0.2f, -0.5f, -0.2f}, {0.2f, 0.5f, 0.2f}},
        {"torus", R"({"torus": [1, 0.25]})", 144, {-torus, -0.25f, -torus}, {torus, 0.25f, torus}},
        {"tube", R"({"tube": [[0, 0, 0], [0, 1, 0]], "radius": 0.1})", 12, {-0.1f, 0, -0.0866f}, {0.1f, 1, 0.0866f}},
        {"square extrusion", R"({"extrude": [[0, 0], [1, 0], [1, 1], [0, 1]]})", 12, {0, 0, -0.01f}, {1, 1, 0.01f}},
        {"bevelled extrusion",
         R"({"extrude": [[0, 0], [1, 0], [1, 1], [0, 1]], "depth": 0.2, "bevel": 0.05})",
         28,
         {0, 0, -0.1f},
         {1, 1, 0.1f}},
        {"plane", R"({"plane": [2, 1]})", 2, {-1, 0, -0.5f}, {1, 0, 0.5f}},
        {"decal", R"({"decal": [1, 2], "picture": {"paper": "cream"}})", 2, {-0.5f, -1, 0}, {0.5f, 1, 0}},
        {"label",
         R"({"label": [0.1, 0.2], "picture": {"paper": "cream"}})",
         24,
         {-0.1f, -0.1f, -0.1f},
         {0.1f, 0.1f, 0.1f}},
    };
    for (const ShapeCase& shape : cases) {
        const auto model = Parse(shape.part);
        EXPECT_EQ(model->TriangleCount(), shape.triangles) << shape.name;
        // The bounds catch what the count cannot, such as a wrong size, a swapped axis or a shape
        // that is off its centre.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(model->GetBounds().Min()[axis], shape.min[axis], 1e-4f) << shape.name << " axis " << axis;
            EXPECT_NEAR(model->GetBounds().Max()[axis], shape.max[axis], 1e-4f) << shape.name << " axis " << axis;
        }
        // The plane has no height and the decal no depth. In a flat shape the way from the middle
        // to a triangle lies in the triangle's own plane, so the test for outward faces would get
        // 0 and call each one wrong.
        const bool flat = model->GetBounds().Size().y < 1e-6f || model->GetBounds().Size().z < 1e-6f;
        // A std::string makes the comparisons below compare the text; two const char pointers
        // would compare addresses.
        const std::string name = shape.name;
        // The torus is left out because the faces round its hole rightly point towards the middle
        // of the bounds.
        if (!flat && name != "label" && name != "torus") {
            ExpectFacingOutwards(*model, shape.name);
        }
    }
}

TEST_F(ModelTest, RoundThingsAreSmoothAndCreasesStaySharp) {
    // A vertex of a smooth sphere has the direction from the middle as its normal.
    const auto sphere = Parse(R"({"sphere": 1})");
    // The sphere stands at the origin, so a vertex's position is also its direction from the
    // middle.
    for (const Vertex& vertex : sphere->Meshes()[0].vertices)
        EXPECT_GT(glm::dot(vertex.normal, glm::normalize(vertex.position)), 0.999f);
    // A torus's normals point away from the circle at the middle of its tube.
    const auto torus = Parse(R"({"torus": [1, 0.25]})");
    for (const Vertex& vertex : torus->Meshes()[0].vertices) {
        // The nearest point on the circle inside the tube. Normalizing is enough because that
        // circle has radius 1: a vertex at (1.2165, 0.125, 0) gives (1, 0, 0), and the way from
        // there to the vertex is (0.866, 0.5, 0) once normalized.
        const Vec3 ring = Normalized(Vec3{vertex.position.x, 0, vertex.position.z});
        EXPECT_GT(glm::dot(vertex.normal, glm::normalize(vertex.position - ring)), 0.999f);
    }
    // A cylinder's rim is a 90 degree corner: its side keeps level normals right up to the rim.
    const auto cylinder = Parse(R"({"cylinder": [0.5, 2]})");
    // Normals that point straight up or down belong to the caps, so the rest are the side's. Had
    // the rim been smoothed, its normals would lie between the two and fail here.
    for (const Vertex& vertex : cylinder->Meshes()[0].vertices)
        if (std::abs(vertex.normal.y) < 0.999f) {
            EXPECT_NEAR(vertex.normal.y, 0, 1e-5f);
        }
    // A shallow bend in a lathe is smoothed, but not with a tighter crease.
    const char* bend = R"({"lathe": [[0.5, 0], [0.5, 1], [0.4, 1.5]], "crease": )";
    // Counts the vertices at the bend, at height 1, whose normals are not level. The upper step
    // moves 0.1 inwards over a rise of 0.5, so the outline bends by atan(0.2), about 11.3 degrees.
    // That lies between the two creases tried below: 50 smooths the bend and 10 keeps it sharp.
    auto tilted = [](const Model& model) {
        int count = 0;
        for (const Vertex& vertex : model.Meshes()[0].vertices)
            if (vertex.position.y == 1 && std::abs(vertex.normal.y) > 0.01f) ++count;
        return count;
    };
    // Smoothing mixes the level normals of the lower step with the leaning ones of the upper, so
    // normals at the bend lean.
    EXPECT_GT(tilted(*Parse(std::string(bend) + "50}")), 0);
    EXPECT_EQ(tilted(*Parse(std::string(bend) + "10}")), 13);  // only the upper step's own row leans
}

TEST_F(ModelTest, AnyOutlineThatDoesNotCrossItselfIsFilled) {
    // An L and a comb, written clockwise and anticlockwise: the caps cover their true area.
    const std::vector<std::pair<std::string, float>> outlines{
        {"[[0,0], [2,0], [2,1], [1,1], [1,2], [0,2]]", 3},
        {"[[0,2], [0,0], [3,0], [3,2], [2.5,2], [2.5,1], [2,1], [2,2], [1,2], [1,1], [0.5,1], [0.5,2]]", 5},
        {"[[0,0], [1,0], [2,0], [2,2], [0,2]]", 4},  // a point on a straight edge
    };
    // The areas come from the enclosing rectangle less its notches. The L is 2 * 2 - 1 = 3, and
    // the comb is 3 * 2 less two notches of 0.5 by 1, which makes 5.
    for (const auto& [outline, area] : outlines) {
        const auto model = Parse(R"({"extrude": )" + outline + ", \"depth\": 0.1}");
        float front = 0;
        const Mesh& mesh = model->Meshes()[0];
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
            const Vec3 facing = glm::cross(b - a, c - a);
            // With a depth of 0.1 the caps lie at z 0.05 and -0.05, so only triangles of the front
            // cap have all three corners beyond 0.049. A wall's triangles have a corner at the
            // back.
            if (a.z > 0.049f && b.z > 0.049f && c.z > 0.049f) {
                // Strictly greater, so a sliver without area fails too, which the point on a
                // straight edge could otherwise bring about.
                EXPECT_GT(facing.z, 0) << outline;  // the front cap faces +z
                front += facing.z * 0.5f;
            }
        }
        // Since each triangle counts as positive, overlaps or triangles spilling into a notch make
        // the sum too large, and holes make it too small.
        EXPECT_NEAR(front, area, 1e-4f) << outline;
    }
}

TEST_F(ModelTest, PoseAndCopiesPlaceTheShape) {
    // Turns come before "on": the box 2 long, turned upright, rests on y 0 and reaches 2. Copies
    // multiply the triangles, so a grid of 2 by 3 sharp boxes has 6 * 12 = 72. In "places" a
    // fourth number is a yaw: the box at z 5, turned 90 degrees, reaches 1 along z and so ends at
    // 6. The ring sets four boxes about the y axis, each reaching 2.5 from it. The group is set on
    // the ground as a whole and then repeated.
    const ShapeCase cases[] = {
        {"at", R"({"box": [1, 1, 1], "bevel": 0, "at": [1, 2, 3]})", 12, {0.5f, 1.5f, 2.5f}, {1.5f, 2.5f, 3.5f}},
        {"on", R"({"sphere": 0.5, "on": [0, 1, 0]})", 120, {-0.5f, 1, -0.5f}, {0.5f, 2, 0.5f}},
        {"on after a turn",
         R"({"box": [2, 1, 1], "bevel": 0, "turn": [0, 0, 90], "on": [0, 0, 0]})",
         12,
         {-0.5f, 0, -0.5f},
         {0.5f, 2, 0.5f}},
        {"yaw", R"({"box": [2, 1, 1], "bevel": 0, "turn": 90})", 12, {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 1}},
        {"scale", R"({"box": [1, 1, 1], "bevel": 0, "scale": [2, 1, 3]})", 12, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
        {"row",
         R"({"box": [1, 1, 1], "bevel": 0, "repeat": [3, [2, 0, 0]]})",
         36,
         {-0.5f, -0.5f, -0.5f},
         {4.5f, 0.5f, 0.5f}},
        {"grid",
         R"({"box": [1, 1, 1], "bevel": 0, "repeat": [2, [2, 0, 0], 3, [0, 0, 2]]})",
         72,
         {-0.5f, -0.5f, -0.5f},
         {2.5f, 0.5f, 4.5f}},
        {"places",
         R"({"box": [2, 1, 1], "bevel": 0, "places": [[5, 0, 0], [0, 0, 5, 90]]})",
         24,
         {-0.5f, -0.5f, -0.5f},
         {6, 0.5f, 6}},
        {"ring",
         R"({"box": [1, 1, 1], "bevel": 0, "at": [2, 0, 0], "ring": 4})",
         48,
         {-2.5f, -0.5f, -2.5f},
         {2.5f, 0.5f, 2.5f}},
        {"mirror",
         R"({"box": [1, 1, 1], "bevel": 0, "at": [2, 0, 0], "mirror": "x"})",
         24,
         {-2.5f, -0.5f, -0.5f},
         {2.5f, 0.5f, 0.5f}},
        {"four legs",
         R"({"box": [1, 1, 1], "bevel": 0, "at": [2, 0, 3], "mirror": "xz"})",
         48,
         {-2.5f, -0.5f, -3.5f},
         {2.5f, 0.5f, 3.5f}},
        {"group",
         R"({"parts": [{"box": [1, 1, 1], "bevel": 0}, {"box": [1, 1, 1], "bevel": 0, "at": [0, 1, 0]}],
                      "on": [0, 0, 0], "repeat": [2, [0, 0, 2]]})",
         48,
         {-0.5f, 0, -0.5f},
         {0.5f, 2, 2.5f}},
    };
    for (const ShapeCase& shape : cases) {
        const auto model = Parse(shape.part);
        EXPECT_EQ(model->TriangleCount(), shape.triangles) << shape.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(model->GetBounds().Min()[axis], shape.min[axis], 1e-4f) << shape.name << " axis " << axis;
            EXPECT_NEAR(model->GetBounds().Max()[axis], shape.max[axis], 1e-4f) << shape.name << " axis " << axis;
        }
    }
    // A mirror image is no inside-out copy.
    const auto legs = Parse(R"({"cylinder": [0.1, 1], "at": [1, 0, 1], "mirror": "xz"})");
    // Mirroring on one axis turns the winding of a triangle round, while mirroring on two turns it
    // back again. "xz" gives copies of both kinds, so flipping all of them or none would fail.
    for (const Mesh& mesh : legs->Meshes())
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                         &c = mesh.vertices[mesh.indices[i + 2]];
            const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(facing) > 1e-9f) {
                // The winding is held against the vertices' own normals, because four separate
                // legs have no common middle to face away from.
                EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0);
            }
        }
}

/// How a picture's u and v run across each triangle that shows it, as its viewer sees it.
struct Reading {
    // Counts of triangle edges, not of triangles or pictures; an edge shared by two triangles
    // counts twice.
    int readable = 0, backwards = 0;
};

// Judges the pictures by their texture coordinates alone and never looks at pixels. For each
// triangle it works out which way is right for someone looking at its front, then checks that u
// grows to the right and v downwards.
Reading ReadPictures(const Model& model) {
    Reading reading;
    for (const Mesh& mesh : model.Meshes())
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                  &mesh.vertices[mesh.indices[i + 2]]};
            const Vec3 forward = -v[0]->normal;  // the viewer looks at the front
            // Faces that look up or down are skipped: a viewer has no fixed upright there, and the
            // cross product below would shrink towards zero.
            if (std::abs(forward.y) > 0.5f) continue;
            // The viewer's right with x to the right, y up and z forward. For a face whose normal
            // is +z the viewer looks along -z, and the product gives -x, which is indeed on the
            // right of someone facing that way.
            const Vec3 right = glm::normalize(glm::cross(worldUp, forward));
            for (int p = 0; p < 3; ++p) {
                const Vertex &a = *v[p], &b = *v[(p + 1) % 3];
                const Vec2 du = b.uv - a.uv;
                const float across = glm::dot(b.position - a.position, right), up = b.position.y - a.position.y;
                // Only edges along which u or v alone changes are judged. The diagonal of a
                // picture's rectangle changes both and is passed over, as are edges where neither
                // changes. The conditional picks one of the two counters, and the increment
                // applies to that one.
                if (std::abs(du.y) < 1e-6f && std::abs(du.x) > 1e-6f)
                    ++((du.x > 0) == (across > 0) ? reading.readable : reading.backwards);
                if (std::abs(du.x) < 1e-6f && std::abs(du.y) > 1e-6f)
                    ++((du.y > 0) == (up < 0) ? reading.readable : reading.backwards);
            }
        }
    return reading;
}

TEST_F(ModelTest, PicturesReadTheRightWayOnEveryFaceAndInEveryMirror) {
    const char* picture = R"({"paper": "cream", "text": [["AB", 0.5, 0.5]]})";
    // Doubled braces are how fmt writes a single brace; {} takes the picture, and {0} uses the
    // same picture again on each of the four sides. A negative scale is among the cases because it
    // turns a shape round just as a mirror does.
    const std::vector<std::string> parts{
        fmt::format(R"({{"decal": [1, 0.5], "picture": {}}})", picture),
        fmt::format(R"({{"decal": [1, 0.5], "at": [1, 0, 1], "picture": {}, "mirror": "x"}})", picture),
        fmt::format(R"({{"decal": [1, 0.5], "at": [1, 0, 1], "picture": {}, "mirror": "xz"}})", picture),
        fmt::format(R"({{"decal": [1, 0.5], "at": [0, 1, 0], "picture": {}, "mirror": "y"}})", picture),
        fmt::format(R"({{"decal": [1, 0.5], "scale": [-1, 1, 1], "picture": {}}})", picture),
        fmt::format(R"({{"decal": [1, 0.5], "turn": 90, "picture": {}}})", picture),
        fmt::format(R"({{"box": [1, 1, 1], "front": {0}, "back": {0}, "left": {0}, "right": {0}}})", picture),
        fmt::format(R"({{"box": [1, 1, 1], "right": {}, "at": [1, 0, 0], "mirror": "x"}})", picture),
        fmt::format(R"({{"label": [0.1, 0.2], "picture": {}, "mirror": "z"}})", picture),
    };
    for (const std::string& part : parts) {
        const Reading reading = ReadPictures(*Parse(part));
        // Without this a part that showed no picture at all would pass, having nothing backwards
        // either.
        EXPECT_GT(reading.readable, 0) << part;
        EXPECT_EQ(reading.backwards, 0) << part;
    }
}

TEST_F(ModelTest, PlainPartsAndPicturesWithPaperShareOneAtlasDrawCall) {
    const auto model = Parse(R"(
        {"box": [1, 1, 1], "color": "coral"},
        {"decal": [0.5, 0.5], "at": [0, 0, 0.51], "picture": {"paper": "leaf", "svg": "<circle cx='50' cy='50' r='30' fill='$gold'/>"}},
        {"decal": [0.5, 0.5], "at": [0, 0, -0.51], "turn": 180, "picture": {"svg": "<rect width='50' height='100' fill='#2b4570'/>"}},
        {"box": [1, 1, 1], "at": [2, 0, 0], "color": "#ffffff80"},
        {"box": [1, 1, 1], "at": [4, 0, 0], "slot": "body"})");
    ASSERT_EQ(model->Meshes().size(), 3u);  // plain and papered; the slot; then the clear picture with the glass
    const Mesh& main = model->Meshes()[0];
    // The checks below read through the texture, so a missing one has to end the test.
    ASSERT_NE(main.texture, nullptr);
    EXPECT_FALSE(main.transparent);
    // The bevelled coral box has 44 triangles and the papered decal 2. The box with a slot and the
    // see-through box are not among them.
    EXPECT_EQ(main.indices.size() / 3, 44u + 2u);
    EXPECT_EQ(model->Meshes()[1].slot, "body");
    EXPECT_TRUE(model->Meshes()[2].transparent);
    // The decal without paper gives 2 triangles and the box with alpha 80 gives 44.
    EXPECT_EQ(model->Meshes()[2].indices.size() / 3, 2u + 44u);
    EXPECT_EQ(model->Meshes()[2].texture, main.texture);  // the clear picture shares the atlas, blended

    const Image& atlas = main.texture->Pixels();
    // Reads the pixel under a texture coordinate without blending its neighbours. A coordinate of
    // exactly 1 would land one past the last column or row, so it is held to the last one.
    auto sample = [&](Vec2 uv) {
        return atlas.At(std::min(int(uv.x * float(atlas.Width())), atlas.Width() - 1),
                        std::min(int(uv.y * float(atlas.Height())), atlas.Height() - 1));
    };
    const Pixel coral{0xef, 0x63, 0x51, 255}, leaf{0x4f, 0x9d, 0x5d, 255}, gold{0xf7, 0xc9, 0x48, 255};
    for (const Vertex& vertex : main.vertices) {
        // Picks out the papered decal, which floats at z 0.51 and faces +z. Both conditions
        // matter: the front of the box also faces +z but lies at 0.5, and 0.505 is halfway
        // between.
        if (vertex.normal.z < 0.99f || vertex.position.z < 0.505f) {
            // A plain part samples white and carries its colour, darker at the bottom by the shade.
            EXPECT_EQ(sample(vertex.uv), (Pixel{255, 255, 255, 255}));
            const Pixel color{vertex.color[0], vertex.color[1], vertex.color[2], 255};
            // Only the rim of the top face at 0.5 is this high; the lower edge of the bevel is at
            // 0.49. Here the shade must leave the colour as it was.
            if (vertex.position.y > 0.495f) {
                EXPECT_EQ(color, coral);
            }
            if (vertex.position.y < -0.495f) {
                EXPECT_LT(color.r, coral.r);
            }
        } else {
            // The picture's corners show its paper, and pictures ignore the colour.
            EXPECT_EQ(vertex.color, (std::array<uint8_t, 4>{255, 255, 255, 255}));
            EXPECT_EQ(sample(vertex.uv), leaf);
        }
    }
    // The middle of the papered picture is the gold circle.
    Vec2 uvMin{1}, uvMax{0};
    // The limits start the wrong way round, at 1 and 0, so the first vertex of the decal sets
    // both. What remains is the rectangle that the picture takes up in the atlas.
    for (const Vertex& vertex : main.vertices)
        if (vertex.position.z > 0.505f) uvMin = glm::min(uvMin, vertex.uv), uvMax = glm::max(uvMax, vertex.uv);
    // The circle is drawn round 50, 50, the centre of the picture, so the middle of the rectangle
    // lies in it.
    EXPECT_EQ(sample((uvMin + uvMax) * 0.5f), gold);
}

TEST_F(ModelTest, TilingTexturesRepeatAcrossTheModelInAMeshOfTheirOwn) {
    content.Write("art/test/checks.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                  "<rect width='4' height='4' fill='#000'/></svg>");
    // With no bevel the top and the front keep their full 2 m by 1 m, so the number of repeats
    // comes out whole.
    const auto model = Parse(R"({"box": [2, 1, 1], "bevel": 0, "texture": "art/test/checks", "tile": 0.5, "glow": 0.7},
                                {"box": [1, 1, 1], "at": [3, 0, 0]})");
    ASSERT_EQ(model->Meshes().size(), 2u);
    // The meshes are told apart by this address, which works because the content gives the model
    // and the test the same Texture.
    const Texture* checks = &Service<Content>().Load<Texture>("art/test/checks");
    for (const Mesh& mesh : model->Meshes()) {
        if (mesh.texture != checks) {
            EXPECT_EQ(mesh.texture, nullptr);  // no pictures, so plain white
            for (const Vertex& vertex : mesh.vertices) EXPECT_EQ(vertex.glow, 0);
            continue;
        }
        // The 2 m side repeats the half-metre tile four times, on top and in front alike.
        for (Vec3 facing : {worldUp, worldForward}) {
            // An empty range turned inside out, so the first matching vertex sets both ends. If no
            // vertex faced this way, the differences below would be far from 4 and 2.
            Vec2 low{1e9f}, high{-1e9f};
            for (const Vertex& vertex : mesh.vertices) {
                EXPECT_FLOAT_EQ(vertex.glow, 0.7f);
                // Keeps only the vertices of the one face, since each face is laid out on its own.
                if (glm::dot(vertex.normal, facing) < 0.99f) continue;
                low = glm::min(low, vertex.uv);
                high = glm::max(high, vertex.uv);
            }
            EXPECT_NEAR(high.x - low.x, 4, 1e-4f);
            // The other side of both faces is 1 m long: 1 / 0.5 = 2 repeats.
            EXPECT_NEAR(high.y - low.y, 2, 1e-4f);
        }
    }
}

TEST_F(ModelTest, TextOnAPictureInksIt) {
    // Counts the pixels of the atlas that are exactly the ink colour. Pixels at a letter's edge
    // that are mixed with the paper do not count.
    auto inked = [](const Model& model) {
        const Image& atlas = model.Meshes()[0].texture->Pixels();
        int count = 0;
        for (Pixel p : atlas.Pixels()) count += p == Pixel{0x23, 0x20, 0x2e, 255};
        return count;
    };
    const auto blank = Parse(R"({"decal": [1, 0.5], "picture": {"paper": "cream"}})");
    const auto named =
        Parse(R"({"decal": [1, 0.5], "picture": {"paper": "cream", "text": [["FIZZ", 0.5, 0.5, "ink"]]}})");
    // The blank picture shows that neither the paper nor the rest of the atlas holds this colour,
    // so what is counted in the other one comes from the text.
    EXPECT_EQ(inked(*blank), 0);
    EXPECT_GT(inked(*named), 200);
}

TEST_F(ModelTest, VarsPiecesVariantsAndIncludedModels) {
    // The cap takes its colour from the body through a var that names another, and its place from
    // the height. A variant that changes only body and height must therefore move and recolour the
    // cap as well.
    content.Write("models/bottle.json", R"({
        "vars": {"body": "coral", "height": 1, "cap": "$body"},
        "parts": [{"cylinder": [0.1, "$height"], "color": "$body"}],
        "pieces": {"cap": [{"cylinder": [0.05, 0.1], "color": "$cap", "on": [0, "$height", 0]}],
                   "pair": [{"model": "#cap"}, {"model": "#cap", "at": [1, 0, 0]}]}
    })");
    // Sets two vars anew and leaves cap alone, which then has to follow the new body. Its own
    // parts are added to those of the base and do not replace them.
    content.Write("models/bottle-lime.json", R"({
        "base": "models/bottle", "vars": {"body": "leaf", "height": 2},
        "parts": [{"sphere": 0.05}]
    })");
    // The crate uses $wood but gives it no value, so only a variant that sets it, such as
    // crate-oak, can be loaded.
    content.Write("models/crate.json", R"({
        "vars": {"legs": [{"box": [0.1, 0.1, 0.1], "at": [1, 0, 1], "mirror": "xz"}]},
        "parts": [{"parts": "$legs"}, {"model": "models/bottle", "vars": {"body": "$wood"}, "at": [0, 1, 0]}]
    })");
    content.Write("models/crate-oak.json", R"({"base": "models/crate", "vars": {"wood": "oak"}})");
    // Takes the colour of the highest vertex because the shade darkens a part towards its bottom;
    // only at the top does the colour match the palette exactly.
    auto topColor = [](const Model& model) {
        const Mesh& mesh = model.Meshes()[0];
        const Vertex* top = &mesh.vertices[0];
        for (const Vertex& vertex : mesh.vertices)
            if (vertex.position.y > top->position.y) top = &vertex;
        return Pixel{top->color[0], top->color[1], top->color[2], top->color[3]};
    };
    const Pixel coral{0xef, 0x63, 0x51, 255}, leaf{0x4f, 0x9d, 0x5d, 255}, oak{0xd0, 0x9a, 0x5f, 255};

    const auto bottle = Model::Load("models/bottle");
    EXPECT_EQ(topColor(*bottle), coral);
    EXPECT_FLOAT_EQ(bottle->GetBounds().Size().y, 1);

    const auto lime = Model::Load("models/bottle-lime");
    // The small sphere lies inside the cylinder, so it adds its 120 triangles to the 48 without
    // changing the height checked below.
    EXPECT_EQ(lime->TriangleCount(), 48 + 120);  // the base's parts and its own
    EXPECT_FLOAT_EQ(lime->GetBounds().Size().y, 2);

    const auto cap = Model::Load("models/bottle#cap");
    EXPECT_EQ(cap->TriangleCount(), 48);
    EXPECT_EQ(topColor(*cap), coral);  // a var that names a var
    // The piece stands on $height, and its lowest point is therefore 1 here and 2 for the variant.
    EXPECT_FLOAT_EQ(cap->GetBounds().Min().y, 1);
    const auto limeCap = Model::Load("models/bottle-lime#cap");
    EXPECT_EQ(topColor(*limeCap), leaf);  // the variant's pieces see its vars
    EXPECT_FLOAT_EQ(limeCap->GetBounds().Min().y, 2);
    // A name that begins with # means a piece of the same file, so the pair is the cap twice: 2 *
    // 48.
    EXPECT_EQ(Model::Load("models/bottle#pair")->TriangleCount(), 96);

    const auto crate = Model::Load("models/crate-oak");
    // The leg is a bevelled box of 44 triangles, mirrored on two axes into four, and the bottle
    // adds 48.
    EXPECT_EQ(crate->TriangleCount(), 4 * 44 + 48);  // a var that is a list of parts, and an included model
    EXPECT_EQ(topColor(*crate), oak);                // vars passed into the included model
    // The bottle is 1 high about its own middle and is set at y 1, so it ends at 1.5. It stands
    // above the legs, which is why the top colour is the bottle's.
    EXPECT_FLOAT_EQ(crate->GetBounds().Max().y, 1.5f);
}

TEST_F(ModelTest, BrokenModelsNameTheFileAndTheKey) {
    // Has parts but no pieces, so asking it for #lid fails over the piece and not over the file.
    content.Write("models/plain.json", R"({"parts": [{"box": 1}]})");
    // Each broken file is paired with a word its message must contain. The order matters up to the
    // twelfth entry: LoadError numbers the files as it goes, and that entry includes
    // models/broken12, itself. A new case belongs after it, or the number has to change along with
    // its place.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"parts": [{"box": [1, 1, 1], "bevle": 0}]})", "bevle"},
        {R"({"parts": [{"box": [1, 1, 1], "color": "mauve"}]})", "mauve"},
        {R"({"parts": [{"box": [1, 1, 1], "color": "$paint"}]})", "paint"},
        {R"({"parts": [{"box": [1, 0, 1]}]})", "box"},
        {R"({"parts": [{"box": [1, 1]}]})", "box"},
        {R"({"parts": [{"at": [0, 1, 0]}]})", "shape"},
        {R"({"parts": [{"box": 1, "sphere": 1}]})", "sphere"},
        {R"({"parts": [{"extrude": [[0, 0], [1, 1], [1, 0], [0, 1]]}]})", "extrude"},
        {R"({"parts": [{"cylinder": [0.1, 1], "sides": 2}]})", "sides"},
        {R"({"parts": [{"model": "models/nowhere"}]})", "nowhere"},
        {R"({"parts": [{"model": "models/plain#lid"}]})", "lid"},
        {R"({"parts": [{"model": "models/broken12"}]})", "loop"},  // this very file
        {R"({"parts": [{"decal": [1, 1], "picture": {"paper": "cream", "ink": 1}}]})", "ink"},
        {R"({"parts": [{"decal": [1, 1], "picture": {"svg": "art/missing"}}]})", "missing"},
        {R"({"parts": [{"decal": [1, 1], "picture": {"svg": "<circle fill='$nothing'/>"}}]})", "nothing"},
        {R"({"parts": [{"box": 1}], "colour": "red"})", "colour"},
        {R"({"parts": [{"box": 1, "repeat": [2]}]})", "repeat"},
        {R"({"parts": [{"box": 1, "mirror": "w"}]})", "mirror"},
        {R"({"base": "models/gone", "vars": {}})", "models/gone"},
    };
    for (const auto& [json, key] : cases) {
        const std::string message = LoadError(json);
        // Both searches also fail on the empty message of a model that loaded, and the JSON is
        // printed to show which case it was.
        EXPECT_NE(message.find("models/broken"), std::string::npos) << json << "\n  gave: " << message;
        EXPECT_NE(message.find(key), std::string::npos) << json << "\n  gave: " << message;
    }
    // The same missing piece, asked for directly and not through a part.
    EXPECT_THROW(Model::Load("models/plain#lid"), ContentError);
}

TEST_F(ModelTest, EveryModelOfTheGameLoadsWithinItsBudget) {
    Content& game = Service<Content>();
    const std::vector<std::string> paths = game.List("models", ".json");
    // Guards against an empty listing, with which the loop below would pass without loading
    // anything.
    ASSERT_GT(paths.size(), 20u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A file of pieces alone is loaded piece by piece.
        std::vector<std::string> loads;
        const ContentValue& file = game.ReadJson(path);
        // A variant may have no parts of its own and still be a whole model, thanks to its base.
        if (file.Find("parts") || file.Find("base")) loads.push_back(path);
        // Pieces are loaded by themselves as well, so an error in one shows even if no model
        // includes it.
        if (const ContentValue* pieces = file.Find("pieces"))
            for (const ContentValue& piece : pieces->Members()) loads.push_back(path + "#" + piece.Key());
        for (const std::string& load : loads) {
            // Caught for each model, so one broken file is reported and the others are still
            // checked.
            try {
                const auto model = Model::Load(load);
                EXPECT_GT(model->TriangleCount(), 0) << load;
                // A product is seen by the hundred on the shelves; the rest is furniture or a whole wall.
                const int budget = load.starts_with("models/products/") ? 200 : 10000;
                EXPECT_LE(model->TriangleCount(), budget) << load;
            } catch (const ContentError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
}

}  // namespace
}  // namespace ink
