// mirar_cierre: the window's close, caught while one long step runs. The
// close reaches the game as a window event that only the main loop reads,
// between frames; a step that keeps the main thread for a long while (a large
// map read or built) calls this between its pieces (it is cheap: it looks at
// the window at most every MIRAR_CADA_MS). A close or quit found starts the
// quit guard's countdown at once, as the loop itself does, so the process
// ends on time even if the step goes on; the event stays queued for the
// loop's next frame. True once a quit was asked (by a close or a signal).
// Reading a picture or a model that is not cached looks too, so a build
// made of many loads is seen through whatever step it is in.
// Main thread only; elsewhere, or without a window, it only reports a signal.
#pragma once

namespace motor {

inline constexpr int MIRAR_CADA_MS = 50;

bool mirar_cierre();

}  // namespace motor
