#include "desktop/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "desktop/text/FontSet.h"
#include "desktop/text/GlyphAtlas.h"
#include "desktop/ui/UiFrameBuilder.h"
#include "desktop/ui/UiMesh.h"
#include "desktop/gfx/Gl.h"
#include "desktop/gfx/GlProgram.h"
#include "engine/core/Log.h"

namespace desktop {

namespace {

const char* const VERTEX_SHADER = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Solid shapes carry u < 0; glyphs take their coverage from the atlas.
const char* const FRAGMENT_SHADER = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = vUv.x < 0.0 ? 1.0 : texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// A picture of a render texture: the texture tinted by the vertex colour.
const char* const PICTURE_FRAGMENT_SHADER = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// The GL state Draw changes, put back before it returns.
struct SavedState {
    GLint program = 0, vao = 0, arrayBuffer = 0, activeTexture = 0, texture = 0, unpackAlignment = 4;
    GLint viewport[4] = {}, scissor[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0, blendEqRgb = 0, blendEqAlpha = 0;
    GLboolean blend = GL_FALSE, depthTest = GL_FALSE, cull = GL_FALSE, scissorTest = GL_FALSE, depthMask = GL_TRUE;

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    }
    static void Toggle(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        Toggle(GL_BLEND, blend);
        Toggle(GL_DEPTH_TEST, depthTest);
        Toggle(GL_CULL_FACE, cull);
        Toggle(GL_SCISSOR_TEST, scissorTest);
        glDepthMask(depthMask);
    }
};

}  // namespace

struct UiRenderer::Impl {
    std::shared_ptr<FontSet> fonts;
    GlyphAtlas atlas;
    UiFrameBuilder builder;
    UiMesh mesh;
    GlProgram program, pictureProgram;
    GLuint vao = 0, vbo = 0, texture = 0;
    GLint screenUniform = -1, atlasUniform = -1, pictureScreenUniform = -1, pictureUniform = -1;
    TextureSource textures;
    std::size_t vboCapacity = 0;
    bool ready = false, failed = false;

    explicit Impl(std::shared_ptr<FontSet> f) : fonts(std::move(f)), atlas(fonts->font()), builder(atlas, fonts->font()) {}

    ~Impl() {
        // At exit the context may already be gone, and GL calls without one abort: its objects
        // went with it then.
        if (!ready || !Gl::HasContext()) return;
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &texture);
    }

    bool Create() {
        if (ready || failed) return ready;
        failed = true;
        if (!program.Build("ui", VERTEX_SHADER, FRAGMENT_SHADER)) {
            engine::Log::Error("ui: no UI drawn without its shader program / 界面着色器不可用");
            return false;
        }
        screenUniform = program.Uniform("uScreen");
        atlasUniform = program.Uniform("uAtlas");
        // Without it the rest of the UI still draws; only pictures of render textures are left out.
        if (pictureProgram.Build("ui picture", VERTEX_SHADER, PICTURE_FRAGMENT_SHADER)) {
            pictureScreenUniform = pictureProgram.Uniform("uScreen");
            pictureUniform = pictureProgram.Uniform("uAtlas");
        }
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
        glGenTextures(1, &texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
        atlas.ClearDirty();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        failed = false;
        ready = true;
        return true;
    }

    void UploadAtlas() {
        if (!atlas.dirty()) return;
        const int top = atlas.dirtyTop(), bottom = atlas.dirtyBottom();
        if (bottom > top) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas.size(), bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels().data() + static_cast<std::size_t>(top) * atlas.size());
        }
        atlas.ClearDirty();
    }
};

UiRenderer::UiRenderer(std::shared_ptr<FontSet> fonts)
    : impl_(std::make_unique<Impl>(fonts ? std::move(fonts) : FontSet::Default())) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::SetTextureSource(TextureSource source) { impl_->textures = std::move(source); }

void UiRenderer::Draw(int drawableW, int drawableH) {
    if (drawableW <= 0 || drawableH <= 0) return;
    Impl& d = *impl_;
    d.builder.Build(d.mesh);
    if (d.mesh.vertices().empty()) return;
    Submit(d.mesh, drawableW, drawableH);
}

void UiRenderer::WarmUp(int drawableW, int drawableH) {
    if (drawableW <= 0 || drawableH <= 0) return;
    UiMesh dot;
    dot.Rect({0.0f, 0.0f, 2.0f, 2.0f}, engine::Color::White());
    Submit(dot, drawableW, drawableH);
}

void UiRenderer::Submit(const UiMesh& mesh, int drawableW, int drawableH) {
    Impl& d = *impl_;
    SavedState saved;
    saved.Save();
    if (!d.Create()) {
        saved.Restore();
        return;
    }
    d.program.Use();
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    d.UploadAtlas();
    glUniform2f(d.screenUniform, static_cast<float>(drawableW), static_cast<float>(drawableH));
    glUniform1i(d.atlasUniform, 0);
    glViewport(0, 0, drawableW, drawableH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const auto& vertices = mesh.vertices();
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > d.vboCapacity) d.vboCapacity = bytes * 2;
    // Fresh storage each frame, so the driver never waits for last frame's draw to let go of it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    bool picture = false;  // the picture program is in use, a render texture bound
    for (const UiBatch& batch : mesh.batches()) {
        if (batch.count == 0) continue;
        if (batch.texture != 0) {
            const GLuint shown = d.textures && d.pictureProgram.id() != 0 ? d.textures(batch.texture) : 0;
            if (shown == 0) continue;
            if (!picture) {
                d.pictureProgram.Use();
                glUniform2f(d.pictureScreenUniform, static_cast<float>(drawableW), static_cast<float>(drawableH));
                glUniform1i(d.pictureUniform, 0);
            }
            glBindTexture(GL_TEXTURE_2D, shown);
            picture = true;
        } else if (picture) {
            d.program.Use();
            glBindTexture(GL_TEXTURE_2D, d.texture);
            picture = false;
        }
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            const auto x0 = static_cast<GLint>(std::floor(batch.clip->xMin()));
            const auto y0 = static_cast<GLint>(std::floor(batch.clip->yMin()));
            const auto x1 = static_cast<GLint>(std::ceil(batch.clip->xMax()));
            const auto y1 = static_cast<GLint>(std::ceil(batch.clip->yMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    saved.Restore();
}

}  // namespace desktop
