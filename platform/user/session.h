// The end of the session: the user logging out (a signal) or the X server
// going away reaches the program as it did on Windows, as WM_QUERYENDSESSION
// and WM_ENDSESSION to each top-level window, and then the process ends.
#ifndef HEAPDIAL_PLATFORM_USER_SESSION_H
#define HEAPDIAL_PLATFORM_USER_SESSION_H

namespace win16 {

// Catches SIGTERM, SIGHUP and SIGINT. The handler only marks the event and
// wakes the event wait; the message loop does the rest.
void CatchSessionEnd();
// Where the message loops look for events: if the session is ending, sends
// the messages and ends the process, with 0 once the program's main loop has
// started and 1 while it is still starting.
void DeliverSessionEnd();
// The program's main loop asked for a message: start-up is over.
void NoteMainLoop();

}  // namespace win16

#endif
