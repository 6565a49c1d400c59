// Linked into the programs (command line, window, benchmarks) when they use
// mimalloc as their allocator; the library knows nothing of it.
//
// A big schema is hundreds of megabytes of small objects, and taking that
// much fresh memory from the system page by page costs a page fault per
// 4 KiB: a fifth of a run on big scripts, and more when the two scripts are
// read on two threads at once. Large OS pages (2 MiB, transparent huge pages
// where the system offers them on request) cut those faults by the
// hundreds. Where the system has none, mimalloc quietly keeps small pages.
#include <mimalloc.h>

namespace {

const bool LargePagesAsked = [] {
  mi_option_enable(mi_option_large_os_pages);
  return true;
}();

}  // namespace
