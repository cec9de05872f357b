#include "desktop/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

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

// Solid shapes: the colour alone, no texture read.
const char* const SOLID_FRAGMENT_SHADER = R"(in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Glyphs take their coverage from the atlas.
const char* const FRAGMENT_SHADER = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// A picture of a render texture: its slot of the sheet, tinted by the vertex colour. Reads stay
// half a texel inside the slot, as a texture of its own clamps at its edge.
const char* const PICTURE_FRAGMENT_SHADER = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec4 uSlot;    // the slot's corners in the sheet's coordinates
uniform vec4 uInside;  // the same, half a texel in
out vec4 fragColor;
void main() {
    vec2 uv = clamp(mix(uSlot.xy, uSlot.zw, vUv), uInside.xy, uInside.zw);
    fragColor = texture(uAtlas, uv) * vColor;
}
)";

// A run of a batch's triangles, drawn with blending or, all in full colour, without.
struct Run {
    std::uint32_t first, count;
    bool opaque;
};

// The triangles of [first, first + count) in runs, in their order: those whose corners all have
// full alpha (so has every pixel of them, which then covers what is under it, blended or not)
// apart where together they cover at least `minArea` pixels; a software renderer drawing them
// without blending reads and mixes nothing of what lies under them. A small run stays blended,
// not worth a draw of its own.
void SplitOpaque(const std::vector<UiVertex>& v, std::uint32_t first, std::uint32_t count, float minArea, std::vector<Run>& runs) {
    runs.clear();
    const std::uint32_t end = first + count;
    auto opaque = [&](std::uint32_t t) { return v[t].a >= 1.0f && v[t + 1].a >= 1.0f && v[t + 2].a >= 1.0f; };
    auto area = [&](std::uint32_t t) {
        const UiVertex &a = v[t], &b = v[t + 1], &c = v[t + 2];
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    std::uint32_t blendedFrom = first;
    for (std::uint32_t i = first; i + 3 <= end;) {
        if (!opaque(i)) {
            i += 3;
            continue;
        }
        std::uint32_t j = i;
        float covered = 0.0f;
        for (; j + 3 <= end && opaque(j); j += 3) covered += area(j);
        if (covered >= minArea) {
            if (i > blendedFrom) runs.push_back({blendedFrom, i - blendedFrom, false});
            runs.push_back({i, j - i, true});
            blendedFrom = j;
        }
        i = j;
    }
    if (end > blendedFrom) runs.push_back({blendedFrom, end - blendedFrom, false});
}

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
        // The caller's unit is read before switching to unit 0. Texture bindings belong to a unit,
        // and unit 0 is the one Submit binds to.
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
        // The array buffer binding is not part of the vertex array object, so it is put back on
        // its own.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 must still be active here. Switching to the caller's unit first would bind the
        // saved texture to the wrong one.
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
    // One of the UI's programs and where its uniforms are.
    struct Program {
        GlProgram gl;
        GLint screen = -1, sampler = -1, slot = -1, inside = -1;
        bool Build(const char* name, const char* fragment) {
            if (!gl.Build(name, VERTEX_SHADER, fragment)) return false;
            screen = gl.Uniform("uScreen");
            sampler = gl.Uniform("uAtlas");
            slot = gl.Uniform("uSlot");
            inside = gl.Uniform("uInside");
            return true;
        }
    };

    std::shared_ptr<FontSet> fonts;
    GlyphAtlas atlas;
    UiFrameBuilder builder;
    UiMesh mesh;
    Program solid, glyphs, picture;
    GLuint vao = 0, vbo = 0, texture = 0;
    TextureSource textures;
    std::size_t vboCapacity = 0;
    bool ready = false, failed = false;
    int definedRows = 0;  // rows of the atlas texture uploaded at least once, from the top
    bool prepared = false;  // the mesh is this frame's, laid out by Prepare
    // Pixels a run of full-colour triangles covers at least to be drawn without blending.
    float opaqueArea = 64.0f * 64.0f;
    std::vector<Run> runs;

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
        if (!solid.Build("ui", SOLID_FRAGMENT_SHADER) || !glyphs.Build("ui text", FRAGMENT_SHADER)) {
            engine::Log::Error("ui: no UI drawn without its shader program / 界面着色器不可用");
            return false;
        }
        // Without it the rest of the UI still draws; only pictures of render textures are left out.
        picture.Build("ui picture", PICTURE_FRAGMENT_SHADER);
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
        // Made without pixels: copying the whole clear atlas in was 4 MiB before the first frame.
        // UploadAtlas defines its rows from the top down as glyphs arrive.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        definedRows = 0;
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
        // Glyphs fill the atlas shelf by shelf from the top, so uploading every row down to the
        // lowest glyph and its padding leaves no undefined texel where a glyph's filter can reach.
        const int top = std::min(atlas.dirtyTop(), definedRows);
        const int bottom = std::min(atlas.size(), atlas.dirtyBottom() + GlyphAtlas::PADDING);
        definedRows = std::max(definedRows, bottom);
        if (bottom > top) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas.size(), bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels().data() + static_cast<std::size_t>(top) * atlas.size());
        }
        atlas.ClearDirty();
    }
};

// Impl reads the font from the set while it is being built, so a null set is replaced before it
// gets there.
UiRenderer::UiRenderer(std::shared_ptr<FontSet> fonts)
    : impl_(std::make_unique<Impl>(fonts ? std::move(fonts) : FontSet::Default())) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::SetTextureSource(TextureSource source) { impl_->textures = std::move(source); }

void UiRenderer::Prepare() {
    impl_->builder.Build(impl_->mesh);
    impl_->prepared = true;
}

const std::vector<engine::Rect>& UiRenderer::Hidden() const { return impl_->builder.covers(); }

void UiRenderer::Draw(int drawableW, int drawableH) {
    Impl& d = *impl_;
    const bool prepared = std::exchange(d.prepared, false);
    if (drawableW <= 0 || drawableH <= 0) return;
    if (!prepared) d.builder.Build(d.mesh);
    if (d.mesh.vertices().empty()) return;
    Submit(d.mesh, drawableW, drawableH);
}

void UiRenderer::WarmUp(int drawableW, int drawableH) {
    if (drawableW <= 0 || drawableH <= 0) return;
    Impl& d = *impl_;
    if (!d.Create()) return;
    UiMesh dot;
    dot.Rect({0.0f, 0.0f, 2.0f, 2.0f}, engine::Color::White());
    dot.Rect({6.0f, 0.0f, 2.0f, 2.0f}, engine::Color{1.0f, 1.0f, 1.0f, 0.5f});
    dot.Glyph({2.0f, 0.0f, 2.0f, 2.0f}, 0.0f, 0.0f, 0.001f, 0.001f, engine::Color::White());
    // A picture too, from a texture as the renderer makes its sheets of previews (8 bits a
    // channel, a power of two a side, one level, clamped): what the code made for it depends on that.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint sheet = 0;
    glGenTextures(1, &sheet);
    glBindTexture(GL_TEXTURE_2D, sheet);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    constexpr std::uint64_t WARM_PICTURE = ~0ull;
    dot.SetTexture(WARM_PICTURE);
    dot.Glyph({4.0f, 0.0f, 2.0f, 2.0f}, 0.0f, 0.0f, 1.0f, 1.0f, engine::Color::White());
    dot.SetTexture(0);
    TextureSource source = std::move(d.textures);
    d.textures = [&](std::uint64_t id) {
        return id == WARM_PICTURE ? TargetRegion{sheet, 0, 0, 8, 8, 8, 8} : TargetRegion{};
    };
    // The white dot without blending, the other with, as large shapes in full colour and the rest draw.
    const float opaqueArea = std::exchange(d.opaqueArea, 0.0f);
    Submit(dot, drawableW, drawableH);
    d.opaqueArea = opaqueArea;
    d.textures = std::move(source);
    glDeleteTextures(1, &sheet);
}

void UiRenderer::Submit(const UiMesh& mesh, int drawableW, int drawableH) {
    Impl& d = *impl_;
    SavedState saved;
    saved.Save();
    if (!d.Create()) {
        saved.Restore();
        return;
    }
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    d.UploadAtlas();
    for (Impl::Program* p : {&d.solid, &d.glyphs, &d.picture}) {
        if (p->gl.id() == 0) continue;
        p->gl.Use();
        glUniform2f(p->screen, static_cast<float>(drawableW), static_cast<float>(drawableH));
        if (p->sampler >= 0) glUniform1i(p->sampler, 0);
    }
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
    const GlProgram* used = nullptr;
    GLuint bound = d.texture;
    bool blending = true;
    for (const UiBatch& batch : mesh.batches()) {
        if (batch.count == 0) continue;
        const Impl::Program* program = &d.solid;
        GLuint texture = bound;
        if (batch.texture != 0) {
            const TargetRegion region = d.textures && d.picture.gl.id() != 0 ? d.textures(batch.texture) : TargetRegion{};
            if (!region || region.sheetWidth <= 0 || region.sheetHeight <= 0) continue;
            texture = region.texture;
            program = &d.picture;
            if (&program->gl != used) {
                program->gl.Use();
                used = &program->gl;
            }
            const float w = static_cast<float>(region.sheetWidth), h = static_cast<float>(region.sheetHeight);
            const float x0 = static_cast<float>(region.x) / w, y0 = static_cast<float>(region.y) / h;
            const float x1 = static_cast<float>(region.x + region.width) / w, y1 = static_cast<float>(region.y + region.height) / h;
            glUniform4f(program->slot, x0, y0, x1, y1);
            glUniform4f(program->inside, x0 + 0.5f / w, y0 + 0.5f / h, x1 - 0.5f / w, y1 - 0.5f / h);
        } else if (batch.glyphs) {
            program = &d.glyphs;
            texture = d.texture;
        }
        if (&program->gl != used) {
            program->gl.Use();
            used = &program->gl;
        }
        if (texture != bound) {
            glBindTexture(GL_TEXTURE_2D, texture);
            bound = texture;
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
        if (program != &d.solid) {
            if (!blending) glEnable(GL_BLEND);
            blending = true;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
            continue;
        }
        SplitOpaque(vertices, batch.first, batch.count, d.opaqueArea, d.runs);
        for (const Run& run : d.runs) {
            if (run.opaque == blending) {
                blending = !run.opaque;
                blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        }
    }
    saved.Restore();
}

}  // namespace desktop
