// Catching the X errors of one stretch of work instead of letting Xlib end the process.
#pragma once

#include <string>

// While it lives, X errors on any connection are noted instead of going to Xlib's default
// handler, which prints them and exits. Traps do not nest.
class XErrorTrap {
public:
    XErrorTrap();
    // Puts the previous handler back.
    ~XErrorTrap();

    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Xlib's text for the first error caught, such as "BadValue (integer parameter out of range
    // for operation)"; empty when none came.
    std::string firstError() const;
};
