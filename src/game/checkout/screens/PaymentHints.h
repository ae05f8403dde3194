#pragma once

#include <string_view>

namespace ink {

/// Text keys of the errors that the payment screens show.
namespace paymentHints {
inline constexpr std::string_view WrongPayment = "ERROR_WRONG_PAYMENT";
inline constexpr std::string_view WrongChange = "ERROR_WRONG_CHANGE";
inline constexpr std::string_view ToMuchChange = "ERROR_TOO_MUCH_CHANGE";
inline constexpr std::string_view WrongChangeTooMuch = "ERROR_WRONG_CHANGE_TOO_MUCH";
}  // namespace paymentHints

/// Shows the error in the overlay's hint line, shifted to the left side when asked, where it leaves the counter's
/// screens in view.
void ShowPaymentError(std::string_view key, bool left);

}  // namespace ink
