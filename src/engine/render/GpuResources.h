#pragma once

// The renderer's own things on the graphics card. Only the renderer includes this, for it brings in OpenGL ES.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/base/Math.h"
#include "engine/model/Mesh.h"

namespace ink::gpu {

/// A linked shader program and the places of its uniforms. Throws std::runtime_error with the compiler's words.
class Program {
public:
    Program() = default;
    Program(const char* name, std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment);

    void Use() const { glUseProgram(id); }
    GLint operator[](const char* uniform);
    void Set(const char* uniform, float v) { glUniform1f((*this)[uniform], v); }
    void Set(const char* uniform, int v) { glUniform1i((*this)[uniform], v); }
    void Set(const char* uniform, Vec2 v) { glUniform2fv((*this)[uniform], 1, &v.x); }
    void Set(const char* uniform, Vec3 v) { glUniform3fv((*this)[uniform], 1, &v.x); }
    void Set(const char* uniform, Vec4 v) { glUniform4fv((*this)[uniform], 1, &v.x); }
    void Set(const char* uniform, const Mat4& v) { glUniformMatrix4fv((*this)[uniform], 1, GL_FALSE, &v[0][0]); }

    GLuint id = 0;

private:
    std::unordered_map<std::string, GLint> places;
};

/// A render target: a colour texture and perhaps a depth texture.
struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    IVec2 size{0, 0};

    void Release();
    /// (Re)makes the target when its size changed. `sharedDepth` attaches another target's depth instead of its own.
    void Ensure(IVec2 wanted, GLenum format, bool ownDepth, GLuint sharedDepth = 0);
    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
    }
};

/// What each copy of a mesh brings to the lit program.
struct Instance {
    Mat4 model{1};
    Vec4 tint{1};
    Vec4 look{0};  // emission, plain
};

/// A mesh on the graphics card, laid out for the lit program, with its copies read from a shared instance buffer.
struct Mesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    const void* source = nullptr;  // the vertex data it was made from, to notice a different mesh at the same place
    size_t sourceSize = 0;
    int64_t lastUsed = 0;

    static Mesh Upload(std::span<const ink::Vertex> vertices, std::span<const uint32_t> indices, GLuint instanceBuffer);
    void Release() const;
};

/// The six planes of a view, for dropping what lies outside it.
struct Frustum {
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& viewProjection);
    bool Sees(const Bounds& box) const;
};

/// Straight alpha over what is there, or no blending.
void SetBlending(bool on);

}  // namespace ink::gpu
