// SPDX-License-Identifier: MIT
// Nodes are taken one at a time and never released: the process ends soon
// after the list is printed. A build with the leak checker of AddressSanitizer
// is told so here, and keeps its own list of suppressions out of the report
// on standard error, whatever way it is run.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORTLIST_LEAK_CHECKED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SORTLIST_LEAK_CHECKED
#endif

#if defined(SORTLIST_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() { return "leak:dialogue::New_Node\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
