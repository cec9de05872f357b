#include "desktop/gfx/SceneRenderer.h"

// Sections: shaders · set-up · meshes and textures · pass states and the warm-up · one frame
// (gather, the views: collect, meshes, labels, effects) · render textures.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/gfx/EffectBuilder.h"
#include "desktop/gfx/Gl.h"
#include "desktop/gfx/LabelAtlas.h"
#include "desktop/gfx/MeshFactory.h"
#include "desktop/gfx/PatternImages.h"
#include "desktop/gfx/TextureUpload.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace desktop {

// [SECTION] shaders

namespace {

const char* MESH_VS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;  // rgb: added light, a: smoothness
layout(location = 8) in vec4 iParams;    // x: share of hits taken, y: textured, z: texture repeats
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
out vec3 vObjPos;
out vec3 vObjNormal;
out vec4 vColor;
out vec3 vLight;     // what the albedo is multiplied by
out vec3 vAdded;     // highlights and emission, added on top
out vec4 vParams;
// Lighting is worked out per vertex: a software renderer pays for every fragment, and the flat
// faces and even bevels of the game's shapes look the same lit either way.
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 L = normalize(uLightDir);
    vec3 V = normalize(uCameraPos - world.xyz);
    float diffuse = max(dot(n, L), 0.0);
    // Bright sky light keeps each value's colour close to itself on every face a player sees.
    vec3 ambient = mix(vec3(0.50, 0.49, 0.54), vec3(0.66, 0.67, 0.72), n.y * 0.5 + 0.5);
    float smoothness = iEmission.a;
    float spec = pow(max(dot(n, normalize(L + V)), 0.0), mix(8.0, 90.0, smoothness)) * smoothness * 0.45;
    float rim = pow(1.0 - max(dot(n, V), 0.0), 3.0) * 0.10;
    vLight = ambient + diffuse * vec3(0.40);
    vAdded = vec3(spec + rim) + iEmission.rgb;
    vObjPos = aPos;
    vObjNormal = aNormal;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

// One fragment shader for the three mesh looks, compiled once per look rather than branched on:
// a software renderer runs both sides of a branch, so the plain surfaces that are most of the
// screen must not carry the texture reads, nor the looks nothing has worn yet the crack read.
//   CRACKS   pattern and hit marks, each where the mesh asks for it (heavy cubes that were hit)
//   PATTERN  the pattern alone
//   neither  the light on the vertex colour
const char* MESH_FS_BODY = R"(
in vec3 vObjPos;
in vec3 vObjNormal;
in vec4 vColor;
in vec3 vLight;
in vec3 vAdded;
in vec4 vParams;
#if defined(PATTERN) || defined(CRACKS)
uniform sampler2D uPattern;
#endif
#ifdef CRACKS
uniform sampler2D uCracks;
#endif
out vec4 fragColor;

#if defined(PATTERN) || defined(CRACKS)
// Each face takes the pattern flat, as if printed on it; image rows run top down.
vec2 FaceUv() {
    vec3 an = abs(vObjNormal);
    vec2 uv;
    if (an.x >= an.y && an.x >= an.z) uv = vec2(vObjPos.z, -vObjPos.y);
    else if (an.y >= an.z) uv = vec2(vObjPos.x, -vObjPos.z);
    else uv = vec2(vObjPos.x, -vObjPos.y);
    return uv + 0.5;
}
vec3 Printed(vec2 uv) {
    vec4 t = texture(uPattern, uv * vParams.z);
    return mix(vColor.rgb * t.rgb, t.rgb, t.a);
}
#endif

void main() {
    vec3 albedo = vColor.rgb;
#if defined(CRACKS)
    if (vParams.y > 0.5 || vParams.x > 0.0) {
        vec2 uv = FaceUv();
        if (vParams.y > 0.5) albedo = Printed(uv);
        if (vParams.x > 0.0) {
            float crack = texture(uCracks, uv).r;
            if (crack > 0.0 && crack <= vParams.x) albedo *= 0.3;
        }
    }
#elif defined(PATTERN)
    albedo = Printed(FaceUv());
#endif
    fragColor = vec4(albedo * vLight + vAdded, vColor.a);
}
)";

std::string MeshFragmentShader(const char* defines) {
    return std::string(defines) + MESH_FS_BODY;
}

const char* LABEL_VS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* LABEL_FS = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    // No discard: blended and never writing depth, a clear texel changes nothing, and without one
    // the software renderer can drop hidden fragments before shading them.
    fragColor = vec4(vColor.rgb, texture(uAtlas, vUv).r * vColor.a);
}
)";

const char* EFFECT_VS = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = int(aShape + 0.5);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* EFFECT_FS = R"(in vec2 vUv;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    vec3 rgb = vColor.rgb;
    float a = 1.0;
    if (vShape == 0) {
        a = 1.0 - smoothstep(0.6, 1.0, abs(p.y));
    } else if (vShape == 1) {
        a = 1.0 - smoothstep(0.2, 1.0, length(p));
    } else if (vShape == 2) {
        float r = length(p);
        float k = 0.38 + 0.55 * pow(abs(cos(atan(p.y, p.x) * 2.5)), 4.0);
        a = 1.0 - smoothstep(k - 0.08, k + 0.02, r);
    } else if (vShape == 3) {
        vec2 q = vec2(p.x * 1.2, p.y * 1.2 + 0.15);
        float f = pow(q.x * q.x + q.y * q.y - 1.0, 3.0) - q.x * q.x * q.y * q.y * q.y;
        a = clamp(-f * 8.0 + 0.5, 0.0, 1.0);
    } else if (vShape == 4) {
        a = 1.0 - smoothstep(0.8, 1.0, abs(p.x) * 1.6 + abs(p.y));
    } else if (vShape == 5) {
        // Dashes get a darker rim, so a pale aim line still shows on a pale floor.
        a = (fract(vUv.x) < 0.55 ? 1.0 : 0.0) * (1.0 - smoothstep(0.75, 1.0, abs(p.y)));
        rgb *= mix(1.0, 0.45, smoothstep(0.35, 0.75, abs(p.y)));
    } else if (vShape == 6) {
        float r = length(p);
        a = 1.0 - smoothstep(0.88, 1.0, r);
        rgb *= r > 0.7 ? 0.78 : 1.0;
    }
    fragColor = vec4(rgb, a * vColor.a);
}
)";

// Seven vec4 of 4 floats, 112 bytes an instance, matching shader locations 2 to 8. The mesh
// shader, the pointers in DrawBatches and both places that fill an Instance depend on this layout
// and must change together.
constexpr int INSTANCE_FLOATS = 28;  // model (16), colour (4), emission + smoothness (4), params (4)

// The number under which a mesh is cached and by which batches are sorted. Plain kinds use their
// enum value, rounded cubes 1000 to 1100, skins 2001 and up; DrawBatches relies on that order to
// draw cubes first.
int MeshKey(engine::MeshKind kind, float roundness, std::string_view meshName = {}) {
    int k = static_cast<int>(kind);
    // A skin mesh is its own shape; any other Custom one is drawn as a rounded cube.
    if (kind == engine::MeshKind::Custom)
        if (const int skin = MeshFactory::SkinMeshType(meshName); skin > 0) return 2000 + skin;
    // Roundness is cut into steps of 0.005, so 0.12 becomes 1000 + 24 = 1024. Values in the same
    // step share whichever mesh was built first, which bounds the cache to 101 rounded cubes
    // however roundness varies.
    if (kind == engine::MeshKind::RoundedCube || kind == engine::MeshKind::Custom)
        return 1000 + static_cast<int>(std::lround(std::clamp(roundness, 0.0f, 0.5f) * 200.0f));
    return k;
}

// The new texture stays bound to the active unit when this returns, and PatternTexture counts on
// that to change its filter straight afterwards.
unsigned UploadTexture(const RgbaImage& img, bool repeat, int levels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    TextureUpload::Define(img.pixels.data(), img.width, img.height, 4, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return tex;
}

// The pointer is recorded in the bound vertex array and refers to whatever buffer is bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call. Stride and offset are in
// bytes.
void FloatAttribute(GLuint index, int size, int stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Icon looks are printed once per face; detail looks repeat over large surfaces.
bool IsIcon(engine::MaterialPattern p) {
    // The answer decides three things: icons are clamped instead of repeated, an instance wearing
    // one gets a repeat count of 1, and the warm-up skips their worn version.
    return p == engine::MaterialPattern::Bomb || p == engine::MaterialPattern::Heart || p == engine::MaterialPattern::Tornado;
}

}  // namespace

// [SECTION] set-up

struct SceneRenderer::Instance {
    // In the order of the shader inputs: the model matrix by columns from 0, colour from 16,
    // emission and smoothness from 20, params from 24.
    float data[INSTANCE_FLOATS];
};

// All the instances that one instanced call can draw: same mesh, same pattern, same wear state.
// The map key in DrawView is built from exactly these properties, so writing them again for each
// added instance does not change which batch it is.
struct SceneRenderer::Batch {
    engine::MeshKind kind = engine::MeshKind::RoundedCube;
    float roundness = 0.12f;
    std::string meshName;  // for Custom
    engine::MaterialPattern pattern = engine::MaterialPattern::None;
    // Set when the instances have taken hits. It picks the program that reads the crack texture,
    // and that program also handles the pattern.
    bool worn = false;
    std::vector<Instance> instances;
};

// The GL objects of the renderer itself wait for Init, so it can be constructed before there is a
// context.
SceneRenderer::SceneRenderer(const Font* font) : atlas_(std::make_unique<LabelAtlas>(font)) {}

SceneRenderer::~SceneRenderer() {
    stopLooks_.store(true);
    if (lookMaker_.joinable()) lookMaker_.join();
    if (!ready_) return;
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, tex] : patterns_) glDeleteTextures(1, &tex);
    for (auto& [key, sheet] : sheets_) DeleteSheet(sheet);
    glDeleteFramebuffers(1, &warmFbo_);
    glDeleteRenderbuffers(1, &warmDepth_);
    glDeleteTextures(1, &warmColour_);
    glDeleteTextures(1, &cracks_);
    GLuint buffers[] = {instanceBuffer_, labelVbo_, effectVbo_};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {labelVao_, effectVao_};
    glDeleteVertexArrays(2, arrays);
}

bool SceneRenderer::Init() {
    if (ready_) return true;
    // The looks' programs wait until something wears a look, or the warm-up gets to them: most
    // first frames draw none, and each costs the start a few milliseconds.
    // All three started before any is waited for (GlProgram::Start).
    plainProgram_.Start("plain mesh", MESH_VS, MeshFragmentShader("").c_str());
    labelProgram_.Start("label", LABEL_VS, LABEL_FS);
    effectProgram_.Start("effect", EFFECT_VS, EFFECT_FS);
    const bool plain = plainProgram_.Finish(), label = labelProgram_.Finish(), effect = effectProgram_.Finish();
    if (!plain || !label || !effect) return false;
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &labelVao_);
    glGenBuffers(1, &labelVbo_);
    glBindVertexArray(labelVao_);
    glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
    FloatAttribute(0, 3, 9 * sizeof(float), 0);
    FloatAttribute(1, 2, 9 * sizeof(float), 3 * sizeof(float));
    FloatAttribute(2, 4, 9 * sizeof(float), 5 * sizeof(float));

    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    static_assert(sizeof(EffectVertex) == 10 * sizeof(float));
    FloatAttribute(0, 3, sizeof(EffectVertex), offsetof(EffectVertex, position));
    FloatAttribute(1, 2, sizeof(EffectVertex), offsetof(EffectVertex, uv));
    FloatAttribute(2, 4, sizeof(EffectVertex), offsetof(EffectVertex, color));
    FloatAttribute(3, 1, sizeof(EffectVertex), offsetof(EffectVertex, shape));
    glBindVertexArray(0);

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // The sheets' formats, a few texels of them, for the warm-up to draw into.
    glGenTextures(1, &warmColour_);
    glBindTexture(GL_TEXTURE_2D, warmColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &warmDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, warmDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 8, 8);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &warmFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, warmFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, warmColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, warmDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &warmFbo_);
        warmFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    cracks_ = UploadTexture(PatternImages::Cracks(), false, 1);
    // Cracks are thresholds, not colours: no blending between texels.
    glBindTexture(GL_TEXTURE_2D, cracks_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ready_ = glGetError() == GL_NO_ERROR;
    if (!ready_) engine::Log::Error("renderer: OpenGL objects could not be made");
    return ready_;
}

void SceneRenderer::BuildLookPrograms() {
    if (lookPrograms_) return;
    lookPrograms_ = true;
    // A failure is logged; that program stays empty and draws nothing.
    meshProgram_.Start("mesh", MESH_VS, MeshFragmentShader("#define CRACKS\n").c_str());
    patternProgram_.Start("pattern mesh", MESH_VS, MeshFragmentShader("#define PATTERN\n").c_str());
    meshProgram_.Finish();
    patternProgram_.Finish();
}

// In the order the warm-up uploads them. A page has no threads: there each is made when needed.
void SceneRenderer::StartMakingLooks() {
#ifndef __EMSCRIPTEN__
    const int count = static_cast<int>(engine::LAST_MATERIAL_PATTERN) + 1;
    std::vector<std::promise<RgbaImage>> promises(static_cast<std::size_t>(count));
    lookImages_.resize(promises.size());
    for (std::size_t i = 1; i < promises.size(); ++i) lookImages_[i] = promises[i].get_future();
    lookMaker_ = std::thread([this, promises = std::move(promises)]() mutable {
        for (std::size_t i = 1; i < promises.size() && !stopLooks_.load(); ++i) {
            try {
                promises[i].set_value(PatternImages::Make(static_cast<engine::MaterialPattern>(i)));
            } catch (...) {
                promises[i].set_exception(std::current_exception());
            }
        }
    });
#endif
}

bool SceneRenderer::LookImageReady(engine::MaterialPattern pattern) const {
    const auto i = static_cast<std::size_t>(pattern);
    return i >= lookImages_.size() || !lookImages_[i].valid() ||
           lookImages_[i].wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// [SECTION] meshes and textures

SceneRenderer::GpuMesh& SceneRenderer::MeshFor(engine::MeshKind kind, float roundness, std::string_view meshName) {
    // The mesh is built and uploaded on the first request for its key and found in the map from
    // then on. Creating one changes the bound array buffer and leaves no vertex array bound, so
    // callers bind what they need afterwards.
    const int key = MeshKey(kind, roundness, meshName);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshData data = MeshFactory::For(kind, roundness, meshName);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    // The index buffer binding belongs to the vertex array, unlike GL_ARRAY_BUFFER. It has to be
    // made while the vertex array is bound and must not be undone before the unbind below, or the
    // mesh would draw without indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(), GL_STATIC_DRAW);
    // Locations 2 to 8 advance once per instance. They get no pointers here because each batch
    // starts elsewhere in the shared buffer; DrawBatches sets them before it draws.
    for (GLuint i = 2; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    // The CPU copy of the mesh ends with this method, so the count is kept for the draw calls.
    m.indexCount = static_cast<int>(data.indices.size());
    return meshes_.emplace(key, m).first->second;
}

unsigned SceneRenderer::PatternTexture(engine::MaterialPattern pattern) {
    const int key = static_cast<int>(pattern);
    if (auto it = patterns_.find(key); it != patterns_.end()) return it->second;
    const auto index = static_cast<std::size_t>(key);
    RgbaImage image = index < lookImages_.size() && lookImages_[index].valid() ? lookImages_[index].get()
                                                                               : PatternImages::Make(pattern);
    unsigned tex = UploadTexture(std::move(image), !IsIcon(pattern), 9);
    // One mip level per read, not a blend of two: half the texture work on a software renderer,
    // and at the sizes cubes are drawn the step between levels does not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    patterns_[key] = tex;
    return tex;
}

// Uploads the instances of all batches in one go, then draws each batch from its own stretch of
// the buffer. The caller has already set the pass state, the uniforms of all three mesh programs
// and the crack texture on unit 1.
void SceneRenderer::DrawBatches(std::map<std::pair<int, int>, Batch>& batches) {
    std::vector<float> all;
    // Instances are packed in the same reverse order in which the loop below draws. If the two
    // orders differed, batches would draw with each other's matrices and colours.
    for (auto it = batches.rbegin(); it != batches.rend(); ++it)
        for (const Instance& inst : it->second.instances) all.insert(all.end(), std::begin(inst.data), std::end(inst.data));
    if (all.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(), GL_STREAM_DRAW);
    // Byte position of the current batch in the buffer. After a batch of 3 instances it moves on
    // by 3 * 112 = 336.
    std::size_t offset = 0;
    constexpr int STRIDE = INSTANCE_FLOATS * sizeof(float);
    // Cubes (the highest keys) before the floor and walls behind them, so the depth test spares
    // shading the floor under them.
    const GlProgram* current = nullptr;
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        Batch& b = it->second;
        if (b.instances.empty()) continue;
        GpuMesh& mesh = MeshFor(b.kind, b.roundness, b.meshName);
        glBindVertexArray(mesh.vao);
        // MeshFor binds another array buffer when it has to build a mesh, and the pointers below
        // take the buffer bound at that time, so the instance buffer is bound again for each
        // batch.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Pointing the seven vec4 inputs at the start of this batch stands in for a base instance,
        // which the draw call has no parameter for.
        for (GLuint i = 0; i < 7; ++i)
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<const void*>(offset + i * 4 * sizeof(float)));
        // Wear is asked first, since the crack program can also print the pattern while the
        // pattern program knows no cracks.
        const GlProgram& program = b.worn                                       ? meshProgram_
                                   : b.pattern != engine::MaterialPattern::None ? patternProgram_
                                                                                : plainProgram_;
        // Neighbouring batches often share a program, so it is switched only on a change. The null
        // start makes the first batch set it whatever was in use before.
        if (&program != current) {
            program.Use();
            current = &program;
        }
        glActiveTexture(GL_TEXTURE0);
        // A worn batch without a pattern may leave an older texture on unit 0. That does no harm,
        // as its instances carry 0 in params.y and the shader then skips the pattern read.
        if (b.pattern != engine::MaterialPattern::None) glBindTexture(GL_TEXTURE_2D, PatternTexture(b.pattern));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
        ++stats_.drawCalls;
        offset += b.instances.size() * STRIDE;
    }
    glBindVertexArray(0);
}

// [SECTION] pass states and the warm-up

namespace {

// The kinds of drawing in the order DrawView runs them. Later passes test against the depth that
// Opaque wrote, except Overlays, which ignore it.
enum class Pass { Opaque, Transparent, Labels, Effects, Overlays };

// Everything of the GL state that a pass draws under. The warm-up sets it the same way: the
// software renderer makes its code for each combination of program, state and texture kind, and
// what it made ahead must be what the frame asks for.
void SetPassState(Pass pass) {
    // Each setting is given outright in both directions, so a pass does not depend on which pass
    // ran before it.
    pass == Pass::Overlays ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Effects and overlays are drawn from both sides, so the winding of their triangles does not
    // matter.
    pass == Pass::Effects || pass == Pass::Overlays ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise is the front. Meshes and label quads must be wound that way, or culling removes
    // the side that should be seen.
    glFrontFace(GL_CW);
    if (pass == Pass::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that a filled target stays filled. Drawing alpha 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1, while the colour factors would give 0.25 + 0.5 = 0.75 and leave
        // a render texture partly see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // See-through things are hidden by solid ones in front of them but write no depth, so they do
    // not cut holes into each other or into what is drawn later.
    glDepthMask(pass == Pass::Opaque ? GL_TRUE : GL_FALSE);
    // Labels lie on their faces: pulled towards the camera so the face never hides them.
    if (pass == Pass::Labels) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Leaves the given program in use. Callers pass the crack program last and set its uCracks
// straight afterwards, so the order of their list matters.
void SetMeshUniforms(const GlProgram& program, const glm::mat4& viewProj, const glm::vec3& camPos) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    // Points from the scene towards the light, up and towards -z. The length does not matter, as
    // the shader normalizes it.
    glUniform3f(program.Uniform("uLightDir"), -0.35f, 1.0f, -0.55f);
    glUniform3f(program.Uniform("uCameraPos"), camPos.x, camPos.y, camPos.z);
    glUniform1i(program.Uniform("uPattern"), 0);
}

// Depth at the nearest over the whole pixels inside each rect, so the view's fragments there fail
// their test (less or equal, nothing lies nearer than the near plane) and a software renderer skips
// their shading. Small rects are left: each is a clear of its own, and they save little.
void HoldOut(const std::vector<engine::Rect>& hidden, int drawableW, int drawableH) {
    constexpr int SMALLEST = 64 * 64;  // pixels
    bool any = false;
    for (const engine::Rect& r : hidden) {
        const int x0 = std::max(0, static_cast<int>(std::ceil(r.xMin()))), x1 = std::min(drawableW, static_cast<int>(std::floor(r.xMax())));
        const int y0 = std::max(0, static_cast<int>(std::ceil(r.yMin()))), y1 = std::min(drawableH, static_cast<int>(std::floor(r.yMax())));
        if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < SMALLEST) continue;
        if (!any) {
            glEnable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            Gl::ClearDepth(0.0f);
            any = true;
        }
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!any) return;
    Gl::ClearDepth(1.0f);
    glDisable(GL_SCISSOR_TEST);
}

constexpr engine::MaterialPattern FIRST_LOOK = engine::MaterialPattern::Wood;
constexpr engine::MaterialPattern LAST_LOOK = engine::LAST_MATERIAL_PATTERN;
// The meshes, the skins' meshes, the looks' programs, the plain look, labels, effects, then the
// same into a render texture's format with the first look, as the skin gallery's previews draw (the
// software renderer makes its code per target format too), then each look plain and then worn on
// the screen, one pass of one of them a frame: a software renderer compiles its code for a program
// in a state at its first draw, which can take a good part of a frame (a mipmapped read most).
// About a second and a half in all, within the splash screen; what the gallery needs, early.
enum WarmStep {
    MESHES,
    SKIN_MESHES,
    LOOK_PROGRAMS,
    PLAIN_OPAQUE,
    PLAIN_TRANSPARENT,
    LABEL_ATLAS,
    LABELS,
    OVERLAYS,
    EFFECTS,
    TARGET_PLAIN_OPAQUE,
    TARGET_PLAIN_TRANSPARENT,
    TARGET_LABELS,
    TARGET_OVERLAYS,
    TARGET_EFFECTS,
    TARGET_LOOK_OPAQUE,
    TARGET_LOOK_TRANSPARENT,
    FIRST_LOOK_STEP
};
// What the steps into the target draw before its look, the screen's steps of the same name.
constexpr WarmStep TARGET_REPEATS[] = {PLAIN_OPAQUE, PLAIN_TRANSPARENT, LABELS, OVERLAYS, EFFECTS};
static_assert(std::size(TARGET_REPEATS) == TARGET_LOOK_OPAQUE - TARGET_PLAIN_OPAQUE);
// Per look: plain opaque, plain transparent, worn opaque, worn transparent.
constexpr int STEPS_PER_LOOK = 4;
constexpr int LOOK_STEPS = STEPS_PER_LOOK * (static_cast<int>(LAST_LOOK) - static_cast<int>(FIRST_LOOK) + 1);
constexpr int WARM_STEPS = FIRST_LOOK_STEP + LOOK_STEPS;

}  // namespace

// Each step draws a dot of a hundredth of the screen at its middle, which the frame's clear
// wipes before anything is shown.
void SceneRenderer::WarmUpStep() {
    if (warmStep_ >= WARM_STEPS) return;
    const int step = warmStep_;
    // From the next frame on, so the first frames on screen do not share the CPU with it.
    if (step == SKIN_MESHES && !lookMaker_.joinable() && lookImages_.empty()) StartMakingLooks();
    const bool intoTarget = step >= TARGET_PLAIN_OPAQUE && step < FIRST_LOOK_STEP;
    const bool lookDraw = step >= TARGET_LOOK_OPAQUE;
    // The target's two look steps count as the first look's plain ones.
    const int lookStep = step >= FIRST_LOOK_STEP ? step - FIRST_LOOK_STEP : step - TARGET_LOOK_OPAQUE;
    const int what = intoTarget && !lookDraw ? TARGET_REPEATS[step - TARGET_PLAIN_OPAQUE] : step;
    const auto look = static_cast<engine::MaterialPattern>(static_cast<int>(FIRST_LOOK) + lookStep / STEPS_PER_LOOK);
    // A look whose image the worker has not made yet waits for a later frame.
    if (lookDraw && !LookImageReady(look)) return;
    ++warmStep_;
    if (intoTarget && warmFbo_ == 0) return;
    GLint viewport[4] = {};
    if (intoTarget) {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glBindFramebuffer(GL_FRAMEBUFFER, warmFbo_);
        glViewport(0, 0, 8, 8);
    }
    const glm::mat4 viewProj(1.0f);
    const glm::vec3 camPos(0.0f, 0.0f, -1.0f);
    auto meshes = [&](engine::MaterialPattern pattern, bool worn, Pass pass) {
        for (const GlProgram* program : {&plainProgram_, &patternProgram_, &meshProgram_})
            if (program->id()) SetMeshUniforms(*program, viewProj, camPos);
        glUniform1i(meshProgram_.Uniform("uCracks"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cracks_);
        Instance dot{};
        const glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(0.01f));
        std::copy(glm::value_ptr(model), glm::value_ptr(model) + 16, dot.data);
        const float extra[12] = {1, 1, 1, 0.5f, 0, 0, 0, 0.5f, worn ? 0.5f : 0.0f, pattern == engine::MaterialPattern::None ? 0.0f : 1.0f,
                                 1, 0};
        std::copy(std::begin(extra), std::end(extra), dot.data + 16);
        std::map<std::pair<int, int>, Batch> batches;
        Batch& b = batches[{0, 0}];
        b.pattern = pattern;
        b.worn = worn;
        b.instances.push_back(dot);
        SetPassState(pass);
        DrawBatches(batches);
    };
    if (what == MESHES) {
        for (int kind = 0; kind <= static_cast<int>(engine::MeshKind::CoinPile); ++kind)
            MeshFor(static_cast<engine::MeshKind>(kind), 0.12f);
    } else if (what == SKIN_MESHES) {
        for (int type = 1; type <= MeshFactory::SKIN_MESHES; ++type)
            MeshFor(engine::MeshKind::Custom, 0.12f, MeshFactory::SkinMeshName(type));
    } else if (what == LOOK_PROGRAMS) {
        BuildLookPrograms();
    } else if (what == PLAIN_OPAQUE || what == PLAIN_TRANSPARENT) {
        meshes(engine::MaterialPattern::None, false, what == PLAIN_OPAQUE ? Pass::Opaque : Pass::Transparent);
    } else if (what == LABEL_ATLAS) {
        // The atlas's texture, all its levels, in a frame of its own: the first upload defines them all.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_->Upload());
    } else if (what == LABELS || what == OVERLAYS) {
        const float quad[6][9] = {{0, 0, 0, 0, 0, 1, 1, 1, 1},       {0, 0.01f, 0, 0, 0, 1, 1, 1, 1}, {0.01f, 0.01f, 0, 0, 0, 1, 1, 1, 1},
                                  {0, 0, 0, 0, 0, 1, 1, 1, 1},       {0.01f, 0.01f, 0, 0, 0, 1, 1, 1, 1}, {0.01f, 0, 0, 0, 0, 1, 1, 1, 1}};
        labelProgram_.Use();
        glUniformMatrix4fv(labelProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(labelProgram_.Uniform("uAtlas"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_->Upload());
        glBindVertexArray(labelVao_);
        glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        SetPassState(what == LABELS ? Pass::Labels : Pass::Overlays);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    } else if (what == EFFECTS) {
        EffectVertex v[3]{};
        v[1].position = {0.01f, 0.0f, 0.0f};
        v[2].position = {0.0f, 0.01f, 0.0f};
        for (EffectVertex& e : v) e.color = {1.0f, 1.0f, 1.0f, 1.0f};
        effectProgram_.Use();
        glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(effectVao_);
        glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
        SetPassState(Pass::Effects);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // A depth clear of a part of the target, as under a dialog's card: the software renderer
        // may draw it as a quad of its own code.
        if (!intoTarget) HoldOut({{0.0f, 0.0f, 64.0f, 64.0f}}, 64, 64);
    } else {
        const bool worn = lookStep % STEPS_PER_LOOK >= 2;
        const Pass pass = lookStep % 2 == 0 ? Pass::Opaque : Pass::Transparent;
        // Wear cracks the heavy cubes, whose looks are the repeating kind.
        if (!worn || !IsIcon(look)) meshes(look, worn, pass);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (intoTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
}

// [SECTION] one frame

namespace {
// The whole target in one colour, depth and stencil reset.
void Clear(const engine::Color& colour) {
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    // A clear obeys the depth mask, and most passes as well as the warm-up leave it off. Without
    // this line the depth of the previous view would survive and hide the new one.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
}  // namespace

// One visible component, noted once per frame and used by every camera. The pointers are borrowed
// from the scene, so the list must not outlive the frame or a change to the scene's objects.
struct SceneRenderer::Drawable {
    enum class Kind { Mesh, Label, Line, Trail, Particles } kind;
    engine::GameObject* object;
    engine::Component* component;
    glm::vec3 position;
    float radius;  // how far from `position` it may reach
};

// Walks the scene once and sorts out what can be drawn from the cameras that fill a render
// texture. Inactive or destroyed objects and disabled components are left out here, so DrawView
// need not ask again.
void SceneRenderer::Gather(std::vector<Drawable>& drawables, std::vector<engine::Camera*>& targetCameras) const {
    // Labels, lines, trails and particles hang on or fly from small things; this is more than any
    // of them reaches, and well under the distance between two preview rigs.
    constexpr float EFFECT_REACH = 40.0f;
    for (const auto& object : engine::Runtime::Current().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            engine::Component* c = component.get();
            std::optional<Drawable::Kind> kind;
            float radius = EFFECT_REACH;
            if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c)) {
                kind = Drawable::Kind::Mesh;
                // Unit meshes, but a plane spans ten units and a cylinder is two high.
                const float extent = mr->mesh == engine::MeshKind::Plane ? 10.0f : mr->mesh == engine::MeshKind::Cylinder ? 2.0f : 1.0f;
                // Deliberately generous: a unit cube at scale 1 gets 1.73, twice the distance to
                // its corner. Too large a radius costs a few vertices, too small a one would make
                // things vanish at the far distance.
                radius = glm::length(object->transform().lossyScale()) * extent;
            } else if (dynamic_cast<engine::TextMesh*>(c)) {
                kind = Drawable::Kind::Label;
            } else if (dynamic_cast<engine::LineRenderer*>(c)) {
                kind = Drawable::Kind::Line;
            } else if (dynamic_cast<engine::TrailRenderer*>(c)) {
                kind = Drawable::Kind::Trail;
            } else if (dynamic_cast<engine::ParticleBurst*>(c)) {
                // An object may carry several of these components, each of which becomes a
                // drawable of its own.
                kind = Drawable::Kind::Particles;
            } else if (auto* camera = dynamic_cast<engine::Camera*>(c); camera && camera->targetTexture) {
                // Cameras without a target texture are passed over here; Render asks for the main
                // camera separately.
                targetCameras.push_back(camera);
            }
            // Stays empty for components with nothing to draw, such as cameras.
            if (kind) drawables.push_back({*kind, object.get(), c, object->transform().position(), radius});
        }
    }
    // Lower depth draws first. The stable sort keeps cameras of equal depth in scene order, so
    // their order does not change from frame to frame.
    std::stable_sort(targetCameras.begin(), targetCameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::Render(int drawableW, int drawableH, const std::vector<engine::Rect>& hidden) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableW, drawableH);
    // Ahead of need, a step per frame until done: what a scene's first frame would otherwise make
    // all at once, beyond a frame's time on a software renderer. Not in the first frame: it makes
    // what it draws and nothing more, so it is on screen the sooner.
    if (ready_ && drewAFrame_) WarmUpStep();
    drewAFrame_ = ready_;
    stats_ = {};
    engine::Camera* camera = engine::Runtime::HasCurrent() ? engine::Camera::main() : nullptr;
    if (ready_) ReleaseGoneTargets();
    if (!ready_ || !engine::Runtime::HasCurrent()) {
        Clear(engine::Color::Black());
        return;
    }
    std::vector<Drawable> drawables;
    std::vector<engine::Camera*> targetCameras;
    Gather(drawables, targetCameras);

    DrawTargets(targetCameras, drawables);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableW, drawableH);
    if (camera) {
        Clear(camera->backgroundColor);
        HoldOut(hidden, drawableW, drawableH);
        DrawView(*camera, drawables, false);
    } else {
        Clear(engine::Color::Black());
    }
}

void SceneRenderer::DrawView(const engine::Camera& camera, const std::vector<Drawable>& drawables, bool clear) {
    if (clear) Clear(camera.backgroundColor);
    ++stats_.views;

    const glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const engine::Transform& camTransform = camera.transform();
    const glm::vec3 camPos = camTransform.position();
    const float reach = camera.farClipPlane;
    const double now = engine::Time::time();

    // Collect: one pass over what the frame gathered, keeping what this camera can reach.
    std::map<std::pair<int, int>, Batch> opaque, transparent;
    std::vector<float> labels, overlays;
    EffectBuilder effects(camPos, camTransform.right(), camTransform.up());
    // Rounded cubes cast a soft patch on the ground's top (the box of the renderer that receives
    // shadows), fading as they rise, so they read as standing on it; a scene without one gets none.
    std::optional<float> groundTop;
    struct Caster {
        glm::vec3 at, scale;
    };
    std::vector<Caster> casters;
    for (const Drawable& d : drawables) {
        if (glm::distance(d.position, camPos) > reach + d.radius) continue;
        engine::GameObject* object = d.object;
        engine::Component* c = d.component;
        if (d.kind == Drawable::Kind::Mesh) {
            auto* mr = static_cast<engine::MeshRenderer*>(c);
            const engine::Material* mat = mr->sharedMaterial.get();
            const engine::Color color = mat ? mat->color : engine::Color::White();
            engine::MaterialPattern pattern = mat ? mat->pattern : engine::MaterialPattern::None;
            if (mat && pattern == engine::MaterialPattern::None && !mat->texture.empty())
                pattern = engine::MaterialPatternFromName(mat->texture).value_or(engine::MaterialPattern::None);
            Instance inst{};
            const glm::mat4 model = object->transform().localToWorldMatrix();
            std::copy(glm::value_ptr(model), glm::value_ptr(model) + 16, inst.data);
            const engine::Color em = mat ? mat->emission : engine::Color::Black();
            const float extra[12] = {color.r, color.g, color.b, color.a, em.r, em.g, em.b, mat ? mat->smoothness : 0.5f,
                                     std::clamp(mr->wear, 0.0f, 1.0f), pattern == engine::MaterialPattern::None ? 0.0f : 1.0f,
                                     IsIcon(pattern) ? 1.0f : std::max(1.0f, std::round(glm::length(glm::vec3(model[0])))), 0.0f};
            std::copy(std::begin(extra), std::end(extra), inst.data + 16);
            auto& target = color.a < 0.995f ? transparent : opaque;
            const bool worn = mr->wear > 0.0f;
            Batch& b = target[{MeshKey(mr->mesh, mr->roundness, mr->meshName), static_cast<int>(pattern) * 2 + (worn ? 1 : 0)}];
            b.kind = mr->mesh;
            b.roundness = mr->roundness;
            b.meshName = mr->meshName;
            b.pattern = pattern;
            b.worn = worn;
            b.instances.push_back(inst);
            ++stats_.meshes;
            if (mr->receiveShadows && !groundTop) {
                const bool box = mr->mesh == engine::MeshKind::Box || mr->mesh == engine::MeshKind::RoundedCube;
                groundTop = object->transform().position().y + (box ? object->transform().lossyScale().y * 0.5f : 0.0f);
            }
            if (mr->castShadows && (mr->mesh == engine::MeshKind::RoundedCube || mr->mesh == engine::MeshKind::Custom))
                casters.push_back({object->transform().position(), object->transform().lossyScale()});
        } else if (d.kind == Drawable::Kind::Label) {
            auto* text = static_cast<engine::TextMesh*>(c);
            if (text->text.empty()) continue;
            const LabelAtlas::Entry* e = atlas_->Find(text->text, text->bold, text->style);
            if (!e) continue;
            const glm::vec2 size = LabelQuadSize(*text, *e);
            const float w = size.x, h = size.y;
            // The anchor is the point of the text that sits at the object's origin.
            const int a = static_cast<int>(text->anchor);
            const float x0 = (a % 3 == 0) ? 0.0f : (a % 3 == 1 ? -w * 0.5f : -w);
            const float y1 = (a / 3 == 0) ? 0.0f : (a / 3 == 1 ? h * 0.5f : h);
            const glm::mat4 m = object->transform().localToWorldMatrix();
            // A label facing away (the far and lower faces of a cube) cannot be seen: skip it
            // before it costs vertices.
            const glm::vec3 facing = -glm::vec3(m[2]);
            if (!text->overlay && glm::dot(facing, camPos - glm::vec3(m[3])) <= 0.0f) continue;
            // A label in front of the scene faces the camera square on, whatever its turn.
            const glm::vec3 along = text->overlay ? camTransform.right() * glm::length(glm::vec3(m[0])) : glm::vec3(m[0]);
            const glm::vec3 up = text->overlay ? camTransform.up() * glm::length(glm::vec3(m[1])) : glm::vec3(m[1]);
            const glm::vec3 origin(m[3]);
            auto corner = [&](float x, float y) { return origin + along * x + up * y; };
            const glm::vec3 bl = corner(x0, y1 - h), tl = corner(x0, y1), tr = corner(x0 + w, y1), br = corner(x0 + w, y1 - h);
            std::vector<float>& out = text->overlay ? overlays : labels;
            auto quad = [&](const glm::vec3& shift, const engine::Color& col) {
                auto put = [&](const glm::vec3& p, float u, float v) {
                    out.insert(out.end(), {p.x + shift.x, p.y + shift.y, p.z + shift.z, u, v, col.r, col.g, col.b, col.a});
                };
                // Faces -z: wound so that its front is the readable side.
                put(bl, e->uv0.x, e->uv1.y);
                put(tl, e->uv0.x, e->uv0.y);
                put(tr, e->uv1.x, e->uv0.y);
                put(bl, e->uv0.x, e->uv1.y);
                put(tr, e->uv1.x, e->uv0.y);
                put(br, e->uv1.x, e->uv1.y);
            };
            // Over a pale floor or a cube of its own colour, a label in front of the scene
            // reads by its shadow: a dark copy a little down and to the right.
            if (text->overlay)
                quad((along - up) * (h * 0.06f),
                     {0.0f, 0.0f, 0.0f, text->color.a * 0.5f});
            quad(glm::vec3(0.0f), text->color);
            ++stats_.labels;
        } else if (d.kind == Drawable::Kind::Line) {
            effects.Line(*static_cast<engine::LineRenderer*>(c));
        } else if (d.kind == Drawable::Kind::Trail) {
            effects.Trail(*static_cast<engine::TrailRenderer*>(c), now);
        } else {
            effects.Particles(*static_cast<engine::ParticleBurst*>(c), d.position);
        }
    }
    if (groundTop) {
        for (const Caster& c : casters) {
            const float lift = c.at.y - c.scale.y * 0.5f - *groundTop;
            if (lift > -0.25f)
                effects.Shadow({c.at.x, *groundTop + 0.01f, c.at.z}, 1.6f * std::max(c.scale.x, c.scale.z),
                               0.5f * std::clamp(1.0f - lift / 3.0f, 0.0f, 1.0f));
        }
    }
    stats_.particles = static_cast<int>(effects.particleCount());

    if (!lookPrograms_) {
        for (const auto* batches : {&opaque, &transparent})
            for (const auto& [key, batch] : *batches)
                if (batch.worn || batch.pattern != engine::MaterialPattern::None) BuildLookPrograms();
    }
    SetPassState(Pass::Opaque);
    for (const GlProgram* program : {&plainProgram_, &patternProgram_, &meshProgram_})
        if (program->id()) SetMeshUniforms(*program, viewProj, camPos);
    glUniform1i(meshProgram_.Uniform("uCracks"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, cracks_);
    DrawBatches(opaque);

    SetPassState(Pass::Transparent);
    DrawBatches(transparent);

    // Labels and the labels in front of the scene share one buffer: those first, these after.
    const GLsizei sceneLabelVertices = static_cast<GLsizei>(labels.size() / 9);
    labels.insert(labels.end(), overlays.begin(), overlays.end());
    if (!labels.empty()) {
        labelProgram_.Use();
        glUniformMatrix4fv(labelProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(labelProgram_.Uniform("uAtlas"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_->Upload());
        SetPassState(Pass::Labels);
        glBindVertexArray(labelVao_);
        glBindBuffer(GL_ARRAY_BUFFER, labelVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(labels.size() * sizeof(float)), labels.data(), GL_STREAM_DRAW);
        if (sceneLabelVertices > 0) {
            glDrawArrays(GL_TRIANGLES, 0, sceneLabelVertices);
            ++stats_.drawCalls;
        }
    }

    if (!effects.vertices().empty()) {
        SetPassState(Pass::Effects);
        effectProgram_.Use();
        glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(effectVao_);
        glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effects.vertices().size() * sizeof(EffectVertex)),
                     effects.vertices().data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effects.vertices().size()));
        ++stats_.drawCalls;
    }

    if (!overlays.empty()) {
        SetPassState(Pass::Overlays);
        labelProgram_.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_->Upload());
        glBindVertexArray(labelVao_);
        glDrawArrays(GL_TRIANGLES, sceneLabelVertices, static_cast<GLsizei>(overlays.size() / 9));
        ++stats_.drawCalls;
    }

    // Leave the state the UI pass expects.
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glActiveTexture(GL_TEXTURE0);
}

// [SECTION] render textures

TargetRegion SceneRenderer::TargetTexture(std::uint64_t id) const {
    auto it = targets_.find(id);
    if (it == targets_.end() || it->second.texture.expired() || !it->second.drawn || it->second.slot < 0) return {};
    auto sheet = sheets_.find(it->second.sheet);
    if (sheet == sheets_.end() || sheet->second.colour == 0) return {};
    const SheetKey& key = it->second.sheet;
    const Sheet& s = sheet->second;
    TargetRegion region;
    region.texture = s.colour;
    region.x = (it->second.slot % s.columns) * key.width;
    region.y = (it->second.slot / s.columns) * key.height;
    region.width = key.width;
    region.height = key.height;
    region.sheetWidth = s.columns * key.width;
    region.sheetHeight = s.rows * key.height;
    return region;
}

SceneRenderer::Target* SceneRenderer::TargetFor(const engine::RenderTexturePtr& texture) {
    if (!texture) return nullptr;
    if (auto it = targets_.find(texture->id()); it != targets_.end()) return it->second.slot >= 0 ? &it->second : nullptr;
    Target& t = targets_[texture->id()];
    t.texture = texture;
    t.sheet = {texture->width(), texture->height(), texture->format() == engine::RenderTextureFormat::RGB565};
    auto [at, made] = sheets_.try_emplace(t.sheet);
    Sheet& sheet = at->second;
    if (made) {
        // Up to four across (a power of two, within the largest texture): six previews make one
        // sheet of two rows.
        while (sheet.columns < 4 && sheet.columns * 2 * t.sheet.width <= maxTextureSize_) sheet.columns *= 2;
    }
    auto free = std::find(sheet.slots.begin(), sheet.slots.end(), 0u);
    if (free == sheet.slots.end()) {
        const int rowsNeeded = static_cast<int>(sheet.slots.size()) / sheet.columns + 1;
        if (rowsNeeded * t.sheet.height > maxTextureSize_) {
            // Kept as an entry without a slot, so a texture without room is logged only once.
            engine::Log::Error("renderer: no room for another " + std::to_string(t.sheet.width) + "x" +
                               std::to_string(t.sheet.height) + " render texture; its camera draws nothing");
            return nullptr;
        }
        sheet.slots.push_back(0);
        free = sheet.slots.end() - 1;
    }
    *free = texture->id();
    t.slot = static_cast<int>(free - sheet.slots.begin());
    return &t;
}

bool SceneRenderer::FitSheet(const SheetKey& key, Sheet& sheet) {
    const int rowsNeeded = (static_cast<int>(sheet.slots.size()) + sheet.columns - 1) / sheet.columns;
    if (sheet.fbo != 0 && sheet.rows >= rowsNeeded) return true;
    int rows = 1;
    while (rows < rowsNeeded) rows *= 2;
    if (rows * key.height > maxTextureSize_) rows = rowsNeeded;
    const int width = sheet.columns * key.width, height = rows * key.height;
    Sheet grown;
    grown.columns = sheet.columns;
    grown.rows = rows;
    glGenTextures(1, &grown.colour);
    glBindTexture(GL_TEXTURE_2D, grown.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, key.rgb565 ? GL_RGB565 : GL_RGBA8, width, height, 0, key.rgb565 ? GL_RGB : GL_RGBA,
                 key.rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE, nullptr);
    // One level: Mesa's software renderer takes longer to make the smaller levels of six previews
    // each frame than to draw the whole gallery, and a texture of about the size it is shown at
    // reads well without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &grown.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, grown.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &grown.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, grown.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grown.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, grown.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        engine::Log::Error("renderer: no framebuffer for " + std::to_string(width) + "x" + std::to_string(height) +
                           " of render textures (status " + std::to_string(status) + "); their cameras draw nothing");
        DeleteSheet(grown);
        return false;
    }
    if (sheet.fbo != 0) {
        // Slots keep their places as rows are added: what the old sheet holds (the picture of a
        // camera that stopped drawing) moves over as it is.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sheet.fbo);
        glBlitFramebuffer(0, 0, width, sheet.rows * key.height, 0, 0, width, sheet.rows * key.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    DeleteSheet(sheet);
    sheet.columns = grown.columns;
    sheet.rows = grown.rows;
    sheet.fbo = grown.fbo;
    sheet.colour = grown.colour;
    sheet.depth = grown.depth;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneRenderer::DrawTargets(const std::vector<engine::Camera*>& cameras, const std::vector<Drawable>& drawables) {
    // Each sheet's cameras in the order met, which is increasing depth.
    std::map<SheetKey, std::vector<std::pair<engine::Camera*, Target*>>> bySheet;
    for (engine::Camera* camera : cameras)
        if (Target* t = TargetFor(camera->targetTexture)) bySheet[t->sheet].emplace_back(camera, t);
    for (auto& [key, drawing] : bySheet) {
        Sheet& sheet = sheets_[key];
        if (!FitSheet(key, sheet)) {
            // Logged once: the slots go, and these textures stay without a picture.
            for (auto& [camera, t] : drawing) {
                sheet.slots[static_cast<std::size_t>(t->slot)] = 0;
                t->slot = -1;
            }
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, sheet.fbo);
        // The whole sheet is wiped at once when every slot in use is drawn again (one clear of
        // colour and depth for all), else slot by slot, so the picture of a camera that stopped
        // drawing stays as it was.
        const std::size_t used = static_cast<std::size_t>(std::count_if(sheet.slots.begin(), sheet.slots.end(), [](std::uint64_t id) { return id != 0; }));
        const bool wholeSheet = used == drawing.size();
        const engine::Color first = drawing.front().first->backgroundColor;
        if (wholeSheet) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, sheet.columns * key.width, sheet.rows * key.height);
            Clear(first);
        }
        glEnable(GL_SCISSOR_TEST);
        for (auto& [camera, t] : drawing) {
            const int x = (t->slot % sheet.columns) * key.width, y = (t->slot / sheet.columns) * key.height;
            glViewport(x, y, key.width, key.height);
            glScissor(x, y, key.width, key.height);
            const engine::Color& bg = camera->backgroundColor;
            if (!wholeSheet) {
                Clear(bg);
            } else if (bg.r != first.r || bg.g != first.g || bg.b != first.b) {
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            DrawView(*camera, drawables, false);
            t->drawn = true;
        }
        glDisable(GL_SCISSOR_TEST);
    }
}

void SceneRenderer::DeleteSheet(Sheet& sheet) {
    if (sheet.fbo) glDeleteFramebuffers(1, &sheet.fbo);
    if (sheet.depth) glDeleteRenderbuffers(1, &sheet.depth);
    if (sheet.colour) glDeleteTextures(1, &sheet.colour);
    sheet.fbo = sheet.depth = sheet.colour = 0;
    sheet.rows = 0;
}

void SceneRenderer::ReleaseGoneTargets() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        if (auto sheet = sheets_.find(it->second.sheet); sheet != sheets_.end() && it->second.slot >= 0) {
            sheet->second.slots[static_cast<std::size_t>(it->second.slot)] = 0;
            // Free slots at the end are dropped; the sheet goes with its last texture.
            auto& slots = sheet->second.slots;
            while (!slots.empty() && slots.back() == 0) slots.pop_back();
            if (slots.empty()) {
                DeleteSheet(sheet->second);
                sheets_.erase(sheet);
            }
        }
        it = targets_.erase(it);
    }
}

}  // namespace desktop
