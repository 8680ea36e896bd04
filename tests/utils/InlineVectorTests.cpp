/*
 * Tests a vector that keeps a few elements inside itself and moves to the heap when it outgrows
 * them. The storage tests watch where the elements live as the list grows, clears and pops. The
 * value tests check copying, moving, assigning and comparing at sizes on both sides of that
 * switch. Numbers builds a list under test and Expected builds the same sequence in a std::vector
 * to compare with.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "utils/InlineVector.h"

namespace Utils {
namespace {

constexpr std::size_t INLINE = 3;
using Small = InlineVector<int, INLINE>;

Small Numbers(int count) {
    Small numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(i * 10);
    }
    return numbers;
}

std::vector<int> Elements(const Small& small) {
    return {small.begin(), small.end()};
}

std::vector<int> Expected(int count) {
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
        expected.push_back(i * 10);
    }
    return expected;
}

// Sizes on both sides of the inline capacity, and well past it.
const std::vector<int> SIZES = {0, 1, 3, 4, 10};

TEST(InlineVectorStorage, StaysInsideUpToItsCapacityAndKeepsOrderWhenItGrows) {
    Small numbers;
    for (int i = 0; i < 10; ++i) {
        numbers.push_back(i * 10);
        // With an inline capacity of 3, the fourth push is the one that must leave the inline
        // storage.
        EXPECT_EQ(numbers.IsInline(), numbers.size() <= INLINE) << "after " << numbers.size();
    }
    EXPECT_EQ(Elements(numbers), Expected(10));
    EXPECT_GE(numbers.capacity(), 10u);
}

TEST(InlineVectorStorage, ClearKeepsTheGrownStorage) {
    Small numbers = Numbers(10);
    // Comparing the address and capacity after refilling shows that clear released nothing and
    // that ten pushes caused no new allocation.
    const int* storage = numbers.data();
    const std::size_t capacity = numbers.capacity();
    numbers.clear();
    EXPECT_TRUE(numbers.empty());
    for (int i = 0; i < 10; ++i) {
        numbers.push_back(i);
    }
    EXPECT_EQ(numbers.data(), storage);
    EXPECT_EQ(numbers.capacity(), capacity);
}

TEST(InlineVectorStorage, PushingItsOwnElementWhileGrowingCopiesTheValue) {
    Small numbers = Numbers(static_cast<int>(INLINE));
    // The list is full, so this push grows it while its argument refers to an element in the old
    // storage. The value has to be taken before that storage is given up.
    numbers.push_back(numbers[1]);
    // Index 3 is the 10 just appended, which is why the result ends in 10, 10.
    numbers.push_back(numbers[3]);
    EXPECT_EQ(Elements(numbers), (std::vector<int>{0, 10, 20, 10, 10}));
}

TEST(InlineVectorStorage, PopBackOfAnEmptyListIsAnError) {
    Small numbers = Numbers(1);
    numbers.pop_back();
    EXPECT_TRUE(numbers.empty());
    EXPECT_THROW(numbers.pop_back(), std::out_of_range);
}

TEST(InlineVectorValue, ACopyIsIndependentOfItsSource) {
    for (const int size : SIZES) {
        SCOPED_TRACE("size " + std::to_string(size));
        Small source = Numbers(size);
        Small copy = source;
        // At size 3 this push also takes the copy from inline to heap storage while the source
        // stays inline.
        copy.push_back(-1);
        if (size > 0) {
            copy[0] = -2;
        }
        EXPECT_EQ(Elements(source), Expected(size));
        EXPECT_EQ(copy.size(), source.size() + 1);
    }
}

TEST(InlineVectorValue, AMoveTakesTheHeapStorageAndLeavesTheSourceEmptyAndInline) {
    for (const int size : SIZES) {
        SCOPED_TRACE("size " + std::to_string(size));
        Small source = Numbers(size);
        // The address is noted before the move, because afterwards the source no longer owns that
        // storage. Inline elements have no storage to hand over, so only their values are checked.
        const int* heap = source.IsInline() ? nullptr : source.data();
        Small moved = std::move(source);
        EXPECT_EQ(Elements(moved), Expected(size));
        if (heap != nullptr) {
            EXPECT_EQ(moved.data(), heap);
        }
        EXPECT_TRUE(source.empty()); // NOLINT(bugprone-use-after-move): the moved-from state is defined
        EXPECT_TRUE(source.IsInline());
        // The moved-from list must be usable again, not merely empty.
        source.push_back(7);
        EXPECT_EQ(Elements(source), (std::vector<int>{7}));
    }
}

TEST(InlineVectorValue, AssignmentReplacesTheElementsWhateverBothSizes) {
    // The 25 pairs cover inline to heap, heap to inline, growing, shrinking and equal sizes, for
    // both kinds of assignment.
    for (const int from : SIZES) {
        for (const int to : SIZES) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            Small copied = Numbers(to);
            copied = Numbers(from); // move assignment
            EXPECT_EQ(Elements(copied), Expected(from));
            const Small source = Numbers(from);
            Small assigned = Numbers(to);
            assigned = source; // copy assignment
            EXPECT_EQ(Elements(assigned), Expected(from));
            EXPECT_EQ(assigned, source);
        }
    }
}

TEST(InlineVectorValue, SelfAssignmentKeepsTheElements) {
    Small numbers = Numbers(5);
    Small& alias = numbers;
    // The alias names the same object, so an assignment that cleared its target first would lose
    // the elements it is about to read.
    numbers = alias;
    EXPECT_EQ(Elements(numbers), Expected(5));
    numbers = std::move(alias);
    EXPECT_EQ(Elements(numbers), Expected(5));
}

TEST(InlineVectorValue, ComparesByElements) {
    EXPECT_EQ(Small({1, 2}), Small({1, 2}));
    EXPECT_NE(Small({1, 2}), Small({1, 2, 3}));
    // Four elements exceed the inline capacity, so this pair compares heap contents that differ
    // only at the end.
    EXPECT_NE(Small({1, 2, 3, 4}), Small({1, 2, 3, 5}));
}

} // namespace
} // namespace Utils
