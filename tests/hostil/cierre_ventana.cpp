/*
 * Asks another process's X11 window to close, politely rather than by killing it. The window tree
 * is searched from the root for one whose _NET_WM_PID matches, and that window is sent a
 * WM_DELETE_WINDOW message. On failure the caller gets false and a reason in por_que; a build
 * without Xlib always answers that way.
 */
#include "hostil/cierre_ventana.h"

#ifdef VELMORA_CON_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace hostil {

#ifdef VELMORA_CON_X11
namespace {

Window buscar(Display* d, Window w, Atom atomo_pid, unsigned long pid) {
    Atom tipo;
    int formato;
    unsigned long n = 0, resto = 0;
    unsigned char* valor = nullptr;
    if (XGetWindowProperty(d, w, atomo_pid, 0, 1, False, XA_CARDINAL, &tipo, &formato, &n, &resto, &valor) == Success &&
        valor) {
        // Xlib hands back 32-bit properties as an array of longs, even where a long has 64 bits,
        // hence the type of this read.
        const unsigned long suyo = n > 0 ? *reinterpret_cast<unsigned long*>(valor) : 0;
        XFree(valor);
        if (n > 0 && suyo == pid) return w;
    }
    Window raiz, padre, *hijos = nullptr;
    unsigned int k = 0;
    if (!XQueryTree(d, w, &raiz, &padre, &hijos, &k)) return 0;
    Window hallada = 0;
    for (unsigned int i = 0; i < k && !hallada; ++i) hallada = buscar(d, hijos[i], atomo_pid, pid);
    if (hijos) XFree(hijos);
    return hallada;
}

}  // namespace

bool cerrar_ventana(pid_t pid, std::string& por_que) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        por_que = "sin display X (¿DISPLAY? ¿xvfb-run?)";
        return false;
    }
    const Window w =
        buscar(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WM_PID", False), static_cast<unsigned long>(pid));
    if (!w) {
        XCloseDisplay(d);
        por_que = "ninguna ventana del proceso " + std::to_string(pid);
        return false;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    // Pushes the queued event out to the server. True means the request was sent, not that the
    // window has closed.
    XFlush(d);
    XCloseDisplay(d);
    return true;
}
#else
bool cerrar_ventana(pid_t, std::string& por_que) {
    por_que = "partida_hostil se construyó sin Xlib";
    return false;
}
#endif

}  // namespace hostil
