// cerrar_ventana: the window manager's close of a program's window, as a
// player's click on its close box sends it: a WM_DELETE_WINDOW client message
// to the top-level window whose _NET_WM_PID is the program's. The display is
// the one of $DISPLAY (under xvfb-run, the virtual one). False, with the
// reason in `por_que`, when there is no display, no window of that process
// yet, or the tool was built without Xlib.
#pragma once
#include <sys/types.h>

#include <string>

namespace hostil {

bool cerrar_ventana(pid_t pid, std::string& por_que);

}  // namespace hostil
