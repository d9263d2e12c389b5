#pragma once
// Calls an optional hook: an empty one answers the value-initialised result.
#include <functional>
#include <utility>

template <typename R, typename... A, typename... P>
R CallHook(const std::function<R(A...)> &hook, P &&...args)
{
    if (!hook)
        return R();
    return hook(std::forward<P>(args)...);
}
