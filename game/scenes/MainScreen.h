#pragma once
// The gameplay screen of "Main": the canvas "Canvas" and its widgets. Build makes the screen the
// scene's managers write into and listen to (MainWorld::Wire takes it); BuildPanels then adds what
// stands over it and needs the managers: the reward panels, the power-up store, the tournament
// result, the tuning panel, the dialogs and the celebration heading.
//
// MainWorld::Wire leaves out a null control, so a test fills in only those it reads, with plain
// stand-ins.
namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine
class MainSceneData;
struct MainWorld;

struct MainScreen {
    // A power-up button with its cooldown shade and stock badge.
    struct PowerUp {
        engine::Button* button = nullptr;
        engine::Text* counter = nullptr;
        engine::Image* overlay = nullptr;
    };

    engine::GameObject* canvas = nullptr;
    engine::Text* score = nullptr;
    engine::Text* best = nullptr;
    engine::Text* wave = nullptr;
    engine::GameObject* waveObject = nullptr;
    engine::Text* timer = nullptr;
    engine::Text* coinCounter = nullptr;
    engine::Text* gainCoins = nullptr;
    PowerUp bomb, heart, tornado;
    engine::Button* waveButton = nullptr;
    engine::Image* waveOverlay = nullptr;
    engine::GameObject* nextWave = nullptr;
    engine::GameObject* gameOver = nullptr;
    engine::GameObject* success = nullptr;
    engine::GameObject* failed = nullptr;
    engine::Text* newHighScore = nullptr;
    engine::Text* highScore = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* home = nullptr;
    engine::Button* newField = nullptr;
    engine::GameObject* storePanel = nullptr;
    engine::GameObject* ratePanel = nullptr;
    engine::GameObject* settings = nullptr;
    engine::Toggle* music = nullptr;
    engine::Toggle* effects = nullptr;
    engine::Button* storeClose = nullptr;
    engine::Button* settingsOpen = nullptr;
    engine::Button* rewardButton = nullptr;

    // The screen itself, over the field that `fieldCamera` shows.
    static MainScreen Build(engine::Camera& fieldCamera);
    // What stands over the screen, once `world`'s managers exist.
    void BuildPanels(const MainSceneData& data, const MainWorld& world);
};
