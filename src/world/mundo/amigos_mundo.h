// AmigosMundo: the world scene's glue of the friends window "amigos" (the
// side menu's "amigos") and of api/amigos.php, with the background watch
// that tells when a friend comes online.
//
// Opening gives the window the own bag (the combat component's list, so
// gifts work without opening the bag first) and the server clock, shows it
// and asks "list". The window's requests: offline nothing is sent and
// nothing shown; "mensaje" hides the window and opens the chat addressed to
// the friend; "grupo" is the party invitation {target} of the people
// window's glue; every other action posts its fields with `action`. A
// failure's reason goes to the window while shown, else to a world notice.
// A success fills the window, tells the friend request's or the gift's
// text, and runs the watch.
//
// The watch: online and not while a map loads, "list" is asked 20 s after
// the scene starts and every 60 s after; a failure is dropped. The first
// answer with the friends' list only records who is online; later ones
// tell "Tu amigo %s se conectó" once for each friend seen offline and now
// online (a friend not seen before tells nothing). Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Amigos;
class Mundo;

class AmigosMundo {
public:
    static constexpr const char* NOMBRE = "amigos";
    static constexpr double PRIMERA = 20.0;  // seconds until the first background list
    static constexpr double CADA = 60.0;     // seconds between the next ones

    explicit AmigosMundo(Mundo& m);

    void abrir();
    void pedido(const std::string& accion, const motor::Valor& datos);
    // The background watch, every frame.
    void cuadro(double dt);
    // The online notices of an answer.
    void avisar(const motor::Valor& r);

    Amigos* amigos() const { return _amigos; }
    double falta() const { return _t; }

private:
    bool _hecho();
    void _decir(const std::string& t, const std::string& tipo);

    Mundo& _m;
    Amigos* _amigos = nullptr;
    double _t = PRIMERA;
    bool _primera = true;
    std::map<std::int64_t, bool> _on;
};

}  // namespace velmora
