#pragma once

#include <array>

// The amounts the donation dialog offers and the payment service's product for each.
namespace help {

struct DonationAmount
{
    const char16_t *text;
    int productId;
};

inline constexpr std::array<DonationAmount, 4> DonationAmounts{{
    {u"$10 美元", 5332},
    {u"$15 美元", 5335},
    {u"$20 美元", 5336},
    {u"$30 美元", 5337},
}};

} // namespace help
