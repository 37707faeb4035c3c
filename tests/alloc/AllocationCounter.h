#pragma once

#include <cstddef>

/// Counts the heap allocations the whole program makes between two marks. The test program
/// replaces the global `operator new` and `operator delete` (AllocationCounter.cpp), so every
/// allocation made through them, from any library, is seen.
class AllocationCounter {
  public:
    /// Starts counting from zero.
    static void start();
    /// Stops counting; returns the allocations since `start`.
    static std::size_t stop();
    /// Whether a count is running.
    static bool counting();
};

/// Counts while it lives: the allocations of one scope.
class AllocationScope {
  public:
    /// Starts a count.
    AllocationScope() { AllocationCounter::start(); }
    /// Stops the count if `count` has not.
    ~AllocationScope() {
        if (AllocationCounter::counting()) AllocationCounter::stop();
    }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    /// Ends the count and returns it.
    std::size_t count() { return AllocationCounter::stop(); }
};
