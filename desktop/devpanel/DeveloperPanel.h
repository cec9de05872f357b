#pragma once
// The developer window over the gameplay scene (Dear ImGui): the tuning panel's eight blocks, each
// a "-" and a "+" button around its starting value. It shows only while the running scene has a
// SettingManager with `developer` set and its panel open (the --developer flag); otherwise it
// draws nothing and takes no input.
//
// The main loop calls Init once after the GL context exists, ProcessEvent for every SDL event
// (an event it answers true for is the panel's, not the game's) and Draw after the UI pass.
// ImGui's OpenGL back end saves and restores the GL state it touches.
struct SDL_Window;
union SDL_Event;

namespace desktop {

class DeveloperPanel {
public:
    DeveloperPanel() = default;
    ~DeveloperPanel();
    DeveloperPanel(const DeveloperPanel&) = delete;
    DeveloperPanel& operator=(const DeveloperPanel&) = delete;

    // False (logged) when ImGui could not start; the game runs on without the panel.
    bool Init(SDL_Window* window, void* glContext);
    // True when the event is the panel's: a pointer or key event while the panel is under the
    // pointer or has the keyboard.
    bool ProcessEvent(const SDL_Event& event);
    void Draw();

    // The running scene wants the panel now.
    static bool ShouldShow();
    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
    bool shownLastFrame_ = false;
};

}  // namespace desktop
