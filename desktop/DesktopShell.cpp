#include "desktop/DesktopShell.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "desktop/audio/DeferredAudioOutput.h"
#include "desktop/audio/MixerAudioOutput.h"
#include "desktop/devpanel/DeveloperPanel.h"
#include "desktop/text/FontSet.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace desktop {

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
DesktopShell::DesktopShell() = default;

DesktopShell::~DesktopShell() {
    // The game's output goes back to a recording one before the device closes, which happens
    // in the background: nothing waits for SDL to let it drain. GL objects before their context.
    if (audio_) {
        audio_->WaitOpened();
        engine::Audio::Reset();
        MixerAudioOutput::CloseInBackground(std::dynamic_pointer_cast<MixerAudioOutput>(audio_->TakeDevice()));
        audio_.reset();
    }
    panel_.reset();
    ui_.reset();
    scene_.reset();
}

bool DesktopShell::Open(const Options& options) {
    Window::Options w;
    w.vsync = options.vsync;
    w.hidden = options.hidden;
    w.referenceSize = options.referenceSize;
    if (!window_.Open(w)) return false;
    if (options.windowOpened) options.windowOpened();
    fonts_ = FontSet::Default();
    scene_ = std::make_unique<SceneRenderer>(fonts_ ? fonts_->font() : nullptr);
    if (!scene_->Init()) return false;
    ui_ = std::make_unique<UiRenderer>(fonts_);
    ui_->SetTextureSource([scene = scene_.get()](std::uint64_t id) { return scene->TargetTexture(id); });
    // Nothing has been shown yet, so the dot it draws is never seen.
    ui_->WarmUp(window_.drawableWidth(), window_.drawableHeight());
    panel_ = std::make_unique<DeveloperPanel>();
    panel_->Init(window_.sdl(), window_.glContext());
    // The device opens once the first frame is shown (Present); until then the recording output
    // the driver reads stands in front of a device still to come.
    if (options.audio) {
        audio_ = std::make_shared<DeferredAudioOutput>();
        engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(audio_));
    }
    input_.SetSizes(window_.windowWidth(), window_.windowHeight(), window_.drawableWidth(), window_.drawableHeight());
    return true;
}

bool DesktopShell::PumpEvents(bool feedInput) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Quitting does not end the loop: the rest of the queue is still handled, and the caller
        // learns of it from the return value.
        if (e.type == SDL_QUIT) open = false;
        if (window_.HandleEvent(e)) {
            input_.SetSizes(window_.windowWidth(), window_.windowHeight(), window_.drawableWidth(), window_.drawableHeight());
            continue;
        }
        if (feedInput && e.type == SDL_WINDOWEVENT) {
            // A minimised window is an app sent to the background: the game saves and pauses as
            // on a phone, and resumes when the window comes back.
            const bool hidden = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
            const bool back = e.window.event == SDL_WINDOWEVENT_RESTORED;
            // Only real changes pass. SDL also sends RESTORED when a maximised window returns to
            // its normal size, and that must not resume a game that was never paused.
            if ((hidden && !paused_) || (back && paused_)) {
                paused_ = hidden;
                if (engine::Runtime::HasCurrent()) engine::Runtime::Current().SetApplicationPaused(paused_);
            }
        }
        // The panel is asked before the game, so a click it takes does not also land on the field
        // beneath.
        if (panel_->initialised() && panel_->ProcessEvent(e)) continue;
        if (feedInput) input_.HandleEvent(e);
    }
    // Called once per pump after the queue is drained, even if no event came.
    if (feedInput) input_.EndEvents();
    return open;
}

void DesktopShell::Draw() {
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    // The UI laid out first: the 3D pass leaves unshaded what it covers in full colour.
    ui_->Prepare();
    scene_->Render(w, h, ui_->Hidden());
    ui_->Draw(w, h);
    if (panel_->initialised()) panel_->Draw();
}

void DesktopShell::Present() {
    window_.Present();
    if (!audio_) return;
    if (!audio_->openingStarted()) {
        audio_->StartOpening([] {
            DeferredAudioOutput::Opened opened;
            opened.device = MixerAudioOutput::Open(opened.line);
            opened.level = opened.device ? engine::LogLevel::Info : engine::LogLevel::Warn;
            return opened;
        });
    } else {
        audio_->Poll();
    }
}

FramePixels DesktopShell::ReadFrame() {
    // Draws afresh because the back buffer's content is undefined after a swap; for the same
    // reason the pixels must be read before Present.
    Draw();
    glFinish();
    return Screenshot::Read(window_.drawableWidth(), window_.drawableHeight());
}

bool DesktopShell::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    FramePixels frame = ReadFrame();
    Present();
    return Screenshot::WritePng(frame, file, error);
}

}  // namespace desktop
