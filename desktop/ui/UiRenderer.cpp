#include "desktop/ui/UiRenderer.h"

#include "desktop/text/FontSet.h"

namespace desktop {

struct UiRenderer::Impl {
    std::shared_ptr<FontSet> fonts;
};

UiRenderer::UiRenderer(std::shared_ptr<FontSet> fonts) : impl_(std::make_unique<Impl>()) {
    impl_->fonts = fonts ? std::move(fonts) : FontSet::Default();
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(int, int) {}

}  // namespace desktop
