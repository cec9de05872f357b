#pragma once
// Draws the running scene: first each enabled camera with a target texture into that texture's
// slot, then the screen as its main camera sees it. Render textures of one size and format share
// one GL texture and framebuffer, a sheet of slots (made on first use, grown by rows as more are
// met, a slot freed once its texture is gone and the sheet once all are), so the cameras of a
// sheet draw in one framebuffer pass, each in increasing depth within its slot's viewport: a
// software renderer pays for each pass it finishes with every one of its threads, which a busy
// machine makes wait on each other. A view draws the camera's background colour, every active
// MeshRenderer lit (instanced, one draw per mesh, look and worn or not, cracked as far as its
// wear says), the TextMesh labels (one draw from one atlas), then aim lines, trails, particle bursts
// and the contact shadows on the renderer that receives them (one draw), and last the labels in
// front of the scene (one draw). The UI is drawn after it by the UiRenderer; what the UI covers in
// full colour (a dialog's card) the screen's view leaves unshaded.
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
#include <compare>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/gfx/GlProgram.h"
#include "desktop/gfx/PatternImages.h"
#include "desktop/gfx/TargetRegion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Rect.h"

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
    // One frame of the current runtime's scene into the default framebuffer. `hidden`: screen
    // rects (pixels) the UI will paint over in full colour; the screen's view shades nothing
    // there (depth set nearest, so every fragment fails its test before its shader runs).
    void Render(int drawableW, int drawableH, const std::vector<engine::Rect>& hidden = {});
    const Stats& stats() const { return stats_; }
    // Where a camera last drew the render texture `id`: its sheet and slot; empty when none has.
    TargetRegion TargetTexture(std::uint64_t id) const;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Instance;
    struct Batch;
    struct Drawable;
    // Render textures of one size and format, in slots `columns` across, row by row from the
    // bottom; rows grow in powers of two, so slots of a power-of-two size make a sheet of one.
    struct SheetKey {
        int width = 0, height = 0;
        bool rgb565 = false;
        auto operator<=>(const SheetKey&) const = default;
    };
    struct Sheet {
        int columns = 1, rows = 0;  // rows the GL objects have
        unsigned fbo = 0, colour = 0, depth = 0;
        std::vector<std::uint64_t> slots;  // the render texture in each slot, 0: free
    };
    struct Target {
        std::weak_ptr<engine::RenderTexture> texture;
        SheetKey sheet;
        int slot = -1;  // -1: no room (logged)
        bool drawn = false;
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
    // One camera's view of the gathered things into the bound framebuffer and viewport, cleared
    // first when asked.
    void DrawView(const engine::Camera& camera, const std::vector<Drawable>& drawables, bool clear = true);
    // The cameras with target textures, each into its slot, sheet by sheet.
    void DrawTargets(const std::vector<engine::Camera*>& cameras, const std::vector<Drawable>& drawables);
    // The texture's target, given a slot on its sheet when first met; nullptr without room.
    Target* TargetFor(const engine::RenderTexturePtr& texture);
    // Makes or grows the sheet's GL objects to hold every slot it has; false when they cannot be.
    bool FitSheet(const SheetKey& key, Sheet& sheet);
    void ReleaseGoneTargets();
    static void DeleteSheet(Sheet& sheet);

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
    std::map<SheetKey, Sheet> sheets_;
    int maxTextureSize_ = 2048;
    // A small framebuffer of the sheets' format the warm-up draws into: the software renderer
    // makes its code per target format too.
    unsigned warmFbo_ = 0, warmColour_ = 0, warmDepth_ = 0;
    std::unique_ptr<LabelAtlas> atlas_;
    Stats stats_;
    bool ready_ = false;
    int warmStep_ = 0;
    bool drewAFrame_ = false;
    bool lookPrograms_ = false;
};

}  // namespace desktop
