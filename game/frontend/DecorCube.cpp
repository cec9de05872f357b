/*
 * Destroys the whole object, not just this component, once it is below the limit.
 */
#include "game/frontend/DecorCube.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void DecorCube::Update() {
    if (transform().position().y < outOfViewY) engine::Destroy(&gameObject());
}
