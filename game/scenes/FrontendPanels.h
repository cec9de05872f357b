#pragma once
// Panels the front-end scenes share: the tournament panel (in "Start" and "Main"), the daily
// sign-in panel and the legal-text dialogs.
namespace engine {
class GameObject;
}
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
};
