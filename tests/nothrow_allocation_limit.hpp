// SPDX-License-Identifier: MIT
// A limit on the replaced nothrow forms of operator new in a test build
// (nothrow_allocation_limit.cpp), so that a test can exhaust the memory of
// the code that allocates through them.
#pragma once

namespace testing_support {

// From now on the nothrow operator new, single or array, yields `count` more
// blocks and then null; a negative count lifts the limit. The limit starts
// as SORTLIST_TEST_NODES when that is set, and as none otherwise.
void Limit_Nothrow_Allocations(long count);

// The limit for the life of a test's scope, lifted at its end.
class Nothrow_Allocation_Limit {
 public:
  explicit Nothrow_Allocation_Limit(long count) { Limit_Nothrow_Allocations(count); }
  ~Nothrow_Allocation_Limit() { Limit_Nothrow_Allocations(-1); }
  Nothrow_Allocation_Limit(const Nothrow_Allocation_Limit&) = delete;
  Nothrow_Allocation_Limit& operator=(const Nothrow_Allocation_Limit&) = delete;
};

}  // namespace testing_support
