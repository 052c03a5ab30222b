// SIGTERM, SIGHUP and SIGINT end the program as 終了 does: the event loop
// returns, the window goes and the sheets are cleaned up (sheet_files.h),
// instead of the process dying where it stands. The signals arrive at the
// end of a desktop session, from a terminal that closes, or from kill.
#pragma once

class QCoreApplication;

namespace mitoka {

// Installs the handlers; the signal is seen in `application`'s event loop.
void quitOnTerminationSignals(QCoreApplication &application);

} // namespace mitoka
