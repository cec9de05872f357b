/*
 * Switches a component on and off, passes on which frame hooks it lacks, and derives its plain
 * class name; SetEnabled stores the flag first and reaches Runtime::Awaken or OnDisable only on an
 * active object.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() { token_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (!owner_->activeInHierarchy()) return;
    Runtime& rt = Runtime::Current();
    if (enabled) {
        if (awoken_) rt.Awaken(*this);
    } else if (enableCalled_) {
        // Cleared before the hook runs, so deactivating the object from inside OnDisable does not
        // call it twice.
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::LacksHook(unsigned char hook) {
    lackedHooks_ |= hook;
    if (Runtime::HasCurrent()) Runtime::Current().hooksToPrune_ |= hook;
}

std::string Component::TypeName() const {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    // Drop namespaces and template arguments: the driver keys components by plain class name.
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    // Done after the template cut, so a "::" inside the arguments cannot match: a::Box<b::Cube>
    // becomes a::Box, then Box.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace engine
