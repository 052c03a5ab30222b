// The engine imports nothing from the system, so it has no standard error
// to write to. Where the C++ runtime would print a message and then abort
// (a broken precondition in libc++, an exception in this build without
// them, a pure virtual call or the terminate handler in libc++abi), the
// engine traps at once, and the page starts a fresh instance. These
// definitions stand in for the runtime's own, whose messages would bring in
// stdio and with it the system's file calls (newer libc++ prints them).
#include <version>

#if __has_include(<__verbose_abort>)
#include <__verbose_abort>
#ifndef _LIBCPP_VERBOSE_ABORT_NOEXCEPT
#define _LIBCPP_VERBOSE_ABORT_NOEXCEPT
#endif
_LIBCPP_BEGIN_NAMESPACE_STD
void __libcpp_verbose_abort(char const *, ...) _LIBCPP_VERBOSE_ABORT_NOEXCEPT
{
    __builtin_trap();
}
_LIBCPP_END_NAMESPACE_STD
#endif

// libc++abi's writer of its abort messages.
extern "C" [[noreturn]] void abort_message(const char *, ...)
{
    __builtin_trap();
}
