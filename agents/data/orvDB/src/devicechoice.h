// Choice of the network device when none is given on the command line.
#pragma once

#include <string>
#include <vector>

namespace orvdb {

struct DeviceChoice {
    enum class Outcome {
        OnlyOne,          // the only device
        OnlyNonLoopback,  // the one of two devices that is not the loopback
        None,             // no device at all
        Ambiguous         // several: the user must choose
    };
    Outcome outcome = Outcome::None;
    std::string device;

    // Device i has address i in the two lists.
    static DeviceChoice choose(const std::vector<std::string> &devices,
                               const std::vector<std::string> &addresses);
};

} // namespace orvdb
