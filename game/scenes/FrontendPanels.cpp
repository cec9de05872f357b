#include "game/scenes/FrontendPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/frontend/PrivacyPolicyTool.h"
#include "game/frontend/UiCanvas_PrivacyPolicy.h"
#include "game/frontend/UiCanvas_UserAgreement.h"
#include "game/frontend/UiKit.h"
#include "game/progression/SignItem.h"
#include "game/progression/SignManager.h"
#include "game/progression/TournamentElement.h"
#include "game/progression/TournamentManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color GREEN = Color::Hex(0x2E9A4A);
const Color GOLD = Color::Hex(0xE0A526);

// What each day of the cycle pays, as its tile says it.
const char* const DAY_REWARDS[7] = {"500 金币", "道具 ×1", "1000 金币", "1500 金币", "道具 ×2", "2000 金币", "道具 ×3"};

template <class Dialog>
void LegalDialog(GameObject& canvas, const std::string& name, const std::string& title) {
    GameObject* card = nullptr;
    GameObject& panel = UiKit::Dialog(name, canvas, {660.0f, 1100.0f}, card);
    UiKit::Label("Title", *card, title, UiKit::TOP, {0.0f, -60.0f}, {560.0f, 70.0f}, 44, true).color = UiKit::DARK;
    UiKit::CloseButton(Dialog::CLOSE, *card);

    GameObject& scroll = engine::UI::CreateRect("Scroll", card->transform());
    UiKit::Place(scroll, UiKit::TOP, {0.0f, -570.0f}, {580.0f, 940.0f});
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    // The view takes the drags that scroll it.
    scroll.AddComponent<engine::Image>().color = Color::Hex(0xF1F3F7);

    GameObject& content = engine::UI::CreateRect("Content", scroll.transform());
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.anchoredPosition = {0.0f, 0.0f};
    contentRect.sizeDelta = {0.0f, 940.0f};
    view.content = &contentRect;

    engine::Text& text = UiKit::Label(Dialog::CONTENT, content, "", UiKit::TOP, {0.0f, -12.0f},
                                      {PrivacyPolicyTool::TEXT_WIDTH, 900.0f}, PrivacyPolicyTool::FONT_SIZE);
    engine::RectTransform::Of(text.gameObject()).pivot = {0.5f, 1.0f};
    text.alignment = engine::TextAnchor::UpperLeft;
    text.color = UiKit::DARK;

    // Built shown: the dialog registers for its event when it wakes, then hides itself.
    panel.SetActive(true);
    panel.AddComponent<Dialog>();
}

}  // namespace

TournamentElement& FrontendPanels::Tournament(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = UiKit::Dialog("TournamentPanel", canvas, {620.0f, 680.0f}, card);
    auto& element = panel.AddComponent<TournamentElement>();
    UiKit::Label("Title", *card, "每周比赛", UiKit::TOP, {0.0f, -70.0f}, {520.0f, 70.0f}, 48, true).color = UiKit::DARK;
    element.description = &UiKit::Label("Description", *card, "", UiKit::TOP, {0.0f, -270.0f}, {540.0f, 280.0f}, 32);
    element.description->color = UiKit::DARK;
    element.startButton = &UiKit::PushButton("StartButton", *card, "panel/rounded", "开始比赛", UiKit::BOTTOM,
                                             {0.0f, 110.0f}, {400.0f, 96.0f}, GREEN);
    element.finishButton = &UiKit::PushButton("FinishButton", *card, "panel/rounded", "领取奖励", UiKit::BOTTOM,
                                              {0.0f, 110.0f}, {400.0f, 96.0f}, GOLD);
    element.closeButton = &UiKit::CloseButton("CloseButtonTournament", *card);
    return element;
}

TournamentManager& FrontendPanels::TournamentManagerFor(TournamentElement& panel, GameObject* icon,
                                                        GameObject* timerLabel) {
    auto& manager = GameObject::Create("TournamentManager").AddComponent<TournamentManager>();
    manager.tournamentElement = &panel;
    manager.iconTournament = icon;
    manager.timerText = timerLabel ? timerLabel->GetComponent<engine::Text>() : nullptr;
    return manager;
}

SignManager& FrontendPanels::Sign(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = UiKit::Dialog("SignPanel", canvas, {660.0f, 980.0f}, card);
    UiKit::Label("Title", *card, "每日签到", UiKit::TOP, {0.0f, -70.0f}, {520.0f, 70.0f}, 48, true).color = UiKit::DARK;

    GameObject& days = engine::UI::CreateRect("Days", card->transform());
    UiKit::Place(days, UiKit::TOP, {0.0f, -420.0f}, {600.0f, 560.0f});
    for (int i = 0; i < 7; ++i) {
        // Four tiles in the first row, three in the second.
        const int row = i < 4 ? 0 : 1;
        const int column = i < 4 ? i : i - 4;
        const float x = row == 0 ? -225.0f + 150.0f * static_cast<float>(column) : -150.0f + 150.0f * static_cast<float>(column);
        const float y = row == 0 ? 130.0f : -140.0f;
        engine::Button& tile = UiKit::PushButton("Day_" + std::to_string(i + 1), days, "panel/rounded", "",
                                                 UiKit::CENTRE, {x, y}, {136.0f, 240.0f}, Color::Hex(0xE8EDF7));
        GameObject& t = tile.gameObject();
        UiKit::Label("Caption", t, "第" + std::to_string(i + 1) + "天", UiKit::TOP, {-6.0f, -40.0f}, {110.0f, 50.0f}, 28, true)
            .color = UiKit::DARK;
        UiKit::Picture("Icon", t, i % 3 == 1 ? "icon/bomb" : "icon/coin", UiKit::CENTRE, {0.0f, 4.0f}, {64.0f, 64.0f},
                       i % 3 == 1 ? Color::Hex(0x3A3F55) : Color::Hex(0xF5C542));
        UiKit::Label("Reward", t, DAY_REWARDS[i], UiKit::BOTTOM, {0.0f, 44.0f}, {130.0f, 50.0f}, 22).color = UiKit::DARK;
        UiKit::Picture("Get", t, "icon/check", {1.0f, 1.0f}, {-16.0f, -16.0f}, {34.0f, 34.0f}, GREEN);
        t.AddComponent<SignItem>().Index = i + 1;
    }

    engine::Button& receive = UiKit::PushButton("ReceiveButton", *card, "panel/rounded", "", UiKit::BOTTOM,
                                                {0.0f, 220.0f}, {400.0f, 96.0f}, GREEN);
    GameObject& normal = UiKit::Label("NormalText", receive.gameObject(), "领取", UiKit::CENTRE, {0.0f, 0.0f},
                                      {400.0f, 96.0f}, 38, true).gameObject();
    GameObject& doubled = UiKit::Label("DoubleText", receive.gameObject(), "双倍领取", UiKit::CENTRE, {0.0f, 0.0f},
                                       {400.0f, 96.0f}, 38, true).gameObject();
    engine::Button& toggle = UiKit::PushButton("ToggleButton", *card, "panel/rounded", "", UiKit::BOTTOM,
                                               {-150.0f, 100.0f}, {56.0f, 56.0f}, Color::Hex(0xD9DEE8));
    GameObject& tick = UiKit::Picture("Tick", toggle.gameObject(), "icon/check", UiKit::CENTRE, {0.0f, 0.0f},
                                      {44.0f, 44.0f}, GREEN).gameObject();
    UiKit::Label("ToggleCaption", *card, "观看视频，奖励翻倍", UiKit::BOTTOM, {60.0f, 100.0f}, {360.0f, 56.0f}, 30).color =
        UiKit::DARK;
    engine::Button& close = UiKit::CloseButton("CloseButtonSign", *card);
    close.onClick.AddListener([&panel] { panel.SetActive(false); });

    auto& sign = panel.AddComponent<SignManager>();
    sign.reviceButton = &receive;
    sign.btnToggle = &toggle;
    sign.NormalText = &normal;
    sign.DoubleText = &doubled;
    sign.ObjSign = &tick;
    return sign;
}

void FrontendPanels::Legal(GameObject& canvas) {
    LegalDialog<UiCanvas_PrivacyPolicy>(canvas, "PrivacyPolicyPanel", "隐私政策");
    LegalDialog<UiCanvas_UserAgreement>(canvas, "UserAgreementPanel", "用户协议");
}
