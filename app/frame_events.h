// Raising the features' frame events (host/feature_hooks.h) from the frame's own code.
#pragma once

namespace vantor {

// Every handler, in registration order.
template <typename Handlers, typename... Args> void Raise(const Handlers &handlers, Args &&...args) {
    for (const auto &handler : handlers)
        handler(args...);
}

// True at the first handler that takes it; the later ones are not asked.
template <typename Handlers, typename... Args> bool Taken(const Handlers &handlers, Args &&...args) {
    for (const auto &handler : handlers)
        if (handler(args...))
            return true;
    return false;
}

// A service no feature provides is skipped.
template <typename Service, typename... Args> void CallIfSet(const Service &service, Args &&...args) {
    if (service)
        service(args...);
}

} // namespace vantor
