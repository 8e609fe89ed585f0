#pragma once
// Replaces one of the program's seams (platform/Seam.h) for a scope: installs a handler through
// the seam's setter and, on leaving the scope, puts back the handler the setter returned, also
// when the test fails on the way. Nested overrides of one seam unwind in order.
//
//     testing_support::ScopedOverride seed(&platform::setClockSeedHandler, [] { return 3u; });

#include <type_traits>
#include <utility>

namespace testing_support {

template <typename Handler> class [[nodiscard]] ScopedOverride
{
public:
    // The handler's type comes from the setter alone, so a lambda or a function converts.
    ScopedOverride(Handler (*setter)(Handler), std::type_identity_t<Handler> handler)
        : m_setter(setter), m_previous(setter(std::move(handler)))
    {
    }
    ~ScopedOverride() { m_setter(std::move(m_previous)); }
    ScopedOverride(const ScopedOverride &) = delete;
    ScopedOverride &operator=(const ScopedOverride &) = delete;

private:
    Handler (*m_setter)(Handler);
    Handler m_previous;
};

} // namespace testing_support
