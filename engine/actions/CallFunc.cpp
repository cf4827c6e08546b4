/*
 * Wraps a std::function as an instant action; a clone copies the function, so pointers captured in
 * it still refer to the same objects.
 */
#include "engine/actions/CallFunc.h"

#include "engine/core/RefPtr.h"

#include <new>
#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* action = new (std::nothrow) CallFunc();
    if (action) action->function = std::move(function);
    return autoreleaseIfInitialised(action, action != nullptr);
}

CallFunc* CallFunc::clone() const
{
    return withTag(create(function));
}

void CallFunc::perform()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!function) return;
    // The function may end everything that holds this action.
    const RefPtr<CallFunc> self(this);
    function();
}

} // namespace engine
