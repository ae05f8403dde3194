#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/image/Texture.h"
#include "engine/model/Model.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"
#include "engine/render/OcclusionBuffer.h"
#include "engine/render/Outline.h"
#include "engine/render/PictureLevels.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Shaders.h"
#include "engine/render/Volume.h"
#include "engine/scene/World.h"

namespace ink {

using gpu::Frustum;
using gpu::Instance;
using gpu::Program;
using gpu::SetBlending;
using gpu::Target;
using GpuMesh = gpu::Mesh;

namespace {

/// Scenery is merged in squares of this many metres, so that culling still drops what is out of view.
constexpr float sceneryCell = 8;
/// The lamp maps cover a square of this many metres round the camera.
constexpr float lampReach = 96;
constexpr int lampMapSize = 256;  // texels a side of each half; the lit shader counts with it too
/// How much of a lamp's strength an indoor lamp gives, the room's own light being there as well.
constexpr float insideLampShare = 0.4f;
/// No more interiors than this are told apart in one picture.
constexpr int maxInteriors = 8;
/// A sampler's setting, and its value, that reads an sRGB picture as stored (the extension GL_EXT_texture_sRGB_decode).
constexpr GLenum textureSrgbDecode = 0x8A48;
constexpr GLint skipDecode = 0x8A4A;
/// The width in cells of the picture of occluders; its height follows the screen's shape.
constexpr int occlusionWidth = 256;
/// The solid things' depth is drawn first when they have at most one triangle for this many pixels of the picture:
/// on a software rasteriser a second pass costs more than the shading it saves only where triangles are many.
constexpr int pixelsPerTriangle = 24;

Vec3 ToLinear(Color c) {
    const auto channel = [](float v) {
        v = std::max(v, 0.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

Vec3 ToLinear(Vec3 c) {
    return ToLinear(Color{c.r, c.g, c.b});
}

/// The colour of a glowing black body, close enough for light: 2000 K is candle orange, 6500 K daylight white.
Vec3 ColorOfTemperature(float kelvin) {
    const float t = std::clamp(kelvin, 1000.0f, 15000.0f) / 100;
    float r = 1, g = 1, b = 1;
    if (t <= 66) {
        g = 0.3900816f * std::log(t) - 0.6318414f;
        b = t <= 19 ? 0 : 0.5432068f * std::log(t - 10) - 1.1962541f;
    } else {
        r = 1.2929362f * std::pow(t - 60, -0.1332047f);
        g = 1.1298909f * std::pow(t - 60, -0.0755148f);
    }
    return ToLinear(glm::clamp(Vec3{r, g, b}, 0.0f, 1.0f));
}

struct Lighting {
    Vec3 sunDirection{0.35f, 0.8f, -0.45f};
    Vec3 sunColor{0};
    Vec3 moonDirection{0, 1, 0};
    Vec3 moonColor{0};
    Vec3 skyAmbient{0};
    Vec3 groundAmbient{0};
    Vec3 zenith{0}, horizon{0}, ground{0};
    Vec3 sunGlow{0};
    Vec3 interiorLight{0};
    float day = 1;
    float fogDensity = 0.0035f;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t revision = 0;
    Lifetime life;
    std::shared_ptr<PictureLevels> levels;  // kept once the picture changes a part at a time
};

/// Sends one area of one level of a picture to the bound texture.
void SendArea(int level, const Image& image, const PixelRect& area) {
    const IVec2 size = area.max - area.min;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.Width());
    glTexSubImage2D(GL_TEXTURE_2D, level, area.min.x, area.min.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.Pixels()[size_t(area.min.y) * image.Width() + area.min.x]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// A picture's smaller levels are shrunk in main memory rather than by the library: on the software rasteriser its
// mipmapping compiles a program for each kind of picture size met, which costs far more than the shrinking.

/// Makes the bound texture's storage for a picture of `size` and all its smaller levels.
void MakeStorage(IVec2 size) {
    const int levels = 1 + int(std::floor(std::log2(float(std::max(size.x, size.y)))));
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_SRGB8_ALPHA8, size.x, size.y);
}

void SendLevel(int level, IVec2 size, const Pixel* pixels) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

/// Sends a picture that is not needed afterwards to the bound texture, level by level, each shrunk in the memory of
/// the one above it: sending it then takes no more memory than it holds.
void SendSpent(std::span<Pixel> pixels, IVec2 size) {
    MakeStorage(size);
    SendLevel(0, size, pixels.data());
    for (int level = 1; size.x > 1 || size.y > 1; ++level) {
        size = PictureLevels::HalveInPlace(pixels, size);
        SendLevel(level, size, pixels.data());
    }
}

/// One mesh and picture, and every copy of them in view.
struct InstanceGroup {
    GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    std::vector<Instance> instances;
    Bounds bounds;  // of all the copies
};

/// A see-through surface, drawn alone and in order.
struct SeeThrough {
    float distance = 0;
    GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    Instance instance;
    Bounds bounds;
};

/// Merged static scenery of one layer, picture and square.
struct SceneryBatch {
    GpuMesh mesh;
    const Texture* texture = nullptr;
    int layer = 0;
    Bounds bounds;
};

/// One lamp's pool in a lamp map.
struct LampCopy {
    Vec4 place{0};  // x, z, radius
    Vec3 color{0};
};

/// An outline whose mask is drawn, waiting to be laid over the graded picture.
struct PendingOutline {
    const Outline* outline = nullptr;
    size_t mask = 0;
    IVec2 corner{0}, size{0};  // pixels of the screen, from the bottom left
};

struct PairHash {
    size_t operator()(const std::pair<const void*, const void*>& key) const {
        return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
    }
};

}  // namespace

struct SceneRenderer::Pipeline {
    Pipeline();
    ~Pipeline();

    DrawStats Draw(IVec2 screen);
    void Present(Window& window);
    Image Capture();

private:
    void Forget();
    void PrepareLighting(RenderScene& scene);
    void PrepareLamps(RenderScene& scene, Vec3 around);
    void PrepareScenery(RenderScene& scene);
    void DrawCamera(RenderScene& scene, const Camera& camera);
    void PrepareOcclusion(RenderScene& scene, const Camera& camera, const Mat4& viewProjection);
    void DrawSky(const Mat4& viewProjection);
    void UseLit(const Mat4& viewProjection, Vec3 eye, const Lighting& light);
    void ChooseLit(const Bounds& area, GLuint texture);
    void DrawInstances(GpuMesh& mesh, GLuint texture, std::span<const Instance> instances);
    void DrawFlat(const DrawList& list, const Mat4& viewProjection, bool linearOutput);
    void DrawOutlineMask(const Outline& outline, const Camera& camera, const Mat4& viewProjection);
    void Grade(RenderScene& scene);
    void LayOutlines();
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    GLuint RenderIcon(const IconView& view);
    void Count(GLsizei indices, GLsizei instances = 1) {
        ++stats.drawCalls;
        stats.triangles += indices / 3 * instances;
    }

    /// The lit program for one kind of draw (see the shader's ROOMS and PICTURE), made when first needed.
    struct LitVariant {
        Program program;
        uint64_t generation = 0;  // of the view whose values it holds
        uint32_t rooms = ~0u;     // the interiors it tests, by their bits
    };
    std::map<std::pair<int, bool>, LitVariant> litVariants;
    struct LitView {
        Mat4 viewProjection{1};
        Vec3 eye{0};
        Lighting light;
    } litView;
    uint64_t litGeneration = 0;

    Program mask, sky, flat, flatScreen, lamp, grade, bright, blur, outline, copy;
    GLuint emptyArray = 0;
    GLuint instanceBuffer = 0;
    GLuint flatArray = 0, flatVertices = 0, flatIndices = 0;
    GLuint lampArray = 0, lampCorners = 0, lampInstances = 0;
    GLuint white = 0, black = 0;
    GLuint meshSampler = 0, flatSampler = 0, screenSampler = 0;
    GLuint storedSampler = 0;  // reads sRGB pictures without decoding them, where rawSamples
    bool rawSamples = false;

    Target world, finalPicture, bloomA, bloomB;
    Target lampMap;  // the lamps outside on the left half, those inside on the right, so that a pixel reads it once
    std::vector<Target> masks;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::vector<SceneryBatch> scenery;
    std::unordered_set<const MeshRenderer*> merged;
    uint32_t sceneryRevision = 0;
    Lifetime sceneLife;

    Lighting light;
    std::vector<Bounds> interiors;
    Vec4 lampArea{0};
    float lampWeight = 0;
    std::vector<PendingOutline> pendingOutlines;
    std::unordered_set<const Outline*> outlined;
    OcclusionBuffer occlusion;

    DrawStats stats;
    IVec2 screenSize{1, 1};
    int64_t frame = 0;
    int quality = 1;
    bool reportedError = false;
};

SceneRenderer::Pipeline::Pipeline() {
    using namespace shaders;
    mask = Program("mask", {header, litVertex}, {header, maskFragment});
    sky = Program("sky", {header, skyVertex}, {header, skyFragment});
    lamp = Program("lamp", {header, lampVertex}, {header, lampFragment});
    // Where the graphics library can read the world's picture as it is stored, the grade takes it so: smoothing its
    // edges works on brightness as the eye sees it anyway, and a software rasteriser filters such samples far faster.
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name && std::string_view(name) == "GL_EXT_texture_sRGB_decode") rawSamples = true;
    }
    const std::string gradeDefines = fmt::format("#define STORED_SAMPLES {}\n", rawSamples ? 1 : 0);
    grade = Program("grade", {header, fullScreenVertex}, {header, gradeDefines.c_str(), smoothing, gradeFragment});
    // Flat things in the world are lit in linear light; the interface is drawn on the screen in sRGB, from pictures
    // read as stored where that is possible.
    flat = Program("flat", {header, flatVertex},
                   {header, "#define LINEAR_OUTPUT 1\n#define STORED_SAMPLES 0\n", flatFragment});
    flatScreen = Program("flat on the screen", {header, flatVertex},
                         {header, "#define LINEAR_OUTPUT 0\n", gradeDefines.c_str(), flatFragment});
    bright = Program("bright", {header, fullScreenVertex}, {header, brightFragment});
    blur = Program("blur", {header, fullScreenVertex}, {header, blurFragment});
    outline = Program("outline", {header, fullScreenVertex}, {header, outlineFragment});
    copy = Program("copy", {header, fullScreenVertex}, {header, copyFragment});

    glGenVertexArrays(1, &emptyArray);
    glGenBuffers(1, &instanceBuffer);

    glGenVertexArrays(1, &flatArray);
    glBindVertexArray(flatArray);
    glGenBuffers(1, &flatVertices);
    glGenBuffers(1, &flatIndices);
    glBindBuffer(GL_ARRAY_BUFFER, flatVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndices);
    const auto flatAttribute = [](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    flatAttribute(0, 3, offsetof(DrawList::Vertex, position));
    flatAttribute(1, 2, offsetof(DrawList::Vertex, uv));
    flatAttribute(2, 4, offsetof(DrawList::Vertex, color));
    flatAttribute(3, 4, offsetof(DrawList::Vertex, box));
    flatAttribute(4, 4, offsetof(DrawList::Vertex, edge));

    glGenVertexArrays(1, &lampArray);
    glBindVertexArray(lampArray);
    glGenBuffers(1, &lampCorners);
    glBindBuffer(GL_ARRAY_BUFFER, lampCorners);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Each lamp is a copy of the square: its place and radius, and its colour.
    glGenBuffers(1, &lampInstances);
    glBindBuffer(GL_ARRAY_BUFFER, lampInstances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LampCopy), reinterpret_cast<const void*>(0));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(LampCopy),
                          reinterpret_cast<const void*>(offsetof(LampCopy, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    const auto plainTexture = [](Pixel pixel) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return id;
    };
    white = plainTexture({255, 255, 255, 255});
    black = plainTexture({0, 0, 0, 255});

    // Model pictures repeat (tiles); interface pictures stop at their edge so that neighbours in an atlas stay apart.
    // The screen's and the grade's samplers read sRGB pictures as stored where the library allows it.
    const auto makeSampler = [](GLint smaller, GLint wrap, bool stored) {
        GLuint id = 0;
        glGenSamplers(1, &id);
        glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, smaller);
        glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(id, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(id, GL_TEXTURE_WRAP_T, wrap);
        if (stored) glSamplerParameteri(id, textureSrgbDecode, skipDecode);
        return id;
    };
    meshSampler = makeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT, false);
    flatSampler = makeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE, false);
    screenSampler = makeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE, rawSamples);
    storedSampler = makeSampler(GL_LINEAR, GL_CLAMP_TO_EDGE, rawSamples);

    lampMap.Ensure({lampMapSize * 2, lampMapSize}, GL_RGBA8, false);
    bloomA.Ensure({1, 1}, GL_RGBA8, false);
    // The other variants of the lit program are made when first drawn with; this one shows at once that it compiles.
    ChooseLit({}, white);
}

SceneRenderer::Pipeline::~Pipeline() {
    Forget();
    for (Target* target : {&world, &finalPicture, &bloomA, &bloomB, &lampMap}) target->Release();
    for (Target& target : masks) target.Release();
    for (auto& [texture, gpu] : textures) glDeleteTextures(1, &gpu.id);
    for (auto& [key, variant] : litVariants) glDeleteProgram(variant.program.id);
    for (Program* program : {&mask, &sky, &flat, &flatScreen, &lamp, &grade, &bright, &blur, &outline, &copy}) {
        glDeleteProgram(program->id);
    }
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteVertexArrays(1, &flatArray);
    glDeleteVertexArrays(1, &lampArray);
    for (GLuint buffer : {instanceBuffer, flatVertices, flatIndices, lampCorners, lampInstances})
        glDeleteBuffers(1, &buffer);
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &black);
    glDeleteSamplers(1, &meshSampler);
    glDeleteSamplers(1, &flatSampler);
    glDeleteSamplers(1, &screenSampler);
    glDeleteSamplers(1, &storedSampler);
}

/// Drops everything that came from the last world: its models may be gone, and new ones may take their addresses.
void SceneRenderer::Pipeline::Forget() {
    for (auto& [mesh, gpu] : meshes) gpu.Release();
    meshes.clear();
    for (SceneryBatch& batch : scenery) batch.mesh.Release();
    scenery.clear();
    merged.clear();
}

GpuMesh& SceneRenderer::Pipeline::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes[&mesh];
    if (gpu.vertexArray && (gpu.source != mesh.vertices.data() || gpu.sourceSize != mesh.vertices.size())) {
        gpu.Release();
        gpu = {};
    }
    if (!gpu.vertexArray) gpu = GpuMesh::Upload(mesh.vertices, mesh.indices, instanceBuffer);
    gpu.lastUsed = frame;
    return gpu;
}

GLuint SceneRenderer::Pipeline::TextureFor(const Texture* texture) {
    if (!texture) return white;
    GpuTexture& gpu = textures[texture];
    if (gpu.id && gpu.life == texture->GetLifetime()) {
        if (gpu.revision == texture->Revision()) return gpu.id;
        // A picture being painted changes a little at a time: send only that part.
        if (const auto changed = texture->ChangedSince(gpu.revision); changed && !texture->Icon()) {
            gpu.revision = texture->Revision();
            if (changed->IsEmpty()) return gpu.id;
            const Image& image = texture->Pixels();
            glBindTexture(GL_TEXTURE_2D, gpu.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            SendArea(0, image, *changed);
            // The smaller levels too, a part at a time: making them all again would cost far more than the change.
            if (!gpu.levels) {
                gpu.levels = std::make_shared<PictureLevels>(image);
                for (size_t i = 0; i < gpu.levels->Levels().size(); ++i) {
                    const Image& level = gpu.levels->Levels()[i];
                    SendArea(int(i + 1), level, {IVec2{0}, level.Size()});
                }
            } else {
                const std::vector<PixelRect> parts = gpu.levels->Update(image, *changed);
                for (size_t i = 0; i < parts.size(); ++i) SendArea(int(i + 1), gpu.levels->Levels()[i], parts[i]);
            }
            return gpu.id;
        }
    }
    if (gpu.id) glDeleteTextures(1, &gpu.id);
    gpu = {0, texture->Revision(), texture->GetLifetime()};
    if (texture->Icon()) {
        gpu.id = RenderIcon(*texture->Icon());
        return gpu.id;
    }
    const Image& image = texture->Pixels();
    if (image.IsEmpty()) {
        gpu.id = 0;
        return white;
    }
    glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (Image spent = texture->Sent(); !spent.IsEmpty()) {
        SendSpent(spent.Pixels(), spent.Size());
        return gpu.id;
    }
    MakeStorage(image.Size());
    SendLevel(0, image.Size(), image.Pixels().data());
    const PictureLevels levels(image);
    for (size_t i = 0; i < levels.Levels().size(); ++i) {
        SendLevel(int(i + 1), levels.Levels()[i].Size(), levels.Levels()[i].Pixels().data());
    }
    return gpu.id;
}

DrawStats SceneRenderer::Pipeline::Draw(IVec2 screen) {
    ++frame;
    stats = {};
    screenSize = glm::max(screen, IVec2{1, 1});
    finalPicture.Ensure(screenSize, GL_RGBA8, false);
    if (!World::Exists()) {
        finalPicture.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return stats;
    }
    RenderScene& scene = Service<RenderScene>();
    if (scene.GetLifetime() != sceneLife) {
        Forget();
        sceneLife = scene.GetLifetime();
        sceneryRevision = scene.sceneryRevision - 1;
    }
    quality = std::clamp(scene.qualityLevel, 0, 1);
    const IVec2 worldSize = quality == 0 ? glm::max(screenSize / 2, IVec2{1, 1}) : screenSize;
    world.Ensure(worldSize, GL_SRGB8_ALPHA8, true);
    stats.resolution = worldSize;

    // Of the cameras that are no overlay, the deepest is shown; overlays deeper still are drawn over it.
    std::vector<const Camera*> cameras;
    const Camera* shown = nullptr;
    for (const Camera* camera : scene.All<Camera>()) {
        if (!camera->overlay && (!shown || camera->depth >= shown->depth)) shown = camera;
    }
    if (shown) {
        cameras.push_back(shown);
        std::vector<const Camera*> overlays;
        for (const Camera* camera : scene.All<Camera>()) {
            if (camera->overlay && camera->depth > shown->depth) overlays.push_back(camera);
        }
        std::stable_sort(overlays.begin(), overlays.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        cameras.insert(cameras.end(), overlays.begin(), overlays.end());
    }

    PrepareLighting(scene);
    PrepareScenery(scene);
    PrepareLamps(scene, shown ? shown->transform().Position() : Vec3{0});
    pendingOutlines.clear();
    outlined.clear();

    // The shown camera clears what it covers itself: all of the depth, and the colour under its background or sky.
    if (!shown) {
        world.Bind();
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) DrawCamera(scene, *camera);

    Grade(scene);
    LayOutlines();

    DrawList interface(DrawList::Space::Screen);
    scene.DrawingScreen.Raise(interface);
    finalPicture.Bind();
    DrawFlat(interface, glm::ortho(0.0f, float(screenSize.x), 0.0f, float(screenSize.y), -1.0f, 1.0f), false);

    // Meshes unused for a while belong to models that may be gone.
    if (frame % 300 == 0) {
        std::erase_if(meshes, [this](auto& entry) {
            if (frame - entry.second.lastUsed < 300) return false;
            entry.second.Release();
            return true;
        });
        std::erase_if(textures, [](auto& entry) {
            if (entry.second.life.IsAlive()) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    }
    glBindVertexArray(0);
    // A mistake in the calls above shows here; one report is enough to find it.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError) {
        reportedError = true;
        Log::Write(LogLevel::Fault, fmt::format("The graphics calls of a picture failed with error 0x{:x}", error));
    }
    return stats;
}

void SceneRenderer::Pipeline::PrepareLighting(RenderScene& scene) {
    // The stronger light is the sun, which the sky and the ambient light follow; the other is the moon.
    const Light* sun = nullptr;
    const Light* moon = nullptr;
    for (const Light* candidate : scene.All<Light>()) {
        if (!sun || candidate->intensity > sun->intensity) {
            moon = sun;
            sun = candidate;
        } else if (!moon || candidate->intensity > moon->intensity) {
            moon = candidate;
        }
    }
    light = {};
    const auto colorOf = [](const Light& l) {
        return ColorOfTemperature(l.colorTemperature) * ToLinear(l.color) * (l.intensity / Light::fullDaylight);
    };
    if (sun) {
        light.sunDirection = -sun->transform().Forward();
        light.day = Clamp01(sun->intensity / Light::fullDaylight);
        light.sunColor = colorOf(*sun) * 1.5f;
    } else {
        light.sunDirection = Normalized(Vec3{0.35f, 0.8f, -0.45f});
        light.sunColor = ColorOfTemperature(5000) * 1.5f;
    }
    // A sun below the horizon lights nothing, and it sets gently.
    light.sunColor *= glm::smoothstep(-0.05f, 0.12f, light.sunDirection.y);
    if (moon) {
        light.moonDirection = -moon->transform().Forward();
        light.moonColor = colorOf(*moon) * 1.5f * glm::smoothstep(-0.05f, 0.12f, light.moonDirection.y);
    }
    const float day = light.day;
    const float low = day * (1 - glm::smoothstep(0.0f, 0.4f, light.sunDirection.y));  // towards sunset
    light.skyAmbient = glm::mix(Vec3{0.05f, 0.06f, 0.11f}, Vec3{0.40f, 0.45f, 0.55f}, day);
    light.groundAmbient = glm::mix(Vec3{0.025f, 0.025f, 0.04f}, Vec3{0.30f, 0.25f, 0.19f}, day);
    light.zenith = glm::mix(ToLinear(Vec3{0.04f, 0.06f, 0.14f}), ToLinear(Vec3{0.30f, 0.56f, 0.93f}), day);
    light.horizon = glm::mix(ToLinear(Vec3{0.10f, 0.12f, 0.22f}), ToLinear(Vec3{0.74f, 0.86f, 0.96f}), day);
    light.horizon = glm::mix(light.horizon, ToLinear(Vec3{0.98f, 0.66f, 0.45f}), low * 0.8f);
    light.ground = glm::mix(ToLinear(Vec3{0.05f, 0.05f, 0.07f}), ToLinear(Vec3{0.55f, 0.52f, 0.48f}), day);
    light.sunGlow = light.sunColor * 0.6f;
    // At night the rooms lose the daylight from the windows: their own light turns warmer and dimmer, so that the
    // pools under the ceiling lamps, which count for more then, stand out.
    light.interiorLight = glm::mix(Vec3{0.36f, 0.28f, 0.19f}, Vec3{0.50f, 0.45f, 0.38f}, day);
    lampWeight = glm::mix(0.12f, 0.8f, 1 - day);

    interiors.clear();
    for (const Interior* interior : scene.All<Interior>()) {
        if (int(interiors.size()) == maxInteriors) break;
        interiors.push_back(interior->WorldBounds());
    }
}

void SceneRenderer::Pipeline::PrepareLamps(RenderScene& scene, Vec3 around) {
    // Snapped to whole texels' worth of metres so that pools do not shimmer while the camera moves.
    const float snap = 8;
    const Vec2 centre = glm::round(Vec2{around.x, around.z} / snap) * snap;
    const Vec2 corner = centre - lampReach * 0.5f;
    lampArea = {corner, 1 / lampReach, 1 / lampReach};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    lampMap.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scene.All<Lamp>().empty()) return;
    // All the pools of one map in one call.
    std::array<std::vector<LampCopy>, 2> copies;
    for (const Lamp* each : scene.All<Lamp>()) {
        const Vec3 at = each->transform().Position();
        bool inside = false;
        for (const Interior* interior : scene.All<Interior>()) inside |= interior->WorldBounds().Contains(at);
        // Ceiling lamps hang close together: at full strength their pools would add up to one even glare.
        const float share = inside ? insideLampShare : 1.0f;
        copies[inside ? 1 : 0].push_back({Vec4{at.x, at.z, std::max(each->radius, 0.01f), 0},
                                          ToLinear(each->color) * (std::max(each->intensity, 0.0f) * share / 4)});
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    lamp.Use();
    lamp.Set("area", lampArea);
    glBindVertexArray(lampArray);
    glBindBuffer(GL_ARRAY_BUFFER, lampInstances);
    for (int side = 0; side < 2; ++side) {
        if (copies[side].empty()) continue;
        glViewport(side * lampMapSize, 0, lampMapSize, lampMapSize);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(copies[side].size() * sizeof(LampCopy)), copies[side].data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(copies[side].size()));
        Count(6, GLsizei(copies[side].size()));
    }
    glDisable(GL_BLEND);
}

void SceneRenderer::Pipeline::PrepareScenery(RenderScene& scene) {
    if (scene.sceneryRevision == sceneryRevision) return;
    sceneryRevision = scene.sceneryRevision;
    for (SceneryBatch& batch : scenery) batch.mesh.Release();
    scenery.clear();
    merged.clear();

    struct Builder {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        std::optional<Bounds> bounds;
    };
    std::map<std::tuple<const Texture*, int, int, int>, Builder> builders;
    for (const MeshRenderer* renderer : scene.All<MeshRenderer>()) {
        const Model* model = renderer->GetModel();
        if (!renderer->IsStatic() || !model || renderer->GetMaterial() || renderer->HasSlotMaterials()) continue;
        const Color tint = renderer->GetColor();
        if (tint.a < 1) continue;
        if (std::any_of(model->Meshes().begin(), model->Meshes().end(), [](const Mesh& m) { return m.transparent; })) {
            continue;
        }
        merged.insert(renderer);
        const Mat4& matrix = renderer->transform().Matrix();
        const glm::mat3 turn{matrix};
        const Vec3 position = renderer->transform().Position();
        const int cellX = int(std::floor(position.x / sceneryCell));
        const int cellZ = int(std::floor(position.z / sceneryCell));
        for (const Mesh& mesh : model->Meshes()) {
            const Texture* picture = renderer->GetTexture() ? renderer->GetTexture() : mesh.texture;
            Builder& builder = builders[{picture, renderer->object().Layer(), cellX, cellZ}];
            const auto first = uint32_t(builder.vertices.size());
            for (Vertex vertex : mesh.vertices) {
                vertex.position = Vec3{matrix * Vec4{vertex.position, 1}};
                vertex.normal = Normalized(turn * vertex.normal);
                const float channels[] = {tint.r, tint.g, tint.b, tint.a};
                for (int c = 0; c < 4; ++c) {
                    vertex.color[c] = uint8_t(std::clamp(float(vertex.color[c]) * channels[c] + 0.5f, 0.0f, 255.0f));
                }
                builder.vertices.push_back(vertex);
            }
            for (const uint32_t index : mesh.indices) builder.indices.push_back(first + index);
            const Bounds placed = mesh.bounds.Transformed(matrix);
            if (builder.bounds) {
                builder.bounds->Encapsulate(placed);
            } else {
                builder.bounds = placed;
            }
        }
    }
    for (auto& [key, builder] : builders) {
        if (builder.indices.empty()) continue;
        SceneryBatch batch;
        batch.mesh = GpuMesh::Upload(builder.vertices, builder.indices, instanceBuffer);
        batch.texture = std::get<0>(key);
        batch.layer = std::get<1>(key);
        batch.bounds = builder.bounds.value_or(Bounds{});
        scenery.push_back(batch);
    }
}

/// Keeps the view's values for the lit programs, which take them on their next draw, and binds their pictures.
void SceneRenderer::Pipeline::UseLit(const Mat4& viewProjection, Vec3 eye, const Lighting& l) {
    litView = {viewProjection, eye, l};
    ++litGeneration;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lampMap.color);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, meshSampler);
}

/// Each pixel's test for being indoors is the lit program's dearest part on a software rasteriser, and a draw seldom
/// reaches more than one interior: the program chosen tests only those that `area` meets, none at all for a draw
/// wholly in one, and leaves out the picture of a draw in plain colours. The picture is the same as with all of them.
void SceneRenderer::Pipeline::ChooseLit(const Bounds& area, GLuint texture) {
    uint32_t chosen = 0;
    int rooms = 0;
    for (size_t i = 0; i < interiors.size(); ++i) {
        const Bounds& room = interiors[i];
        if (glm::all(glm::greaterThanEqual(area.Min(), room.Min())) &&
            glm::all(glm::lessThanEqual(area.Max(), room.Max()))) {
            chosen = 0;
            rooms = -1;
            break;
        }
        if (room.Intersects(area)) {
            chosen |= 1u << i;
            ++rooms;
        }
    }
    const int variantRooms = rooms <= 2 ? rooms : maxInteriors;
    const bool picture = texture != white;
    auto [at, added] = litVariants.try_emplace({variantRooms, picture});
    LitVariant& variant = at->second;
    if (added) {
        const std::string defines =
            fmt::format("#define ROOMS {}\n#define PICTURE {}\n", variantRooms, picture ? 1 : 0);
        variant.program = Program("lit", {shaders::header, shaders::litVertex},
                                  {shaders::header, defines.c_str(), shaders::litFragment});
    }
    Program& lit = variant.program;
    lit.Use();
    if (variant.generation != litGeneration) {
        variant.generation = litGeneration;
        const Lighting& l = litView.light;
        lit.Set("viewProjection", litView.viewProjection);
        lit.Set("picture", 0);
        lit.Set("lamps", 1);
        lit.Set("sunDirection", Normalized(l.sunDirection));
        lit.Set("sunColor", l.sunColor);
        lit.Set("moonDirection", Normalized(l.moonDirection));
        lit.Set("moonColor", l.moonColor);
        lit.Set("skyAmbient", l.skyAmbient);
        lit.Set("groundAmbient", l.groundAmbient);
        lit.Set("interiorLight", l.interiorLight);
        lit.Set("lampArea", lampArea);
        lit.Set("lampWeight", lampWeight);
        lit.Set("cameraPosition", litView.eye);
        lit.Set("fogColor", l.horizon);
        lit.Set("fogDensity", l.fogDensity);
        variant.rooms = ~0u;
    }
    if (variantRooms <= 0 || chosen == variant.rooms) return;
    variant.rooms = chosen;
    std::array<Vec3, maxInteriors> lows{}, highs{};
    int count = 0;
    for (size_t i = 0; i < interiors.size(); ++i) {
        if (!(chosen & (1u << i))) continue;
        lows[count] = interiors[i].Min();
        highs[count] = interiors[i].Max();
        ++count;
    }
    lit.Set("interiorCount", count);
    glUniform3fv(lit["interiorMin"], variantRooms, &lows[0].x);
    glUniform3fv(lit["interiorMax"], variantRooms, &highs[0].x);
}

void SceneRenderer::Pipeline::DrawInstances(GpuMesh& mesh, GLuint texture, std::span<const Instance> instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(mesh.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    Count(mesh.indexCount, GLsizei(instances.size()));
}

void SceneRenderer::Pipeline::DrawSky(const Mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.Use();
    sky.Set("inverseViewProjection", glm::inverse(viewProjection));
    sky.Set("zenith", light.zenith);
    sky.Set("horizon", light.horizon);
    sky.Set("ground", light.ground);
    sky.Set("sunDirection", Normalized(light.sunDirection));
    sky.Set("sunGlow", light.sunGlow);
    sky.Set("starlight", glm::smoothstep(0.35f, 0.0f, light.day));
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Pipeline::DrawCamera(RenderScene& scene, const Camera& camera) {
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Frustum frustum(viewProjection);
    const Vec3 eye = camera.transform().Position();
    const LayerMask layers = camera.cullingMask;
    // Models' bounds hold all that they draw, so solid things may be left out behind occluders; flat things keep to
    // the frustum, as text and particles may spill a little beyond theirs.
    PrepareOcclusion(scene, camera, viewProjection);
    const auto sees = [&](const Bounds& bounds) { return frustum.Sees(bounds) && !occlusion.Hides(bounds); };

    // First gather, which may upload pictures and draw icons; then draw.
    std::vector<InstanceGroup> groups;
    std::unordered_map<std::pair<const void*, const void*>, size_t, PairHash> groupOf;
    std::vector<SeeThrough> seeThrough;
    for (const MeshRenderer* renderer : scene.All<MeshRenderer>()) {
        const Model* model = renderer->GetModel();
        if (!model || merged.contains(renderer) || !layers.Contains(renderer->object().Layer())) continue;
        const Bounds placed = renderer->WorldBounds();
        if (!sees(placed)) continue;
        const Mat4& matrix = renderer->transform().Matrix();
        for (const Mesh& mesh : model->Meshes()) {
            const Material* material = renderer->GetMaterial();
            if (!material && !mesh.slot.empty()) material = renderer->GetSlotMaterial(mesh.slot);
            Color tint = renderer->GetColor();
            const Texture* picture = renderer->GetTexture() ? renderer->GetTexture() : mesh.texture;
            Instance instance{matrix, {}, {}};
            if (material) {
                tint = tint * material->Tint();
                if (material->texture) {
                    picture = material->texture;
                } else if (material->plain) {
                    picture = nullptr;
                }
                instance.look = {material->Emission(), material->plain ? 1 : 0, 0, 0};
            }
            instance.tint = {tint.r, tint.g, tint.b, tint.a};
            GpuMesh& gpu = MeshFor(mesh);
            const GLuint texture = TextureFor(picture);
            if (mesh.transparent || tint.a < 0.999f) {
                const Vec3 centre = Vec3{matrix * Vec4{mesh.bounds.center, 1}};
                seeThrough.push_back({glm::distance(centre, eye), &gpu, texture, instance, placed});
                continue;
            }
            const auto [at, added] = groupOf.try_emplace({&mesh, picture}, groups.size());
            if (added) groups.push_back({&gpu, texture, {}, placed});
            groups[at->second].instances.push_back(instance);
            groups[at->second].bounds.Encapsulate(placed);
        }
    }
    // Solid things go from near to far, so that hidden parts are not shaded at all.
    std::vector<std::pair<SceneryBatch*, GLuint>> sceneryInView;
    for (SceneryBatch& batch : scenery) {
        if (layers.Contains(batch.layer) && sees(batch.bounds)) {
            sceneryInView.emplace_back(&batch, TextureFor(batch.texture));
        }
    }
    const auto nearness = [eye](const Bounds& bounds) {
        return glm::distance(glm::clamp(eye, bounds.Min(), bounds.Max()), eye);
    };
    std::stable_sort(sceneryInView.begin(), sceneryInView.end(), [&](const auto& a, const auto& b) {
        return nearness(a.first->bounds) < nearness(b.first->bounds);
    });
    std::stable_sort(groups.begin(), groups.end(), [&](const InstanceGroup& a, const InstanceGroup& b) {
        return glm::distance(Vec3{a.instances[0].model[3]}, eye) < glm::distance(Vec3{b.instances[0].model[3]}, eye);
    });
    DrawList shadows(DrawList::Space::World);
    for (ContactShadow* shadow : scene.All<ContactShadow>()) {
        const Vec3 at = shadow->transform().Position();
        if (!layers.Contains(shadow->object().Layer()) || !frustum.Sees({at, Vec3{2.5f}})) continue;
        shadow->Draw(shadows);
    }
    // What is blended comes after the solid things: see-through surfaces and flat things together, by their order
    // (surfaces have 0) and then from far to near. Flat things in a row share their batches.
    struct Blended {
        int order = 0;
        float distance = 0;
        FlatRenderer* flat = nullptr;
        const SeeThrough* surface = nullptr;
    };
    std::vector<Blended> blended;
    for (const SeeThrough& surface : seeThrough) blended.push_back({0, surface.distance, nullptr, &surface});
    for (FlatRenderer* renderer : scene.All<FlatRenderer>()) {
        if (!layers.Contains(renderer->object().Layer())) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (frustum.Sees(bounds))
            blended.push_back({renderer->sortingOrder, glm::distance(bounds.center, eye), renderer});
    }
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    struct Step {
        const SeeThrough* surface = nullptr;
        std::unique_ptr<DrawList> flats;
    };
    std::vector<Step> steps;
    for (const Blended& item : blended) {
        if (item.surface) {
            steps.push_back({item.surface, nullptr});
            continue;
        }
        if (steps.empty() || !steps.back().flats)
            steps.push_back({nullptr, std::make_unique<DrawList>(DrawList::Space::World)});
        steps.back().flats->SetTransform(item.flat->transform().Matrix());
        item.flat->Draw(*steps.back().flats, camera);
    }
    for (const DrawList::Batch& batch : shadows.Batches()) TextureFor(batch.texture);
    for (const Step& step : steps) {
        if (!step.flats) continue;
        for (const DrawList::Batch& batch : step.flats->Batches()) TextureFor(batch.texture);
    }
    // An overlay with nothing in view would only clear the depth, a whole pass over the picture for nothing.
    if (camera.overlay && sceneryInView.empty() && groups.empty() && steps.empty() && shadows.Batches().empty()) return;

    world.Bind();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);  // clearing obeys the mask
    // The stencil, which nothing uses, is cleared with the depth that shares its pixels: the whole of each pixel is
    // then written at once instead of its depth beside the stencil kept.
    if (camera.overlay) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.background) {
        const Vec3 background = ToLinear(*camera.background);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Fronts are clockwise to the viewer.
    glFrontFace(GL_CW);
    const Instance identity;
    // Near to far still leaves a view through a shop front shading most pixels twice. Where the solid things are few
    // triangles for the pixels they cover, their depth is laid first, without colour, so that each pixel is shaded
    // once; the picture is the same, since the lit program places every corner exactly as the mask program does.
    GLsizei solidTriangles = 0;
    for (auto& [batch, texture] : sceneryInView) solidTriangles += batch->mesh.indexCount / 3;
    for (const InstanceGroup& group : groups) {
        solidTriangles += group.mesh->indexCount / 3 * GLsizei(group.instances.size());
    }
    const bool depthFirst = solidTriangles > 0 && solidTriangles <= world.size.x * world.size.y / pixelsPerTriangle;
    if (depthFirst) {
        const DrawStats shaded = stats;
        mask.Use();
        mask.Set("viewProjection", viewProjection);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (auto& [batch, texture] : sceneryInView) DrawInstances(batch->mesh, white, std::span(&identity, 1));
        for (InstanceGroup& group : groups) DrawInstances(*group.mesh, white, group.instances);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        stats.depthCalls += stats.drawCalls - shaded.drawCalls;
        stats.drawCalls = shaded.drawCalls;
        stats.triangles = shaded.triangles;
        glDepthMask(GL_FALSE);
    }
    UseLit(viewProjection, eye, light);
    for (auto& [batch, texture] : sceneryInView) {
        ChooseLit(batch->bounds, texture);
        DrawInstances(batch->mesh, texture, std::span(&identity, 1));
    }
    for (InstanceGroup& group : groups) {
        ChooseLit(group.bounds, group.texture);
        DrawInstances(*group.mesh, group.texture, group.instances);
    }
    glDepthMask(GL_TRUE);
    // The sky only where nothing solid is, which saves shading most of the screen twice.
    if (!camera.overlay && !camera.background) DrawSky(viewProjection);

    if (!shadows.Batches().empty()) {
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
        glDisable(GL_CULL_FACE);
        DrawFlat(shadows, viewProjection, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    bool litInUse = false;
    for (const Step& step : steps) {
        if (step.surface) {
            glEnable(GL_CULL_FACE);
            SetBlending(true);
            if (!litInUse) UseLit(viewProjection, eye, light);
            litInUse = true;
            ChooseLit(step.surface->bounds, step.surface->texture);
            DrawInstances(*step.surface->mesh, step.surface->texture, std::span(&step.surface->instance, 1));
        } else if (!step.flats->Batches().empty()) {
            glDisable(GL_CULL_FACE);
            DrawFlat(*step.flats, viewProjection, true);
            litInUse = false;
        }
    }
    glDepthMask(GL_TRUE);
    SetBlending(false);

    for (const Outline* each : scene.All<Outline>()) {
        if (!outlined.contains(each)) DrawOutlineMask(*each, camera, viewProjection);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

/// Overlays draw over the world, so the world's occluders hide nothing of theirs.
void SceneRenderer::Pipeline::PrepareOcclusion(RenderScene& scene, const Camera& camera, const Mat4& viewProjection) {
    const IVec2 cells{occlusionWidth, std::max(occlusionWidth * world.size.y / std::max(world.size.x, 1), 1)};
    occlusion.Reset(viewProjection, cells);
    if (camera.overlay) return;
    for (const Occluder* occluder : scene.All<Occluder>()) {
        if (!camera.cullingMask.Contains(occluder->object().Layer())) continue;
        if (const std::optional<Bounds> box = occluder->SolidBox())
            occlusion.AddBox(*box, occluder->transform().Matrix());
    }
}

void SceneRenderer::Pipeline::DrawFlat(const DrawList& list, const Mat4& viewProjection, bool linearOutput) {
    if (list.Batches().empty()) return;
    std::vector<GLuint> pictures;
    std::vector<uint32_t> indices;
    for (const DrawList::Batch& batch : list.Batches()) {
        pictures.push_back(TextureFor(batch.texture));
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    }
    if (!linearOutput) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
    }
    SetBlending(true);
    Program& program = linearOutput ? flat : flatScreen;
    program.Use();
    program.Set("viewProjection", viewProjection);
    program.Set("picture", 0);
    glBindVertexArray(flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, flatVertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.Vertices().size_bytes()), list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, linearOutput ? flatSampler : screenSampler);
    size_t offset = 0;
    for (size_t i = 0; i < list.Batches().size(); ++i) {
        const auto count = GLsizei(list.Batches()[i].indices.size());
        glBindTexture(GL_TEXTURE_2D, pictures[i]);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
        Count(count);
        offset += size_t(count);
    }
    glBindSampler(0, 0);
    SetBlending(false);
}

void SceneRenderer::Pipeline::DrawOutlineMask(const Outline& line, const Camera& camera, const Mat4& viewProjection) {
    std::vector<const MeshRenderer*> renderers;
    std::optional<Bounds> bounds;
    for (const MeshRenderer* renderer : line.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->GetModel()) continue;
        if (!camera.cullingMask.Contains(renderer->object().Layer())) continue;
        renderers.push_back(renderer);
        const Bounds placed = renderer->WorldBounds();
        if (bounds) {
            bounds->Encapsulate(placed);
        } else {
            bounds = placed;
        }
    }
    if (renderers.empty() || !Frustum(viewProjection).Sees(*bounds)) return;
    outlined.insert(&line);

    // Where on the screen it lies, to keep the line's pass small.
    Vec2 low{1e9f}, high{-1e9f};
    bool behind = false;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        const Vec4 clip = viewProjection * Vec4{bounds->center + bounds->extents * sign, 1};
        if (clip.w <= 0.001f) {
            behind = true;
            break;
        }
        const Vec2 ndc = Vec2{clip} / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    const float width = std::max(line.width * float(screenSize.y) / 1080.0f, 1.0f);
    IVec2 corner{0}, size = screenSize;
    if (!behind) {
        const Vec2 screen{screenSize};
        const Vec2 from = glm::clamp((low * 0.5f + 0.5f) * screen - width - 2.0f, Vec2{0}, screen);
        const Vec2 to = glm::clamp((high * 0.5f + 0.5f) * screen + width + 2.0f, Vec2{0}, screen);
        corner = IVec2{glm::floor(from)};
        size = IVec2{glm::ceil(to)} - corner;
        if (size.x <= 0 || size.y <= 0) return;
    }

    const size_t slot = pendingOutlines.size();
    if (masks.size() <= slot) masks.resize(slot + 1);
    Target& target = masks[slot];
    if (target.size != world.size) target.Release();
    target.Ensure(world.size, GL_RGBA8, false, world.depth);
    target.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    mask.Use();
    mask.Set("viewProjection", viewProjection);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (int pass = 0; pass < 2; ++pass) {
        // Red: the whole shape, through anything. Green: only where it is in front.
        glColorMask(pass == 0, pass == 1, GL_FALSE, GL_FALSE);
        if (pass == 0) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -4);
        }
        for (const MeshRenderer* renderer : renderers) {
            const Instance instance{renderer->transform().Matrix(), Vec4{1}, Vec4{0}};
            for (const Mesh& mesh : renderer->GetModel()->Meshes()) {
                DrawInstances(MeshFor(mesh), white, std::span(&instance, 1));
            }
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    pendingOutlines.push_back({&line, slot, corner, size});
    world.Bind();
}

void SceneRenderer::Pipeline::Grade(RenderScene& scene) {
    const VolumeProfile* profile = nullptr;
    if (!scene.All<Volume>().empty()) profile = scene.All<Volume>().back()->profile;
    const VolumeProfile plain;
    const VolumeProfile& grading = profile ? *profile : plain;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlending(false);
    glBindVertexArray(emptyArray);
    GLuint glow = black;
    if (grading.bloom > 0) {
        const IVec2 small = glm::max(world.size / 4, IVec2{1, 1});
        bloomA.Ensure(small, GL_RGBA8, false);
        bloomB.Ensure(small, GL_RGBA8, false);
        bloomA.Bind();
        bright.Use();
        bright.Set("world", 0);
        bright.Set("texel", Vec2{1.0f} / Vec2{world.size});
        glBindTexture(GL_TEXTURE_2D, world.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Count(3);
        blur.Use();
        blur.Set("source", 0);
        for (int pass = 0; pass < 2; ++pass) {
            (pass == 0 ? bloomB : bloomA).Bind();
            blur.Set("step", pass == 0 ? Vec2{1.0f / float(small.x), 0} : Vec2{0, 1.0f / float(small.y)});
            glBindTexture(GL_TEXTURE_2D, pass == 0 ? bloomA.color : bloomB.color);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            Count(3);
        }
        glow = bloomA.color;
    }
    finalPicture.Bind();
    grade.Use();
    grade.Set("world", 0);
    grade.Set("glow", 1);
    grade.Set("texel", Vec2{1.0f} / Vec2{world.size});
    grade.Set("smoothEdges", quality >= 1 ? 1 : 0);
    grade.Set("exposure", std::exp2(grading.exposure));
    grade.Set("contrast", grading.contrast);
    grade.Set("saturation", grading.saturation);
    grade.Set("tint", ToLinear(grading.tint));
    grade.Set("vignette", Clamp01(grading.vignette));
    grade.Set("bloom", grading.bloom);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, world.color);
    glBindSampler(0, storedSampler);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindSampler(0, 0);
    Count(3);
}

void SceneRenderer::Pipeline::LayOutlines() {
    if (pendingOutlines.empty()) return;
    finalPicture.Bind();
    SetBlending(true);
    glEnable(GL_SCISSOR_TEST);
    outline.Use();
    outline.Set("mask", 0);
    outline.Set("screenSize", Vec2{screenSize});
    glBindVertexArray(emptyArray);
    for (const PendingOutline& pending : pendingOutlines) {
        const Outline& line = *pending.outline;
        glScissor(pending.corner.x, pending.corner.y, pending.size.x, pending.size.y);
        outline.Set("lineColor", Vec4{line.color.r, line.color.g, line.color.b, line.color.a});
        outline.Set("width", std::max(line.width * float(screenSize.y) / 1080.0f, 1.0f));
        outline.Set("mode", int(line.mode));
        glBindTexture(GL_TEXTURE_2D, masks[pending.mask].color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Count(3);
    }
    glDisable(GL_SCISSOR_TEST);
    SetBlending(false);
}

GLuint SceneRenderer::Pipeline::RenderIcon(const IconView& view) {
    if (!view.model) return white;
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const DrawStats saved = stats;

    // Drawn at twice the size and halved, for smooth edges.
    const int side = std::clamp(view.size, 1, 2048);
    Target large;
    large.Ensure({side * 2, side * 2}, GL_SRGB8_ALPHA8, true);
    large.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The view turns by the camera's yaw and pitch; the model's bounds are fitted into it from all sides.
    const Quat turn = FromEuler({view.pitch, view.yaw, 0});
    const Mat4 orientation = glm::mat4_cast(glm::inverse(turn));
    const Bounds& bounds = view.model->GetBounds();
    Vec3 low{1e9f}, high{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        const Vec3 seen = Vec3{orientation * Vec4{bounds.center + bounds.extents * sign - bounds.center, 1}};
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    const float half = std::max(std::max(high.x - low.x, high.y - low.y) * 0.5f * 1.04f, 0.001f);
    const Vec2 middle = (Vec2{low} + Vec2{high}) * 0.5f;
    const Mat4 projection =
        glm::orthoLH_NO(middle.x - half, middle.x + half, middle.y - half, middle.y + half, low.z - 1, high.z + 1);
    const Mat4 viewProjection = projection * orientation * glm::translate(Mat4{1}, -bounds.center);

    Lighting studio;
    studio.sunDirection = Normalized(turn * Vec3{-0.5f, 0.8f, -0.6f});
    studio.sunColor = ColorOfTemperature(5200) * 1.3f;
    studio.skyAmbient = {0.5f, 0.52f, 0.58f};
    studio.groundAmbient = {0.32f, 0.28f, 0.24f};
    studio.fogDensity = 0;
    const auto savedInteriors = std::move(interiors);
    interiors.clear();
    const float savedLampWeight = std::exchange(lampWeight, 0.0f);

    std::vector<std::pair<const Mesh*, GLuint>> parts;
    for (const Mesh& mesh : view.model->Meshes()) {
        // An icon's own model may show other icons, but never itself.
        parts.emplace_back(&mesh, mesh.texture && mesh.texture->Icon() ? white : TextureFor(mesh.texture));
    }
    large.Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    UseLit(viewProjection, bounds.center - Vec3{glm::inverse(orientation)[2]} * 10.0f, studio);
    const Instance identity;
    for (auto& [mesh, texture] : parts) {
        SetBlending(mesh->transparent);
        glDepthMask(mesh->transparent ? GL_FALSE : GL_TRUE);
        ChooseLit(mesh->bounds, texture);
        DrawInstances(MeshFor(*mesh), texture, std::span(&identity, 1));
    }
    SetBlending(false);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    interiors = savedInteriors;
    lampWeight = savedLampWeight;

    // Halved in main memory, as the smaller levels are made: each two by two pixels averaged in linear light. Then
    // turned upside down, since a picture's first row is its top and a render target's its bottom.
    Image drawn(large.size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, large.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, large.size.x, large.size.y, GL_RGBA, GL_UNSIGNED_BYTE, drawn.Pixels().data());
    large.Release();
    const IVec2 halved = PictureLevels::HalveInPlace(drawn.Pixels(), drawn.Size());
    const std::span<Pixel> rows = drawn.Pixels().first(size_t(halved.x) * halved.y);
    for (int y = 0; y < halved.y / 2; ++y) {
        std::swap_ranges(rows.begin() + ptrdiff_t(y) * halved.x, rows.begin() + ptrdiff_t(y + 1) * halved.x,
                         rows.begin() + ptrdiff_t(halved.y - 1 - y) * halved.x);
    }
    GLuint icon = 0;
    glGenTextures(1, &icon);
    glBindTexture(GL_TEXTURE_2D, icon);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SendSpent(rows, halved);

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    stats = saved;
    return icon;
}

void SceneRenderer::Pipeline::Present(Window& window) {
    const IVec2 size = window.Size();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalPicture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glBlitFramebuffer(0, 0, finalPicture.size.x, finalPicture.size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      finalPicture.size == size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window.Swap();
}

Image SceneRenderer::Pipeline::Capture() {
    if (!finalPicture.framebuffer) return {};
    const IVec2 size = finalPicture.size;
    std::vector<Pixel> rows(size_t(size.x) * size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalPicture.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The graphics card counts rows from the bottom; a picture from the top.
    Image image(size);
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(rows.begin() + ptrdiff_t(size_t(size.y - 1 - y) * size.x), size.x, &image.At(0, y));
    }
    return image;
}

SceneRenderer::SceneRenderer(Window& target) : window(target), pipeline(std::make_unique<Pipeline>()) {}

SceneRenderer::~SceneRenderer() = default;

DrawStats SceneRenderer::Draw() {
    return pipeline->Draw(World::Exists() ? World::Current().ScreenSize() : window.Size());
}

void SceneRenderer::Present() {
    pipeline->Present(window);
}

void SceneRenderer::Finish() {
    glFinish();
}

Image SceneRenderer::Capture() {
    return pipeline->Capture();
}

}  // namespace ink
