/*
 * Packs enumeration values into one 32-bit word, so that sets are copied, combined and compared by
 * value. Bit turns a value into its mask, and the members and operators apply such masks or whole
 * words to FBits.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// A small set of enumeration values, one bit per value (value N is bit N):
// font styles, shift states, control styles, border icons.
template <class TEnum>
class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<TEnum> Values)
    {
        for (TEnum V : Values)
            FBits |= Bit(V);
    }
    static constexpr TEnumSet FromBits(uint32_t Bits)
    {
        TEnumSet Result;
        Result.FBits = Bits;
        return Result;
    }

    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool Contains(TEnum V) const { return (FBits & Bit(V)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TEnumSet& Include(TEnum V)
    {
        FBits |= Bit(V);
        return *this;
    }
    constexpr TEnumSet& Exclude(TEnum V)
    {
        FBits &= ~Bit(V);
        return *this;
    }

    friend constexpr TEnumSet operator+(TEnumSet A, TEnumSet B) { return FromBits(A.FBits | B.FBits); }
    // With values 0 and 2 in A the bits are 5, and taking out value 2 leaves 5 & ~4 = 1.
    friend constexpr TEnumSet operator-(TEnumSet A, TEnumSet B) { return FromBits(A.FBits & ~B.FBits); }
    friend constexpr TEnumSet operator*(TEnumSet A, TEnumSet B) { return FromBits(A.FBits & B.FBits); }
    friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

private:
    // The value must lie in 0 to 31, as a shift by 32 or more is undefined.
    static constexpr uint32_t Bit(TEnum V) { return 1u << static_cast<unsigned>(V); }
    uint32_t FBits = 0;
};
