// Stand-ins for the panels whose glue the world scene plugs in: each offers
// the operations and signals its glue uses, records what it was given, and
// asks what the real panel asks when it opens.
#pragma once
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace prueba {

// The daily reward: opening asks "status".
class DiarioDePrueba : public velmora::Pantalla {
public:
    DiarioDePrueba() : Pantalla("DiarioDePrueba") {}
    void abrir_con() {
        abrir();
        ++aperturas;
        pedido.emitir("status");
    }
    void poner(const motor::Valor& d) { puestos.push_back(d); }
    void fallo(const std::string& t) { fallos.push_back(t); }
    motor::Senal<const std::string&> pedido;
    int aperturas = 0;
    std::vector<motor::Valor> puestos;
    std::vector<std::string> fallos;
};

// The exchange: opening shows the first tab and asks "status"; its tab hook asks by tab.
class CanjeDePrueba : public velmora::Pantalla {
public:
    CanjeDePrueba() : Pantalla("CanjeDePrueba") {}
    void abrir_con() {
        abrir();
        solapa = 0;
        pedido.emitir("status", motor::Valor::nueva_lista());
    }
    void poner_grupo(const std::string& g) { grupo = g; }
    void ir_a_solapa(int n) {
        solapa = n;
        grupos.push_back(grupo);
        solapas.push_back(n);
        if (n == 2)
            pedido_trueque.emitir("trueques", "", 0);
        else if (n == 1)
            pedido_mascota.emitir("mascotas", "");
        else
            pedido.emitir("status", motor::Valor::nueva_lista());
    }
    void poner(const motor::Valor& d) { puestos.push_back(d); }
    void poner_mascotas(const motor::Valor& d) { mascotas.push_back(d); }
    void poner_trueques(const motor::Valor& d) { trueques.push_back(d); }
    void fallo(const std::string& t) { fallos.push_back(t); }
    motor::Senal<const std::string&, const motor::Valor&> pedido;
    motor::Senal<const std::string&, const std::string&> pedido_mascota;
    motor::Senal<const std::string&, const std::string&, int> pedido_trueque;
    std::string grupo = "joyas";
    std::vector<std::string> grupos;
    std::vector<int> solapas;
    std::vector<motor::Valor> puestos, mascotas, trueques;
    std::vector<std::string> fallos;
};

// Another player's card.
class TarjetaDePrueba : public velmora::Pantalla {
public:
    TarjetaDePrueba() : Pantalla("TarjetaDePrueba") {}
    void abrir_con(const motor::Valor& d, bool pegar) {
        abrir();
        jugador = d;
        puede_pegar = pegar;
    }
    motor::Senal<const std::string&, const motor::Valor&> pedido;
    motor::Valor jugador;
    bool puede_pegar = false;
};

// The party finder: opening asks "finder".
class GruposDePrueba : public velmora::Pantalla {
public:
    GruposDePrueba() : Pantalla("GruposDePrueba") {}
    void abrir_grupos() {
        abrir();
        pedido.emitir("finder", motor::Valor::nuevo_dic());
    }
    void poner(const motor::Valor& d) { puestos.push_back(d); }
    motor::Senal<const std::string&, const motor::Valor&> pedido;
    std::vector<motor::Valor> puestos;
};

}  // namespace prueba
