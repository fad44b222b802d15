#include "world/mundo/lugares.h"

#include "core/bus.h"
#include "motor/escena3d/vista3d.h"
#include "net/ses.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/terreno.h"
#include "world/entorno/torre.h"
#include "world/mundo/mundo.h"

namespace velmora {

namespace {

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

template <class T>
T* crear_en(Mundo& m) {
    EstadoMundo& s = m.s;
    return s.vista ? s.vista->crear<T>() : m.crear<T>();
}

template <class T>
void liberar(T*& n) {
    if (!n) return;
    if (motor::Nodo* p = n->padre()) p->soltar(n);
    n = nullptr;
}

}  // namespace

void Lugares::armar(Mundo& m) {
    EstadoMundo& s = m.s;
    if (!s.terreno) return;
    if (!s.ciudad) {
        s.ciudad = crear_en<Ciudad>(m);
        CamaraJuego** cam = &s.camara;
        s.ciudad->camara = [cam]() -> const motor::Camara3D* { return *cam ? (*cam)->camara() : nullptr; };
        // Every snapshot feeds the labyrinth and the stairs.
        if (Bus* bus = Bus::uno()) bus->foto_nueva.conectar(&m, [&m](const motor::Valor&) { Lugares::foto(m); });
    }
    s.ciudad->armar(s.terreno, s.mapa);
    if (s.camara) s.camara->ciudad = s.ciudad;

    liberar(s.laberinto);
    liberar(s.torre);
    const std::string id = s.mapa.texto("id");
    if (id == "laberinto") {
        s.laberinto = crear_en<Laberinto>(m);
        s.laberinto->terreno = s.terreno;
        CamaraJuego** cam = &s.camara;
        s.laberinto->sacudir = [cam](float f) {
            if (*cam) (*cam)->sacudir(f);
        };
    } else if (empieza(id, "torre_") || empieza(id, "solo_") || empieza(id, "cripta_")) {
        s.torre = crear_en<Torre>(m);
        s.torre->terreno = s.terreno;
    }
}

void Lugares::foto(Mundo& m) {
    EstadoMundo& s = m.s;
    const Ses* ses = Ses::uno();
    if (!ses) return;
    if (s.laberinto) {
        const motor::Valor lab = ses->yo.obtener("lab");
        if (lab.es_dic()) s.laberinto->actualizar(lab);
    }
    if (s.torre) {
        const motor::Valor t = ses->yo.obtener("torre");
        if (t.es_dic()) s.torre->actualizar(t);
    }
}

}  // namespace velmora
