#pragma once
// The shape both legal dialogs share: opened by their event kind on the bus, hidden until then,
// and on each showing the edition's text put into the scrolled label named `contentName`, which is
// sized (with the scrolled content) to the whole laid-out text; the button named `closeName`
// closes the dialog, one action per click however often it was shown.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

class LegalTextDialog : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    void show();
    void OnClickClose();
    bool isShown() const;

    // When created: registers for its kind, opacity 1, hidden.
    void Awake() override;
    // When destroyed: unregisters.
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

protected:
    LegalTextDialog(Zephyn::ClientEventType kind, std::string contentName, std::string closeName)
        : kind_(kind), contentName_(std::move(contentName)), closeName_(std::move(closeName)) {}
    virtual const std::string& Content() const = 0;
    virtual int Height() const = 0;

private:
    Zephyn::ClientEventType kind_;
    std::string contentName_;
    std::string closeName_;
    bool closeBound_ = false;
};
