#pragma once
// The one shape of every process-wide replaceable behaviour (a seam): a std::function handler
// installed by a free function `XHandler setXHandler(XHandler)` that returns the handler it
// replaces. An empty handler stands for the real behaviour, so putting back what a setter
// returned always restores the state before it. Tests replace a handler for a scope with
// testing_support::ScopedOverride (tests/support/ScopedOverride.h); main() installs the few
// that join the windows together.
//
// Seam holds one such handler for the file that owns the behaviour:
//
//     using UrlSeam = platform::Seam<struct UrlSeamTag, bool(const QUrl &)>;
//     UrlHandler setUrlHandler(UrlHandler handler) { return UrlSeam::replace(std::move(handler)); }
//     ... UrlSeam::isSet() ? UrlSeam::call(url) : QDesktopServices::openUrl(url) ...
//
// The tag makes each seam its own slot. The slot is a function-local static, so it is there
// before anything can use it, whatever the order of static initialisation.

#include <functional>
#include <utility>

namespace platform {

template <typename Tag, typename Signature> class Seam
{
public:
    using Handler = std::function<Signature>;

    // Installs `handler` (empty: the real behaviour) and returns the one it replaces.
    static Handler replace(Handler handler) { return std::exchange(slot(), std::move(handler)); }

    static bool isSet() { return static_cast<bool>(slot()); }

    // Calls the installed handler; only while isSet().
    template <typename... Args> static decltype(auto) call(Args &&...args)
    {
        return slot()(std::forward<Args>(args)...);
    }

private:
    static Handler &slot()
    {
        static Handler handler;
        return handler;
    }
};

} // namespace platform
