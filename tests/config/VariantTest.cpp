/*
 * Checks how CVariant converts table cells between text, integer and real. The variant works on
 * the caller's cell and a conversion rewrites that cell, so the order of the reads decides what
 * later reads can still give.
 */
#include "config/CVariant.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace
{

// The cell keeps only the pointer, so the text has to outlive it; the tests pass literals.
_VARIANT Text(const char* text)
{
    _VARIANT cell;
    cell.type = _VARIANT::TYPE_TEXT;
    cell.value.pText = text;
    return cell;
}

TEST(VariantTest, TextConversions)
{
    struct Case
    {
        const char* text;
        int asInt;
        double asReal;
    };
    // Reading stops at the first character that does not fit, so "  -7x" gives -7, and text
    // without a number gives 0. Integers out of range stop at the limits of int.
    const Case cases[] = {
        {"12", 12, 12.0},
        {"  -7x", -7, -7.0},
        {"+3", 3, 3.0},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"2.5", 2, 2.5},
        {"0.1", 0, static_cast<double>(0.1f)}, // rounded to single precision
        {"99999999999", INT_MAX, static_cast<double>(99999999999.0f)},
        {"-99999999999", INT_MIN, static_cast<double>(-99999999999.0f)},
    };
    for (const auto& c : cases)
    {
        // Two cells are needed because the first conversion changes the type of its cell.
        _VARIANT a = Text(c.text), b = Text(c.text);
        EXPECT_EQ(static_cast<int>(CVariant(a)), c.asInt) << c.text;
        EXPECT_EQ(a.type, _VARIANT::TYPE_INT) << c.text;
        EXPECT_EQ(static_cast<double>(CVariant(b)), c.asReal) << c.text;
        EXPECT_EQ(b.type, _VARIANT::TYPE_REAL) << c.text;
    }
}

TEST(VariantTest, CellKeepsTheKindItWasFirstReadAs)
{
    _VARIANT cell = Text("2.5");
    CVariant v(cell);
    EXPECT_STREQ(static_cast<const char*>(v), "2.5");
    EXPECT_EQ(static_cast<int>(v), 2);
    // Reading 2.5 as an integer stored 2, so the fraction is lost to later reads.
    EXPECT_EQ(static_cast<double>(v), 2.0) << "already an integer";
    EXPECT_EQ(static_cast<const char*>(v), nullptr) << "no way back to text";

    _VARIANT real = Text("-2.7");
    CVariant r(real);
    EXPECT_NEAR(static_cast<double>(r), -2.7, 1e-6);
    EXPECT_EQ(static_cast<int>(r), -2) << "truncated toward zero";
}

TEST(VariantTest, HugeAndOddRealsSaturate)
{
    struct Case
    {
        const char* text;
        int asInt;
    };
    const Case cases[] = {{"1e300", INT_MAX}, {"-1e300", INT_MIN}, {"nan", 0}, {"3e9", INT_MAX}};
    for (const auto& c : cases)
    {
        _VARIANT cell = Text(c.text);
        CVariant v(cell);
        // Makes the cell a real first, so that the next line converts from the real value and not
        // from the text. 3e9, for instance, is above 2147483647 and becomes INT_MAX.
        static_cast<void>(static_cast<double>(v));
        EXPECT_EQ(static_cast<int>(v), c.asInt) << c.text;
    }
    _VARIANT inf = Text("1e300");
    EXPECT_TRUE(std::isinf(static_cast<double>(CVariant(inf))));
}

// Failed conversions give 0 or null and must leave the cell's type alone, both for the shared
// empty cell and for a row cell.
TEST(VariantTest, EmptyAndRowCellsDoNotConvert)
{
    CVariant empty(CVariant::Empty());
    EXPECT_EQ(static_cast<int>(empty), 0);
    EXPECT_EQ(static_cast<double>(empty), 0.0);
    EXPECT_EQ(static_cast<const char*>(empty), nullptr);
    EXPECT_EQ(CVariant::Empty().type, _VARIANT::TYPE_EMPTY);
    EXPECT_FALSE(empty.ChangeType(_VARIANT::TYPE_INT));

    _VARIANT row;
    row.type = _VARIANT::TYPE_OBJECT;
    row.value.pObject = nullptr;
    CVariant r(row);
    EXPECT_EQ(static_cast<int>(r), 0);
    EXPECT_EQ(row.type, _VARIANT::TYPE_OBJECT);
    EXPECT_EQ(CVariant(CVariant::Empty()).GetIterator(), nullptr);
}

} // namespace
