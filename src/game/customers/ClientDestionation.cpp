/*
 * Turns a customer's destination into its name as text.
 */
#include "game/customers/ClientDestionation.h"

namespace ink {

const char* ToString(ClientDestionation destination) {
    switch (destination) {
        case ClientDestionation::Shelf:
            return "Shelf";
        case ClientDestionation::Queue:
            return "Queue";
        case ClientDestionation::Checkout:
            return "Checkout";
        case ClientDestionation::Exit:
            return "Exit";
        case ClientDestionation::StoreDoor:
            return "StoreDoor";
        case ClientDestionation::TattooingChair:
            return "TattooingChair";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new destination has no name.
    return "?";
}

}  // namespace ink
