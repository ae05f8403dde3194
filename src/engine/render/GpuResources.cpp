/*
 * Wraps the OpenGL ES objects that drawing needs: shader programs, render targets and meshes,
 * along with a visibility test for boxes and the blending state. The GL calls need a current
 * context. Targets and meshes are plain handles without destructors, so copies name the same
 * objects and Release() has to be called explicitly. Ensure() leaves a newly made framebuffer
 * bound, while Upload() ends with no vertex array bound.
 */
#include "engine/render/GpuResources.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace ink::gpu {

namespace {

GLuint CompileShader(GLenum kind, std::initializer_list<const char*> parts, const char* name) {
    const std::vector<const char*> sources(parts);
    const GLuint shader = glCreateShader(kind);
    // GL joins the parts into one source in the given order, so shared text can precede a shader's
    // own. Null lengths mean that each part ends at its terminating zero.
    glShaderSource(shader, GLsizei(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(fmt::format("The {} shader does not compile: {}", name, log));
    }
    return shader;
}

}  // namespace

Program::Program(const char* name, std::initializer_list<const char*> vertex,
                 std::initializer_list<const char*> fragment) {
    const GLuint v = CompileShader(GL_VERTEX_SHADER, vertex, name);
    const GLuint f = CompileShader(GL_FRAGMENT_SHADER, fragment, name);
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // Attached shaders live on until the program lets go of them, so deleting them here only gives
    // up these handles.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        throw std::runtime_error(fmt::format("The {} shader does not link: {}", name, log));
    }
}

GLint Program::operator[](const char* uniform) {
    // Each name is looked up once. A uniform that GL does not know is kept as -1, which the
    // glUniform calls silently ignore. Those calls act on the program in use, so Use() must come
    // before Set().
    auto [at, added] = places.try_emplace(uniform, -1);
    if (added) at->second = glGetUniformLocation(id, uniform);
    return at->second;
}

void Target::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteTextures(1, &color);
    // Only a depth texture of its own is ever stored here, so a shared one is left to its owner.
    if (depth) glDeleteTextures(1, &depth);
    *this = {};
}

void Target::Ensure(IVec2 wanted, GLenum format, bool ownDepth, GLuint sharedDepth) {
    // Only the size is compared, so format and depth arrangement stay as they were when the target
    // was made.
    if (size == wanted && framebuffer) return;
    Release();
    size = wanted;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // This storage is immutable, which is why a new size needs new textures and not just a new
    // allocation.
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (ownDepth) {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    } else if (sharedDepth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, sharedDepth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(fmt::format("A render target of {}x{} is not complete", size.x, size.y));
    }
}

Mesh Mesh::Upload(std::span<const ink::Vertex> vertices, std::span<const uint32_t> indices, GLuint instanceBuffer) {
    Mesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint count, GLenum type, bool normalized, size_t offset) {
        glEnableVertexAttribArray(index);
        // The pointer refers to whichever array buffer is bound at this moment, so the mesh's own
        // buffer must stay bound until its last attribute is set.
        glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, sizeof(ink::Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, false, offsetof(ink::Vertex, position));
    attribute(1, 3, GL_FLOAT, false, offsetof(ink::Vertex, normal));
    attribute(2, 2, GL_FLOAT, false, offsetof(ink::Vertex, uv));
    // Normalized bytes arrive in the shader as 0 to 1.
    attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(ink::Vertex, color));
    attribute(4, 1, GL_FLOAT, false, offsetof(ink::Vertex, glow));
    // The copies: a matrix in four columns, a tint and the look, once for each instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Locations 5 to 10 each read one Vec4 of 16 bytes, so the tint sits at offset 64 in location
    // 9 and the look at 80 in location 10. The order must match Instance.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(5 + i);
        glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(i * sizeof(Vec4)));
        glVertexAttribDivisor(5 + i, 1);
    }
    glGenBuffers(1, &gpu.indices);
    // The vertex array remembers this binding, so it has to be bound now and released before the
    // index buffer is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(indices.size());
    gpu.source = vertices.data();
    gpu.sourceSize = vertices.size();
    return gpu;
}

void Mesh::Release() const {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
}

Frustum::Frustum(const Mat4& viewProjection) {
    // Transposing makes the rows of the matrix available as m[0] to m[3]. A point is inside when
    // -w <= x <= w, and likewise for y and z, so each plane is the last row plus or minus another.
    // The z pair matches the camera's -1 to 1 depth range. The planes are not normalized, since
    // only the sign counts.
    const Mat4 m = glm::transpose(viewProjection);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool Frustum::Sees(const Bounds& box) const {
    for (const Vec4& plane : planes) {
        const Vec3 n{plane};
        // This is how far the box extends along the plane's normal. For the plane x >= -5 and a
        // half width of 2, a centre at -6 gives -6 + 5 + 2 = 1 and stays, while -8 gives -1 and is
        // dropped. Some boxes just outside a corner of the view still pass.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + plane.w + reach < 0) return false;
    }
    return true;
}

void SetBlending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0 leaves
        // 0.5, where the colour factors would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

}  // namespace ink::gpu
