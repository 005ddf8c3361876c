// The plotter stand-in itself, straight on its pty: what the serial tests rely on.
#include "support/plotter_standin.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

namespace {

// Reads what arrives within ms.
std::string read_for(int fd, int ms) {
  std::string got;
  pollfd p{fd, POLLIN, 0};
  // The time starts again with each chunk, so ms is the length of silence that ends the reading,
  // not a limit on the whole.
  while (::poll(&p, 1, ms) > 0) {
    char buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // After a hang-up poll keeps returning at once, so the loop has to end here.
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

TEST(PlotterStandIn, RecordsWhatArrivesAndAnswersOcWithAPositionLine) {
  const struct {
    std::vector<std::string> options;
    std::string answer;
  } cases[] = {
      {{}, "1000,1000,0\r"},
      {{"--reply", "12,34,1"}, "12,34,1\r"},
      {{"--silent"}, ""},
  };
  for (const auto& c : cases) {
    PlotterStandIn plotter(c.options);
    ASSERT_TRUE(plotter.started());
    // O_NOCTTY keeps the pty from becoming the controlling terminal of the test process.
    const int fd = ::open(plotter.slave_path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << plotter.slave_path();
    ASSERT_EQ(::write(fd, "IN;\rOC;\r", 8), 8);
    EXPECT_EQ(read_for(fd, 300), c.answer);
    EXPECT_TRUE(plotter.wait_for_bytes(8, 2000));
    EXPECT_EQ(plotter.received(), "IN;\rOC;\r");
    ::close(fd);
  }
}

TEST(PlotterStandIn, ClosingAfterNBytesHangsTheLineUp) {
  PlotterStandIn plotter({"--close-after", "5"});
  ASSERT_TRUE(plotter.started());
  const int fd = ::open(plotter.slave_path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "PU;\rPD;\r", 8), 8);
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 2000), 1);
  // POLLHUP is reported although only POLLIN was asked for. Five of the eight bytes count as
  // received: P, U, the semicolon, the carriage return and the next P.
  EXPECT_TRUE(p.revents & POLLHUP);
  EXPECT_EQ(plotter.received(), "PU;\rP");
  ::close(fd);
}

}  // namespace
