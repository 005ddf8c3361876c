// Bytes sent to a dot printer, as the printer-bytes viewer reads them: a printout of pages
// within their size limit, or one line saying where the bytes went wrong.
#include <string>

#include "fuzz_support.h"
#include "printout/printout.h"

// An accepted input must yield at least one page, so a decoder that finds nothing to print has to
// refuse. After a refusal only the error text is looked at, not what the decoder left in out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  printout::Printout out;
  std::string error;
  if (!printout::decode_printout(input_text(data, size), out, error)) {
    require(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  require(!out.pages.empty(), "a printout has a page");
  for (const printout::Page& page : out.pages) {
    require(page.width >= 0 && page.height >= 0 && page.width <= printout::kMaxPageDots &&
                page.height <= printout::kMaxPageDots,
            "pages within the size limit");
    // The bounds above come first because a negative side would turn into a huge size_t here. Each
    // side is widened before multiplying, so the product is not limited to int range.
    require(printout::page_dots(page).size() ==
                static_cast<size_t>(page.width) * static_cast<size_t>(page.height),
            "a page has width x height dots");
  }
  require(out.pages.size() <= printout::kMaxPages && out.skipped.size() <= printout::kMaxSkippedRecords,
          "what the decoder keeps stays within its limits");
  for (const printout::Skipped& skipped : out.skipped) {
    const std::string shown = printout::describe_skipped(skipped);
    require(shown.find('\n') == std::string::npos, "a skipped sequence is described on one line");
    // A skipped sequence of 3 bytes may keep at most 3, even where kSkippedBytesKept is larger.
    // One that runs to the last input byte gives offset + length equal to size, which still
    // passes.
    require(skipped.bytes.size() <= printout::kSkippedBytesKept && skipped.bytes.size() <= skipped.length &&
                skipped.offset + skipped.length <= size,
            "a skipped record keeps a few of its bytes and lies inside the input");
  }
  return 0;
}
