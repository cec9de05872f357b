#pragma once
// A curve drawn through keys (time, value) with tangents, evaluated by cubic Hermite segments as in
// the common engines: the counting curve of a wallet label, a pulse shape. Before the first key and
// after the last the curve holds the end values; an empty curve reads 0.
#include <vector>

#include "engine/anim/Ease.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);  // kept sorted by time
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
