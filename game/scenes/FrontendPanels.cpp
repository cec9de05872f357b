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
#include "game/frontend/AddCoinBtn.h"
#include "game/frontend/BtnSetting.h"
#include "game/frontend/EmailButton.h"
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
#include "game/ui/UiKit.h"
#include "game/progression/SignItem.h"
#include "game/progression/SignManager.h"
#include "game/progression/TournamentElement.h"
#include "game/progression/TournamentManager.h"
#include "game/monetisation/RewardDialogs.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color GREEN = Color::Hex(0x2E9A4A);
const Color GOLD = Color::Hex(0xE0A526);

// What each day of the cycle pays, as its tile says it: coins, or so many of each power-up.
struct DayReward {
    const char* text;
    bool eachPowerUp;
};
const DayReward DAY_REWARDS[7] = {{"500 金币", false},  {"每种道具×1", true}, {"1000 金币", false}, {"1500 金币", false},
                                  {"每种道具×2", true}, {"2000 金币", false}, {"每种道具×3", true}};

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

const Vector2 SETTINGS_CARD{560.0f, 600.0f};
const Vector2 MAIL_CARD{600.0f, 400.0f};

// The settings and contact dialogs find their close button right below their own object, so it sits
// there, over the card's top-right corner.
void CornerClose(const std::string& name, GameObject& panel, const Vector2& cardSize) {
    UiKit::PushButton(name, panel, "icon/close", "", UiKit::CENTRE,
                      {cardSize.x * 0.5f - 50.0f, cardSize.y * 0.5f - 50.0f}, {72.0f, 72.0f}, UiKit::DARK);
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
                                                 UiKit::CENTRE, {x, y}, {136.0f, 240.0f}, SignItem::LATER_FACE);
        GameObject& t = tile.gameObject();
        UiKit::Label("Caption", t, "第" + std::to_string(i + 1) + "天", UiKit::TOP, {-6.0f, -40.0f}, {110.0f, 50.0f}, 28, true)
            .color = UiKit::DARK;
        const DayReward& reward = DAY_REWARDS[i];
        if (reward.eachPowerUp) {
            // One of each power-up: the three of them side by side.
            GameObject& icons = engine::UI::CreateRect("Icons", t.transform());
            UiKit::Place(icons, UiKit::CENTRE, {0.0f, 4.0f}, {132.0f, 44.0f});
            const char* const sprites[] = {"icon/bomb", "icon/heart", "icon/tornado"};
            const char* const names[] = {"Bomb", "Heart", "Tornado"};
            for (int k = 0; k < 3; ++k)
                UiKit::Picture(names[k], icons, sprites[k], UiKit::CENTRE, {-42.0f + 42.0f * static_cast<float>(k), 0.0f},
                               {40.0f, 40.0f})
                    .raycastTarget = false;
        } else {
            UiKit::Picture("Icon", t, "icon/coin", UiKit::CENTRE, {0.0f, 4.0f}, {64.0f, 64.0f}).raycastTarget = false;
        }
        UiKit::Label("Reward", t, reward.text, UiKit::BOTTOM, {0.0f, 44.0f}, {130.0f, 50.0f}, 22).color = UiKit::DARK;
        // The lit mark the tile keeps for the days claimed and the day open; what a player sees of
        // it is the tile's look (below).
        UiKit::Place(engine::UI::CreateRect("Get", t.transform()), UiKit::CENTRE, {0.0f, 0.0f}, {136.0f, 240.0f});
        // A claimed day: veiled, with a large tick.
        GameObject& claimed = engine::UI::CreateRect("Claimed", t.transform());
        UiKit::Place(claimed, UiKit::CENTRE, {0.0f, 0.0f}, {136.0f, 240.0f});
        UiKit::Picture("Veil", claimed, "panel/rounded", UiKit::CENTRE, {0.0f, 0.0f}, {136.0f, 240.0f},
                       Color{1.0f, 1.0f, 1.0f, 0.45f})
            .raycastTarget = false;
        UiKit::Picture("Tick", claimed, "icon/check", UiKit::CENTRE, {0.0f, 4.0f}, {84.0f, 84.0f}, GREEN).raycastTarget = false;
        // The day open now: a ribbon over its top edge.
        engine::Image& ribbon = UiKit::Picture("Today", t, "panel/pill", UiKit::TOP, {0.0f, 4.0f}, {112.0f, 36.0f},
                                               Color::Hex(0xE23B3B));
        ribbon.raycastTarget = false;
        UiKit::Label("Text", ribbon.gameObject(), "今日可领", UiKit::CENTRE, {0.0f, 0.0f}, {112.0f, 36.0f}, 20, true).color =
            Color::White();
        auto& item = t.AddComponent<SignItem>();
        item.Index = i + 1;
        item.face = t.GetComponent<engine::Image>();
        item.objClaimed = &claimed;
        item.objToday = &ribbon.gameObject();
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

    GameObject::Create("SignClaimNotice").AddComponent<SignClaimNotice>().claimButton = &receive;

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

FrontendPanels::Settings FrontendPanels::SettingsAndContact(GameObject& canvas) {
    Settings out;
    GameObject* card = nullptr;
    GameObject& panel = UiKit::Dialog("SettingPanel", canvas, SETTINGS_CARD, card);
    UiKit::Label("Title", *card, "设置", UiKit::TOP, {0.0f, -70.0f}, {500.0f, 80.0f}, 52, true).color = UiKit::DARK;
    out.music = &UiKit::Switch("MusicToggle", *card, "音乐", {0.0f, -190.0f});
    out.sound = &UiKit::Switch("SoundToggle", *card, "音效", {0.0f, -290.0f});
    // Every edition can write to us from here; the round contact button is an edition's extra.
    engine::Button& contact = UiKit::PushButton("ContactUsButton", *card, "panel/rounded", "联系我们", UiKit::BOTTOM,
                                                {0.0f, 100.0f}, {400.0f, 96.0f}, Color::Hex(0x3467D1), 38);
    contact.onClick.AddListener(
        [] { Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenEmailPanel); });
    CornerClose(UiCanvas_SettingPanel::CLOSE, panel, SETTINGS_CARD);
    // Built shown: the dialog registers for its event when it wakes, then hides itself.
    panel.SetActive(true);
    panel.AddComponent<UiCanvas_SettingPanel>();
    // Added hidden, so the advertisement renewal runs at each showing, not at the build.
    panel.AddComponent<SettingPanel>();
    out.panel = &panel;

    GameObject* mailCard = nullptr;
    GameObject& mail = UiKit::Dialog("EmailPanel", canvas, MAIL_CARD, mailCard);
    UiKit::Label("Title", *mailCard, "联系我们", UiKit::TOP, {0.0f, -70.0f}, {500.0f, 80.0f}, 52, true).color = UiKit::DARK;
    UiKit::Label("Message", *mailCard, "如有问题或建议，欢迎来信:", UiKit::TOP, {0.0f, -180.0f}, {520.0f, 60.0f}, 32).color =
        UiKit::DARK;
    engine::Button& link = UiKit::PushButton("MailLink", *mailCard, "", "", UiKit::TOP, {0.0f, -260.0f},
                                             {520.0f, 70.0f}, Color::Clear());
    UiKit::Label("Text", link.gameObject(), CONTACT_ADDRESS, UiKit::CENTRE, {0.0f, 0.0f}, {520.0f, 70.0f}, 34, true).color =
        Color::Hex(0x3467D1);
    link.onClick.AddListener([] {
        // Through the application, which opens only plain mail, web and store addresses.
        if (!engine::Services::application().OpenURL(std::string("mailto:") + CONTACT_ADDRESS))
            engine::Log::Warn("EmailPanel: 邮件地址打不开 / the mail address could not be opened");
    });
    CornerClose(UiCanvas_EmailPanel::CLOSE, mail, MAIL_CARD);
    mail.SetActive(true);
    mail.AddComponent<UiCanvas_EmailPanel>();
    return out;
}

engine::Button& FrontendPanels::SettingsButton(GameObject& canvas, const Vector2& anchor, const Vector2& position,
                                               const Vector2& size) {
    engine::Button& button =
        UiKit::PushButton("SettingsButton", canvas, "icon/settings", "", anchor, position, size, Color::White());
    button.gameObject().AddComponent<BtnSetting>();
    return button;
}

engine::Button& FrontendPanels::ContactButton(GameObject& canvas, const Vector2& position) {
    engine::Button& button = UiKit::PushButton("ContactButton", canvas, "ui/circle", "联系", {0.0f, 1.0f}, position,
                                               {72.0f, 72.0f}, Color::Hex(0x3467D1), 24);
    button.gameObject().AddComponent<EmailButton>();
    return button;
}

engine::Button& FrontendPanels::CoinShopButton(GameObject& coinBox) {
    // Inside the pill at its right end: left of it, the "+" stood where a long score reaches.
    for (engine::Transform* child : coinBox.transform().children())
        if (child->gameObject().GetComponent<engine::Text>()) {
            engine::RectTransform& label = engine::RectTransform::Of(child->gameObject());
            // Between the coin (left 8 … 52) and the button (right 150 … 196) of the 200-wide pill.
            label.anchoredPosition.x = 1.0f;
            label.sizeDelta.x = 96.0f;
        }
    engine::Button& button = UiKit::PushButton("CoinShopButton", coinBox, "ui/circle", "+", {1.0f, 0.5f},
                                               {-28.0f, 0.0f}, {46.0f, 46.0f}, Color::Hex(0x2E9A4A), 34);
    button.gameObject().AddComponent<AddCoinBtn>();
    return button;
}

GameObject& FrontendPanels::RateDialog(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = UiKit::Dialog("RatePanel", canvas, {600.0f, 560.0f}, card);
    UiKit::Label("Title", *card, "喜欢这个游戏吗?", UiKit::TOP, {0.0f, -80.0f}, {520.0f, 80.0f}, 44, true).color = UiKit::DARK;
    auto& rate = panel.AddComponent<Rate>();
    GameObject& stars = engine::UI::CreateRect("Stars", card->transform());
    UiKit::Place(stars, UiKit::TOP, {0.0f, -210.0f}, {500.0f, 96.0f});
    for (int i = 1; i <= 5; ++i) {
        // The stars sit on a gold disc so a black (unchosen) star still shows on the white card.
        engine::Button& star = UiKit::PushButton("Star_" + std::to_string(i), stars, "ui/circle", "", UiKit::CENTRE,
                                                 {-200.0f + 100.0f * static_cast<float>(i - 1), 0.0f}, {88.0f, 88.0f},
                                                 GOLD);
        engine::Image& picture = UiKit::Picture("Icon", star.gameObject(), "icon/star", UiKit::CENTRE, {0.0f, 0.0f},
                                                {64.0f, 64.0f}, Color::Black());
        picture.raycastTarget = false;
        rate.rateStars.push_back(&picture);
        Rate* r = &rate;
        star.onClick.AddListener([r, i] { r->RateStar(i); });
    }
    engine::Text& thanks = UiKit::Label("Thanks", *card, "感谢您的反馈!", UiKit::TOP, {0.0f, -330.0f}, {520.0f, 60.0f}, 36, true);
    thanks.color = GREEN;
    thanks.gameObject().SetActive(false);
    rate.rateThanks = &thanks.gameObject();
    engine::Button& send = UiKit::PushButton("RateButton", *card, "panel/rounded", "评分", UiKit::BOTTOM, {0.0f, 90.0f},
                                             {400.0f, 96.0f}, GREEN, 38);
    Rate* r = &rate;
    send.onClick.AddListener([r] { r->ButtonRate(); });
    GameObject* p = &panel;
    UiKit::CloseButton("CloseButtonRate", *card).onClick.AddListener([r, p] {
        r->NotRate();
        p->SetActive(false);
    });
    return panel;
}

void FrontendPanels::NotEnoughCoins() {
    if (engine::Runtime::Current().FindByPath("UiCanvas_CodeNotEnough")) return;
    engine::Runtime::Current().BeginConstruction();
    GameObject& root = engine::UI::CreateCanvas("UiCanvas_CodeNotEnough", RewardDialogs::SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    GameObject& backdrop = engine::UI::CreateRect("Backdrop", root.transform());
    engine::RectTransform::Of(backdrop).StretchToParent();
    backdrop.AddComponent<engine::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Image& card = UiKit::Picture("Card", root, "panel/rounded", UiKit::CENTRE, {0.0f, 0.0f}, {600.0f, 560.0f},
                                         Color::Hex(0xFDFDFD));
    GameObject& c = card.gameObject();
    UiKit::Label("Title", c, "金币不足", UiKit::TOP, {0.0f, -80.0f}, {520.0f, 80.0f}, 52, true).color = UiKit::DARK;
    UiKit::Picture("CoinIcon", c, "icon/coin", UiKit::TOP, {0.0f, -210.0f}, {120.0f, 120.0f}, Color::Hex(0xF5C542));
    UiKit::Label("Message", c, "观看视频，支持我们", UiKit::TOP, {0.0f, -320.0f}, {520.0f, 60.0f}, 34).color = UiKit::DARK;
    auto& dialog = root.AddComponent<UiCanvas_CodeNotEnough>();
    dialog.AdBtn = &UiKit::PushButton("AdBtn", c, "panel/rounded", "观看视频", UiKit::BOTTOM, {0.0f, 90.0f},
                                      {400.0f, 96.0f}, GREEN, 38);
    dialog.CloseBtn = &UiKit::CloseButton("CloseBtn", c);
    dialog.canvasScaler = root.GetComponent<engine::CanvasScaler>();
    engine::Runtime::Current().EndConstruction();
}

void FrontendPanels::Tip() {
    if (engine::Runtime::Current().FindByPath("TipCanvas")) return;
    GameObject& tipCanvas = engine::UI::CreateCanvas("TipCanvas", 20000);
    tipCanvas.AddComponent<engine::CanvasGroup>();
    // Held at a share of the screen's height rather than an offset from its middle: a landscape
    // screen is only 720 reference pixels high, and an offset made for 1280 put the tip half off it.
    engine::Image& pill = UiKit::Picture("Card", tipCanvas, "panel/pill", {0.5f, 0.22f}, {0.0f, 0.0f},
                                         {600.0f, 96.0f}, Color{0.0f, 0.0f, 0.0f, 0.75f});
    pill.raycastTarget = false;
    auto& tip = tipCanvas.AddComponent<UiCanvas_Tip>();
    tip.txtTip = &UiKit::Label("TipText", pill.gameObject(), "", UiKit::CENTRE, {0.0f, 0.0f}, {560.0f, 80.0f}, 32);
    tip.txtTip->color = Color::White();
    tip.canvasScaler = tipCanvas.GetComponent<engine::CanvasScaler>();
}
