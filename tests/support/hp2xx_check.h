// hp2xx, an HP-GL reader, as the judge of a plotter stream: it must read every command and
// ignore none.
#pragma once

#include <string>

bool hp2xx_installed();
// Lets hp2xx draw the stream (lines ended by CR); true when it read one command per line (four in
// the start line "IN VS10 SP1 LT;"), ignored none and met no unexpected event. report: hp2xx's
// log, or why it could not run.
bool hp2xx_reads_every_command(const std::string& stream, std::string& report);
