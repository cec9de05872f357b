#pragma once
// Panels the front-end scenes share: the tournament panel (in "Start" and "Main"), the daily
// sign-in panel, the legal-text dialogs, the settings and contact dialogs, the rating dialog and
// the not-enough-coins dialog. Their layout is assets/ui/Panels.json; here is their wiring.
namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class TournamentElement;
class TournamentManager;
class SignManager;

class FrontendPanels {
public:
    // "TournamentPanel" under `canvas`, hidden: Card/{Title, Description, StartButton, FinishButton,
    // CloseButtonTournament}.
    static TournamentElement& Tournament(engine::GameObject& canvas);
    // "TournamentManager" with the panel, the icon and the count-down label.
    static TournamentManager& TournamentManagerFor(TournamentElement& panel, engine::GameObject* icon,
                                                   engine::GameObject* timerLabel);
    // "SignPanel" under `canvas`, hidden: Card/{Title, Days/Day_1 … Day_7 (each with "Get"),
    // ReceiveButton/{NormalText, DoubleText}, ToggleButton/Tick, CloseButtonSign}.
    static SignManager& Sign(engine::GameObject& canvas);
    // "PrivacyPolicyPanel" and "UserAgreementPanel" under `canvas`, hidden.
    static void Legal(engine::GameObject& canvas);

    // Where the contact dialog's mail link writes to.
    static constexpr const char* CONTACT_ADDRESS = "support@vextor.example";

    struct Settings {
        engine::GameObject* panel = nullptr;
        engine::Toggle* music = nullptr;
        engine::Toggle* sound = nullptr;
    };
    // "SettingPanel" (opened by OpenSettingPanel) and, above it, "EmailPanel" (OpenEmailPanel), both
    // hidden under `canvas`: SettingPanel/{Card/{Title, MusicToggle, SoundToggle, ContactUsButton},
    // CloseButton_SettingPanel}; EmailPanel/{Card/{Title, Message, MailLink}, Btn_Close_UserPanel}.
    // The toggles are left for the scene to bind.
    static Settings SettingsAndContact(engine::GameObject& canvas);
    // "RatePanel" under `canvas`, hidden: Card/{Title, Stars/Star_1 … Star_5, RateButton, Thanks,
    // CloseButtonRate}.
    static engine::GameObject& RateDialog(engine::GameObject& canvas);
    // The root "UiCanvas_CodeNotEnough" (Card/{Title, Message, AdBtn, CloseBtn}), made once per run:
    // it survives scene loads and opens on ShowNotEnoughMoneyPanel.
    static void NotEnoughCoins();
    // The root "TipCanvas" (Card/TipText), made once per run: the tip that ShowTip raises for two
    // seconds, kept across scene loads.
    static void Tip();
};
