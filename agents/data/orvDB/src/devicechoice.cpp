/*
 * Picks a device only when the lists leave no doubt, and otherwise reports why none was picked.
 */
#include "devicechoice.h"

namespace orvdb {

DeviceChoice DeviceChoice::choose(const std::vector<std::string> &devices,
                                  const std::vector<std::string> &addresses)
{
    DeviceChoice choice;
    if (devices.empty())
        return choice;
    if (devices.size() == 1) {
        choice.outcome = Outcome::OnlyOne;
        choice.device = devices.front();
        return choice;
    }
    // Lists of unequal length cannot be paired by index, so they end as Ambiguous.
    if (devices.size() == 2 && addresses.size() == 2) {
        for (size_t i = 0; i < 2; ++i) {
            if (addresses[i] == "127.0.0.1") {
                choice.outcome = Outcome::OnlyNonLoopback;
                // Loopback at index 0 selects device 1.
                choice.device = devices[1 - i];
                return choice;
            }
        }
    }
    choice.outcome = Outcome::Ambiguous;
    return choice;
}

} // namespace orvdb
