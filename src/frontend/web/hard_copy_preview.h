// A screen hard copy drawn beside the screen as the plot is: its printer bytes read back into
// pages of dots by the page viewer's decoder (src/printout), so the page shows what prnview
// makes of the same job.
#pragma once

#include <string>

namespace web_frontend {

// Shows the first page of the hard copy in bytes; a job the decoder refuses takes the last
// preview away and says why in its place.
void preview_hard_copy(const std::string& bytes);

}  // namespace web_frontend
