// SPDX-License-Identifier: MIT
// The nothrow forms of operator new replaced for a test build: they fail, as
// an exhausted heap makes them fail, once the limit is used up.
#include "nothrow_allocation_limit.hpp"

#include <cstdlib>
#include <new>

namespace {

long& Allocations_Left() {
  static long left = [] {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing changes the environment.
    const char* setting = std::getenv("SORTLIST_TEST_NODES");
    return setting != nullptr ? std::strtol(setting, nullptr, 10) : -1L;
  }();
  return left;
}

bool Take_One() noexcept {
  long& left = Allocations_Left();
  if (left == 0) return false;
  if (left > 0) --left;
  return true;
}

}  // namespace

namespace testing_support {

void Limit_Nothrow_Allocations(long count) { Allocations_Left() = count; }

}  // namespace testing_support

// Each yields memory of the throwing form, which the ordinary delete frees.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (!Take_One()) return nullptr;
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (!Take_One()) return nullptr;
  try {
    return ::operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
