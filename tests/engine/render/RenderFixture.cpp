/*
 * Builds simple models face by face and sets up a world that draws into an offscreen window, so
 * that tests can look at real pixels. A test makes a model, adds a camera and a mesh for it, then
 * draws and reads the picture back. The window and renderer are made on first use and shared
 * between tests, so a setting changed on the renderer carries over to the next test.
 */
#include "RenderFixture.h"

namespace ink {

namespace {

// Products with half go axis by axis, so each direction picks out its own half side. For half =
// (1, 2, 3) and the normal -x, the centre is (-1, 0, 0), and u = z and v = y reach 3 and 2 from
// it. A caller that swaps u and v turns the winding inwards.
void AddFace(Mesh& mesh, Vec3 normal, Vec3 u, Vec3 v, Vec3 half, Pixel color) {
    // cross(u, v) is the normal, so (-u-v, u-v, u+v) winds outwards as models do.
    const auto first = uint32_t(mesh.vertices.size());
    const Vec3 centre = normal * half;
    const Vec3 du = u * half, dv = v * half;
    for (const Vec3 corner : {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv}) {
        mesh.vertices.push_back({corner, normal, {0, 0}, {color.r, color.g, color.b, color.a}, 0});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

std::unique_ptr<Model> MakeBox(Vec3 size, Pixel color, bool transparent) {
    Mesh mesh;
    const Vec3 half = size * 0.5f;
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    AddFace(mesh, x, y, z, half, color);
    AddFace(mesh, -x, z, y, half, color);
    AddFace(mesh, y, z, x, half, color);
    AddFace(mesh, -y, x, z, half, color);
    AddFace(mesh, z, x, y, half, color);
    AddFace(mesh, -z, y, x, half, color);
    mesh.transparent = transparent;
    mesh.bounds = {Vec3{0}, half};
    std::vector<Mesh> meshes;
    // A braced list would copy the mesh, so it is moved in.
    meshes.push_back(std::move(mesh));
    return std::make_unique<Model>(std::move(meshes));
}

std::unique_ptr<Model> MakeCard(Vec2 size, Pixel color, bool transparent) {
    Mesh mesh;
    const Vec3 half{size * 0.5f, 0};
    AddFace(mesh, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, half, color);
    // The normal's -1 times a half depth of 0 gives a negative zero; this leaves a plain 0 in
    // every corner.
    for (Vertex& vertex : mesh.vertices) vertex.position.z = 0;
    mesh.transparent = transparent;
    mesh.bounds = {Vec3{0}, half};
    std::vector<Mesh> meshes;
    meshes.push_back(std::move(mesh));
    return std::make_unique<Model>(std::move(meshes));
}

// Both stay until the program ends: closing the context would unload the graphics driver, and what the driver still
// holds would then look lost to the leak checker.
Window& RenderTest::SharedWindow() {
    static Window* window = new Window(WindowSettings{.title = "render tests", .size = screen, .offscreen = true});
    return *window;
}

SceneRenderer& RenderTest::SharedRenderer() {
    static SceneRenderer* renderer = new SceneRenderer(SharedWindow());
    return *renderer;
}

RenderTest::RenderTest() : renderer(SharedRenderer()) {
    // The world gets the window's size, so that screen points match the pixels of the captured
    // picture.
    world->SetScreenSize(screen);
}

Camera& RenderTest::AddCamera(Vec3 position, Vec3 target) {
    SceneObject& object = SceneObject::Create("Camera");
    object.transform().SetPosition(position);
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.main = true;
    return camera;
}

// The component is handed a pointer to the model, which still belongs to the caller: keep it alive
// for as long as the mesh may be drawn.
MeshRenderer& RenderTest::AddMesh(const Model& model, Vec3 position, std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.transform().SetPosition(position);
    MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
    mesh.SetModel(&model);
    return mesh;
}

Image RenderTest::DrawAndCapture(DrawStats* stats) {
    const DrawStats drawn = renderer.Draw();
    if (stats) *stats = drawn;
    return renderer.Capture();
}

// Alpha is left out. The bytes widen to int before subtracting, so a negative difference does not
// wrap: (10, 200, 30) and (20, 180, 30) are 20 apart.
int ColorDistance(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace ink
