#pragma once
// A scrolling view: `content` (a child RectTransform, usually taller than the view) moves inside the
// view's rect (`viewport`, or this object's own rect). Positions are clamped: the content never
// leaves a gap at either end. normalizedPosition is (0, 0) at the left/bottom end and (1, 1) at the
// right/top end, as in the common engines; a content no larger than the view reads 0 on that axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rect
    bool horizontal = false;
    bool vertical = true;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);

    // Moves the content with a drag of `screenDelta` screen pixels (finger up moves the content up),
    // on the enabled axes only.
    void ScrollBy(const Vector2& screenDelta);

    void Describe(nlohmann::json& out) const override;

private:
    Rect ViewRect() const;
    // axis 0 is x, 1 is y.
    void SetNormalizedAxis(int axis, float position);
};

}  // namespace engine
