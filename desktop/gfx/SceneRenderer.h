#pragma once
// Draws the running scene: first each enabled camera with a target texture into that texture's
// framebuffer (made on first use, keyed by the texture's id, deleted once the texture is gone),
// each in increasing depth, then the screen as its main camera sees it. A view draws the camera's
// background colour, every
// active MeshRenderer lit (instanced, one draw per mesh, look and worn or not, cracked as far as its
// wear says), the TextMesh labels (one draw from one atlas), then aim lines, trails, particle bursts
// and the contact shadows on the renderer that receives them (one draw), and last the labels in
// front of the scene (one draw). The UI is drawn after it by the UiRenderer.
//
// What a first draw would make as it meets it (meshes, the looks' textures, the label atlas, and
// the code Mesa's software renderer compiles for each program and state on first use, tens of
// milliseconds) is made ahead over the first frames after Init, one step per frame, so the first
// frame of a game costs no more than the next.
//
// One walk over the scene's objects per frame collects what can be drawn; each view then takes
// only what lies within its far plane (plus the thing's size), so cameras that stand apart (the
// gallery's preview rigs, 100 units from each other) each draw only what is in front of them.
//
// The renderer keeps no copy of the scene: each frame reads the objects as they are. World space
// is left-handed like the engine's camera matrices, so the front faces of meshes come out
// clockwise on screen.
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/gfx/GlProgram.h"
#include "desktop/gfx/PatternImages.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace desktop {

class LabelAtlas;
class Font;

class SceneRenderer {
public:
    struct Stats {
        int meshes = 0;      // mesh renderers drawn
        int drawCalls = 0;
        int labels = 0;
        int particles = 0;
        int views = 0;       // cameras drawn: the screen's and those with a target texture
    };

    // `font` draws the labels (nullptr: numbers only, from the stroked font).
    explicit SceneRenderer(const Font* font);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Makes the GL objects (the context must be current); false, logged, when they cannot be made.
    bool Init();
    // One frame of the current runtime's scene into the default framebuffer.
    void Render(int drawableW, int drawableH);
    const Stats& stats() const { return stats_; }
    // The GL colour texture a camera last drew for the render texture `id`; 0 when none has.
    unsigned TargetTexture(std::uint64_t id) const;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Instance;
    struct Batch;
    struct Drawable;
    // The framebuffer of one render texture: a colour texture and a depth buffer.
    struct Target {
        std::weak_ptr<engine::RenderTexture> texture;
        unsigned fbo = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };

    GpuMesh& MeshFor(engine::MeshKind kind, float roundness, std::string_view meshName = {});
    unsigned PatternTexture(engine::MaterialPattern pattern);
    void DrawBatches(std::map<std::pair<int, int>, Batch>& batches);
    // One more piece of the warm-up, drawn where the frame's clear wipes it.
    void WarmUpStep();
    void StartMakingLooks();
    // The programs of patterned and worn meshes, made once, when first needed.
    void BuildLookPrograms();
    bool LookImageReady(engine::MaterialPattern pattern) const;
    // What can be drawn, from one walk over the scene, and the cameras that draw into textures.
    void Gather(std::vector<Drawable>& drawables, std::vector<engine::Camera*>& targetCameras) const;
    // One camera's view of the gathered things into the bound framebuffer, cleared first.
    void DrawView(const engine::Camera& camera, const std::vector<Drawable>& drawables);
    Target* TargetFor(const engine::RenderTexturePtr& texture);
    void ReleaseGoneTargets();
    static void DeleteTarget(Target& target);

    GlProgram meshProgram_, patternProgram_, plainProgram_, labelProgram_, effectProgram_;
    std::map<int, GpuMesh> meshes_;
    std::map<int, unsigned> patterns_;
    // Each look's image (index: pattern), made on a worker from the second frame on: making one costs up to
    // tens of milliseconds of CPU, more than a frame can spare. Taken (once) when first uploaded.
    std::vector<std::future<RgbaImage>> lookImages_;
    std::atomic<bool> stopLooks_{false};
    std::thread lookMaker_;
    unsigned cracks_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned labelVao_ = 0, labelVbo_ = 0;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    std::map<std::uint64_t, Target> targets_;
    std::unique_ptr<LabelAtlas> atlas_;
    Stats stats_;
    bool ready_ = false;
    int warmStep_ = 0;
    bool drewAFrame_ = false;
    bool lookPrograms_ = false;
};

}  // namespace desktop
