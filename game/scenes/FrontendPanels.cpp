/*
 * Builds the shared front-end panels from one layout file and wires them: a function takes a
 * template by name, finds its parts by path, hands pointers to them to the panel's component and
 * hooks up buttons. The paths must match the object names in the layout. Panels end up hidden in
 * two ways: some are switched off before their component is added, while those opened by an event
 * are built shown, so that they can register, and then hide themselves. NotEnoughCoins and Tip
 * take no canvas; they make a root canvas of their own and do nothing when it already exists.
 */
#include "game/scenes/FrontendPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"
#include "game/frontend/PrivacyPolicyTool.h"
#include "game/frontend/Rate.h"
#include "game/frontend/SignClaimNotice.h"
#include "game/frontend/SettingPanel.h"
#include "game/frontend/UiCanvas_CodeNotEnough.h"
#include "game/frontend/UiCanvas_EmailPanel.h"
#include "game/frontend/UiCanvas_SettingPanel.h"
#include "game/frontend/UiCanvas_Tip.h"
#include "game/frontend/UiCanvas_PrivacyPolicy.h"
#include "game/frontend/UiCanvas_UserAgreement.h"
#include "game/ui/UiLayout.h"
#include "game/progression/SignItem.h"
#include "game/progression/SignManager.h"
#include "game/progression/TournamentElement.h"
#include "game/progression/TournamentManager.h"
#include "game/monetisation/RewardDialogs.h"

using engine::GameObject;

namespace {

// The shared panels' layouts, read at each build so that what a file holds is what shows.
UiLayout Layout() { return UiLayout::Load("Panels"); }

// Builds one legal dialog from the common LegalPanel template. The component type supplies the
// names of its close and text objects through CLOSE and CONTENT, so the built objects and the
// class cannot drift apart; `name` and `doc` tell the two dialogs apart.
template <class Dialog>
void LegalDialog(GameObject& canvas, const std::string& name, const std::string& doc) {
    const UiLayout layout = Layout();
    GameObject& panel =
        layout.Build("LegalPanel", canvas, {{"panel", name}, {"doc", doc}, {"close", Dialog::CLOSE}, {"content", Dialog::CONTENT}});
    // The dialog breaks the text into lines for this width and size.
    engine::Text& text = layout.Need<engine::Text>(panel, std::string("Card/Scroll/Content/") + Dialog::CONTENT);
    engine::RectTransform::Of(text.gameObject()).sizeDelta.x = PrivacyPolicyTool::TEXT_WIDTH;
    text.fontSize = PrivacyPolicyTool::FONT_SIZE;
    // Built shown: the dialog registers for its event when it wakes, then hides itself.
    panel.AddComponent<Dialog>();
}

}  // namespace

// The panel is switched off before TournamentElement is added, unlike the legal dialogs, which
// have to wake during the build. The element only receives pointers here; the buttons get their
// listeners from TournamentManager, when it wakes.
TournamentElement& FrontendPanels::Tournament(GameObject& canvas) {
    const UiLayout layout = Layout();
    GameObject& panel = layout.Build("TournamentPanel", canvas);
    panel.SetActive(false);
    auto& element = panel.AddComponent<TournamentElement>();
    element.description = &layout.Need<engine::Text>(panel, "Card/Description");
    element.startButton = &layout.Need<engine::Button>(panel, "Card/StartButton");
    element.finishButton = &layout.Need<engine::Button>(panel, "Card/FinishButton");
    element.closeButton = &layout.Need<engine::Button>(panel, "Card/CloseButtonTournament");
    return element;
}

// The manager gets an object of its own instead of sitting on the panel, because the panel starts
// hidden and the count-down must run whether or not it is open. A null `timerLabel` gives a null
// timerText; `icon` is stored as it comes.
TournamentManager& FrontendPanels::TournamentManagerFor(TournamentElement& panel, GameObject* icon,
                                                        GameObject* timerLabel) {
    auto& manager = GameObject::Create("TournamentManager").AddComponent<TournamentManager>();
    manager.tournamentElement = &panel;
    manager.iconTournament = icon;
    manager.timerText = timerLabel ? timerLabel->GetComponent<engine::Text>() : nullptr;
    return manager;
}

// Wires the tiles first, then adds the SignManager to the still hidden panel. The receive button
// has two holders, SignManager (reviceButton) and SignClaimNotice (claimButton), so a change to it
// touches both.
SignManager& FrontendPanels::Sign(GameObject& canvas) {
    const UiLayout layout = Layout();
    GameObject& panel = layout.Build("SignPanel", canvas);
    panel.SetActive(false);
    GameObject& days = layout.NeedObject(panel, "Card/Days");
    // Days count from 1 in the object names and in Index alike: the first pass gives Day_1 the
    // Index 1, the last gives Day_7 the Index 7.
    for (int i = 1; i <= 7; ++i) {
        GameObject& tile = layout.NeedObject(days, "Day_" + std::to_string(i));
        auto& item = tile.AddComponent<SignItem>();
        item.Index = i;
        item.face = &layout.Need<engine::Image>(tile, "");
        item.face->color = SignItem::LATER_FACE;
        item.objClaimed = &layout.NeedObject(tile, "Claimed");
        item.objToday = &layout.NeedObject(tile, "Today");
    }

    engine::Button& receive = layout.Need<engine::Button>(panel, "Card/ReceiveButton");
    engine::Button& close = layout.Need<engine::Button>(panel, "Card/CloseButtonSign");
    // Capturing the reference `panel` binds to the object itself, not to this function's local
    // name, so the listener works after the return for as long as the panel exists.
    close.onClick.AddListener([&panel] { panel.SetActive(false); });

    // The notice lives outside the panel, so hiding the panel does not switch it off.
    GameObject::Create("SignClaimNotice").AddComponent<SignClaimNotice>().claimButton = &receive;

    auto& sign = panel.AddComponent<SignManager>();
    sign.reviceButton = &receive;
    sign.btnToggle = &layout.Need<engine::Button>(panel, "Card/ToggleButton");
    sign.NormalText = &layout.NeedObject(panel, "Card/ReceiveButton/NormalText");
    sign.DoubleText = &layout.NeedObject(panel, "Card/ReceiveButton/DoubleText");
    sign.ObjSign = &layout.NeedObject(panel, "Card/ToggleButton/Tick");
    return sign;
}

void FrontendPanels::Legal(GameObject& canvas) {
    LegalDialog<UiCanvas_PrivacyPolicy>(canvas, "PrivacyPolicyPanel", "privacy");
    LegalDialog<UiCanvas_UserAgreement>(canvas, "UserAgreementPanel", "agreement");
}

// The contact button does not know the mail panel, which is built after it: a click dispatches
// OpenEmailPanel, and the mail dialog, registered for that event, opens itself. Building the mail
// panel second also puts it above the settings under the same canvas.
FrontendPanels::Settings FrontendPanels::SettingsAndContact(GameObject& canvas) {
    const UiLayout layout = Layout();
    Settings out;
    GameObject& panel = layout.Build("SettingPanel", canvas);
    out.music = &layout.Need<engine::Toggle>(panel, "Card/MusicToggle");
    out.sound = &layout.Need<engine::Toggle>(panel, "Card/SoundToggle");
    // Every edition can write to us from here; the round contact button is an edition's extra.
    layout.Need<engine::Button>(panel, "Card/ContactUsButton").onClick.AddListener(
        [] { Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenEmailPanel); });
    // Nothing is kept from this lookup. The name is the dialog's own constant, so the layout must
    // use exactly that name.
    layout.NeedObject(panel, UiCanvas_SettingPanel::CLOSE);
    // Built shown: the dialog registers for its event when it wakes, then hides itself.
    panel.AddComponent<UiCanvas_SettingPanel>();
    // Added hidden, so the advertisement renewal runs at each showing, not at the build.
    panel.AddComponent<SettingPanel>();
    out.panel = &panel;

    // The layout's address and the link below use the same constant, so the two always agree.
    GameObject& mail = layout.Build("EmailPanel", canvas, {{"address", CONTACT_ADDRESS}});
    layout.Need<engine::Button>(mail, "Card/MailLink").onClick.AddListener([] {
        // Through the application, which opens only plain mail, web and store addresses.
        if (!engine::Services::application().OpenURL(std::string("mailto:") + CONTACT_ADDRESS))
            engine::Log::Warn("EmailPanel: 邮件地址打不开 / the mail address could not be opened");
    });
    layout.NeedObject(mail, UiCanvas_EmailPanel::CLOSE);
    // Added while the panel is shown, as with UiCanvas_SettingPanel: it must wake to register for
    // its event.
    mail.AddComponent<UiCanvas_EmailPanel>();
    return out;
}

GameObject& FrontendPanels::RateDialog(GameObject& canvas) {
    const UiLayout layout = Layout();
    GameObject& panel = layout.Build("RatePanel", canvas);
    panel.SetActive(false);
    auto& rate = panel.AddComponent<Rate>();
    // The listeners run after this function has returned, so they copy this pointer and the star's
    // number; a reference to the loop's `i` would be dead by then.
    Rate* r = &rate;
    GameObject& stars = layout.NeedObject(panel, "Card/Stars");
    // The icons are pushed in order, so star n sits at index n - 1: a click on Star_3 calls
    // RateStar(3), and its icon is rateStars[2].
    for (int i = 1; i <= 5; ++i) {
        GameObject& star = layout.NeedObject(stars, "Star_" + std::to_string(i));
        rate.rateStars.push_back(&layout.Need<engine::Image>(star, "Icon"));
        layout.Need<engine::Button>(star, "").onClick.AddListener([r, i] { r->RateStar(i); });
    }
    GameObject& thanks = layout.NeedObject(panel, "Card/Thanks");
    thanks.SetActive(false);
    rate.rateThanks = &thanks;
    layout.Need<engine::Button>(panel, "Card/RateButton").onClick.AddListener([r] { r->ButtonRate(); });
    GameObject* p = &panel;
    // Rate hears of the refusal first, while the panel is still active; only then is it hidden.
    layout.Need<engine::Button>(panel, "Card/CloseButtonRate").onClick.AddListener([r, p] {
        r->NotRate();
        p->SetActive(false);
    });
    return panel;
}

// The check for an existing root comes before BeginConstruction, so the early return leaves no
// construction open. BuildInto fills the given canvas instead of adding a panel beneath it, so the
// paths start at "Card" directly under the root.
void FrontendPanels::NotEnoughCoins() {
    if (engine::Runtime::Current().FindByPath("UiCanvas_CodeNotEnough")) return;
    const UiLayout layout = Layout();
    engine::Runtime::Current().BeginConstruction();
    GameObject& root = engine::UI::CreateCanvas("UiCanvas_CodeNotEnough", RewardDialogs::SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    layout.BuildInto("NotEnoughCoins", root);
    auto& dialog = root.AddComponent<UiCanvas_CodeNotEnough>();
    dialog.AdBtn = &layout.Need<engine::Button>(root, "Card/AdBtn");
    dialog.CloseBtn = &layout.Need<engine::Button>(root, "Card/CloseBtn");
    dialog.canvasScaler = root.GetComponent<engine::CanvasScaler>();
    engine::Runtime::Current().EndConstruction();
}

// Safe to call from more than one scene, since a second call finds the root and returns. The 20000
// is the canvas's sorting order, the same argument that NotEnoughCoins takes from RewardDialogs.
void FrontendPanels::Tip() {
    if (engine::Runtime::Current().FindByPath("TipCanvas")) return;
    GameObject& tipCanvas = engine::UI::CreateCanvas("TipCanvas", 20000);
    tipCanvas.AddComponent<engine::CanvasGroup>();
    const UiLayout layout = Layout();
    layout.BuildInto("Tip", tipCanvas);
    auto& tip = tipCanvas.AddComponent<UiCanvas_Tip>();
    tip.txtTip = &layout.Need<engine::Text>(tipCanvas, "Card/TipText");
    tip.canvasScaler = tipCanvas.GetComponent<engine::CanvasScaler>();
}
