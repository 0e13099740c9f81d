#pragma once

#include <QString>

#include <optional>

namespace navigation {

// What the status bar's two security images show for a secure-lock state of the control.
struct SecurityView
{
    bool secureShown = false;
    bool unsecureShown = false;
    // The new hint of the secure image; none leaves the previous hint in place.
    std::optional<QString> secureHint;
    bool operator==(const SecurityView &) const = default;
};

// Below 0 no information (both hidden), 0 not secure, 3, 4 and 6 the 40-, 56- and 128-bit
// levels, any other positive value a secure page of unreported strength.
SecurityView securityView(int state);

} // namespace navigation
