/*
 * Builds an ImGui window each frame whose rows click the scene's own tuning buttons, and tells the
 * main loop which SDL events the window has claimed. Init must succeed first: initialised_ gates
 * event handling, drawing and the teardown. Draw notes in shownLastFrame_ whether a frame was
 * really built, and ProcessEvent claims an event only when it was, since ImGui works out its
 * capture flags as a frame begins.
 */
#include "desktop/devpanel/DeveloperPanel.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/SettingBlock.h"
#include "game/scenes/SettingManager.h"

namespace desktop {

// The back ends go before the context, because they keep their state in it.
DeveloperPanel::~DeveloperPanel() {
    if (!initialised_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DeveloperPanel::Init(SDL_Window* window, void* glContext) {
    if (initialised_) return true;
    if (!window || !glContext) {
        engine::Log::Warn("devpanel: no window or GL context; developer panel off / 调试面板不可用");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written next to the program
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        engine::Log::Warn("devpanel: ImGui did not start; developer panel off / 调试面板启动失败");
        ImGui::DestroyContext();
        return false;
    }
    initialised_ = true;
    return true;
}

bool DeveloperPanel::ShouldShow() {
    const SettingManager* m = SettingManager::instance;
    return m && m->developer && m->panelOpen && m->isActiveAndEnabled();
}

bool DeveloperPanel::ProcessEvent(const SDL_Event& event) {
    // Hidden, ImGui runs no frames, so it is fed nothing either.
    if (!initialised_ || !ShouldShow()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // After a spell hidden, the capture flags date from the last frame drawn, so events go to the
    // game until Draw has run again.
    if (!shownLastFrame_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        // Other events, such as window changes or quit, are never claimed, though ImGui has seen
        // them above.
        default:
            return false;
    }
}

void DeveloperPanel::Draw() {
    shownLastFrame_ = false;
    if (!initialised_ || !ShouldShow()) return;
    SettingManager& manager = *SettingManager::instance;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Below the score and the corner buttons, so the game's own top bar stays usable; the font
    // grows with tall windows to stay readable on a phone-sized frame.
    ImGuiIO& io = ImGui::GetIO();
    // A window 1600 high gives a scale of 1.6; at 1000 or less it stays 1.
    io.FontGlobalScale = std::max(1.0f, io.DisplaySize.y / 1000.0f);
    ImGui::SetNextWindowPos(ImVec2(8.0f, io.DisplaySize.y * 0.2f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Physics tuning", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextDisabled("start -> now; changes are not saved");
        // Values and blocks are paired by index, so both must keep one order; a null block is
        // skipped but still uses up its index.
        const auto now = manager.CurrentValues();
        const auto blocks = manager.Blocks();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto& [name, block] = blocks[i];
            if (!block) continue;
            // Every row has the same button labels; the pushed name keeps their ImGui ids apart,
            // so names must differ.
            ImGui::PushID(name);
            // Clicks go through the scene's own buttons, so the panel runs exactly the bound actions.
            if (ImGui::Button(" - ") && block->btnLeft) block->btnLeft->Click();
            ImGui::SameLine();
            const std::string label = block->valueTex ? block->valueTex->text : SettingBlock::FloatText(block->value);
            ImGui::Text("%-12s %10s -> %-10s", name, label.c_str(), SettingBlock::FloatText(now[i]).c_str());
            ImGui::SameLine();
            if (ImGui::Button(" + ") && block->btnRight) block->btnRight->Click();
            ImGui::PopID();
        }
    }
    // Begin returns false for a collapsed window, yet End must still be called, hence its place
    // outside the if.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    shownLastFrame_ = true;
}

}  // namespace desktop
