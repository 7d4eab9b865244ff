// RefCounted: an object shared through std::shared_ptr (resources, tweens,
// tree timers, input events). It lives while anyone holds it; a Variant made
// from the shared_ptr holds it strongly, one made from the raw pointer weakly.
#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace eng {

class RefCounted : public Object, public std::enable_shared_from_this<RefCounted> {
    ENG_CLASS(RefCounted, Object)
};

template <class T>
using Ref = std::shared_ptr<T>;

// A new shared object of a RefCounted kind.
template <class T, class... A>
Ref<T> make_ref(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace eng
